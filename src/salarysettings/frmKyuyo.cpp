/*
 * Builds the window where a store's pay settings are edited: a page of basic settings, eight rate
 * tables, two fixed-wage pages, the special wages and the guaranteed wages. The constructor makes
 * the controls and then ties their events; choosing a store loads its settings into the shared
 * record returned by G(), and Hyouji copies that record into the controls. From there the handlers
 * write a change straight back into G(), while HyoujiChu tells the number boxes whether the clerk
 * or the window is filling them. The upper limit of a rate row is the exception: it waits in
 * SinJyougen until commitPendingLimit places the row, which has to happen before the save
 * question, a change of store or closing. Saving passes the record to the file writer and then
 * keeps the result as the state later changes are compared with.
 */
#include "frmKyuyo.h"

#include "Busy.h"
#include "CellEditor.h"
#include "GridTab.h"
#include "Lookups.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TableRows.h"
#include "Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The position here is the page number: caption n belongs to Picture1[n], so a caption moved or
// added also shifts TablePage and the pages the constructor names by number (0, 4, 6, 7 and 11).
const char* const TabCaptions[13] = {"基本給", "レギュラー時給", "セミレギュラー時給", "アルバイト時給(A)",
                                     "アルバイト時給(B)", "アルバイト時給(C)", "特別時給", "保障時給",
                                     "レギュラー日給", "セミレギュラー日給", "アルバイト日給(A)",
                                     "アルバイト日給(B)", "アルバイト日給(C)"};
// Page of each rate table.
const int TablePage[8] = {1, 2, 3, 5, 8, 9, 10, 12};
// Table column shown in each grid column.
const int GridToTable[9] = {0, 1, 5, 2, 6, 3, 7, 4, 8};
// In twips and in grid order, adding up to 8400; buildRatePage derives the grid's smallest and
// largest width from that sum.
const int GridWidths[9] = {1200, 1200, 1200, 800, 800, 800, 800, 800, 800};

// An amount as its box shows it: 0 (what an empty box stores) as an empty
// box, any other value as it is, a negative one too.
QString emptyIfZero(double v) { return v == 0 ? QString() : plainDigits(v); }
QString emptyIfZero(qint32 v) { return v == 0 ? QString() : QString::number(v); }

// Headings in grid order, so they follow GridToTable and not the column order of the table: a
// total column stands next to its average column.
QStringList headers(int k)
{
    // Tables 0 to 3 sit on the hourly pages 1, 2, 3 and 5, tables 4 to 7 on the daily pages 8, 9,
    // 10 and 12.
    const bool daily = k >= 4;
    return {QStringLiteral("ポイント"),
            daily ? QStringLiteral("合計P日給") : QStringLiteral("合計P時給"),
            daily ? QStringLiteral("平均P日給") : QStringLiteral("平均P時給"),
            QStringLiteral("合計P本指バック"),
            QStringLiteral("平均P本指バック"),
            QStringLiteral("合計P場指バック"),
            QStringLiteral("平均P場指バック"),
            daily ? QStringLiteral("合計P日給割増") : QStringLiteral("合計P時給割増"),
            daily ? QStringLiteral("平均P日給割増") : QStringLiteral("平均P時給割増")};
}

// Text for showing only. The editors load their number from the table itself, so the marks added
// here are never parsed back. Takes a grid column: 0 is the limit, 1 and 2 are wages, 3 to 8 are
// percentages.
QString gridCell(int gridCol, double v)
{
    if (gridCol == 0) return QStringLiteral("～") + Str(v);
    if (gridCol <= 2) return Str(v) + QStringLiteral("円");
    return Str(v) + QStringLiteral("％");
}

// Makes the box that the pages use for amounts. The input method is switched off so that digits go
// in directly instead of through a Japanese conversion. The range is not set here; the constructor
// gives it once the pages are built.
TextBox* numberBox(QWidget* parent, int width = 70)
{
    auto* b = new TextBox(parent);
    b->setAlignment(Qt::AlignRight);
    b->setAttribute(Qt::WA_InputMethodEnabled, false);
    b->setFixedWidth(width);
    b->setFitText(true);
    return b;
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A titled frame of the page "基本給".
QGroupBox* frame(QWidget* page, const char* cap) { return new QGroupBox(QString::fromUtf8(cap), page); }

// A control moved into a frame (made on the page, laid out in the frame).
QWidget* reparent(QWidget* w, QWidget* parent)
{
    // Returning the widget lets the move stand inside the list handed to row().
    w->setParent(parent);
    return w;
}

// A row of a frame: texts and controls from left to right.
QHBoxLayout* row(std::initializer_list<QWidget*> ws)
{
    // Made without a parent, so the caller has to add it to another layout, which then takes
    // ownership of it.
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch();
    return h;
}

} // namespace

// Turns a grid column into a table column without a range check, so gridCol must be 0 to 8. Grid
// column 2, the average wage, gives table column 5.
int frmKyuyo::tableColumn(int gridCol) { return GridToTable[gridCol]; }

// Finds the in-cell editor of table k for a grid column. The order of this list must stay the same
// as the one in buildRatePage, or an editor would open over one column and store into another.
TextBox* frmKyuyo::cellEditor(int k, int gridCol) const
{
    const std::array<TextBox*, 8>* eds[9] = {&Text2, &Text3, &Text10, &Text4, &Text11,
                                             &Text6, &Text12, &Text7, &Text13};
    return (*eds[gridCol])[static_cast<std::size_t>(k)];
}

