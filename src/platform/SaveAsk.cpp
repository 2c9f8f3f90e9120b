/*
 * Turns message box answers into a SaveChoice, and that choice into a bool telling the caller
 * whether to go on; `save` runs only on a Save answer, and its own result is handed back.
 */
#include "SaveAsk.h"

#include "Form.h"
#include "MsgBox.h"

SaveChoice askSaveOrDrop(const QString& question)
{
    const int a = MsgBox(question, Msg::YesNoCancel | Msg::Question, QStringLiteral("保存確認"));
    if (a == Msg::Yes) return SaveChoice::Save;
    // Any result other than Yes or No counts as Cancel, so nothing is dropped without a clear No.
    if (a != Msg::No) return SaveChoice::Cancel;
    const int b = MsgBox(QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                         Msg::YesNo | Msg::Question, QStringLiteral("保存再確認"));
    return b == Msg::Yes ? SaveChoice::Drop : SaveChoice::Cancel;
}

SaveChoice askSaveData()
{
    const int a = MsgBox(QStringLiteral("データを保存しますか"), Msg::YesNoCancel | Msg::Question, QStringLiteral("確認"));
    if (a == Msg::Yes) return SaveChoice::Save;
    return a == Msg::No ? SaveChoice::Drop : SaveChoice::Cancel;
}

bool saveDataOrDrop(const std::function<bool()>& save)
{
    switch (askSaveData()) {
    case SaveChoice::Save: return save();
    case SaveChoice::Drop: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}

bool saveDataBeforeStep(FormBase& window, const std::function<bool()>& changed, const std::function<bool()>& save)
{
    // Comes before changed() so that a figure still waiting in a box is part of the comparison.
    if (!window.applyTypedValues()) return false;
    // Nothing changed gives true at once, with no question shown.
    return !changed() || saveDataOrDrop(save);
}

bool saveOrDrop(const QString& question, const std::function<bool()>& save)
{
    switch (askSaveOrDrop(question)) {
    case SaveChoice::Save: return save();
    case SaveChoice::Drop: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}
