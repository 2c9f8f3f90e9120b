#include "frmiin3.h"

#include "Busy.h"
#include "Controls.h"
#include "DefaultLists.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "frmMeibo2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr qint32 kReceivables = kReceivablesItemId; // its sub-accounts are the credit customers
constexpr qint32 kSales = kSalesItemId;             // holds the twin of each credit customer

// A sub-account: name and ID with its account item, moved and compared
// together.
struct SubAccount : NameId {
    qint32 oya = 0;
    bool operator==(const SubAccount&) const = default;
};

class SubAccountList : public NameIdList<qint16, kTyMax - 1, SubAccount> {
public:
    SubAccountList()
        : NameIdList(&SharedState::TyCount, &SharedState::TyName, &SharedState::TyId, &SharedState::IdTy)
    {
    }
    SubAccount record(int i) const override
    {
        SubAccount r = NameIdList::record(i);
        r.oya = G().TyOya[idx(i)];
        return r;
    }
    void setRecord(int i, const SubAccount& r) override
    {
        NameIdList::setRecord(i, r);
        G().TyOya[idx(i)] = r.oya;
    }
    void clearDetails(int i) override { G().TyOya[idx(i)] = 0; }
};

int itemCount() { return std::clamp<int>(G().TekiyouCount, 0, int(G().TekiyouName.size())); }

} // namespace

frmiin3::frmiin3(QWidget* parent) : ListEditorFrame(parent), m_list(std::make_unique<SubAccountList>())
{
    setWindowTitle(QStringLiteral("補助科目一覧"));
    Label2->setText(QStringLiteral("勘定科目を選んでから下の登録欄でそれぞれの勘定科目に対する補助科目を登録してください。"));

    Label1 = new QLabel(QStringLiteral("勘定科目"), this);
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(180);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Combo1, 1);
    // The item choice goes above the rows.
    grid->removeWidget(List1);
    auto* column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(List1, 1);
    grid->addLayout(column, 0, 0, 1, 3);

    // This editor has its own insert, delete, rename and moves.
    for (auto* b : cmdname) disconnect(b, &QPushButton::clicked, this, nullptr);
    for (auto* b : Command4) disconnect(b, &QPushButton::clicked, this, nullptr);
    for (int i = 0; i < 3; ++i) connect(cmdname[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    for (int i = 0; i < 4; ++i) connect(Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    Text1->onChange = [this] { Text1_Change(); };
    Text1->onKeyDown = [this](int k) { Text1_KeyDown(k); };
    Combo1->onClick = [this] { Combo1_Click(); };
}

frmiin3::~frmiin3() = default;

// ---- procedures

void frmiin3::hajime()
{
    // The lists in memory, as the opener read them; ty.dat is not read here.
    const auto& g = G();
    for (int i = 0; i < itemCount(); ++i) Combo1->AddItem(g.TekiyouName[size_t(i)]);
    int first = -1;
    if (g.UrikakeMode == 1) {
        for (int i = 0; i < itemCount() && first < 0; ++i)
            if (g.TekiyouId[size_t(i)] == kReceivables) first = i;
    } else if (itemCount() > 0) {
        first = 0;
    }
    if (first >= 0) Combo1->setListIndex(first);
    else refillAfterEdit();
}

void frmiin3::modosi()
{
    if (yomiTy(rootFile(QStringLiteral("ty.dat"))) != ReadStatus::Ok) clearTy();
    keepList();
}

std::vector<ListFileWrite> frmiin3::listFiles() const { return {{rootFile(QStringLiteral("ty.dat")), hozonTy}}; }

bool frmiin3::hozon() { return saveList(listFiles()); }

bool frmiin3::chosenItem(qint32& id) const
{
    const int r = Combo1->ListIndex();
    if (r < 0 || r >= itemCount()) return false;
    id = G().TekiyouId[size_t(r)];
    return true;
}

void frmiin3::fillRows()
{
    List1->Clear();
    m_rows.clear();
    qint32 item = 0;
    if (chosenItem(item)) {
        const auto& g = G();
        for (int i = 0; i < g.TyCount; ++i) {
            if (g.TyOya[size_t(i)] != item) continue;
            List1->AddItem(g.TyName[size_t(i)]);
            m_rows.append(i);
        }
    }
}

void frmiin3::lstIre()
{
    fillRows();
    // No row is remembered until the next click.
    IdouIdx = -1;
    Text1_Change();
}

int frmiin3::pairOf(int at) const
{
    const auto& g = G();
    const qint32 oya = g.TyOya[size_t(at)];
    if (oya != kReceivables && oya != kSales) return -1;
    const qint32 twinItem = oya == kReceivables ? kSales : kReceivables;
    for (int i = 0; i < g.TyCount; ++i)
        if (i != at && g.TyId[size_t(i)] == g.TyId[size_t(at)] && g.TyOya[size_t(i)] == twinItem) return i;
    return -1;
}

void frmiin3::openRenameDialog()
{
    frmMeibo2 dlg(this);
    dlg.showModal();
}

// ---- events

void frmiin3::Combo1_Click() { refillAfterEdit(); }

void frmiin3::Text1_Change()
{
    qint32 item = 0;
    cmdname[0]->setEnabled(!Text1->Text().isEmpty() && chosenItem(item));
}

void frmiin3::Text1_KeyDown(int keyCode)
{
    if (keyCode == 13 && cmdname[0]->isEnabled()) cmdname_Click(0);
}

void frmiin3::cmdname_Click(int index)
{
    switch (index) {
    case 0: insertEntry(); break;
    case 1: deleteEntry(); break;
    case 2: renameEntry(); break;
    default: break;
    }
}

void frmiin3::insertEntry()
{
    const QString text = Text1->Text();
    qint32 k = 0;
    if (text.isEmpty() || !chosenItem(k)) return;
    for (int r : std::as_const(m_rows)) {
        if (G().TyName[size_t(r)] == text) {
            MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
            return;
        }
    }
    EditedList& l = list();
    const int n = l.count();
    const int need = k == kReceivables ? 2 : 1;
    if (n + need > l.capacity()) {
        const QString msg =
            (need == 2 && n < l.capacity())
                ? QStringLiteral("これ以上登録できません。売掛金の補助科目は売上にも同じ名前で登録するため、2件分の空きが必要です。")
                : QStringLiteral("これ以上登録できません。登録できるのは%1件までです。").arg(l.capacity());
        MsgBox(msg, Msg::OKOnly | Msg::Exclamation);
        return;
    }
    auto& g = G();
    const qint32 id = l.issueId(n - 1);
    if (id == 0) return; // no ID left: the clerk was told
    g.TyName[size_t(n)] = text;
    g.TyId[size_t(n)] = id;
    g.TyOya[size_t(n)] = k;
    g.TyCount = qint16(n + 1);
    if (k == kReceivables) {
        g.TyName[size_t(n + 1)] = text;
        g.TyId[size_t(n + 1)] = id;
        g.TyOya[size_t(n + 1)] = kSales;
        g.TyCount = qint16(n + 2);
    }
    // The new entry, the last row of the item shown, is the one chosen, the
    // clerk on it. The name box is emptied only then, which disables 挿入.
    showChosen(int(m_rows.size()), List1);
    Text1->setText(QString());
}

void frmiin3::deleteEntry()
{
    const int row = List1->ListIndex();
    if (row < 0 || row >= m_rows.size()) return;
    // The delete takes the sub-account off the list only: the journal's
    // entries that name it stay, without its name.
    if (!askWhatTheDeleteLeaves(QStringLiteral("補助科目「%1」を一覧から外します。この補助科目に入力した仕訳は削除されずに残りますが、"
                                               "仕訳に補助科目の名前が出なくなります。")
                                    .arg(list().name(m_rows[row]))))
        return;
    if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation, QStringLiteral("再確認")) !=
        Msg::OK)
        return;
    EditedList& l = list();
    const int at = m_rows[row];
    const qint32 d = l.id(at);
    l.removeAt(at);
    // The other entry of a receivables pair carries the same ID.
    for (int i = 0; i < l.count(); ++i) {
        if (l.id(i) == d) {
            l.removeAt(i);
            break;
        }
    }
    showInPlaceOf(row);
}