// Builds the pages first and ties the events afterwards, because the wiring goes through Option,
// Check and the box arrays and needs the controls to exist. No store is chosen here; that is left
// to Form_Load.
frmKyuyo::frmKyuyo(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("給料の設定"));
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(180);
    head->addWidget(Combo1);
    head->addSpacing(20);
    Frame7 = new QGroupBox(QStringLiteral("指名バック"), this);
    Text30 = numberBox(Frame7);
    Combo2 = new ComboBox(Frame7);
    auto* fl = new QHBoxLayout(Frame7);
    fl->addWidget(label(QStringLiteral("基本指名料金"), Frame7));
    fl->addWidget(Text30);
    fl->addWidget(label(QStringLiteral("円×"), Frame7));
    fl->addWidget(Combo2);
    fl->addWidget(label(QStringLiteral("×バック率"), Frame7));
    head->addWidget(Frame7);
    head->addStretch();
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    head->addWidget(Command3);
    top->addLayout(head);

    TabStrip1 = new TabStrip(this);
    for (const char* c : TabCaptions) TabStrip1->addTab(QString::fromUtf8(c));
    top->addWidget(TabStrip1);
    pages = new QStackedWidget(this);
    for (int n = 0; n < 13; ++n) {
        auto* scroll = new QScrollArea(pages);
        scroll->setWidgetResizable(true);
        // Made without a parent because setWidget hands it to the scroll area, which then owns it.
        Picture1[n] = new QWidget;
        scroll->setWidget(Picture1[n]);
        pages->addWidget(scroll);
    }
    top->addWidget(pages, 1);

    buildBasicPage(Picture1[0]);
    for (int k = 0; k < 8; ++k) buildRatePage(Picture1[TablePage[k]], k);
    {
        // Pages 4 and 11 hold no rate table: they take one fixed wage and one fixed amount per
        // nomination, by the hour on page 4 and by the day on page 11.
        auto* g = new QGridLayout(Picture1[4]);
        Text28 = numberBox(Picture1[4]);
        Text29 = numberBox(Picture1[4]);
        g->addLayout(row({label(QStringLiteral("時給"), Picture1[4]), Text28,
                          label(QStringLiteral("円固定"), Picture1[4])}), 0, 0);
        g->addLayout(row({label(QStringLiteral("指名バック１本"), Picture1[4]), Text29,
                          label(QStringLiteral("円"), Picture1[4])}), 1, 0);
        g->setRowStretch(2, 1);
        auto* d = new QGridLayout(Picture1[11]);
        Text9 = numberBox(Picture1[11]);
        Text8 = numberBox(Picture1[11]);
        d->addLayout(row({label(QStringLiteral("日給"), Picture1[11]), Text9,
                          label(QStringLiteral("円固定"), Picture1[11])}), 0, 0);
        d->addLayout(row({label(QStringLiteral("指名バック１本"), Picture1[11]), Text8,
                          label(QStringLiteral("円"), Picture1[11])}), 1, 0);
        d->setRowStretch(2, 1);
    }
    buildSpecialPage(Picture1[6]);
    buildGuaranteedPage(Picture1[7]);

    // Events.
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    TabStrip1->onClick = [this] { TabStrip1_Click(); };
    // Groups 1 to 10 come from the page builders. The position inside a group is the number stored
    // as its setting, so the order of the captions given to makeOptionGroup matters.
    for (int g = 1; g <= 10; ++g)
        for (std::size_t i = 0; i < Option[g].size(); ++i)
            Option[g][i]->onClick = [this, g, i] { Option_Click(g, int(i)); };
    // Counts on the basic page having made all of the check boxes 1 to 17, the hidden ones
    // included; a number left out there would be a null pointer here.
    for (int n = 1; n <= 17; ++n) Check[n]->onClick = [this, n] { Check_Click(n); };
    bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
    Text5->onChange = [this] { Text5_Change(); };
    Text8->onChange = [this] { Text8_Change(); };
    Text9->onChange = [this] { Text9_Change(); };
    Text28->onChange = [this] { Text28_Change(); };
    Text29->onChange = [this] { Text29_Change(); };
    Text30->onChange = [this] { Text30_Change(); };
    Text30->onClick = [this] { Hyouji(); };
    // The array counts the schemes from 0, while txTJ_Change and tokuJikyu count them from 1.
    for (int s = 0; s < 6; ++s) bindArray(txTJ[s], &TextBox::onChange, [this, s](int i) { txTJ_Change(s + 1, i); });
    bindArray(txtHJ, &TextBox::onChange, [this](int i) { txtHJ_Change(i); });
    bindArray(txtKBK, &TextBox::onChange, [this](int i) { txtKBK_Change(i); });
    bindArray(txtKBK2, &TextBox::onChange, [this](int i) { txtKBK2_Change(i); });
    // Each number box takes its setting's range: the one declared beside
    // the setting, else the type it is kept in.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i]) Text1[i]->setNumberField(kyuKingakuField(int(i)));
    Text5->setNumberField(kKyouekiGakuField);
    for (TextBox* t : {Text8, Text9, Text28, Text29, Text30}) t->setNumberField(kSalaryWholeWageField);
    for (auto& scheme : txTJ)
        for (TextBox* t : scheme)
            if (t) t->setNumberField(kSalaryWholeWageField);
    for (TextBox* t : txtHJ) t->setNumberField(kHosyouJikyuField);
    for (int k = 0; k < 8; ++k) {
        txtKBK[k]->setNumberField(kFixedBackRateField);
        txtKBK2[k]->setNumberField(kFixedBackRateField);
        // The editors are numbered by grid column, so the range is looked up through GridToTable;
        // without it the box for the average wage would get the range of a back percentage.
        for (int c = 0; c < 9; ++c) cellEditor(k, c)->setNumberField(rateTableField(GridToTable[c]));
        const std::array<TextBox*, 9> add = {txtJG[k], txtJK[k], txtBK[k], txtBK2[k], txtJU[k],
                                             txtJR[k], txtAR[k], txtBR[k], txtCR[k]};
        for (int c = 0; c < 9; ++c) add[std::size_t(c)]->setNumberField(rateTableField(c)); // box c is column c
    }
    for (int k = 0; k < 8; ++k) {
        // 削除 takes the row the clerk chose, shown in the grid, and is
        // armed only while there is one.
        grdSet[k]->setShowsChosenRow(true);
        grdSet[k]->onChosenRowChange = [this, k] { armDelete(k); };
        grdSet[k]->onClick = [this, k] { grdSet_Click(k); };
        grdSet[k]->onScroll = [this, k] { grdSet_Scroll(k); };
        for (int c = 0; c < 9; ++c) {
            TextBox* e = cellEditor(k, c);
            e->onChange = [this, k, c] { cellEditor_Change(k, c); };
            e->onLostFocus = [this, k, c] { cellEditor_LostFocus(k, c); };
            e->onKeyDown = [this, k, c](int key) { cellEditor_KeyDown(k, c, key); };
        }
        useRateGridRule(k);
        const std::array<TextBox*, 9> add = {txtJG[k], txtJK[k], txtBK[k], txtBK2[k], txtJU[k],
                                             txtJR[k], txtAR[k], txtBR[k], txtCR[k]};
        for (int b = 0; b < 9; ++b) {
            add[b]->onKeyDown = [this, k, b](int key) { addBox_KeyDown(k, b, key); };
            // The boxes of the add row are not among those Hyouji fills, so a row typed halfway
            // survives this refresh.
            add[b]->onClick = [this] { Hyouji(); };
        }
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        connect(Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    }

    resize(1340, 720);
}

void frmKyuyo::buildBasicPage(QWidget* p)
{
    auto* cols = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;
    auto* mid = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    cols->addLayout(left);
    cols->addLayout(mid);
    cols->addLayout(right);

    // The boxes are made before the three columns because the column builders move them into their
    // frames. Numbers 10 to 15 are not made, which is why the range loop tests for null and Hyouji
    // skips from 9 to 16.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) Text1[i] = numberBox(p);
    buildBasicLeftColumn(p, left);
    buildBasicMiddleColumn(p, mid);
    buildBasicRightColumn(p, right);
}

// Appends the buttons to group g in caption order. Call it once per group: a second call would
// lengthen the group and give its buttons indexes that match no caption of the first.
void frmKyuyo::makeOptionGroup(int g, QWidget* parent, std::initializer_list<const char*> caps)
{
    for (const char* c : caps) Option[g].push_back(new OptionButton(QString::fromUtf8(c), parent));
}

// Makes check box n and returns it, so that it can be made and placed in one expression.
CheckBox* frmKyuyo::makeCheck(int n, const char* cap, QWidget* parent)
{
    Check[n] = new CheckBox(QString::fromUtf8(cap), parent);
    return Check[n];
}

