#include "frmtenpo.h"

#include "Controls.h"
#include "HeldNotices.h"
#include "LookupFiles.h"
#include "LookupLists.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "StoreChoice.h"
#include "StoreFolders.h"
#include "frmMeibo.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <optional>

namespace {

// A store: name and ID with its seven detail fields, moved and compared
// together.
struct Store : NameId {
    std::array<QString, 7> details;
    bool operator==(const Store&) const = default;
};

class StoreList : public NameIdList<qint32, kTenpoMax - 1, Store> {
public:
    StoreList()
        : NameIdList(&SharedState::TenpoCount, &SharedState::TenpoName, &SharedState::TenpoId,
                     &SharedState::IdTenpo)
    {
    }
    Store record(int i) const override
    {
        Store r = NameIdList::record(i);
        for (size_t k = 0; k < 7; ++k) r.details[k] = (G().*fields()[k])[idx(i)];
        return r;
    }
    void setRecord(int i, const Store& r) override
    {
        NameIdList::setRecord(i, r);
        for (size_t k = 0; k < 7; ++k) (G().*fields()[k])[idx(i)] = r.details[k];
    }
    void clearDetails(int i) override
    {
        for (auto a : fields()) (G().*a)[idx(i)].clear();
    }

private:
    using Field = Arr<QString, kTenpoMax - 1> SharedState::*;
    static std::array<Field, 7> fields()
    {
        return {&SharedState::TenpoAdr1,  &SharedState::TenpoAdr2, &SharedState::TenpoAdr3,
                &SharedState::TenpoBanti, &SharedState::TenpoTel,  &SharedState::TenpoFax,
                &SharedState::TenpoYubin};
    }
};

Arr<QString, kTenpoMax - 1>& detailField(int k)
{
    auto& g = G();
    switch (k) {
    case 0: return g.TenpoBanti;
    case 1: return g.TenpoTel;
    case 2: return g.TenpoFax;
    default: return g.TenpoYubin;
    }
}

Arr<QString, kTenpoMax - 1>& levelField(int level)
{
    auto& g = G();
    switch (level) {
    case 0: return g.TenpoAdr1;
    case 1: return g.TenpoAdr2;
    default: return g.TenpoAdr3;
    }
}

} // namespace

frmtenpo::frmtenpo(QWidget* parent) : ListEditorFrame(parent), m_list(std::make_unique<StoreList>())
{
    setWindowTitle(QStringLiteral("店舗情報登録"));
    Label2->setText(QStringLiteral("新規で店舗を登録する場合は店舗名を下のテキストボックスに記入して挿入ボタンをクリックして"
                                   "ください。"));

    const QStringList captions = {QStringLiteral("現住所"), QStringLiteral("TEL"), QStringLiteral("Fax"),
                                  QStringLiteral("〒")};
    for (size_t i = 0; i < 4; ++i) Label1[i] = new QLabel(captions[int(i)], this);
    for (size_t i = 0; i < 3; ++i) {
        Combo2[i] = new ComboBox(this);
        Combo2[i]->setEditable(true);
        Combo2[i]->setRemoveCommas(true);
        Combo2[i]->setToolTip(QStringLiteral("ドロップダウンリストにない場合は直接入力してください"));
        Combo2[i]->setMinimumWidth(200);
    }
    for (size_t i = 0; i < 4; ++i) {
        Text2[i] = new TextBox(this);
        Text2[i]->setRemoveCommas(true);
    }
    // Numbers only: no Japanese input in the telephone, fax and postal-code boxes.
    for (size_t i = 1; i < 4; ++i) Text2[i]->setAttribute(Qt::WA_InputMethodEnabled, false);

    auto* d = new QGridLayout;
    d->addWidget(Label1[3], 0, 0);
    d->addWidget(Text2[3], 0, 1);
    d->addWidget(Label1[0], 1, 0);
    d->addWidget(Combo2[0], 1, 1);
    d->addWidget(Combo2[1], 2, 1);
    d->addWidget(Combo2[2], 3, 1);
    d->addWidget(Text2[0], 4, 1);
    d->addWidget(Label1[1], 5, 0);
    d->addWidget(Text2[1], 5, 1);
    d->addWidget(Label1[2], 6, 0);
    d->addWidget(Text2[2], 6, 1);
    d->setRowStretch(7, 1);
    grid->addLayout(d, 0, 4, 5, 1);

    bindArray(Combo2, &ComboBox::onChange, [this](int i) { Combo2_Change(i); });
    bindArray(Combo2, &ComboBox::onClick, [this](int i) { Combo2_Click(i); });
    bindArray(Combo2, &ComboBox::onLostFocus, [this](int i) { Combo2_LostFocus(i); });
    bindArray(Text2, &TextBox::onChange, [this](int i) { Text2_Change(i); });
    setDetailsEnabled(false);
}

frmtenpo::~frmtenpo() = default;

// ---- procedures

