/*
 * Fills five grids side by side from one store's month and prints each one. A store or month
 * choice runs LDnippo, Hyouji and hyouji2 in that order: load the days into m_zen and m_kon, reset
 * the grids to their headings, then rank and fill. One index k from 0 to 4 ties together kKinds,
 * Grids, Prints, m_printRows and the computed values. The chosen year and month are kept in the
 * shared G(), and m_tenpo is -1 whenever no store is loaded.
 */
#include "frmSeiseki.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Printer.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "Twips.h"
#include "YearMonthBoxes.h"
#include "frmSeisekiRanks.h"
#include "StoreListOpen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The texts of one ranking, as UTF-8 bytes to be read with QString::fromUtf8: the group box
// caption, the heading of the value column and the middle part of the print title.
struct RankingKind {
    const char* frame;
    const char* head;
    const char* title;
};
// The order is fixed: hyouji2 casts indexes 0 to 3 to SeisekiKind for seisekiCounts and puts the
// seisekiPay figures at 4. Moving an entry would put its captions over another ranking's figures.
const RankingKind kKinds[5] = {
    {"ポイントランキング", "ポイント数", "のポイントランキング　"},
    {"同伴ランキング", "回数", "の同伴ランキング　"},
    {"本指名ランキング", "回数", "の本指名ランキング　"},
    {"場内指名ランキング", "回数", "の場内指名ランキング　"},
    {"月給ランキング", "月給", "の月給ランキング　"},
};

} // namespace

frmSeiseki::frmSeiseki(QWidget* parent)
    : Form(parent), m_zen(std::make_unique<DayBuffer>()), m_kon(std::make_unique<DayBuffer>())
{
    setWindowTitle(QStringLiteral("Form1"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* bar = new QHBoxLayout;
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(QStringLiteral("店のランキング"), this));
    bar->addSpacing(12);
    m_date = addYearMonthBoxes(this, bar, QStringLiteral("月分"));
    txy = m_date->txy;
    VSy = m_date->VSy;
    txm = m_date->txm;
    VSm = m_date->VSm;
    bar->addStretch();
    top->addLayout(bar);
    Label3 = new QLabel(QStringLiteral("Label3"), this);
    top->addWidget(Label3);

    auto* frames = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        auto* box = new QGroupBox(QString::fromUtf8(kKinds[k].frame), this);
        auto* v = new QVBoxLayout(box);
        Grids[kk] = new FlexGrid(box);
        Grids[kk]->setAutoFit(true);
        Grids[kk]->setMinimumWidth(twipsToPixelsX(2400) + 20);
        v->addWidget(Grids[kk], 1);
        // The pay ranking alone carries a note, since its period is not the work period that
        // Label3 states for the others.
        if (k == 4) {
            auto* note = new QLabel(QStringLiteral("罰金および控除は引いていません。給料だけは給料の締め日で計算しています。"), box);
            note->setWordWrap(true);
            v->addWidget(note);
        }
        Prints[kk] = new QPushButton(QStringLiteral("印刷"), box);
        v->addWidget(Prints[kk]);
        connect(Prints[kk], &QPushButton::clicked, this, [this, k] { printRanking(k); });
        frames->addWidget(box);
    }
    top->addLayout(frames, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command3);
    bottom->addWidget(Command3);
    top->addLayout(bottom);

    Combo1->onClick = [this] { Combo1_Click(); };
    m_date->onDateChanged = [this] { monthChosen(); };
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // With m_tenpo still -1 this only lays out the empty grids and their headings.
    Hyouji();
    Label3->setText(QStringLiteral("Label3"));
    resize(1300, 640);
    setMinimumSize(900, 400);
}

frmSeiseki::~frmSeiseki() = default;

void frmSeiseki::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    m_date->setDate(g.SelYear, g.SelMonth, 1);
    m_date->showDigits();

    openStoreBox(this, Combo1);
}

void frmSeiseki::Form_Activate() { setBusy(false); }

void frmSeiseki::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    // Hyouji also runs after a failed load: it empties the grids and the print rows, and hyouji2
    // then returns at once, so nothing of the previous store stays in the grids or can be printed.
    LDnippo();
    Hyouji();
    hyouji2();
}

