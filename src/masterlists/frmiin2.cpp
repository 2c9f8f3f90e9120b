#include "frmiin2.h"

#include "Controls.h"
#include "FieldRange.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "StoreChoice.h"
#include "WorkPeriod.h"
#include "frmMeibo2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// A supplier: name and ID with payment kind, closing day, store and month
// offset, moved and compared together.
struct Supplier : NameId {
    qint16 kubun = 0, simebi = 0, tuki = 0;
    qint32 tenpo = 0;
    bool operator==(const Supplier&) const = default;
};

class SupplierList : public NameIdList<qint16, kSiireMax - 1, Supplier> {
public:
    SupplierList()
        : NameIdList(&SharedState::SiireCount, &SharedState::SiireName, &SharedState::SiireId,
                     &SharedState::IdSiire)
    {
    }
    Supplier record(int i) const override
    {
        Supplier r = NameIdList::record(i);
        const auto& g = G();
        r.kubun = g.SiireKubun[idx(i)];
        r.simebi = g.SiireSimebi[idx(i)];
        r.tenpo = g.SiireTenpo[idx(i)];
        r.tuki = g.SiireTuki[idx(i)];
        return r;
    }
    void setRecord(int i, const Supplier& r) override
    {
        NameIdList::setRecord(i, r);
        auto& g = G();
        g.SiireKubun[idx(i)] = r.kubun;
        g.SiireSimebi[idx(i)] = r.simebi;
        g.SiireTenpo[idx(i)] = r.tenpo;
        g.SiireTuki[idx(i)] = r.tuki;
    }
    void clearDetails(int i) override
    {
        auto& g = G();
        g.SiireKubun[idx(i)] = 0;
        g.SiireSimebi[idx(i)] = 0;
        g.SiireTenpo[idx(i)] = 0;
        g.SiireTuki[idx(i)] = 0;
    }
};

int storeCount() { return std::clamp<int>(G().TenpoCount, 0, int(G().TenpoName.size())); }

} // namespace

