#include "frmFRT.h"

#include "Busy.h"
#include "EditedList.h"
#include "MsgBox.h"
#include "OlderPayslipMonths.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SavedOrders.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "StoreSettingsFiles.h"
#include "TableRows.h"
#include "frmMeibo5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

// The order items as an edited list: every item moves, and is compared, with
// all its fields.
class FrtList : public RecordList<FrtItem> {
public:
    int count() const override { return G().FrtCount; }
    void setCount(int n) override { G().FrtCount = static_cast<qint16>(n); }
    int upper() const override { return kFrtMax - 1; } // row FrtCount is the spare row
    QString name(int i) const override { return G().FrtData[i].Name; }
    void setName(int i, const QString& v) override { G().FrtData[i].Name = v; }
    qint32 id(int i) const override { return G().FrtData[i].Id; }
    void setId(int i, qint32 v) override { G().FrtData[i].Id = v; }
    qint32& counter() override { return G().IdFrt; }
    FrtItem record(int i) const override { return G().FrtData[i]; }
    void setRecord(int i, const FrtItem& r) override { G().FrtData[i] = r; }
    void clearDetails(int i) override
    {
        FrtItem& f = G().FrtData[i];
        f.Point = 0;
        f.Kakaku = 0;
        f.KoteiBack = 0;
        f.BackHou = 0; // a new item follows the salary settings
    }
    // The items' IDs in list order as the file holds them (read, or saved):
    // the list the payslip months that keep no items are read by.
    void keepIds() { m_keptIds = orderItemIds(G()); }
    const std::vector<qint32>& keptIds() const { return m_keptIds; }

private:
    std::vector<qint32> m_keptIds;
};

namespace {

// Points, price (whole numbers), fixed back.
constexpr FieldRange BoxBounds[3] = {kFrtPointField, kFrtPriceField, kFrtBackField};

TextBox* numberBox(QWidget* parent)
{
    auto* b = new TextBox(parent);
    b->setAlignment(Qt::AlignRight);
    b->setAttribute(Qt::WA_InputMethodEnabled, false);
    b->setFixedWidth(90);
    b->setFitText(true);
    return b;
}

} // namespace