void frmSeiseki::LDnippo()
{
    auto& g = G();
    const int idx = Combo1->ListIndex();
    if (idx < 0) return;
    const auto [zy, zm] = zenMonth(g.SelYear, g.SelMonth);
    m_zenYear = zy;
    m_zenMonth = zm;
    if (!seisekiLoadStore(idx)) {
        m_tenpo = -1;
        for (NippouDay& d : *m_zen) clearNippouDay(d);
        for (NippouDay& d : *m_kon) clearNippouDay(d);
        setWindowTitle(QStringLiteral("Form1"));
        Label3->clear();
        MsgBox(QStringLiteral("この店舗のデータを開けません。"), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    m_tenpo = idx;
    seisekiLoadMonths(idx, g.SelYear, g.SelMonth, *m_zen, *m_kon);
    setWindowTitle(g.TenpoName[static_cast<std::size_t>(idx)] + QStringLiteral("のデータを表示しています"));
}

void frmSeiseki::Hyouji()
{
    for (int k = 0; k < 5; ++k) {
        FlexGrid& gr = *Grids[static_cast<std::size_t>(k)];
        m_printRows[static_cast<std::size_t>(k)].clear();
        gr.Clear();
        // hyouji2 may have fixed the heading row; that is undone before the grid shrinks to this
        // single row.
        gr.setFixedRows(0);
        gr.setFixedCols(0);
        gr.setRows(1);
        gr.setCols(3);
        gr.setColWidth(0, 400);
        gr.setColWidth(1, 1000);
        gr.setColWidth(2, 1000);
        gr.setColAlignment(0, FlexAlign::RightCenter);
        gr.setColAlignment(2, FlexAlign::RightCenter);
        gr.setTextMatrix(0, 0, QStringLiteral("順位"));
        gr.setTextMatrix(0, 1, QStringLiteral("名前"));
        gr.setTextMatrix(0, 2, QString::fromUtf8(kKinds[k].head));
    }
    const auto& g = G();
    if (m_tenpo >= 0) Label3->setText(seisekiPeriodText(g.SimeBi[0], g.SelYear, g.SelMonth));
}

void frmSeiseki::hyouji2()
{
    // The return has to come before setBusy and setRedraw(false), as both are undone only at the
    // end of this method.
    if (m_tenpo < 0) return;
    const auto& g = G();
    setBusy(true);
    for (FlexGrid* gr : Grids) gr->setRedraw(false);
    std::array<std::vector<double>, 5> values;
    // Pay takes the two whole months, because seisekiPay works over the salary period; the other
    // four share the work days picked below.
    values[4] = seisekiPay(g.SelYear, g.SelMonth, *m_zen, *m_kon);
    const auto days = seisekiWorkDays(g.SimeBi[0], g.SelYear, g.SelMonth, *m_zen, *m_kon);
    for (int k = 0; k < 4; ++k) values[static_cast<std::size_t>(k)] = seisekiCounts(static_cast<SeisekiKind>(k), days);
    for (int k = 0; k < 5; ++k) {
        FlexGrid& gr = *Grids[static_cast<std::size_t>(k)];
        const auto rows = seisekiOrder(values[static_cast<std::size_t>(k)]);
        auto& printRows = m_printRows[static_cast<std::size_t>(k)];
        printRows.clear();
        for (const SeisekiRow& row : rows)
            printRows.push_back({row.rank, g.MeiboData[static_cast<std::size_t>(row.meiboIdx)].TennaiMei,
                                 CStr(row.value)});
        // One row more than the ranking, for the heading: three ranked people give four grid rows,
        // with data in 1 to 3. The heading is fixed only when a row follows it.
        gr.setRows(static_cast<int>(rows.size()) + 1);
        if (!rows.empty()) gr.setFixedRows(1);
        for (std::size_t i = 0; i < printRows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            gr.setTextMatrix(r, 0, QString::number(printRows[i].rank));
            gr.setTextMatrix(r, 1, printRows[i].name);
            gr.setTextMatrix(r, 2, printRows[i].value);
        }
    }
    for (FlexGrid* gr : Grids) gr->setRedraw(true);
    setBusy(false);
}

// ============================================================ year and month

// A month chosen in the boxes: shown, and the store read again when one is
// chosen.
void frmSeiseki::monthChosen()
{
    auto& g = G();
    g.SelYear = static_cast<qint16>(m_date->year());
    g.SelMonth = static_cast<qint16>(m_date->month());
    if (Combo1->ListIndex() < 0) return;
        LDnippo();
        Hyouji();
        hyouji2();
}

// ============================================================ prints

void frmSeiseki::printRanking(int k)
{
    // The rows the grid was filled from, never the grid's texts.
    const std::vector<SeisekiPrintRow> rows = m_printRows[static_cast<std::size_t>(k)];
    // k must be 0 to 4. An empty ranking, as before the first store is chosen or after a failed
    // load, ends here before the printer dialog opens.
    if (!somethingToOutput(!rows.empty(), {QStringLiteral("ランキングに載っている人がいない"), QStringLiteral("印刷"),
                                           QString::fromUtf8(kKinds[k].frame), QString()}))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;
    const auto& g = G();
    // The kind's title begins with の and ends with a wide space, so it joins the month caption
    // before it to the store name after it.
    const QString title = yearMonthCaption(g.SelYear, g.SelMonth) + QString::fromUtf8(kKinds[k].title) +
                          (m_tenpo >= 0 ? g.TenpoName[static_cast<std::size_t>(m_tenpo)] : QString());
    const QString head = QString::fromUtf8(kKinds[k].head);
    runPrint(*p, [&](Printer& pr) { printSeiseki(pr, title, head, rows); });
}