frmiin2::frmiin2(QWidget* parent) : ListEditorFrame(parent), m_list(std::make_unique<SupplierList>())
{
    setWindowTitle(QStringLiteral("仕入先一覧"));
    Label2->setText(QStringLiteral("新規で仕入先を登録する場合は仕入先名を下のテキストボックスに記入して挿入ボタンを"
                                   "クリックしてください。"));

    Frame1 = new QGroupBox(this);
    Option1[0] = new OptionButton(QStringLiteral("買い掛け"), Frame1);
    Option1[1] = new OptionButton(QStringLiteral("現金仕入れ"), Frame1);
    auto* kinds = new QVBoxLayout(Frame1);
    kinds->addWidget(Option1[0]);
    kinds->addWidget(Option1[1]);

    for (size_t i = 0; i < 2; ++i) {
        Text4[i] = new TextBox(this);
        Text4[i]->setNumberField(i == 0 ? kClosingDayField : kSiireTukiField);
        Text4[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        Text4[i]->setFixedWidth(40);
        Text4[i]->setAlignment(Qt::AlignRight);
        VScroll3[i] = new SpinBar(0, 32, this);
        VScroll3[i]->setFixedSize(18, 26);
        VScroll3[i]->stepsFrom(Text4[i]); // Up and Down in the box step it
    }
    Label7[0] = new QLabel(QStringLiteral("日締め"), this);
    Label7[1] = new QLabel(QStringLiteral("月後"), this);
    Label7[2] = new QLabel(QStringLiteral("支払い"), this);
    Label1 = new QLabel(QStringLiteral("該当事業"), this);
    List2 = new ListBox(this);
    List2->setMinimumSize(160, 120);

    auto* closing = new QHBoxLayout;
    closing->addWidget(Text4[0]);
    closing->addWidget(VScroll3[0]);
    closing->addWidget(Label7[0]);
    closing->addStretch();
    auto* pay = new QHBoxLayout;
    pay->addWidget(Label7[2]);
    pay->addWidget(Text4[1]);
    pay->addWidget(VScroll3[1]);
    pay->addWidget(Label7[1]);
    pay->addStretch();
    auto* panel = new QVBoxLayout;
    panel->addWidget(Frame1);
    panel->addLayout(closing);
    panel->addLayout(pay);
    panel->addWidget(Label1);
    panel->addWidget(List2, 1);
    grid->addLayout(panel, 0, 4, 5, 1);

    bindArray(Option1, &OptionButton::onClick, [this](int i) { Option1_Click(i); });
    bindArray(Text4, &TextBox::onChange, [this](int i) { Text4_Change(i); });
    bindArray(VScroll3, &SpinBar::onChange, [this](int i) { VScroll3_Change(i); });
    List2->onClick = [this] { List2_Click(); };

    clearPanel();
}

frmiin2::~frmiin2() = default;

// ---- procedures

void frmiin2::hajime()
{
    modosi();
    auto& g = G();
    if (!readStoreList()) clearMisena();
    IDSkn();
    List2->Clear();
    List2->AddItem(QStringLiteral("全て"));
    for (int i = 0; i < storeCount(); ++i) List2->AddItem(g.TenpoName[size_t(i)]);
    lstIre();
}

void frmiin2::modosi()
{
    if (yomiSiire(rootFile(QStringLiteral("siire.dat"))) != ReadStatus::Ok) clearSiire();
    keepList();
}

std::vector<ListFileWrite> frmiin2::listFiles() const { return {{rootFile(QStringLiteral("siire.dat")), hozonSiire}}; }

bool frmiin2::hozon() { return saveList(listFiles()); }

void frmiin2::lstIre()
{
    ListEditorFrame::lstIre();
    clearPanel();
}

void frmiin2::IDSkn()
{
    m_storePos.clear();
    for (int i = 0; i < storeCount(); ++i) m_storePos[G().TenpoId[size_t(i)]] = i;
}

bool frmiin2::current() const { return m_cur >= 0 && m_cur < G().SiireCount; }

void frmiin2::setNumbersEnabled(bool on)
{
    for (auto* t : Text4) t->setEnabled(on);
    for (auto* s : VScroll3) s->setEnabled(on);
}

void frmiin2::clearPanel()
{
    m_cur = -1;
    m_display = 1;
    for (auto* o : Option1) o->setValue(false);
    for (int i = 0; i < int(Text4.size()); ++i) showNumber(i, QString(), 0);
    List2->setListIndex(-1);
    m_display = 0;
    for (auto* o : Option1) o->setEnabled(false);
    setNumbersEnabled(false);
    List2->setEnabled(false);
}

void frmiin2::Hyouji()
{
    if (!current()) return;
    const auto& g = G();
    const size_t c = size_t(m_cur);
    m_display = 1;
    for (auto* o : Option1) o->setEnabled(true);
    List2->setEnabled(true);
    const qint16 k = g.SiireKubun[c];
    if (k == 0 || k == 1) {
        Option1[size_t(k)]->setValue(true);
        setNumbersEnabled(k == 0);
    } else {
        for (auto* o : Option1) o->setValue(false);
        setNumbersEnabled(false);
    }
    showNumber(0, QString::number(g.SiireSimebi[c]), g.SiireSimebi[c]);
    showNumber(1, QString::number(g.SiireTuki[c]), g.SiireTuki[c]);
    const qint32 store = g.SiireTenpo[c];
    int row = 0;
    if (store != 0) {
        const auto it = m_storePos.find(store);
        row = it == m_storePos.end() ? -1 : it->second + 1;
    }
    List2->setListIndex(row);
    m_display = 0;
}

void frmiin2::openRenameDialog()
{
    G().HojoHenkou = 0;
    frmMeibo2 dlg(this);
    dlg.showModal();
}

// ---- the frame's steps

void frmiin2::entryChosen(int idx)
{
    m_cur = idx;
    Hyouji();
}

void frmiin2::entryInserted(int at)
{
    auto& g = G();
    const size_t i = size_t(at);
    g.SiireKubun[i] = 1;   // 現金仕入れ
    g.SiireSimebi[i] = 31; // month end
    g.SiireTuki[i] = 1;
    g.SiireTenpo[i] = 0;   // all stores
}

bool frmiin2::confirmDeleteFirst(const QString& name)
{
    // The delete takes the supplier off the list only: the journal's
    // entries that name it stay, without its name.
    return askWhatTheDeleteLeaves(QStringLiteral("仕入先「%1」を一覧から外します。この仕入先に入力した仕訳は削除されずに残りますが、"
                                                 "仕訳の相手先に仕入先の名前が出なくなります。")
                                      .arg(name));
}

bool frmiin2::confirmRenameFirst()
{
    return MsgBox(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます") + "\r" +
                      QStringLiteral("異なる仕入先にする場合は「削除」「挿入」を行ってください。"),
                  Msg::OKCancel | Msg::Critical, QStringLiteral("変更確認")) == Msg::OK;
}

void frmiin2::applyRename(int idx, const QString& newName)
{
    G().SiireName[size_t(idx)] = newName;
    hozon(); // the whole list at once; after a failed write it differs from its file still
}

// ---- the panel

void frmiin2::Option1_Click(int Index)
{
    setNumbersEnabled(current() && Index == 0);
    if (current()) G().SiireKubun[size_t(m_cur)] = qint16(Index);
}

void frmiin2::List2_Click()
{
    if (m_display) return;
    const int r = List2->ListIndex();
    if (r < 0 || !current()) return;
    if (r > 0 && r - 1 >= storeCount()) return;
    const qint32 store = r == 0 ? 0 : G().TenpoId[size_t(r - 1)];
    G().SiireTenpo[size_t(m_cur)] = store;
}

void frmiin2::showNumber(int Index, const QString& text, int value)
{
    const std::optional<int> was = std::exchange(m_showing, value);
    Text4[size_t(Index)]->setText(text);
    m_showing = was;
}

void frmiin2::Text4_Change(int Index)
{
    TextBox* t = Text4[size_t(Index)];
    double v = 0;
    if (m_showing) {
        // A number the panel shows itself (the supplier's, 0 for an emptied
        // box, the spin's) is taken as it is, never read back from the box;
        // a stored one outside the box's range is shown as it is and kept.
        v = *m_showing;
        if (!fitsField(v, Index == 0 ? kClosingDayField : kSiireTukiField)) return;
    } else {
        // A typed one outside it, or no number, is refused and the box gets
        // its number back (TextBox::takeNumber).
        const std::optional<double> typed = t->takeNumber();
        if (!typed) return;
        v = *typed;
    }
    const int n = CInt(v);
    if (current()) {
        auto& g = G();
        if (Index == 0) g.SiireSimebi[size_t(m_cur)] = qint16(n);
        else g.SiireTuki[size_t(m_cur)] = qint16(n);
    }
    // The spin's place of 31 stands for the 0 the box came to hold (the
    // supplier's, or one typed) until 31 itself comes.
    if (n == 0 || n == 31) m_at31[size_t(Index)] = n;
    const int prev = m_typing;
    m_typing = 1;
    VScroll3[size_t(Index)]->setValue(monthEndAs31(n));
    m_typing = prev;
}

void frmiin2::VScroll3_Change(int Index)
{
    SpinBar* s = VScroll3[size_t(Index)];
    const int v = s->Value();
    // The ring 1..31: the wrapped value comes back here and is taken then.
    if (wrapRing(*s, 1, 31)) return;
    // Spun back to where a 0 stood, the box shows 0 again: what it held.
    const int n = v == 31 ? m_at31[size_t(Index)] : v;
    if (!m_typing) showNumber(Index, QString::number(n), n);
}