frmFRT::frmFRT(QWidget* parent) : Form(parent), m_list(std::make_unique<FrtList>())
{
    setWindowTitle(QStringLiteral("オーダー項目設定"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(185);
    head->addWidget(Combo1);
    head->addStretch();
    top->addLayout(head);

    editArea = new QWidget(this);
    auto* cols = new QHBoxLayout(editArea);
    cols->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    auto* listRow = new QHBoxLayout;
    List1 = new ListBox(editArea);
    List1->setMinimumSize(180, 160);
    listRow->addWidget(List1, 1);
    auto* moves = new QVBoxLayout;
    const char* caps[4] = {"∧", "∨", "⤒", "⤓"};
    const char* tips[4] = {"ひとつ上へ移動します", "ひとつ下へ移動します", "一番上へ移動します", "一番下へ移動します"};
    for (int i = 0; i < 4; ++i) {
        Command4[i] = new QPushButton(QString::fromUtf8(caps[i]), editArea);
        Command4[i]->setToolTip(QString::fromUtf8(tips[i]));
        Command4[i]->setFixedWidth(30);
        moves->addWidget(Command4[i]);
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    }
    moves->addStretch();
    listRow->addLayout(moves);
    left->addLayout(listRow);
    auto* nameButtons = new QHBoxLayout;
    cmdname[1] = new QPushButton(QStringLiteral("削除"), editArea);
    cmdname[2] = new QPushButton(QStringLiteral("変更"), editArea);
    nameButtons->addWidget(cmdname[1]);
    nameButtons->addWidget(cmdname[2]);
    nameButtons->addStretch();
    left->addLayout(nameButtons);
    auto* addRow = new QHBoxLayout;
    Text4 = new TextBox(editArea);
    Text4->setRemoveCommas();
    cmdname[3] = new QPushButton(QStringLiteral("新規追加"), editArea);
    cmdname[3]->setEnabled(false);
    addRow->addWidget(Text4, 1);
    addRow->addWidget(cmdname[3]);
    left->addLayout(addRow);
    for (int i = 1; i <= 3; ++i)
        connect(cmdname[i], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    cols->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* f2 = new QGroupBox(QStringLiteral("諸経費"), editArea);
    auto* note = new QLabel(QStringLiteral("価格をマイナスにすると「諸経費」として集計されます。 また、その場合には"
                                           "バック額やバック率には関係なく、価格そのものが控除されます。　ポイントは"
                                           "加減されますので、必要ないときは「0」にしておいてください。"),
                            f2);
    note->setWordWrap(true);
    (new QVBoxLayout(f2))->addWidget(note);
    right->addWidget(f2);
    Frame3 = new QGroupBox(QStringLiteral("オーダーバック設定"), editArea);
    auto* l3 = new QVBoxLayout(Frame3);
    const char* modes[3] = {"給料設定に従う", "固定設定", "変動設定"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new OptionButton(QString::fromUtf8(modes[i]), Frame3);
        l3->addWidget(Option1[i]);
        Option1[i]->onClick = [this, i] { Option1_Click(i); };
    }
    right->addWidget(Frame3);
    Frame1 = new QGroupBox(editArea);
    auto* g1 = new QGridLayout(Frame1);
    Text2 = numberBox(Frame1);
    Text1 = numberBox(Frame1);
    Text3 = numberBox(Frame1);
    VS2 = new SpinBar(-10000, 10000, Frame1);
    VS1 = new SpinBar(0, 1000, Frame1);
    VS3 = new SpinBar(0, 10000, Frame1);
    for (SpinBar* s : {VS1, VS2, VS3}) {
        s->setLargeChange(10);
        s->setFixedHeight(Text1->sizeHint().height() + 6);
    }
    // Up and Down in a box step its spin.
    VS1->stepsFrom(Text1);
    VS2->stepsFrom(Text2);
    VS3->stepsFrom(Text3);
    auto* backCap = new QLabel(QStringLiteral("オーダーバック固定制の場合のバック額"), Frame1);
    backCap->setWordWrap(true);
    g1->addWidget(new QLabel(QStringLiteral("価格"), Frame1), 0, 0);
    g1->addWidget(Text2, 0, 1);
    g1->addWidget(VS2, 0, 2);
    g1->addWidget(new QLabel(QStringLiteral("円"), Frame1), 0, 3);
    g1->addWidget(new QLabel(QStringLiteral("ポイント"), Frame1), 1, 0);
    g1->addWidget(Text1, 1, 1);
    g1->addWidget(VS1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("P"), Frame1), 1, 3);
    g1->addWidget(backCap, 2, 0, 1, 4);
    g1->addWidget(Text3, 3, 1);
    g1->addWidget(VS3, 3, 2);
    g1->addWidget(new QLabel(QStringLiteral("円"), Frame1), 3, 3);
    right->addWidget(Frame1);
    cols->addLayout(right);
    top->addWidget(editArea, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch();
    Command6 = new QPushButton(QStringLiteral("メイン画面に戻る"), this);
    foot->addWidget(Command6);
    top->addLayout(foot);

    Combo1->onClick = [this] { Combo1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    for (int which = 0; which < 3; ++which) (which == 0 ? Text1 : which == 1 ? Text2 : Text3)->setNumberField(BoxBounds[which]);
    Text1->onChange = [this] { Text1_Change(); };
    Text2->onChange = [this] { Text2_Change(); };
    Text3->onChange = [this] { Text3_Change(); };
    VS1->onChange = [this] { VS_Change(0); };
    VS2->onChange = [this] { VS_Change(1); };
    VS3->onChange = [this] { VS_Change(2); };
    Text4->onChange = [this] { Text4_Change(); };
    Text4->onKeyDown = [this](int key) {
        if (key == 13 && cmdname[3]->isEnabled()) cmdname_Click(3);
    };
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    enableItemButtons(false);
    showNoItem();
}

frmFRT::~frmFRT() = default;

void frmFRT::Form_Load()
{
    CancelFlag = 0;
    HozonPath.reset();
    m_loadedStore = -1;
    SelRow = -1;
    if (!readStoreList()) {
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1);
    editArea->setEnabled(storeLoaded());
    setBusy(false);
}

// The item shown chosen (back from the rename dialog) is chosen: its buttons
// stay armed.
void frmFRT::Form_Activate() { enableItemButtons(storeLoaded() && SelRow >= 0 && List1->ListIndex() >= 0); }

void frmFRT::enableItemButtons(bool on)
{
    cmdname[1]->setEnabled(on);
    cmdname[2]->setEnabled(on);
    for (auto* b : Command4) b->setEnabled(on);
}

void frmFRT::Combo1_Click()
{
    if (m_restoring) return;
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        // The list shows the store whose items are loaded.
        returnToStore(Combo1, m_loadedStore, m_restoring);
        return;
    }
    HozonPath = storeFile(i, QStringLiteral("frt.dat"));
    openStore(i, {.orderItems = true});
    m_loadedStore = i;
    m_asSaved.keep();
    m_list->keepIds();
    editArea->setEnabled(true);
    enableItemButtons(false);
    lstIre();
}

void frmFRT::lstIre()
{
    List1->Clear();
    const auto& g = G();
    for (int i = 0; i < g.FrtCount; ++i) List1->AddItem(g.FrtData[i].Name);
    SelRow = -1;
    showNoItem();
}

void frmFRT::showNoItem()
{
    // No item chosen: the frames name none and take nothing, so that no
    // figure or back mode is typed where no item keeps it.
    HyoujiChu = 1;
    Frame1->setTitle(QString());
    for (int which = 0; which < 3; ++which) showNumber(which, QString(), 0);
    for (OptionButton* o : Option1) o->setValue(false);
    HyoujiChu = 0;
    Frame1->setEnabled(false);
    Frame3->setEnabled(false);
}

void frmFRT::List1_Click()
{
    const int i = List1->ListIndex();
    if (i < 0) return;
    enableItemButtons(true);
    SelRow = static_cast<qint16>(i);
    Hyouji();
}

void frmFRT::Hyouji()
{
    if (SelRow < 0 || SelRow >= G().FrtCount) return;
    const FrtItem& f = G().FrtData[SelRow];
    HyoujiChu = 1;
    Frame1->setTitle(f.Name + QStringLiteral("の詳細設定"));
    showNumber(2, plainDigits(f.KoteiBack), f.KoteiBack);
    showNumber(1, QString::number(f.Kakaku), f.Kakaku);
    showNumber(0, QString::number(f.Point), f.Point);
    for (int i = 0; i < 3; ++i) Option1[i]->setValue(i == f.BackHou);
    HyoujiChu = 0;
    Frame1->setEnabled(true);
    Frame3->setEnabled(true);
}

void frmFRT::showNumber(int which, const QString& text, double value)
{
    TextBox* box = which == 0 ? Text1 : which == 1 ? Text2 : Text3;
    const std::optional<double> was = std::exchange(m_showing, value);
    box->setText(text);
    m_showing = was;
}

void frmFRT::numberBoxChange(int which)
{
    TextBox* box = which == 0 ? Text1 : which == 1 ? Text2 : Text3;
    const FieldRange& r = BoxBounds[which];
    // A number the window shows itself (the item's, 0 for an emptied box, a
    // spin's step) is taken as it is, never read back from the box: a stored
    // one outside the box's range is shown and kept as it is (its spin at the
    // range's end). A typed one outside it, or no number, is refused and the
    // box gets its number back (TextBox::takeNumber).
    double v = 0;
    if (m_showing) {
        v = *m_showing;
    } else {
        const std::optional<double> typed = box->takeNumber();
        if (!typed) return;
        v = *typed;
    }
    if (HyoujiChu == 0 && SelRow >= 0 && SelRow < G().FrtCount) {
        FrtItem& f = G().FrtData[SelRow];
        if (which == 0) f.Point = CInt(v);
        else if (which == 1) f.Kakaku = CLng(v);
        else f.KoteiBack = static_cast<float>(v);
    }
    v = std::clamp(v, r.lo, r.hi);
    m_boxSetsSpin = true;
    if (which == 0) VS1->setValue(CInt(v));
    else if (which == 1) VS2->setValue(static_cast<int>(Int(v / 10)));
    else VS3->setValue(static_cast<int>(Int(v / 10)));
    m_boxSetsSpin = false;
}

void frmFRT::VS_Change(int which)
{
    if (m_boxSetsSpin) return;
    const int v = which == 0 ? VS1->Value() : (which == 1 ? VS2->Value() : VS3->Value()) * 10;
    showNumber(which, QString::number(v), v);
}

void frmFRT::Option1_Click(int Index)
{
    // The back mode chosen goes into the item shown at once, as a typed
    // number does; the window's own showing of an item's mode is no choice.
    if (HyoujiChu == 0 && SelRow >= 0 && SelRow < G().FrtCount)
        G().FrtData[SelRow].BackHou = static_cast<qint16>(Index);
}

void frmFRT::Text4_Change() { cmdname[3]->setEnabled(!Text4->Text().isEmpty() && storeLoaded()); }

void frmFRT::commonEnding()
{
    enableItemButtons(false);
    lstIre();
}

void frmFRT::cmdname_Click(int Index)
{
    auto& g = G();
    if (!storeLoaded()) return;
    if (Index == 3) {
        const QString name = Text4->Text();
        if (name.isEmpty()) return;
        if (m_list->find(name) >= 0) {
            MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
            return;
        }
        if (g.FrtCount >= m_list->capacity()) {
            MsgBox(QStringLiteral("オーダー項目は%1件まで登録できます。これ以上追加できません。").arg(m_list->capacity()),
                   Msg::OKOnly | Msg::Exclamation);
            return;
        }
        const int at = SelRow >= 0 ? SelRow : g.FrtCount;
        if (!m_list->insertAt(at, name)) return; // no ID left: the clerk was told
        commonEnding();
        // The new item is the one shown and edited next: the clerk goes on
        // from its back mode as chosen. The name box is emptied only then,
        // which disables 新規追加: a button disabled while it holds the
        // focus hands it on by Qt's own chain (to the back mode focused
        // last, whichever is chosen).
        List1->setListIndex(at);
        for (OptionButton* o : Option1)
            if (o->Value()) o->setFocus();
        Text4->setText(QString());
    } else if (Index == 1) {
        if (SelRow < 0 || SelRow >= g.FrtCount) return;
        // What becomes of the counts under the item: the daily reports keep
        // them under its ID, which no item holds any more (a new item gets a
        // new ID); a saved payslip keeps them under it too, in its totals.
        if (MsgBox(QStringLiteral("オーダー項目「%1」を削除します。日報にこの項目で入力した本数は日報に表示されなくなり、"
                                  "これから計算する給料やポイント・集計にも数えられません"
                                  "（同じ名前で新規追加し直しても元には戻りません）。"
                                  "保存済みの給料明細では、この項目の本数とバックは合計にそのまま残り、"
                                  "ほかの項目の欄に移ることはありません。本当に削除しますか？")
                       .arg(g.FrtData[SelRow].Name),
                   Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) != Msg::OK)
            return;
        if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation,
                   QStringLiteral("再確認")) != Msg::OK)
            return;
        m_list->removeAt(SelRow);
        g.FrtData[g.FrtCount] = FrtItem{}; // the new spare row
        commonEnding();
    } else if (Index == 2) {
        if (SelRow < 0 || SelRow >= g.FrtCount) return;
        if (MsgBox(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                                  "異なる項目にする場合は「削除」「新規追加」を行ってください。"),
                   Msg::OKCancel | Msg::Critical, QStringLiteral("変更確認")) != Msg::OK)
            return;
        const int sel = SelRow;
        g.HenkouIdx = sel;
        setBusy(true);
        {
            frmMeibo5 dlg(this);
            dlg.showModal();
        }
        const QString name = CommaKesi(g.HenkouName);
        // Cancelled, or the name as it was: nothing is renamed or saved, and
        // the item stays chosen with its buttons armed.
        if (name == g.FrtData[sel].Name) {
            enableItemButtons(List1->ListIndex() >= 0);
            return;
        }
        for (int i = 0; i < g.FrtCount; ++i) {
            if (i != sel && g.FrtData[i].Name == name) {
                MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
                return;
            }
        }
        g.FrtData[sel].Name = name;
        // The rename is saved at once; only a save that failed leaves it to
        // the closing question. The item renamed stays chosen, its buttons
        // armed throughout (one disabled while it holds the focus would hand
        // it on, into the new item's name box), the clerk back on 変更.
        hozon();
        lstIre();
        List1->setListIndex(sel);
        cmdname[2]->setFocus();
    }
}