void frmKyuyo::buildBasicLeftColumn(QWidget* p, QVBoxLayout* left)
{
    auto* f5 = frame(p, "給料基本設定");
    makeOptionGroup(5, f5, {"全期(1ヶ月)", "半期(半月)"});
    auto* l5 = new QHBoxLayout(f5);
    l5->addWidget(Option[5][0]);
    l5->addWidget(Option[5][1]);
    left->addWidget(f5);

    auto* fAvg = frame(p, "ポイントの平均処理");
    auto* lAvg = new QVBoxLayout(fAvg);
    auto* inner = new QHBoxLayout;
    // Each pair is an option group and its caption; the group number is also the index into KyuOpt
    // where the choice is stored.
    const std::pair<int, const char*> avg[3] = {{8, "給料"}, {9, "指名バック"}, {10, "ｵｰﾀﾞｰﾊﾞｯｸ"}};
    for (const auto& [g, cap] : avg) {
        auto* f = new QGroupBox(QString::fromUtf8(cap), fAvg);
        makeOptionGroup(g, f, {"全員平均", "全員合計", "個人別"});
        auto* l = new QVBoxLayout(f);
        for (auto* o : Option[g]) l->addWidget(o);
        inner->addWidget(f);
    }
    lAvg->addLayout(inner);
    for (auto [n, cap] : {std::pair{13, "時給や日給"}, {16, "変動時の指名バック"}, {17, "変動時のオーダーバック"}}) {
        lAvg->addWidget(makeCheck(n, cap, fAvg));
        // Hidden but still made: Hyouji sets these boxes from KyuChk, and Check_Click is tied to
        // them like the others. An explicit hide keeps them out of sight when the page is shown.
        Check[n]->hide();
    }
    left->addWidget(fAvg);

    auto* fDou = frame(p, "同伴手当て");
    auto* lDou = new QVBoxLayout(fDou);
    // The wording follows the pay period: Option_Click rewrites both labels when group 5 changes.
    Label8[0] = label(QStringLiteral("半期"), fDou);
    Label8[1] = label(QStringLiteral("半期"), fDou);
    // Starts empty and is filled by Text1_Change with the count after the one in Text1[5].
    Label11 = label(QString(), fDou);
    lDou->addLayout(row({Label8[0], reparent(Text1[5], fDou), label(QStringLiteral("回まで　1回につき"), fDou),
                         reparent(Text1[6], fDou), label(QStringLiteral("円バック"), fDou)}));
    lDou->addLayout(row({Label8[1], Label11, label(QStringLiteral("回以上から　1回につき"), fDou),
                         reparent(Text1[7], fDou), label(QStringLiteral("円バック"), fDou)}));
    lDou->addWidget(makeCheck(1, "規定回数を超えると全ての同伴につき同伴バック料金をアップする", fDou));
    lDou->addWidget(makeCheck(9, "同伴時には自動的に本指名手当てがつく", fDou));
    left->addWidget(fDou);

    Frame1 = frame(p, "契約日数");
    auto* lKe = new QVBoxLayout(Frame1);
    lKe->addLayout(row({label(QStringLiteral("レギュラー"), Frame1), reparent(Text1[0], Frame1),
                        label(QStringLiteral("日以上"), Frame1)}));
    lKe->addLayout(row({label(QStringLiteral("セミレギュラー"), Frame1), reparent(Text1[1], Frame1),
                        label(QStringLiteral("日以上"), Frame1)}));
    lKe->addLayout(row({label(QStringLiteral("アルバイト"), Frame1), reparent(Text1[2], Frame1),
                        label(QStringLiteral("日以下"), Frame1)}));
    lKe->addWidget(makeCheck(10, "契約日数未満で時給・日給をスライドさせない", Frame1));
    lKe->addWidget(makeCheck(14, "契約日数未満で指名バックをスライドさせない", Frame1));
    lKe->addWidget(makeCheck(15, "契約日数未満でオーダーバックをスライドさせない", Frame1));
    left->addWidget(Frame1);
    left->addStretch();
}

void frmKyuyo::buildBasicMiddleColumn(QWidget* p, QVBoxLayout* mid)
{
    auto* fKai = frame(p, "皆勤手当て(契約日数以上で支給)");
    auto* lKai = new QVBoxLayout(fKai);
    auto* checks = new QHBoxLayout;
    for (auto [n, cap] : {std::pair{2, "レギュラー"}, {3, "セミレギュラー"}, {4, "アルバイト"}, {7, "固定時給"}})
        checks->addWidget(makeCheck(n, cap, fKai));
    lKai->addLayout(checks);
    lKai->addWidget(makeCheck(5, "半期ごとに計算する", fKai));
    Check[5]->hide();
    makeOptionGroup(2, fKai, {"時給", "手当て"});
    lKai->addLayout(row({Option[2][0], reparent(Text1[16], fKai), label(QStringLiteral("円アップ"), fKai)}));
    lKai->addLayout(row({Option[2][1], reparent(Text1[17], fKai), label(QStringLiteral("円"), fKai)}));
    mid->addWidget(fKai);

    auto* fKyo = frame(p, "共益費");
    auto* lKyo = new QVBoxLayout(fKyo);
    Label12_10 = label(QStringLiteral("給料の"), fKyo);
    Label13_12 = label(QStringLiteral("％"), fKyo);
    Text5 = numberBox(fKyo);
    Label22 = label(QStringLiteral("円×出勤日数"), fKyo);
    lKyo->addLayout(row({Label12_10, reparent(Text1[25], fKyo), Label13_12}));
    lKyo->addLayout(row({makeCheck(6, "固定額", fKyo), Text5, Label22}));
    lKyo->addLayout(row({label(QStringLiteral("半期指名"), fKyo), reparent(Text1[8], fKyo),
                         label(QStringLiteral("Pで免除"), fKyo)}));
    mid->addWidget(fKyo);

    auto* f6 = frame(p, "％計算の有効桁数");
    makeOptionGroup(6, f6, {"一", "十", "百"});
    auto* l6 = new QHBoxLayout(f6);
    for (auto* o : Option[6]) l6->addWidget(o);
    l6->addWidget(label(QStringLiteral("（桁数以下切り捨て）"), f6));
    mid->addWidget(f6);

    auto* side = new QHBoxLayout;
    auto* fTai = frame(p, "退店届ペナルティー");
    auto* lTai = new QVBoxLayout(fTai);
    lTai->addLayout(row({label(QStringLiteral("時給"), fTai), reparent(Text1[23], fTai),
                         label(QStringLiteral("円"), fTai)}));
    // The label, the box and the unit share one widget so that a single hide takes all three away,
    // while Text1[24] goes on being filled by Hyouji.
    auto* otherFine = new QWidget(fTai);
    auto* lOther = new QHBoxLayout(otherFine);
    lOther->setContentsMargins(0, 0, 0, 0);
    lOther->addWidget(label(QStringLiteral("その他罰金"), otherFine));
    lOther->addWidget(reparent(Text1[24], otherFine));
    lOther->addWidget(label(QStringLiteral("円"), otherFine));
    lTai->addWidget(otherFine);
    otherFine->hide();
    side->addWidget(fTai);
    auto* fNou = frame(p, "納税準備金");
    auto* lNou = new QHBoxLayout(fNou);
    lNou->addWidget(label(QStringLiteral("給料支払額の"), fNou));
    lNou->addWidget(reparent(Text1[18], fNou));
    lNou->addWidget(label(QStringLiteral("％"), fNou));
    side->addWidget(fNou);
    mid->addLayout(side);

    // Never shown: "スライド設定" and "時給保障(入店より1ヶ月)"; their values are kept.
    auto* fSlide = frame(p, "スライド設定");
    // The group is made although its frame is hidden, because the constructor and Hyouji reach
    // into the option groups by number.
    makeOptionGroup(1, fSlide, {"全従業員共通ポイント対応", "全従業員共通ポイント割増", "従業員別に設定する"});
    fSlide->hide();
    auto* fHo = frame(p, "時給保障(入店より1ヶ月)");
    // Moved into the hidden frame so that the two boxes do not stay behind as loose children of
    // the page.
    reparent(Text1[3], fHo);
    reparent(Text1[4], fHo);
    fHo->hide();
    mid->addStretch();
}