void frmtenpo::hajime()
{
    modosi();
    lstIre();
}

void frmtenpo::modosi()
{
    if (!readStoreList()) clearMisena();
    keepList();
    yomiSitem(rootFile("Sitem.dat"));
}

void frmtenpo::lstIre()
{
    // No store is shown until the next click: the boxes are emptied and
    // locked so that no edit reaches a store that is not shown.
    m_shown = -1;
    ListEditorFrame::lstIre();
    ++m_quiet;
    for (size_t i = 0; i < 3; ++i) {
        Combo2[i]->Clear();
        Combo2[i]->setText(QString());
    }
    fillChoices(0);
    --m_quiet;
    m_clearing = 1;
    for (auto* t : Text2) t->setText(QString());
    m_clearing = 0;
    setDetailsEnabled(false);
}

// The store list: what the closing question compares (the address list it
// draws on is saved with it, but asks nothing of its own).
std::vector<ListFileWrite> frmtenpo::listFiles() const { return {{rootFile("misena.dat"), hozonMisena}}; }

bool frmtenpo::hozon()
{
    // The store list, its counters and the address list it draws on: all
    // three or none. The store list goes last: when it was written, so was
    // everything (a rename puts the folder back when it was not).
    return saveList({{rootFile("Sitem.dat"), hozonSitem}, {rootFile("misena.dat"), hozonMisena}});
}

void frmtenpo::Hyouji()
{
    const int s = IdouIdx;
    if (s < 0 || s >= G().TenpoCount) return;
    m_shown = s;
    setDetailsEnabled(true);
    auto& g = G();
    Combo2[0]->setText(g.TenpoAdr1[s]);
    Combo2[1]->setText(g.TenpoAdr2[s]);
    Combo2[2]->setText(g.TenpoAdr3[s]);
    Text2[0]->setText(g.TenpoBanti[s]);
    Text2[1]->setText(g.TenpoTel[s]);
    Text2[2]->setText(g.TenpoFax[s]);
    Text2[3]->setText(g.TenpoYubin[s]);
    // The level positions follow the address shown.
    m_pos[0] = LookupLists::find(LookupLevel::Addr1, g.TenpoAdr1[s]);
    m_pos[1] = m_pos[0] >= 0 ? LookupLists::find(LookupLevel::Addr2, g.TenpoAdr2[s], m_pos[0]) : -1;
    m_pos[2] = m_pos[1] >= 0 ? LookupLists::find(LookupLevel::Addr3, g.TenpoAdr3[s], m_pos[0], m_pos[1]) : -1;
}

void frmtenpo::setDetailsEnabled(bool on)
{
    for (auto* c : Combo2) c->setEnabled(on);
    for (auto* t : Text2) t->setEnabled(on);
}

void frmtenpo::openRenameDialog()
{
    frmMeibo dlg(this);
    dlg.showModal();
}

// ---- choice lists

void frmtenpo::clearChoices(int level)
{
    ComboBox* c = Combo2[static_cast<size_t>(level)];
    const QString keep = c->Text();
    ++m_quiet;
    c->Clear();
    c->setText(keep);
    --m_quiet;
}

void frmtenpo::fillChoices(int level)
{
    ComboBox* c = Combo2[static_cast<size_t>(level)];
    ++m_quiet;
    const LookupLevel l = LookupLists::kAddressChain.levels[static_cast<size_t>(level)];
    for (const QString& s : LookupLists::entries(l, m_pos[0], m_pos[1])) c->AddItem(s);
    --m_quiet;
}

// ---- events

void frmtenpo::entryChosen(int) { Hyouji(); }

void frmtenpo::storeLevel(int level, const QString& text)
{
    if (m_shown < 0 || m_shown >= G().TenpoCount) return;
    levelField(level)[static_cast<size_t>(m_shown)] = text;
}

void frmtenpo::Text2_Change(int index)
{
    if (m_clearing || m_shown < 0 || m_shown >= G().TenpoCount) return;
    detailField(index)[static_cast<size_t>(m_shown)] = Text2[static_cast<size_t>(index)]->Text();
}

void frmtenpo::Combo2_Change(int index)
{
    if (m_quiet || m_shown < 0) return;
    storeLevel(index, Combo2[static_cast<size_t>(index)]->Text());
    if (index == 0) {
        clearChoices(1);
        clearChoices(2);
    } else if (index == 1) {
        clearChoices(2);
    }
}

void frmtenpo::Combo2_Click(int index)
{
    if (m_quiet || m_shown < 0) return;
    ComboBox* c = Combo2[static_cast<size_t>(index)];
    const int p = c->ListIndex();
    if (p < 0) return;
    storeLevel(index, c->List(p));
    m_pos[static_cast<size_t>(index)] = p;
    if (index == 0) {
        clearChoices(1);
        clearChoices(2);
        fillChoices(1);
    } else if (index == 1) {
        clearChoices(2);
        fillChoices(2);
    }
}