void frmFRT::Command4_Click(int Index)
{
    if (SelRow < 0 || SelRow >= G().FrtCount) return;
    const int s = SelRow;
    const int to = m_list->moveBy(s, Index);
    if (to == s) return; // at its end already: nothing moved
    lstIre();
    List1->setListIndex(to);
}

std::vector<ListFileWrite> frmFRT::itemFiles() const
{
    if (!storeLoaded() || !HozonPath) return {};
    return {{*HozonPath, hozonFrt}};
}

bool frmFRT::changed() const { return storeLoaded() && m_asSaved.differs(); }

void frmFRT::kakunin()
{
    if (!changed()) return;
    CancelFlag = 0;
    switch (askSaveData()) {
    case SaveChoice::Save:
        if (!hozon()) CancelFlag = 1; // a failed save keeps the changes: like Cancel
        break;
    case SaveChoice::Drop: break;
    case SaveChoice::Cancel: CancelFlag = 1; break;
    }
}

bool frmFRT::hozon()
{
    if (!storeLoaded() || !HozonPath) return false;
    // The store's payslip months that keep their orders by the items'
    // places are kept under the items the file holds, in the same save as
    // the list that changes those places; a month that cannot be read
    // refuses the save (the clerk was told which).
    const StoreFolder folder = storeFolder(m_loadedStore);
    std::optional<std::vector<ListFileWrite>> files =
        folder ? olderPayslipMonthWrites(*folder, m_list->keptIds(), orderItemIds(G())) : std::vector<ListFileWrite>{};
    if (!files) return false;
    files->push_back({*HozonPath, hozonFrt});
    // The save told how it ended; unless what it wrote stands, the edits
    // stay, differing from the file.
    if (!saveWithIdCounters(*files).newStands()) return false;
    m_asSaved.keep();
    m_list->keepIds();
    return true;
}

void frmFRT::Form_QueryUnload(bool& cancel)
{
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        cancel = true;
    }
}