void frmKyuyo::buildBasicRightColumn(QWidget* p, QVBoxLayout* right)
{
    auto* f7 = frame(p, "指名バック設定");
    makeOptionGroup(7, f7, {"全従業員共通固定金額制", "全従業員共通ポイント変動制", "従業員別に設定する"});
    auto* l7 = new QVBoxLayout(f7);
    for (auto* o : Option[7]) l7->addWidget(o);
    right->addWidget(f7);
    auto* f4 = frame(p, "オーダーバック設定");
    makeOptionGroup(4, f4, {"全従業員共通固定金額制", "全従業員共通ポイント変動制", "従業員別に設定する"});
    auto* l4 = new QVBoxLayout(f4);
    for (auto* o : Option[4]) l4->addWidget(o);
    right->addWidget(f4);

    auto* f3 = frame(p, "ペナルティー");
    makeOptionGroup(3, f3,
                    {"日報に直接金額で入力する", "時間・回数で入力し、自動計算する", "時間･回数だけ入力し手動計算する"});
    auto* l3 = new QVBoxLayout(f3);
    l3->addWidget(Option[3][0]);
    // Option 2 is placed above option 1 so that the amounts, which belong to option 1, come
    // directly beneath it. The stored numbers are not affected by the order on screen.
    l3->addWidget(Option[3][2]);
    l3->addWidget(Option[3][1]);
    // Holds all the penalty amounts in one widget, so that Option_Click enables or disables them
    // in one call.
    penaltyAmounts = new QWidget(f3);
    auto* lPen = new QVBoxLayout(penaltyAmounts);
    lPen->setContentsMargins(16, 0, 0, 0);
    auto* fTik = new QGroupBox(QStringLiteral("遅刻"), penaltyAmounts);
    auto* lTik = new QVBoxLayout(fTik);
    lTik->addLayout(row({label(QStringLiteral("　３０分"), fTik), reparent(Text1[19], fTik),
                         label(QStringLiteral("円"), fTik)}));
    // Wrapped in its own widget for the same reason as the other fine: one hide removes the whole
    // line and Text1[20] keeps its value.
    auto* mudan = new QWidget(fTik);
    auto* lMu = new QHBoxLayout(mudan);
    lMu->setContentsMargins(0, 0, 0, 0);
    lMu->addWidget(label(QStringLiteral("無断遅刻　３０分"), mudan));
    lMu->addWidget(reparent(Text1[20], mudan));
    lMu->addWidget(label(QStringLiteral("円"), mudan));
    lTik->addWidget(mudan);
    mudan->hide();
    lPen->addWidget(fTik);
    auto* fKek = new QGroupBox(QStringLiteral("欠勤"), penaltyAmounts);
    auto* lKek = new QVBoxLayout(fKek);
    lKek->addLayout(row({label(QStringLiteral("当日欠勤１回"), fKek), reparent(Text1[21], fKek),
                         label(QStringLiteral("円"), fKek)}));
    lKek->addLayout(row({label(QStringLiteral("無断欠勤１回"), fKek), reparent(Text1[22], fKek),
                         label(QStringLiteral("円"), fKek)}));
    lPen->addWidget(fKek);
    l3->addWidget(penaltyAmounts);
    right->addWidget(f3);

    auto* fSono = frame(p, "その他");
    auto* lSono = new QVBoxLayout(fSono);
    lSono->addWidget(makeCheck(11, "時給や指名バックのポイント計算にオーダーのポイントも含める", fSono));
    lSono->addWidget(makeCheck(8, "指名バックの計算時に本指延長は場指扱いにする", fSono));
    Label13_0 = label(QStringLiteral("円/1日"), fSono);
    lSono->addLayout(row({makeCheck(12, "送迎必要なしで交通費支給", fSono), reparent(Text1[9], fSono), Label13_0}));
    right->addWidget(fSono);
    right->addStretch();
}

// Builds the page of table k: the grid, its delete button, the editors that open over the cells
// and the row of boxes for a new entry. k picks the table, not the tab; the constructor finds the
// tab through TablePage.
void frmKyuyo::buildRatePage(QWidget* p, int k)
{
    const bool daily = k >= 4;
    auto* v = new QVBoxLayout(p);
    auto* gridRow = new QHBoxLayout;
    grdSet[k] = new FlexGrid(p);
    grdSet[k]->setWordWrap(true);
    grdSet[k]->setAutoFit(true);
    int width = 0;
    for (int w : GridWidths) width += w;
    // With the widths above this gives 8400 + 300 = 8700 twips at least and 8800 at most, so the
    // nine columns fit and the grid does not spread over a wide window.
    grdSet[k]->setMinimumSize(twipsToPixelsX(width + 300), 300);
    grdSet[k]->setMaximumWidth(twipsToPixelsX(width + 400));
    gridRow->addWidget(grdSet[k], 1);
    auto* side = new QVBoxLayout;
    Command2[k] = new QPushButton(QStringLiteral("削除"), p);
    // Disabled until armDelete sees a chosen row that holds data.
    Command2[k]->setEnabled(false);
    side->addWidget(Command2[k], 0, Qt::AlignLeft);
    auto* fKbk = new QGroupBox(QStringLiteral("固定時給バック率"), p);
    txtKBK[k] = numberBox(fKbk, 50);
    txtKBK2[k] = numberBox(fKbk, 50);
    auto* lk = new QVBoxLayout(fKbk);
    lk->addLayout(row({label(QStringLiteral("本指名料バック"), fKbk), txtKBK[k], label(QStringLiteral("％"), fKbk)}));
    lk->addLayout(
        row({label(QStringLiteral("場内指名料バック"), fKbk), txtKBK2[k], label(QStringLiteral("％"), fKbk)}));
    fKbk->hide();
    side->addStretch();
    gridRow->addLayout(side);
    v->addLayout(gridRow, 1);

    // In-cell editors lie over the grid's cells.
    const std::array<std::array<TextBox*, 8>*, 9> eds = {&Text2, &Text3, &Text10, &Text4, &Text11,
                                                        &Text6, &Text12, &Text7, &Text13};
    // Children of the grid, so they are positioned in its coordinates and disappear with it. They
    // stay hidden until grdSet_Click opens the one for the clicked cell.
    for (auto* arr : eds) {
        auto* e = new TextBox(grdSet[k]);
        e->setAlignment(Qt::AlignRight);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->hide();
        (*arr)[static_cast<std::size_t>(k)] = e;
    }

    // Add row.
    auto box = [p](std::array<TextBox*, 8>& arr, int k) {
        // Stores the new box in its member array before handing it to the layout, because the
        // event wiring later finds it through that array.
        arr[static_cast<std::size_t>(k)] = numberBox(p, 90);
        return arr[static_cast<std::size_t>(k)];
    };
    // Puts the caption above the box and, for a percentage, the sign to its right. The box was
    // made on the page and is moved into the small widget built here.
    auto labelled = [p](const QString& cap, TextBox* b, bool percent) {
        auto* w = new QWidget(p);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(cap, w);
        l->setWordWrap(true);
        g->addWidget(l, 0, 0, 1, 2);
        b->setParent(w);
        g->addWidget(b, 1, 0);
        if (percent) g->addWidget(new QLabel(QStringLiteral("％"), w), 1, 1);
        return w;
    };
    const QString wage = daily ? QStringLiteral("日給") : QStringLiteral("時給");
    auto* g = new QGridLayout;
    // The upper row holds table columns 0 to 4 and the lower one columns 5 to 8, each average
    // under its total: column 1, the wage for the total, has column 5, the wage for the average,
    // right below it.
    g->addWidget(labelled(QStringLiteral("上限ポイント数"), box(txtJG, k), false), 0, 0);
    g->addWidget(labelled(QStringLiteral("合計ポイント") + wage, box(txtJK, k), false), 0, 1);
    g->addWidget(labelled(QStringLiteral("本指名料バック"), box(txtBK, k), true), 0, 2);
    g->addWidget(labelled(QStringLiteral("場内指名料バック"), box(txtBK2, k), true), 0, 3);
    g->addWidget(labelled(wage + QStringLiteral("割増スライド"), box(txtJU, k), true), 0, 4);
    Command1[k] = new QPushButton(QStringLiteral("追加"), p);
    g->addWidget(Command1[k], 0, 5, Qt::AlignBottom);
    g->addWidget(labelled(QStringLiteral("平均ポイント") + wage, box(txtJR, k), false), 1, 1);
    g->addWidget(labelled(QStringLiteral("平均ポイント本指名料バック"), box(txtAR, k), true), 1, 2);
    g->addWidget(labelled(QStringLiteral("平均ポイント場内指名料バック"), box(txtBR, k), true), 1, 3);
    g->addWidget(labelled(QStringLiteral("平均ポイント") + wage + QStringLiteral("割増スライド"), box(txtCR, k), true),
                 1, 4);
    v->addLayout(g);
    auto* notes = new QHBoxLayout;
    notes->addWidget(label(QStringLiteral("個人設定で変動時給の場合はこれが反映されます"), p));
    auto* n2 = label(QStringLiteral("（割り増し分だけ）\n") +
                         (k == 4 ? QStringLiteral("個人設定で固定日給、「割り増しスライドする」にチェックを入れた場合これが反映されます")
                                 : QStringLiteral("個人設定で固定時給、「割り増しスライドする」にチェックを入れた場合これが反映されます")),
                     p);
    n2->setWordWrap(true);
    notes->addWidget(n2, 1);
    v->addLayout(notes);
}

