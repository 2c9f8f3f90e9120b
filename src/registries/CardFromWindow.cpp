/*
 * Runs the employee card modally on the shared roster, then compares the roster's bytes with those
 * kept beforehand and, if they differ, asks whether to save or undo.
 */
#include "CardFromWindow.h"

#include "Busy.h"
#include "KeptAsSaved.h"
#include "MsgBox.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SharedState.h"
#include "frmpers.h"

#include <memory>

RosterAnswer askRosterSave(const std::function<bool()>& save, const std::function<void()>& putBack)
{
    if (MsgBox(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::YesNo | Msg::Question, QStringLiteral("確認")) ==
        Msg::Yes)
        return save() ? RosterAnswer::Saved : RosterAnswer::NotSaved;
    putBack();
    return RosterAnswer::PutBack;
}

namespace {

struct RosterCopy {
    qint32 count = 0;
    decltype(SharedState::MeiboData) data;
};

} // namespace

RosterAnswer employeeCardFrom(QWidget* parent, qint32 personId, int store, const std::optional<QString>& rosterFile,
                              const std::function<bool()>& save)
{
    auto& g = G();
    KeptAsSaved asFound([&rosterFile]() -> std::vector<QByteArray> {
        if (!rosterFile) return {};
        return bytesOfFiles({{*rosterFile, hozonMeibo}});
    });
    // Baseline for differs() below, so it must be taken before the card can edit anything.
    asFound.keep();
    auto found = std::make_unique<RosterCopy>();
    found->count = g.MeiboCount;
    found->data = g.MeiboData;
    g.PersCaller = 1;
    g.PersId = personId;
    g.TenpoIdx = store;
    setBusy(true);
    {
        // The inner block destroys the card before the busy state ends and the roster is compared.
        frmpers card(parent);
        card.showModal();
    }
    setBusy(false);
    g.PersCaller = 0;
    if (!asFound.differs()) return RosterAnswer::AsFound;
    // Capturing `found` by reference is enough, as askRosterSave calls this before it returns;
    // count and data go back together.
    return askRosterSave(save, [&found] {
        auto& s = G();
        s.MeiboCount = found->count;
        s.MeiboData = found->data;
    });
}