void frmtenpo::Combo2_LostFocus(int index)
{
    ComboBox* c = Combo2[static_cast<size_t>(index)];
    const std::array<QString, 3> texts = {Combo2[0]->Text(), Combo2[1]->Text(), Combo2[2]->Text()};
    LookupLists lists;
    const LookupLists::Filing f = lists.fileTyped(LookupLists::kAddressChain, index, texts, m_pos);
    if (f.full) MsgBox(LookupLists::fullMessage(LookupLists::kAddressChain.levels[static_cast<size_t>(index)]),
                       Msg::OKOnly | Msg::Exclamation);
    if (f.added) {
        ++m_quiet;
        c->AddItem(texts[static_cast<size_t>(index)]);
        --m_quiet;
    }
}

// ---- insert, delete, rename

bool frmtenpo::acceptNewName(const QString& name)
{
    QString problem = storeNameProblem(name, -1);
    if (problem.isEmpty() && !storeFolderFor(name))
        problem = QString::fromUtf8(storeFolderNameRefused);
    // The folder is made before the store joins the list: a store without
    // its folder could never be saved.
    QString why;
    if (problem.isEmpty() && !createStoreFolder(name, &why))
        problem = QStringLiteral("店舗「%1」のフォルダを作成できませんでした（%2）。店舗は登録していません。").arg(name, why);
    if (problem.isEmpty()) return true;
    MsgBox(problem, Msg::OKOnly | Msg::Exclamation);
    return false;
}

void frmtenpo::entryInserted(int at)
{
    // The folder was made when the name was accepted (acceptNewName).
    (void)at;
}

bool frmtenpo::confirmDeleteFirst(const QString& name)
{
    // The delete takes the store off the list only: what is on disk stays.
    const StoreFolder folder = storeFolderFor(name);
    const QString where = !folder ? QStringLiteral("その店舗のフォルダ")
                                  : QStringLiteral("その店舗のフォルダ %1 ").arg(QDir::toNativeSeparators(*folder));
    return askWhatTheDeleteLeaves(
        QStringLiteral("店舗「%1」を店舗の一覧から外します。%2とその中のデータのファイルは削除されず、ディスクに残ります。")
            .arg(name, where));
}

bool frmtenpo::confirmRenameFirst()
{
    return MsgBox(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます") + "\r" +
                      QStringLiteral("異なる店舗にする場合は「削除」「挿入」を行ってください。"),
                  Msg::OKCancel | Msg::Critical, QStringLiteral("変更確認")) == Msg::OK;
}

void frmtenpo::applyRename(int idx, const QString& newName)
{
    auto& g = G();
    const QString oldName = g.TenpoName[static_cast<size_t>(idx)];
    const bool renamed = newName != oldName;
    std::optional<StoreFolderRename> folder;
    if (renamed) {
        QString problem = storeNameProblem(newName, idx);
        if (problem.isEmpty()) problem = folder.emplace(idx, oldName, newName).problem();
        if (!problem.isEmpty()) {
            MsgBox(problem, Msg::OKOnly | Msg::Exclamation);
            return;
        }
        // What of the store's data stays behind is said before anything is
        // done.
        if (const QString left = folder->leftBehind(); !left.isEmpty()
            && MsgBox(left + "\r" + QStringLiteral("店舗名を変更しますか？"), Msg::OKCancel | Msg::Exclamation,
                      QStringLiteral("変更確認")) != Msg::OK)
            return;
        if (!folder->prepare()) {
            MsgBox(folder->problem(), Msg::OKOnly | Msg::Exclamation);
            return;
        }
        g.TenpoName[static_cast<size_t>(idx)] = newName;
    }
    // The folder's change is a step of the store list's save: the list and
    // the folders change together or not at all, across a crash too. What
    // the save tells is held until the register knows whether the folder
    // made for the new name went again: one message for the act.
    HeldNotices told;
    const SaveOutcome out = saveTogether([&] {
        return (!folder || folder->gather()) && hozon();
    });
    // The save told how it ended; the register shows what stands. Saved, or
    // finished by the next start: the new name. Every file as before, now or
    // once the next start has undone the save: the old name again, and the
    // folder made for the new one goes. Either way by the next start: the
    // name as the clerk left it, and the folder stays (the start may finish
    // the rename into it). The other edits stay in memory, marked as changed
    // while the save did not stand.
    QString left;
    if (!settleChanged(out)) {
        if (renamed && out.oldStands()) {
            g.TenpoName[static_cast<size_t>(idx)] = oldName;
            left = folder->dropPrepared();
        }
    }
    // A folder made for the new name that could not go is named in the
    // save's own message (or alone, when the save told nothing).
    if (left.isEmpty()) {
        told.release();
    } else {
        const QString saveTold = told.take();
        MsgBox(saveTold.isEmpty() ? left : saveTold + "\r" + left, Msg::OKOnly | Msg::Exclamation);
    }
}