void frmKyuyo::buildSpecialPage(QWidget* p)
{
    auto* g = new QGridLayout(p);
    for (int s = 0; s < 6; ++s) {
        // 0xFF11 is the full-width digit １, so s = 0 gives 特時１ and s = 5 gives 特時６.
        auto* f = new QGroupBox(QStringLiteral("特時") + QString(QChar(0xFF11 + s)), p);
        auto* l = new QGridLayout(f);
        // The first three schemes have three boxes and the last three have four. The fourth box of
        // the first three is therefore never made, and loops over txTJ test for null.
        const QStringList caps = s < 3 ? QStringList{QStringLiteral("固定時給"), QStringLiteral("本指名バック"),
                                                     QStringLiteral("本指延長バック\n場内指名バック")}
                                       : QStringList{QStringLiteral("固定時給"), QStringLiteral("本指名バック"),
                                                     QStringLiteral("本指延長バック"), QStringLiteral("場内指名バック")};
        for (int i = 0; i < caps.size(); ++i) {
            txTJ[s][i] = numberBox(f);
            l->addWidget(new QLabel(caps[i], f), i, 0);
            l->addWidget(txTJ[s][i], i, 1);
            l->addWidget(new QLabel(QStringLiteral("円"), f), i, 2);
        }
        // Fills downwards, three frames to a column: s = 4 goes to row 1, column 1.
        g->addWidget(f, s % 3, s / 3);
    }
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
}

void frmKyuyo::buildGuaranteedPage(QWidget* p)
{
    auto* g = new QGridLayout(p);
    for (int i = 0; i < 36; ++i) {
        txtHJ[i] = numberBox(p);
        // Twelve wages to a column, each taking a caption column and a box column: i = 13 is
        // 保障時給14, in row 1 with its caption in column 2 and its box in column 3.
        g->addWidget(new QLabel(QStringLiteral("保障時給%1").arg(i + 1), p), i % 12, (i / 12) * 2);
        g->addWidget(txtHJ[i], i % 12, (i / 12) * 2 + 1);
    }
    g->setColumnStretch(6, 1);
    g->setRowStretch(12, 1);
}

// ---- opening, store choice, saving, closing -------------------------------

