#include "Meibo.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "Fonts.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "SharedState.h"
#include "Twips.h"

#include <QAction>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

const QString kGridHeaders[6] = {QStringLiteral("名前"), QStringLiteral("従業形態"), QStringLiteral("電話番号"),
                                 QStringLiteral("携帯電話"), QStringLiteral("住所"), QStringLiteral("誕生日")};
const int kColWidths[6] = {1800, 2000, 2000, 2000, 5000, 2000};

// Room kept between a printed text and the rule after it.
constexpr double kGap = 5;

// Inner area of the design, in twips.
constexpr int kInnerWidth = 14655;
constexpr int kInnerHeight = 9495;

QString title()
{
    const auto& g = G();
    return g.TenpoName[at(std::clamp(g.TenpoIdx, 0, kTenpoMax - 1))] + QStringLiteral("の名簿一覧");
}

void pageHeading(Printer& p)
{
    p.setFontSize(16);
    printAt(p, 350, 50, title());
    p.setFontSize(9);
    const std::pair<int, QString> captions[6] = {{50, QStringLiteral("名前")},     {170, QStringLiteral("従業形態")},
                                                 {300, QStringLiteral("電話番号")}, {400, QStringLiteral("携帯番号")},
                                                 {500, QStringLiteral("住所")},     {850, QStringLiteral("誕生日")}};
    for (const auto& [x, text] : captions) printAt(p, x, 150, text);
    p.setDrawWidth(4);
    p.Line(30, 130, 970, 130);
    p.setDrawWidth(3);
    p.Line(30, 190, 970, 190);
    p.setDrawWidth(1);
}

void pageFrame(Printer& p, double b)
{
    const double f = b + 40;
    p.setDrawWidth(4);
    p.Line(30, 130, 970, 130);
    p.Line(30, 130, 30, f);
    p.Line(970, 130, 970, f);
    p.Line(30, f, 970, f);
    p.setDrawWidth(1);
    for (int x : {160, 290, 390, 490, 840}) p.Line(x, 130, x, f);
}

} // namespace

QString meiboColumn(const MeiboRec& m, int c)
{
    switch (c) {
    case 0: return m.TennaiMei;
    case 1: return payClassName(m.Sentaku[7]);
    case 2: return m.CardText[5];
    case 3: return m.CardText[8];
    case 4: return m.Jyusyo[0] + m.Jyusyo[1] + m.Jyusyo[2] + m.CardText[6];
    case 5:
        return Str(m.Hiduke.Year[1]) + QStringLiteral("/") + Str(m.Hiduke.Month[1]) + QStringLiteral("/") +
               Str(m.Hiduke.Day[1]);
    case 6: return QString::number(m.Id);
    default: return QString();
    }
}

void printMeibo(Printer& p)
{
    const auto& g = G();
    p.setOrientation(PrintOrientation::Landscape);
    p.setFontSize(9);
    p.Scale(0, 0, 1000, 2000);
    pageHeading(p);
    int r = 0;
    double b = 0;
    const int n = std::clamp(g.MeiboCount, 0, kMeiboMax);
    for (int i = 0; i < n; ++i) {
        ++r;
        if (r > 33) {
            r = 1;
            pageFrame(p, b);
            b = 0;
            p.NewPage();
            pageHeading(p);
        }
        const double y = 150 + 50 * r;
        const MeiboRec& m = g.MeiboData[at(i)];
        // Each text ends before the rule after it: the name is cut there; the
        // pay class, the telephone numbers, the address and the birthday are
        // printed whole, smaller when wider than their column. (A pay class
        // outside 0..51 has no name and prints nothing.)
        struct Column {
            int c;
            double x, rule;
        };
        const Column cols[6] = {{0, 50, 160}, {1, 170, 290}, {2, 292, 390}, {3, 392, 490}, {4, 500, 840}, {5, 850, 970}};
        for (const Column& col : cols) {
            const QString t = meiboColumn(m, col.c);
            if (col.c == 0) printCutAt(p, col.x, col.rule - kGap, y, t);
            else printLeftFitted(p, col.x, col.x, col.rule - kGap, y, t);
        }
        b = std::max(b, y);
        p.setDrawWidth(1);
        p.Line(30, b + 40, 970, b + 40);
    }
    // An empty roster has no rows to frame: the page keeps its heading only.
    if (b > 0) pageFrame(p, b);
    p.EndDoc();
}

// ================================================================ window

Meibo::Meibo(QWidget* parent) : Form(parent)
{
    resize(twipsToPixelsX(kInnerWidth), twipsToPixelsY(kInnerHeight));
    auto* bar = new QMenuBar(this);
    print = bar->addAction(QStringLiteral("印刷"));
    connect(print, &QAction::triggered, this, [this] { print_Click(); });
    Grid1 = new FlexGrid(this);
    Grid1->setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75, true));
    Grid1->setAutoFit(true);
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    Command3->setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));
    Command3->setGeometry(twipsRect(12780, 9060, 1752, 312));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    layoutGrid();
}

void Meibo::Form_Load()
{
    const auto& g = G();
    setWindowTitle(title());
    const int n = std::clamp(g.MeiboCount, 0, kMeiboMax);
    Grid1->setCols(7);
    Grid1->setRows(n + 1);
    Grid1->setFixedCols(1);
    Grid1->setFixedRows(n > 0 ? 1 : 0);
    for (int c = 0; c < 6; ++c) {
        Grid1->setColAlignment(c, FlexAlign::CenterCenter);
        Grid1->setColWidth(c, kColWidths[c]);
        Grid1->setTextMatrix(0, c, kGridHeaders[c]);
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 7; ++c) Grid1->setTextMatrix(i + 1, c, meiboColumn(g.MeiboData[at(i)], c));
}

void Meibo::Form_Activate() { setBusy(false); }

void Meibo::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    layoutGrid();
}

void Meibo::layoutGrid()
{
    if (!Grid1) return;
    auto* bar = findChild<QMenuBar*>();
    const int barH = bar ? bar->sizeHint().height() : 0;
    if (bar) bar->setGeometry(0, 0, width(), barH);
    // The grid fills the width and leaves 500 twips for the button; a window
    // lower than that keeps the grid at no height.
    const int h = std::max(0, height() - barH - twipsToPixelsY(500));
    Grid1->setGeometry(0, barH, width(), h);
    Command3->move(twipsToPixelsX(12780), std::max(barH, height() - twipsToPixelsY(kInnerHeight - 9060)));
}

void Meibo::Command3_Click() { Unload(); }

void Meibo::print_Click()
{
    // Cancel (or a dialog that cannot open) prints nothing and says nothing.
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    runPrint(*p, [](Printer& pr) { printMeibo(pr); });
}