void frmiin3::renameEntry()
{
    const int row = List1->ListIndex();
    if (row < 0 || row >= m_rows.size()) return;
    if (MsgBox(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます"), Msg::OKCancel | Msg::Critical,
               QStringLiteral("変更確認")) != Msg::OK)
        return;
    const int idx = m_rows[row];
    auto& g = G();
    g.HenkouIdx = idx;
    g.HojoHenkou = 1;
    setBusy(true);
    openRenameDialog();
    setBusy(false);
    g.HojoHenkou = 0;
    const QString newName = g.HenkouName;
    // Cancelled, or the name as it was: nothing is renamed or saved, and
    // the entry stays chosen with its buttons armed.
    if (newName == g.TyName[size_t(idx)]) {
        setEntryButtons(List1->ListIndex() >= 0);
        return;
    }
    for (int r : std::as_const(m_rows)) {
        if (r != idx && g.TyName[size_t(r)] == newName) {
            MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
            return;
        }
    }
    // A credit customer is one customer under both items: its twin takes
    // the name too, so the sales report and the journal name it alike.
    if (const int twin = pairOf(idx); twin >= 0) g.TyName[size_t(twin)] = newName;
    g.TyName[size_t(idx)] = newName;
    hozon(); // the whole list at once; after a failed write it differs from its file still
    // The entry renamed stays chosen, its buttons armed throughout, the
    // clerk back on 変更.
    showChosen(row, cmdname[2]);
}

void frmiin3::swapEntries(int a, int b)
{
    EditedList& l = list();
    l.toBuffer(a);
    l.copyEntry(b, a);
    l.fromBuffer(b);
}

void frmiin3::Command4_Click(int index)
{
    const int s = IdouIdx;
    const int last = int(m_rows.size()) - 1;
    if (s < 0 || s > last) return;
    int ns = s;
    switch (index) {
    case 0:
        if (s != 0) {
            swapEntries(m_rows[s - 1], m_rows[s]);
            ns = s - 1;
        }
        break;
    case 1:
        if (s != last) {
            swapEntries(m_rows[s], m_rows[s + 1]);
            ns = s + 1;
        }
        break;
    case 2:
        // To the first of the rows shown: the entries of other items keep
        // their places in the file.
        for (int r = s; r > 0; --r) swapEntries(m_rows[r - 1], m_rows[r]);
        ns = 0;
        break;
    case 3:
        for (int r = s; r < last; ++r) swapEntries(m_rows[r], m_rows[r + 1]);
        ns = last;
        break;
    default: break;
    }
    if (ns == s) return; // at its end already: nothing moved
    // The rows shown again, the moved one chosen (as a click on it), its
    // buttons never put out meanwhile: the clerk stays on the button he
    // pressed, to move it on.
    showChosen(ns, nullptr);
}