void frmKyuyo::Form_Load()
{
    KyuyoPath.reset();
    // No store counts as loaded from here on, so if the store list cannot be read, closing the
    // window asks nothing about changes.
    m_loadedStore = -1;
    clearSelections();
    pages->setCurrentIndex(0);
    if (!readStoreList()) {
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    // The order is the stored value: Combo2_Click writes the list index into SimeiKijun, so 0 is
    // 指名回数 and 1 is ポイント数.
    Combo2->AddItem(QStringLiteral("指名回数"));
    Combo2->AddItem(QStringLiteral("ポイント数"));
    choosePreferredStore(Combo1);
    // Nothing is edited before a store is loaded.
    pages->setEnabled(storeLoaded());
    Frame7->setEnabled(storeLoaded());
}

void frmKyuyo::Form_Activate() { setBusy(false); }

// Writes the settings to the loaded store's file and returns whether that worked. The kept state
// is renewed only after a successful write, so a failed save still counts as a change and is asked
// about again.
bool frmKyuyo::hozon()
{
    if (!storeLoaded() || !KyuyoPath) return false;
    if (!hozonHkyuyo(*KyuyoPath)) return false; // a failure is reported by the writer
    m_asSaved.keep();
    return true;
}

// Returns true when the caller may go on. The question is put only if something changed; on false
// Combo1_Click goes back to the loaded store and Form_QueryUnload keeps the window open.
bool frmKyuyo::saveQuestion()
{
    return !changed() ||
           saveOrDrop(QStringLiteral("給料設定に変更があります。保存しますか？"), [this] { return hozon(); });
}

// Leaves the loaded store and opens the chosen one. The old store is settled completely before the
// path and the shared settings are replaced, since hozon writes whatever G() holds to whatever
// KyuyoPath names.
void frmKyuyo::Combo1_Click()
{
    // Set while returnToStore puts the old entry back; without this test that step would be taken
    // for a new choice and ask again.
    if (m_restoring) return;
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    // A limit typed but not yet placed is not in the table, so the save question would miss it.
    commitPendingLimit();
    if (!saveQuestion()) {
        // The list shows the store whose settings are loaded.
        returnToStore(Combo1, m_loadedStore, m_restoring);
        return;
    }
    // From here the path and the settings belong to the new store. The store index follows before
    // keep(), because hozon and settingsBytes treat the window as empty without both.
    KyuyoPath = storeFile(i, QStringLiteral("Hkyuyo.dat"));
    openStore(i, {.salary = true, .salaryDefaults = true});
    m_loadedStore = i;
    m_asSaved.keep();
    // The remembered rows belong to the previous store's tables and could point at other rows, or
    // past the end, in the new ones.
    clearSelections();
    pages->setEnabled(true);
    Frame7->setEnabled(true);
    Hyouji();
}

// Places a limit still being typed first, so that it counts as a change, and cancels the closing
// when the save question does not let it go on.
void frmKyuyo::Form_QueryUnload(bool& cancel)
{
    commitPendingLimit();
    if (!saveQuestion()) cancel = true;
}

void frmKyuyo::clearSelections()
{
    // Forgets the remembered row of each table and drops a limit that is still waiting. Callers
    // that want that limit kept must call commitPendingLimit beforehand, as Combo1_Click does.
    for (auto& s : SentakuGyou) s = -1;
    JyougenHenkou = 0;
    EnterKakutei = 0;
    m_pendingTable = -1;
    for (int k = 0; k < 8; ++k) {
        grdSet[k]->setChosenRow(-1);
        Command2[k]->setEnabled(false);
        hideEditors(k);
    }
}

// 削除 of table k armed while a row of the table is chosen.
void frmKyuyo::armDelete(int k)
{
    // Row 0 of the grid is the heading, so grid row r shows table row r - 1. With three rows in
    // the table, 1 to 3 arm the button while -1, 0 and 4 do not.
    const int r = grdSet[k]->chosenRow();
    Command2[k]->setEnabled(r >= 1 && r - 1 < rateRowCount(G().kyuTbl(k)));
}

// The store is tested first because without one the shared settings are not this window's to
// compare.
bool frmKyuyo::changed() const { return storeLoaded() && m_asSaved.differs(); }

// The settings as the bytes a save would write, taken from the same writer as hozon, so a field
// the writer handles is compared without being listed here. Empty while no store is loaded.
std::vector<QByteArray> frmKyuyo::settingsBytes() const
{
    if (!storeLoaded() || !KyuyoPath) return {};
    return recordBytesOf([this] { return hozonHkyuyo(*KyuyoPath); });
}

// ---- display ----------------------------------------------------------------

void frmKyuyo::applyCommonFeeState()
{
    // The common fee is either a fixed amount or a percentage of the pay; the boxes of the other
    // way are greyed but keep their numbers. Hyouji calls this as well, so the state is right
    // after loading too.
    const bool fixed = Check[6]->Value() == 1;
    Text1[25]->setEnabled(!fixed);
    Label12_10->setEnabled(!fixed);
    Label13_12->setEnabled(!fixed);
    Text5->setEnabled(fixed);
    Label22->setEnabled(fixed);
}

void frmKyuyo::applyTransportState()
{
    const bool on = Check[12]->Value() == 1;
    Text1[9]->setEnabled(on);
    Label13_0->setEnabled(on);
}

// Shows the whole shared record in the controls. It can be called at any time, since the number
// boxes store nothing while HyoujiChu is 1; a caller that needs the flag afterwards must set it
// again, because it ends at 0.
void frmKyuyo::Hyouji()
{
    HyoujiChu = 1;
    const auto& s = G();
    // A value outside 0 to 1 would index past the two buttons, so it leaves the group as it
    // stands.
    if (s.HantukiFlag >= 0 && s.HantukiFlag <= 1) Option[5][s.HantukiFlag]->setValue(true);
    // An unknown value shows no entry. Combo2_Click ignores index -1, so showing it does not
    // overwrite the setting.
    Combo2->setListIndex(s.SimeiKijun == 0 || s.SimeiKijun == 1 ? s.SimeiKijun : -1);
    Check[6]->setValue(s.KyouekiKotei ? 1 : 0);
    applyCommonFeeState();
    for (int n : {10, 11, 12, 13, 9}) Check[n]->setValue(s.KyuChk[n] ? 1 : 0);
    Check[8]->setValue(s.EntyouJyonai ? 1 : 0);
    for (int n : {7, 5, 4, 3, 2, 1, 14, 15, 16, 17}) Check[n]->setValue(s.KyuChk[n] ? 1 : 0);
    applyTransportState();
    // Box 9 is the transport amount, which lives in KoutuuhiGaku and not in KyuKingaku;
    // Text1_Change makes the same exception when storing.
    for (int i = 0; i <= 9; ++i)
        Text1[i]->setText(emptyIfZero(i == 9 ? s.KoutuuhiGaku : s.KyuKingaku[i]));
    for (int i = 16; i <= 25; ++i) Text1[i]->setText(emptyIfZero(s.KyuKingaku[i]));
    for (int sc = 0; sc < 6; ++sc)
        for (int i = 0; i < 4; ++i)
            if (txTJ[sc][i]) txTJ[sc][i]->setText(emptyIfZero(s.tokuJikyu(sc + 1)[i]));
    Text28->setText(emptyIfZero(s.BJikyu));
    Text29->setText(emptyIfZero(s.BJikyuBack));
    Text9->setText(emptyIfZero(s.BNikkyu));
    Text8->setText(emptyIfZero(s.BNikkyuBack));
    Text30->setText(emptyIfZero(s.KihonSimei));
    // Group 5 is left out because its value is in HantukiFlag, set above. A stored number with no
    // button of its own is skipped and stays unchanged in KyuOpt.
    for (int g : {1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        const int v = s.KyuOpt[g];
        if (v >= 0 && v < int(Option[g].size())) Option[g][v]->setValue(true);
    }
    for (int k = 0; k < 8; ++k) showRateGrid(k);
    // Unlike the boxes above, these show a zero as 0 and not as an empty box.
    for (int i = 0; i < 36; ++i) txtHJ[i]->setText(plainDigits(s.HosyouJikyu[i]));
    Text5->setText(plainDigits(s.KyouekiGaku));
    for (int k = 0; k < 4; ++k) {
        txtKBK[k]->setText(QString::number(s.KoteiBackHon[k]));
        txtKBK2[k]->setText(QString::number(s.KoteiBackJyo[k]));
    }
    HyoujiChu = 0;
}

// Rate table k in its grid.
void frmKyuyo::showRateGrid(int k)
{
    // Rebuilds the grid from the table, heading included. Redrawing is held back until all cells
    // are set. It touches this one grid, so it is the cheaper choice when a single table changed.
    FlexGrid* grid = grdSet[k];
    const KyuTblRec& t = G().kyuTbl(k);
    const int n = rateRowCount(t);
    grid->setRedraw(false);
    grid->setRows(n + 1);
    grid->setCols(9);
    for (int c = 0; c < 9; ++c) grid->setColWidth(c, GridWidths[c]);
    grid->setFixedRows(1); // the headings, with no row under them too
    grid->setRowHeight(0, headingRowTwips(grid->font(), 400));
    grid->setFixedCols(0);
    const QStringList h = headers(k);
    for (int c = 0; c < 9; ++c) grid->setTextMatrix(0, c, h[c]);
    // Table row r goes to grid row r + 1 below the heading, and each column is read through
    // GridToTable: grid column 3 shows table column 2.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 9; ++c) grid->setTextMatrix(r + 1, c, gridCell(c, t.c[GridToTable[c]][r]));
    grid->setRedraw(true);
}

// ---- tab, options, check boxes, amount boxes ------------------------------

void frmKyuyo::TabStrip1_Click()
{
    // Tabs count from 1 and pages from 0; below 1 no tab is selected.
    const int n = TabStrip1->SelectedItem();
    if (n < 1) return;
    pages->setCurrentIndex(n - 1);
    for (int k = 0; k < 4; ++k) {
        grdSet[k]->setChosenRow(-1);
        Command2[k]->setEnabled(false);
    }
    // Without a store the shared settings may be another window's: not shown.
    if (storeLoaded()) Hyouji();
}

// Stores the chosen button and adjusts the controls that depend on it. It does not look at
// HyoujiChu: a button set while showing stores the number that was just read from the settings.
void frmKyuyo::Option_Click(int group, int Index)
{
    auto& s = G();
    // Group 2 chooses between a raise of the hourly wage and a lump sum, so only the box of the
    // chosen way can be edited.
    if (group == 2) {
        Text1[16]->setEnabled(Index == 0);
        Text1[17]->setEnabled(Index == 1);
    } else if (group == 3) {
        penaltyAmounts->setEnabled(Index == 1);
    } else if (group == 5) {
        // The pay period changes wording alone here; the numbers in the boxes are not converted
        // between full and half month.
        const bool half = Index == 1;
        Frame1->setTitle(half ? QStringLiteral("契約日数(半期)") : QStringLiteral("契約日数(全期)"));
        for (QLabel* l : Label8) l->setText(half ? QStringLiteral("半期") : QStringLiteral("全期"));
    }
    if (group == 5)
        s.HantukiFlag = static_cast<qint16>(Index);
    else
        s.KyuOpt[group] = Index;
}

// Stores 0 or 1 in the setting of the box. Boxes 6 and 8 have fields of their own, KyouekiKotei
// and EntyouJyonai, and the others use KyuChk under their own number; Hyouji reads them back by
// the same split.
void frmKyuyo::Check_Click(int n)
{
    auto& s = G();
    const int v = Check[n]->Value();
    if (n == 6) {
        applyCommonFeeState();
        s.KyouekiKotei = static_cast<qint16>(v);
    } else if (n == 8) {
        s.EntyouJyonai = static_cast<qint16>(v);
    } else {
        s.KyuChk[n] = v;
        if (n == 12) applyTransportState();
    }
}

void frmKyuyo::Combo2_Click()
{
    // Index -1 means the window shows no entry; storing it would destroy the value that could not
    // be shown.
    if (Combo2->ListIndex() < 0) return;
    G().SimeiKijun = Combo2->ListIndex();
}

// A number typed into a box goes into its setting; one the box refuses
// (no number, or beyond the setting's range: TextBox::takeNumber) leaves box
// and setting as they were. Showing the settings stores nothing.
void frmKyuyo::Text1_Change(int Index)
{
    auto& s = G();
    if (HyoujiChu == 0) {
        const std::optional<double> v = Text1[Index]->takeNumber();
        if (!v) return;
        if (Index == 9)
            s.KoutuuhiGaku = *v;
        else
            s.KyuKingaku[Index] = *v;
    }
    // Outside the HyoujiChu test so that the label is also right after loading. With 5 in the box,
    // the second line of the frame reads from 6 times on.
    if (Index == 5) Label11->setText(CStr(s.KyuKingaku[5] + 1));
}

void frmKyuyo::Text5_Change()
{
    if (HyoujiChu == 1) return;
    const std::optional<double> v = Text5->takeNumber();
    if (!v) return;
    G().KyouekiGaku = *v;
}

// Shared by the whole-number boxes: takes the typed number into the field given by reference,
// which lies in the shared settings. A refused entry leaves the field alone, and so does a text
// the window itself is showing.
void frmKyuyo::takeLong(TextBox* box, qint32& field)
{
    if (HyoujiChu == 1) return;
    const std::optional<double> v = box->takeNumber();
    if (!v) return;
    field = CLng(*v);
}

// The same as takeLong for the settings kept in 16 bits. The range given to the box in the
// constructor is checked by takeNumber before the number is narrowed.
void frmKyuyo::takeShort(TextBox* box, qint16& field)
{
    if (HyoujiChu == 1) return;
    const std::optional<double> v = box->takeNumber();
    if (!v) return;
    field = CInt(*v);
}

void frmKyuyo::Text8_Change() { takeLong(Text8, G().BNikkyuBack); }
void frmKyuyo::Text9_Change() { takeLong(Text9, G().BNikkyu); }
void frmKyuyo::Text28_Change() { takeLong(Text28, G().BJikyu); }
void frmKyuyo::Text29_Change() { takeLong(Text29, G().BJikyuBack); }
void frmKyuyo::Text30_Change() { takeLong(Text30, G().KihonSimei); }

// The scheme counts from 1, so the box array needs scheme - 1 while tokuJikyu takes it as it is.
void frmKyuyo::txTJ_Change(int scheme, int Index) { takeLong(txTJ[scheme - 1][Index], G().tokuJikyu(scheme)[Index]); }

void frmKyuyo::txtHJ_Change(int Index)
{
    if (HyoujiChu == 1) return;
    const std::optional<double> v = txtHJ[Index]->takeNumber();
    if (!v) return;
    G().HosyouJikyu[Index] = *v;
}

void frmKyuyo::txtKBK_Change(int Index)
{
    // Only the hourly tables have a fixed-hourly back rate.
    if (Index > 4) return;
    takeShort(txtKBK[Index], G().KoteiBackHon[Index]);
}

void frmKyuyo::txtKBK2_Change(int Index)
{
    if (Index > 4) return;
    takeShort(txtKBK2[Index], G().KoteiBackJyo[Index]);
}

// ---- rate-table grids and their editors -----------------------------------

void frmKyuyo::hideEditors(int k)
{
    for (int c = 0; c < 9; ++c) cellEditor(k, c)->hide();
}

// Runs for a click and, through moveEditor, for a keyboard move: settles the open editor,
// remembers the row, refreshes the window and opens the editor of the cell. A click on the heading
// or beside the data settles and refreshes but opens nothing.
void frmKyuyo::grdSet_Click(int k)
{
    // What is typed in the open editor goes to the row it edits first.
    hideEditors(k);
    commitPendingLimit();
    FlexGrid* grid = grdSet[k];
    // Read before Hyouji rebuilds the grid, and set again after it.
    const int row = grid->Row();
    const int col = grid->Col();
    const int n = rateRowCount(G().kyuTbl(k));
    const bool dataRow = row > 0 && row - 1 < n;
    // Counts table rows, so grid row 1 is remembered as 0; -1 stands for no data row, and the key
    // handler and commitPendingLimit check for it.
    SentakuGyou[k] = dataRow ? row - 1 : -1;
    // "削除" acts only on a row the clerk chose (FlexGrid::chosenRow).
    armDelete(k);
    hideEditors(k);
    Hyouji();
    grid->setCol(col);
    grid->setRow(row);
    if (!dataRow || col < 0 || col > 8) return;
    // Hyouji has just set the flag back to 0. It is raised again so that filling the editor does
    // not pass for typing, which would mark a limit as changed.
    HyoujiChu = 1;
    TextBox* e = cellEditor(k, col);
    // The bare number from the table, not the cell's text with its 円 or ％.
    e->setText(plainDigits(G().kyuTbl(k).c[GridToTable[col]][SentakuGyou[k]]));
    openCellEditor(e, grid, row, col);
    HyoujiChu = 0;
}

void frmKyuyo::grdSet_Scroll(int k) { hideEditors(k); }

// Tab and Shift+Tab walk a rate table's cells by the grid rule (GridTab.h),
// Up and Down its wage columns; in the upper-limit column Up and Down are
// its own moves (cellEditor_KeyDown). A limit taken by Tab places its row
// first, and the editor goes on from the row where it landed, as Enter's
// does.
void frmKyuyo::useRateGridRule(int k)
{
    // A cell can be visited if its row holds data and its column is 0 to 8; the heading row is
    // left out, and an empty table offers no cell at all.
    GridCells cells([this, k](int r, int c) { return r >= 1 && r - 1 < rateRowCount(G().kyuTbl(k)) && c >= 0 && c <= 8; },
                    [this, k](int r, int c) { moveEditor(k, r, c); });
    // Returning true tells the rule that the step is dealt with. The limit column passes it to the
    // key handler because a typed limit may move the row before the neighbouring row is worked
    // out.
    cells.rowStep = [this, k](int, int c, int step) {
        if (c != 0) return false;
        cellEditor_KeyDown(k, 0, step < 0 ? 38 : 40);
        return true;
    };
    // Answers with the cell to go on from. Only column 0 can change it: the focus handler places
    // the row and updates SentakuGyou, from which the new grid row is taken.
    cells.settle = [this, k](int r, int c) {
        if (c != 0) return std::pair{r, c};
        cellEditor_LostFocus(k, 0);
        return std::pair{SentakuGyou[k] + 1, 0};
    };
    useGridRule(grdSet[k], std::move(cells));
}

// Takes typing in an editor. A wage or percentage goes into the table at once; a limit is only
// noted, because it decides the place of its row. Typing 120 passes through 1 and 12, and placing
// the row on each key would make it jump under the editor.
void frmKyuyo::cellEditor_Change(int k, int gridCol)
{
    const int r = SentakuGyou[k];
    KyuTblRec& t = G().kyuTbl(k);
    const bool rowShown = r >= 0 && r < rateRowCount(t);
    if (HyoujiChu == 1) {
        // Showing a cell stores nothing; the limit shown is where a move starts.
        if (gridCol == 0 && rowShown) SinJyougen = t.c[0][r];
        return;
    }
    const std::optional<double> v = cellEditor(k, gridCol)->takeNumber();
    if (!v) return;
    if (gridCol == 0) {
        SinJyougen = *v;
        JyougenHenkou = 1;
        // Remembered because the limit may be placed from outside the grid, by a change of store
        // or by closing, where no table number is at hand.
        m_pendingTable = k;
        return;
    }
    if (rowShown) {
        t.c[GridToTable[gridCol]][r] = *v;
        // The cell shows the figure taken, whatever took it (Enter, Tab, the
        // focus leaving the editor).
        grdSet[k]->setTextMatrix(r + 1, gridCol, gridCell(gridCol, *v));
    }
}

// Moves the row whose limit was typed to its new place and returns true if it did so. Calling it
// with nothing waiting is harmless, so it can stand before every step that needs the table
// settled. Callers redraw the grid themselves.
bool frmKyuyo::commitPendingLimit()
{
    if (JyougenHenkou != 1) return false;
    // Cleared before the move, so that an event raised on the way finds nothing waiting and the
    // row is not placed twice.
    JyougenHenkou = 0;
    const int k = m_pendingTable;
    m_pendingTable = -1;
    if (k < 0) return false;
    KyuTblRec& t = G().kyuTbl(k);
    const int r = SentakuGyou[k];
    // The remembered row may have been forgotten or deleted since the typing; the limit is then
    // dropped.
    if (r < 0 || r >= rateRowCount(t)) return false;
    for (int c = 1; c <= 8; ++c) IdouGyou[c - 1] = t.c[c][r];
    // The remembered row follows the moved row, and so does the clerk's
    // choice of it.
    const bool chosen = grdSet[k]->chosenRow() == r + 1;
    // placeRateRow returns the table row where the entry landed. If that is 1, the grid row to
    // select and to mark as chosen is 2.
    SentakuGyou[k] = placeRateRow(t, r, SinJyougen);
    if (chosen) {
        grdSet[k]->setRow(SentakuGyou[k] + 1);
        grdSet[k]->setChosenRow(SentakuGyou[k] + 1);
    }
    return true;
}

// Closes the editor and, for the limit column, places the row. While moveEditor is at work
// EnterKakutei is 1 and nothing is placed from here. The other columns need nothing more, having
// stored their number as it was typed.
void frmKyuyo::cellEditor_LostFocus(int k, int gridCol)
{
    cellEditor(k, gridCol)->hide();
    // The limit taken moves its row: the grid shows the table as it is now.
    if (gridCol == 0 && EnterKakutei == 0 && commitPendingLimit()) showRateGrid(k);
}

// Moves the editor to a cell by selecting it and going through the same path as a click. Takes
// grid numbers, so the first data row is 1; the callers check the range.
void frmKyuyo::moveEditor(int k, int gridRow, int gridCol)
{
    // The focus loss the move itself raises commits nothing more.
    EnterKakutei = 1;
    grdSet[k]->setRow(gridRow);
    grdSet[k]->setCol(gridCol);
    grdSet_Click(k);
    EnterKakutei = 0;
}

// Moves between cells by key. In the limit column the typed limit is settled before the target is
// worked out; in the other columns Enter steps to the right and, after column 8, to the limit of
// the next row. In the last cell of the last row it does nothing.
void frmKyuyo::cellEditor_KeyDown(int k, int gridCol, int keyCode)
{
    const int n = rateRowCount(G().kyuTbl(k));
    const int sel = SentakuGyou[k];
    if (sel < 0) return;
    if (gridCol == 0) {
        const bool same = keyCode == 13 || keyCode == 39;
        const bool down = keyCode == 40 && sel < n - 1;
        const bool left = keyCode == 37 && sel >= 2;
        const bool up = keyCode == 38 && sel >= 2;
        if (!same && !down && !left && !up) return;
        cellEditor_LostFocus(k, 0); // commits a typed limit; the row may move
        // Read again because the commit may have moved the row; sel still holds the old place. If
        // the row landed last, Down finds r + 2 beyond n and the editor just closes.
        const int r = SentakuGyou[k];
        if (r < 0) return;
        // Table row r is grid row r + 1, so this stays on the same row and opens its wage: from
        // table row 2 it goes to grid row 3, column 1.
        if (same) moveEditor(k, r + 1, 1);
        else if (down && r + 2 <= n) moveEditor(k, r + 2, 0);
        else if (left) moveEditor(k, r, 2);
        else if (up) moveEditor(k, r, 0);
        return;
    }
    if (keyCode != 13) return;
    if (gridCol < 8) {
        cellEditor_LostFocus(k, gridCol);
        moveEditor(k, sel + 1, gridCol + 1);
    } else if (sel < n - 1) {
        cellEditor_LostFocus(k, gridCol);
        // sel + 1 is the grid row being edited, so sel + 2 is the one below it.
        moveEditor(k, sel + 2, 0);
    }
}

void frmKyuyo::addBox_KeyDown(int k, int box, int keyCode)
{
    if (keyCode != 13) return;
    // txtJG, txtJK, txtBK, txtBK2, txtJU, txtJR, txtAR, txtBR, txtCR
    const std::array<TextBox*, 9> add = {txtJG[k], txtJK[k], txtBK[k], txtBK2[k], txtJU[k],
                                         txtJR[k], txtAR[k], txtBR[k], txtCR[k]};
    const int next[9] = {1, 5, 3, 4, 5, 6, 7, 8, -1};
    // The last box has no successor, so Enter there adds the row just as the button does.
    if (next[box] < 0) {
        Command1_Click(k);
        return;
    }
    add[next[box]]->setFocus();
}

// Adds the typed row to table k. All nine boxes are read before the table is touched, so a refused
// number leaves it as it was. Without a store nothing is added.
void frmKyuyo::Command1_Click(int k)
{
    if (!storeLoaded()) return;
    KyuTblRec& t = G().kyuTbl(k);
    if (t.Count >= kKyuTblRowsMax) {
        MsgBox(QStringLiteral("この表には%1行まで登録できます。これ以上追加できません。").arg(kKyuTblRowsMax),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    const std::array<TextBox*, 9> add = {txtJG[k], txtJK[k], txtBK[k], txtBK2[k], txtJU[k],
                                         txtJR[k], txtAR[k], txtBR[k], txtCR[k]};
    // A box holding no number of its column refuses the row (it says why).
    std::array<double, 9> row{};
    for (int c = 0; c < 9; ++c) {
        const std::optional<double> v = add[c]->takeNumber();
        if (!v) return;
        row[c] = *v;
    }
    // Taken before the insertion and the redraw, so it still means the row as the clerk saw it.
    const int chosen = grdSet[k]->chosenRow();
    const int p = insertRateRow(t, row);
    // A remembered row keeps pointing at the row the user clicked, and the
    // row the clerk chose stays his where the new one pushed it.
    if (p >= 0 && SentakuGyou[k] >= p) ++SentakuGyou[k];
    Hyouji();
    // A grid row against a table row, hence the - 1. With grid row 3 chosen, which is table row 2,
    // and the new row placed at 1, the choice moves on to grid row 4; with the new row at 3 it
    // stays.
    if (p >= 0 && chosen >= 1 && chosen - 1 >= p) {
        grdSet[k]->setRow(chosen + 1);
        grdSet[k]->setChosenRow(chosen + 1);
    }
    // Back to the limit box, ready for the next row.
    txtJG[k]->setFocus();
}

// Deletes the row chosen in the grid, not the one remembered in SentakuGyou, so what goes is the
// row the clerk sees marked. With none chosen chosenRow is -1, r becomes -2 and nothing happens.
void frmKyuyo::Command2_Click(int k)
{
    KyuTblRec& t = G().kyuTbl(k);
    const int r = grdSet[k]->chosenRow() - 1;
    if (r < 0 || r >= rateRowCount(t)) return;
    removeRateRow(t, r);
    // The rows below have moved up, so the old number would now mean the next row. At -1 a limit
    // still waiting is dropped by commitPendingLimit instead of landing on that neighbour.
    SentakuGyou[k] = -1;
    grdSet[k]->setChosenRow(-1);
    Command2[k]->setEnabled(false);
    hideEditors(k);
    Hyouji();
}
