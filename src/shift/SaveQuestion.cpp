#include "SaveQuestion.h"

#include "MsgBox.h"

SaveChoice askShiftSaveQuestion(const QString& storeName)
{
    const int a = MsgBox(storeName + QStringLiteral("のシフトの内容に変更があります。保存しますか？"),
                         Msg::YesNoCancel | Msg::Question, QStringLiteral("保存確認"));
    if (a == Msg::Yes) return SaveChoice::Save;
    if (a != Msg::No) return SaveChoice::Cancel;
    const int b = MsgBox(QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                         Msg::YesNo | Msg::Question, QStringLiteral("保存再確認"));
    return b == Msg::Yes ? SaveChoice::Drop : SaveChoice::Cancel;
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
