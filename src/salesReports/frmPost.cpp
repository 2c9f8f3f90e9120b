/*
 * Runs the store sales graph from choice to paper. A store or month choice goes through LDnippo,
 * which reads the store and fills m_zen (previous month) and m_kon (chosen month), then through
 * hyouji2, which turns those days into m_values and draws them; a measure choice enters at
 * hyouji2. The chosen year and month live in the shared G(), not in the window, so they must be
 * set before LDnippo runs. m_tenpo is the store whose data is loaded, -1 for none; drawing and
 * printing test it, not the combo box.
 */
#include "frmPost.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "Twips.h"
#include "YearMonthBoxes.h"
#include "frmSeisekiRanks.h"
#include "StoreListOpen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

frmPost::frmPost(QWidget* parent)
    : Form(parent), m_zen(std::make_unique<DayBuffer>()), m_kon(std::make_unique<DayBuffer>())
{
    setWindowTitle(QStringLiteral("売上状況"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    bar->addSpacing(12);
    m_date = addYearMonthBoxes(this, bar, QStringLiteral("月"));
    txy = m_date->txy;
    VSy = m_date->VSy;
    txm = m_date->txm;
    VSm = m_date->VSm;
    bar->addSpacing(12);
    Combo2 = new ComboBox(this);
    Combo2->setMinimumWidth(180);
    bar->addWidget(Combo2);
    Command2 = new QPushButton(QStringLiteral("印刷"), this);
    bar->addWidget(Command2);
    bar->addStretch();
    top->addLayout(bar);
    Label3 = new QLabel(this);
    top->addWidget(Label3);

    // The window onto the canvas: 11835 x 7000 twips, the canvas 11535 wide.
    auto* row = new QHBoxLayout;
    // Canvas is a child of Picture1 and so clipped to it; scrolling moves the taller canvas up
    // behind this fixed opening.
    Picture1 = new QWidget(this);
    Picture1->setFixedSize(twipsToPixelsX(11535), twipsToPixelsY(7000));
    Canvas = new GraphCanvas(Picture1);
    Canvas->setFixedWidth(twipsToPixelsX(11535));
    Canvas->setFixedHeight(twipsToPixelsY(7000));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setFixedHeight(twipsToPixelsY(7000));
    VScroll1->setRange(0, 0);
    row->addWidget(Picture1);
    row->addWidget(VScroll1);
    row->addStretch();
    top->addLayout(row);
    top->addWidget(new QLabel(
        QStringLiteral("個人売り上げには本指名、場内指名、指名延長、同伴、オーダーを計算しています。"), this));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    bottom->addWidget(Command1);
    top->addLayout(bottom);

    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    m_date->onDateChanged = [this] { monthChosen(); };
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Unload(); });
    // As tall as the graph and the lines around it need (the layout's).
    setMinimumWidth(twipsToPixelsX(12200));
}

frmPost::~frmPost() = default;

// Year, month and measure are set before openStoreBox, because a store click loads and draws with
// G()'s month and m_syurui.
void frmPost::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    g.SelDay = g.TodayD;
    // While m_syokika is set, a Combo2_Click raised by filling the list stores the index but draws
    // nothing.
    m_syokika = true;
    m_date->setDate(g.SelYear, g.SelMonth, 1);
    m_date->showDigits();
    Combo2->Clear();
    for (const QString& t : kPostMeasures) Combo2->AddItem(t);
    Combo2->setListIndex(0);
    m_syurui = 0;
    m_syokika = false;

    openStoreBox(this, Combo1);
}

void frmPost::Form_Activate() { setBusy(false); }

void frmPost::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    LDnippo();
    hyouji2();
}

void frmPost::Combo2_Click()
{
    m_syurui = Combo2->ListIndex();
    if (!m_syokika) hyouji2();
}

void frmPost::LDnippo()
{
    auto& g = G();
    const int idx = Combo1->ListIndex();
    if (idx < 0) return;
    m_zenMonth = zenMonth(g.SelYear, g.SelMonth).second;
    // On failure the store is dropped as a whole: m_tenpo goes to -1 and both months are emptied,
    // so that the hyouji2 call that follows draws an empty graph instead of the previous store's
    // figures.
    if (!seisekiLoadStore(idx)) {
        m_tenpo = -1;
        for (NippouDay& d : *m_zen) clearNippouDay(d);
        for (NippouDay& d : *m_kon) clearNippouDay(d);
        Label3->clear();
        setWindowTitle(QStringLiteral("売上状況"));
        MsgBox(QStringLiteral("この店舗のデータを開けません。"), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    m_tenpo = idx;
    setWindowTitle(g.TenpoName[static_cast<std::size_t>(idx)] + QStringLiteral("の成績表を表示しています"));
    seisekiLoadMonths(idx, g.SelYear, g.SelMonth, *m_zen, *m_kon);
    Label3->setText(seisekiPeriodText(g.SimeBi[0], g.SelYear, g.SelMonth));
}

void frmPost::hyouji2()
{
    const auto& g = G();
    if (m_tenpo < 0) {
        m_values = PostValues{};
    } else {
        // days points into m_zen and m_kon, so it is used up here and not kept across a reload.
        const auto days = seisekiWorkDays(g.SimeBi[0], g.SelYear, g.SelMonth, *m_zen, *m_kon);
        m_values = postValues(m_syurui, days);
    }
    int scrollMax = 0;
    drawPostGraph(*Canvas, m_values, scrollMax);
    VScroll1->setRange(0, scrollMax);
    // setRange signals valueChanged only when it has to move the value, so the canvas is placed
    // explicitly as well.
    VScroll1_Change();
}

// One scroll step is 100 twips. With 12 employees drawPostGraph makes the canvas 8400 twips high
// and the maximum 14, so the last step moves it up 1400 and its bottom meets the 7000-twip
// opening.
void frmPost::VScroll1_Change() { Canvas->move(0, -twipsToPixelsY(VScroll1->value() * 100.0)); }

// ============================================================ year and month

// A month chosen in the boxes: shown, and the store read again when one is
// chosen.
void frmPost::monthChosen()
{
    auto& g = G();
    // Stored even with no store chosen, so that the first store click reads this month.
    g.SelYear = static_cast<qint16>(m_date->year());
    g.SelMonth = static_cast<qint16>(m_date->month());
    if (Combo1->ListIndex() < 0) return;
        LDnippo();
        hyouji2();
}

// ============================================================ print

void frmPost::Command2_Click()
{
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;
    const auto& g = G();
    PostValues v;
    if (m_tenpo >= 0) v = postValues(m_syurui, seisekiWorkDays(g.SimeBi[0], g.SelYear, g.SelMonth, *m_zen, *m_kon));
    m_values = v;
    const QString measure = kPostMeasures.value(m_syurui);
    runPrint(*p, [&](Printer& pr) { printPostGraph(pr, v, measure, g.SelYear, g.SelMonth, g.SelDay); });
}
