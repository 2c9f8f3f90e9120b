#include "frmSougei.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreOpen.h"
#include "Twips.h"
#include "frmPointCount.h"
#include "frmSougeiList.h"
#include "frmSougeiPrint.h"
#include "StoreListOpen.h"
#include "DayBoxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

frmSougei::frmSougei(QWidget* parent) : Form(parent), m_month(std::make_unique<DayBuffer>())
{
    setWindowTitle(QStringLiteral("送迎表"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    bar->addSpacing(12);
    Dates = newBarDateChoice(this);
    txy = Dates->txy;
    txm = Dates->txm;
    txd = Dates->txd;
    VSy = Dates->VSy;
    VSm = Dates->VSm;
    VSd = Dates->VSd;
    Label6 = Dates->weekdayLabel;
    bar->addWidget(txy);
    bar->addWidget(VSy);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(txm);
    bar->addWidget(VSm);
    bar->addWidget(new QLabel(QStringLiteral("月"), this));
    bar->addWidget(txd);
    bar->addWidget(VSd);
    bar->addWidget(new QLabel(QStringLiteral("日"), this));
    bar->addSpacing(8);
    bar->addWidget(Label6);
    Label7[0] = new QLabel(QStringLiteral("曜日"), this);
    bar->addWidget(Label7[0]);
    bar->addSpacing(12);
    Command7 = new QPushButton(QStringLiteral("送迎表印刷"), this);
    bar->addWidget(Command7);
    bar->addStretch();
    top->addLayout(bar);

    Grid1 = new FlexGrid(this);
    Grid1->setAutoFit(true);
    top->addWidget(Grid1, 1);
    auto* bottom = new QHBoxLayout;
    Label7[1] = new QLabel(
        QStringLiteral("個人データで方面を登録し、日報に記載されている従業員だけが表示されます。"), this);
    bottom->addWidget(Label7[1]);
    bottom->addStretch();
    Command4 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command4);
    bottom->addWidget(Command4);
    top->addLayout(bottom);

    Combo1->onClick = [this] { Combo1_Click(); };
    Dates->onDateChanged = [this] { dateChanged(); };
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    Hyouji();
    resize(twipsToPixelsX(9600), twipsToPixelsY(7500));
    setMinimumSize(560, 360);
}

frmSougei::~frmSougei() = default;

void frmSougei::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    g.SelDay = g.TodayD;
    m_tenpo = -1;
    if (!storesOrClose(this)) return;
    Combo1->Clear();
    fillStoreBox(Combo1);
    Hyouji();

    m_loading = true;
    showTodayInDayBoxes(Dates, txy, txm, txd);
    m_loading = false;

    choosePreferredStore(Combo1);
}

void frmSougei::Form_Activate() { setBusy(false); }

void frmSougei::Command4_Click() { Unload(); }

void frmSougei::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    selTenpo();
    G().YomiYear = 0;
    G().YomiMonth = 0;
    m_monthYear = m_monthMonth = 0;
    Hyouji();
    hyouji2();
}

void frmSougei::selTenpo()
{
    auto& g = G();
    const int idx = Combo1->ListIndex();
    m_rows.clear();
    if (!storeUsable(idx)) {
        m_tenpo = -1;
        Hyouji();
        return;
    }
    m_tenpo = idx;
    openStore(idx, {.roster = true});
    setWindowTitle(g.TenpoName[size_t(idx)] + QStringLiteral("の送迎表を表示しています"));
    Hyouji();
}

void frmSougei::Hyouji()
{
    const char* heads[] = {"方面", "名前", "必要度", "住所"};
    const int widths[] = {1200, 1500, 1000, 5000};
    Grid1->setRows(1);
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    for (int c = 0; c < 4; ++c) {
        Grid1->setColWidth(c, widths[c]);
        Grid1->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    }
}

void frmSougei::hyouji2()
{
    if (m_tenpo < 0) return; // no store: nothing to list
    const auto& g = G();
    setWindowTitle(g.TenpoName[size_t(m_tenpo)] + QStringLiteral("の送迎一覧") + Str(g.SelYear) +
                   QStringLiteral("年") + Str(g.SelMonth) + QStringLiteral("月") + Str(g.SelDay) +
                   QStringLiteral("日"));
    if (m_monthYear != g.SelYear || m_monthMonth != g.SelMonth) {
        readPointMonth(storeFolder(m_tenpo), g.SelYear, g.SelMonth, *m_month);
        ++m_reads;
        m_monthYear = g.SelYear;
        m_monthMonth = g.SelMonth;
    }
    hyouji3();
    setBusy(false);
}

void frmSougei::hyouji3()
{
    const int d = G().SelDay;
    Grid1->setRedraw(false);
    Hyouji();
    m_rows = d >= 1 && d <= 31 ? sougeiRows((*m_month)[size_t(d)]) : std::vector<QStringList>{};
    Grid1->setRows(int(m_rows.size()) + 1);
    for (int r = 0; r < int(m_rows.size()); ++r)
        for (int c = 0; c < 4; ++c) Grid1->setTextMatrix(r + 1, c, m_rows[size_t(r)].value(c));
    Grid1->setRedraw(true);
}

void frmSougei::dateChanged()
{
    takeChosenDay(Dates);
    if (m_loading) return;
    hyouji2();
}

void frmSougei::Command7_Click()
{
    if (m_tenpo < 0) {
        MsgBox(QStringLiteral("店舗を選択してください。"), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;
    const auto& g = G();
    const std::vector<QStringList> rows = m_rows;
    const int y = g.SelYear, m = g.SelMonth;
    const QString store = Combo1->Text();
    runPrint(*p, [&](Printer& pr) { printSougei(pr, rows, y, m, store); });
}
