#include "SaveQuestion.h"

SaveChoice askShiftSaveQuestion(const QString& storeName)
{
    return askSaveOrDrop(storeName + QStringLiteral("のシフトの内容に変更があります。保存しますか？"));
}

bool saveOrDropPlan(int& changed, const QString& storeName, const std::function<bool()>& save)
{
    if (changed != 1) return true;
    changed = 0;
    switch (askShiftSaveQuestion(storeName)) {
    case SaveChoice::Save:
        if (save()) return true;
        break;
    case SaveChoice::Drop:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    changed = 1;
    return false;
}
