/*
 * Shows one store's pick-up list for the chosen day in a grid and prints the same rows. hyouji2
 * sees that the chosen month is in m_months, then hyouji3 takes the day out of it, turns it into
 * m_rows through sougeiRows and fills the grid from them. The print takes m_rows as well, so grid
 * and paper hold the same texts. The date comes from the shared state G(), the store from m_tenpo.
 */
#include "frmSougei.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "Months.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "Twips.h"
#include "frmSougeiList.h"
#include "frmSougeiPrint.h"

#include <QVBoxLayout>

frmSougei::frmSougei(QWidget* parent) : StoreDayForm(parent)
{
    setWindowTitle(QStringLiteral("送迎表"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);

    auto* bar = new QHBoxLayout;
    QLabel* dayWord = nullptr;
    buildStoreDayBar(bar, dayWord, Label7[0]);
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

    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    // Called from the constructor, this runs the class's own Hyouji, so the grid has its heads
    // before a store is chosen.
    Hyouji();
    resize(twipsToPixelsX(9600), twipsToPixelsY(7500));
    setMinimumSize(560, 360);
}

frmSougei::~frmSougei() = default;

void frmSougei::Command4_Click() { Unload(); }

// The listed rows go together with the month, so Command7_Click cannot print the rows of a store
// that was left.
void frmSougei::forgetStore()
{
    m_rows.clear();
    m_months.forget();
}

QString frmSougei::storeTitle(const QString& storeName) const
{
    return storeName + QStringLiteral("の送迎表を表示しています");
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
    setWindowTitle(g.TenpoName[size_t(m_tenpo)] + QStringLiteral("の送迎一覧") +
                   dateCaption(g.SelYear, g.SelMonth, g.SelDay));
    const StoreFolder folder = storeFolder(m_tenpo);
    // The month is read only when the folder, year or month differs from the one held; a change of
    // day alone is served from the buffer.
    if (!m_months.holds(folder, g.SelYear, g.SelMonth)) m_months.read(folder, g.SelYear, g.SelMonth, false);
    hyouji3();
    setBusy(false);
}

void frmSougei::hyouji3()
{
    const int d = G().SelDay;
    Grid1->setRedraw(false);
    Hyouji();
    // days is indexed by the day number itself. A day outside 1..31 gives an empty list, which
    // leaves only the heads.
    m_rows = d >= 1 && d <= 31 ? sougeiRows(m_months.month->days[size_t(d)]) : std::vector<QStringList>{};
    Grid1->setRows(int(m_rows.size()) + 1);
    for (int r = 0; r < int(m_rows.size()); ++r)
        for (int c = 0; c < 4; ++c) Grid1->setTextMatrix(r + 1, c, m_rows[size_t(r)].value(c));
    Grid1->setRedraw(true);
}

void frmSougei::Command7_Click()
{
    if (m_tenpo < 0) {
        MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // Both checks come before the printer dialog, so the user is not asked for a printer when
    // there is nothing to print.
    if (!somethingToOutput(!m_rows.empty(), {QStringLiteral("この日に送迎の要る人がいない"), QStringLiteral("印刷"),
                                             QStringLiteral("送迎表"), QString()}))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;
    const auto& g = G();
    // The print works on copies taken after the dialog has closed, so a later change of m_rows or
    // of the shared date does not reach it.
    const std::vector<QStringList> rows = m_rows;
    const int y = g.SelYear, m = g.SelMonth;
    const QString store = storeName();
    runPrint(*p, [&](Printer& pr) { printSougei(pr, rows, y, m, store); });
}
