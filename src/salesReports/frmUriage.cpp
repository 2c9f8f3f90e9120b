/*
 * Draws four day-by-day graphs of a store's month, as lines or bars, with their totals and
 * averages beside them. Hyouji sets the day count and hyouji2 then passes it to uriage::drawGraph
 * with the month's days and the chosen kind, so Hyouji has to run first. One index from 0 to 3
 * ties together a canvas, its positions, its figure labels and the graph number given to
 * drawGraph.
 */
#include "frmUriage.h"

#include "Runtime.h"
#include "SharedRoutines.h"
#include "Twips.h"
#include "WindowImage.h"

namespace {

const QString kCaption = QStringLiteral("売上状況");

// Returns the label so that the figure labels can be kept and given new captions later; the fixed
// texts ignore it.
Label* label(QWidget* parent, const QString& text, double l, double t, double w, double h)
{
    auto* lb = new Label(text, parent);
    lb->setGeometry(twipsRect(l, t, w, h));
    return lb;
}

} // namespace

frmUriage::frmUriage(QWidget* parent) : UriageMonthForm(parent)
{
    setWindowTitle(kCaption);
    makeMonthControls();
    label(this, QStringLiteral("店名"), 60, 300, 1395, 255);
    Combo1->setGeometry(twipsRect(1560, 240, 2775, 300));
    txy->setGeometry(twipsRect(4470, 240, 675, 315));
    VSy->setGeometry(twipsRect(5145, 240, 195, 315));
    label(this, QStringLiteral("年"), 5400, 300, 435, 405);
    txm->setGeometry(twipsRect(5790, 240, 675, 315));
    VSm->setGeometry(twipsRect(6465, 240, 195, 315));
    label(this, QStringLiteral("月"), 6660, 300, 435, 405);
    Option1[0] = new OptionButton(QStringLiteral("折れ線グラフ"), this);
    Option1[0]->setGeometry(twipsRect(7920, 240, 1575, 255));
    Option1[1] = new OptionButton(QStringLiteral("棒グラフ"), this);
    Option1[1]->setGeometry(twipsRect(7920, 660, 1575, 255));
    Command2 = new QPushButton(QStringLiteral("画面印刷"), this);
    Command2->setGeometry(twipsRect(10620, 240, 1155, 435));

    // Each title stands in the strip above its graph, each caption of a
    // total or an average left of its figure: no graph or figure covers them.
    const double picTop[4] = {1260, 3360, 5460, 7560};
    label(this, QStringLiteral("月間売上推移"), 540, 960, 1995, picTop[0] - 960);
    const char* titles[3] = {"月間顧客数推移", "月間客単価推移", "月間人件費推移"};
    const double titleTop[3] = {3060, 5160, 7260};
    // Title i belongs to graph i + 1, as the first title is made above. Its height is the gap up
    // to the graph: 3360 - 3060 leaves 300 twips.
    for (int i = 0; i < 3; ++i)
        label(this, QString::fromUtf8(titles[i]), 540, titleTop[i], 2235, picTop[i + 1] - titleTop[i]);
    // The zeros at index 2 are never used as positions, because the loop below makes no total for
    // that graph.
    const double totalTop[4] = {1500, 3660, 0, 7800};
    const double totalCaptionTop[4] = {1560, 3720, 0, 7860};
    const double averageTop[4] = {1980, 4140, 6360, 8280};
    const double averageCaptionTop[4] = {2100, 4260, 6480, 8400};
    QFont century(QStringLiteral("Century"), 9);
    century.setBold(true);
    for (std::size_t k = 0; k < 4; ++k) {
        Picture1[k] = new GraphCanvas(this);
        Picture1[k]->setGeometry(twipsRect(180, picTop[k], 10335, 1635));
        // Graph 2 has no total, so Label7[2] stays nullptr. Code that walks Label7 has to test the
        // pointer first, as showNothing and hyouji2 do.
        if (k != 2) {
            label(this, QStringLiteral("合計"), 10620, totalCaptionTop[k], 450, 375);
            Label7[k] = label(this, QString(), 11100, totalTop[k], 1440, 375);
            Label7[k]->setFont(century);
            Label7[k]->setFitText(true);
        }
        label(this, QStringLiteral("平均"), 10620, averageCaptionTop[k], 450, 255);
        Label8[k] = label(this, QString(), 11100, averageTop[k], 1440, 375);
        Label8[k]->setFont(century);
        Label8[k]->setFitText(true);
    }
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    Command1->setGeometry(twipsRect(11280, 8880, 1155, 435));

    // Each handler captures its own i by value, so the button's place in the array becomes the
    // graph kind: 0 for lines, 1 for bars.
    for (int i = 0; i < 2; ++i) Option1[static_cast<std::size_t>(i)]->onClick = [this, i] { Option1_Click(i); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    setFixedSize(twipsToPixelsX(12600), twipsToPixelsY(9405));
}

frmUriage::~frmUriage() = default;

void frmUriage::Command1_Click() { Unload(); }

void frmUriage::Command2_Click() { printWindowOnDefaultPrinter(this); }

void frmUriage::Option1_Click(int Index)
{
    // The kind is stored before the check for a store, so a choice made without one applies to the
    // next drawing.
    UriageGrafu = static_cast<qint16>(Index);
    // The month already read is drawn again; without a store nothing is drawn.
    if (!storeShown()) return;
    Hyouji();
    hyouji2();
}

void frmUriage::selTenpo()
{
    setWindowTitle(storeName() + QStringLiteral("の売上げ一覧を表示しています"));
}

void frmUriage::showNothing()
{
    setWindowTitle(kCaption);
    for (std::size_t k = 0; k < 4; ++k) {
        // Graphs and captions are cleared together, so no figure is left standing beside an empty
        // graph.
        Picture1[k]->Cls();
        if (Label7[k]) Label7[k]->setCaption(QString());
        Label8[k]->setCaption(QString());
    }
}

void frmUriage::Hyouji()
{
    const auto& g = G();
    // The day count is kept in a member because hyouji2 uses it for all four graphs, also when
    // only the graph kind changes.
    UriageNissu = daysInMonth(g.SelYear, g.SelMonth);
}

void frmUriage::hyouji2()
{
    for (std::size_t k = 0; k < 4; ++k) {
        // One call both draws the graph and returns its texts, so the figures come from the same
        // days as the picture beside them.
        const uriage::GraphResult r = uriage::drawGraph(*Picture1[k], days(), UriageNissu, int(k), UriageGrafu);
        if (Label7[k]) Label7[k]->setCaption(r.totalText);
        Label8[k]->setCaption(r.averageText);
    }
}
