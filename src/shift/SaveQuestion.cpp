#include "SaveQuestion.h"

bool saveOrDropPlan(int& changed, const QString& storeName, const std::function<bool()>& save)
{
    if (changed != 1) return true;
    return saveChangesOrDrop(changed, storeName + QStringLiteral("のシフトの内容に変更があります。保存しますか？"), save);
}
