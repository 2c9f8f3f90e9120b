#include "CompactBatch.h"

#include "CommonDialog.h"
#include "Meibo.h"
#include "PayRules.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "frmPriMode.h"
#include "frmSentaku.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kAmount = QStringLiteral("###,###");
const QString kYen = QStringLiteral("\\\\###,###");

constexpr double kPad = 10; // the space a figure keeps from the rule on its left

double fin(double v) { return std::isfinite(v) ? v : 0.0; }

// The figure of grid a, period p, item i of a list row.
double D(const MeisaiGyou& row, int a, int p, int i)
{
    return fin(row.Suuti[std::size_t(a)][std::size_t(p)][std::size_t(i)]);
}
double K(const MeisaiGyou& row, int t) { return fin(row.Koutuhi[std::size_t(t)]); }
double H(const MeiboRec& person, int j) { return fin(person.Hoken[std::size_t(j)]); }

// One payslip at top offset T.
class Slip {
public:
    Slip(Printer& p, const PrintFlags& flags, double top) : m_p(p), m_flags(flags), m_top(top) {}

    bool on(int flag) const { return flag < 0 || (flag <= 25 && m_flags[std::size_t(flag)] == 1); }
    bool cellOn(int a, int c) const { return on(kCompactPayslipHeadings[a - 1][c - 1].flag); }

    void text(double x, double y, const QString& t)
    {
        m_p.setCurrentX(x);
        m_p.setCurrentY(m_top + y);
        m_p.Print(t);
    }
    // A figure ending at `edge`, measured at the font in use, kept right of
    // `left` (at a smaller size when it is wider).
    void right(double left, double edge, double y, const QString& t) { printRightFitted(m_p, left, edge, m_top + y, t); }
    // A figure of column c, inside the column's rules.
    void amount(int c, double y, double v, const QString& picture)
    {
        right(compactPayslipRuleX(c) + kPad, 300.0 * c + 210, y, Format(v, picture));
    }
    // A grand total ending at `edge`, after its caption printed at x.
    void total(double x, const QString& caption, double edge, double y, double v)
    {
        text(x, y, caption);
        right(x + m_p.TextWidth(caption) + kPad, edge, y, Format(v, kYen));
    }
    // An amount of grid a (1 attendance, 2 pay, 3 deductions), column c, in
    // the personal payslip's picture.
    void amount(int a, int c, double y, double v) { amount(c, y, v, compactPayslipPicture(a, c)); }
    // The rules on the left of columns 1..8, from y1 to y2.
    void columnRules(double y1, double y2)
    {
        for (int c = 1; c <= 8; ++c) line(compactPayslipRuleX(c), y1, compactPayslipRuleX(c), y2);
    }

    // The captions of grid a (1..3) at y, those whose flags are set.
    void captions(int a, double y)
    {
        for (int c = 1; c <= 8; ++c) {
            const CompactPayslipHeading& h = kCompactPayslipHeadings[a - 1][c - 1];
            if (h.text && on(h.flag)) text(300.0 * c, y, QString::fromUtf8(h.text));
        }
    }

    // The thick box and the title over it.
    void frame(double boxTop, double boxBottom, const QString& title)
    {
        m_p.setDrawWidth(4);
        m_p.Line(80, m_top + boxTop, 2700, m_top + boxBottom, -1, LineKind::Box);
        m_p.setFontSize(12);
        text(350, 50, title);
        m_p.setFontSize(9);
    }

    void line(double x1, double y1, double x2, double y2) { m_p.Line(x1, m_top + y1, x2, m_top + y2, -1, LineKind::Line); }
    void thin() { m_p.setDrawWidth(1); }

private:
    Printer& m_p;
    const PrintFlags& m_flags;
    double m_top;
};

void drawOnePeriod(Slip& s, CompactLayout layout, const MeisaiGyou& row, const MeiboRec& person, const QString& title)
{
    const int p = layout == CompactLayout::FirstHalf ? 1 : layout == CompactLayout::SecondHalf ? 2 : 3;
    const int t = layout == CompactLayout::FirstHalf ? 0 : layout == CompactLayout::SecondHalf ? 1 : 2;
    const QString word = layout == CompactLayout::FirstHalf    ? QStringLiteral("前期")
                         : layout == CompactLayout::SecondHalf ? QStringLiteral("後期")
                                                               : QString();
    const bool insurances = pay::insurancesCarried(compactPayslipPeriod(layout));

    s.frame(190, 750, title);
    for (int a = 1; a <= 3; ++a) {
        s.captions(a, 200 + 160.0 * (a - 1));
        if (!word.isEmpty()) s.text(100, 280 + 160.0 * (a - 1), word);
    }
    double ins = 0;
    if (insurances) {
        for (int j = 0; j < 4; ++j) {
            if (s.on(6 + j)) s.amount(4 + j, 280, H(person, j), kAmount);
            ins += H(person, j);
        }
    }
    for (int c = 1; c <= 3; ++c)
        if (s.cellOn(1, c)) s.amount(1, c, 280, D(row, 1, p, c));
    for (int c = 1; c <= 8; ++c)
        if (s.cellOn(2, c)) s.amount(2, c, 440, D(row, 2, p, c));
    // 控除額合計 (column 7) with the insurances the net pay deducts.
    for (int c = 1; c <= 7; ++c)
        if (s.cellOn(3, c)) s.amount(3, c, 600, D(row, 3, p, c) + (c == 7 ? ins : 0));
    s.amount(8, 600, K(row, t), kYen); // whatever flag 21 says

    s.total(400, QStringLiteral("総支給額"), 800, 680, K(row, t) + D(row, 2, p, 8));
    s.total(1500, QStringLiteral("差引支給額"), 2000, 680, pay::netPay(K(row, t), D(row, 2, p, 8), D(row, 3, p, 7), ins));

    s.thin();
    s.columnRules(190, 670);
    for (int h = 270; h <= 670; h += 80) s.line(80, h, 2700, h);
}

void drawMonth(Slip& s, const MeisaiGyou& row, const MeiboRec& person, const QString& title)
{
    s.frame(150, 1190, title);
    for (int a = 1; a <= 3; ++a) {
        const double y = 160 + 320.0 * (a - 1);
        s.captions(a, y);
        s.text(100, y + 80, QStringLiteral("前期"));
        s.text(100, y + 160, QStringLiteral("後期"));
        s.text(100, y + 240, QStringLiteral("合計"));
    }
    // The monthly insurances once, on the first-half row; all four count.
    double ins = 0;
    for (int j = 0; j < 4; ++j) {
        if (s.on(6 + j)) s.amount(4 + j, 240, H(person, j), kAmount);
        ins += H(person, j);
    }

    // Grid a, columns 1..last: the two halves, then their sums (the wage has
    // none). 控除額合計 carries the insurances in the first-half row, which
    // holds them, and in the sum.
    auto extra = [&](int a, int c) { return a == 3 && c == 7 ? ins : 0.0; };
    auto halves = [&](int a, double y0, int last) {
        for (int p = 1; p <= 2; ++p)
            for (int c = 1; c <= last; ++c)
                if (s.cellOn(a, c)) s.amount(a, c, y0 + 80.0 * (p - 1), D(row, a, p, c) + (p == 1 ? extra(a, c) : 0));
    };
    auto sums = [&](int a, double y, int last) {
        for (int c = 1; c <= last; ++c) {
            if (a == 1 && c == 3) continue;
            if (s.cellOn(a, c)) s.amount(a, c, y, D(row, a, 1, c) + D(row, a, 2, c) + extra(a, c));
        }
    };
    halves(1, 240, 3);
    sums(1, 400, 3);
    halves(2, 560, 8);
    sums(2, 720, 8);
    halves(3, 880, 7);
    s.amount(8, 880, K(row, 0), kYen);
    s.amount(8, 960, K(row, 1), kYen);
    sums(3, 1040, 7);
    s.amount(8, 1040, K(row, 2), kYen);

    const double paid = D(row, 2, 1, 8) + D(row, 2, 2, 8);
    const double deducted = D(row, 3, 1, 7) + D(row, 3, 2, 7);
    s.total(400, QStringLiteral("総支給額"), 800, 1120, K(row, 2) + paid);
    s.total(1500, QStringLiteral("差引支給額"), 2000, 1120, pay::netPay(K(row, 2), paid, deducted, ins));

    s.thin();
    s.columnRules(150, 1110);
    for (int m = 0; m <= 11; ++m) s.line(80, 230 + 80.0 * m, 2700, 230 + 80.0 * m);
}

// The base pay that decides whether the employee gets a payslip.
double basePay(CompactLayout layout, const MeisaiGyou& row)
{
    switch (layout) {
    case CompactLayout::Month: return D(row, 2, 1, 1) + D(row, 2, 2, 1);
    case CompactLayout::FirstHalf: return D(row, 2, 1, 1);
    case CompactLayout::SecondHalf: return D(row, 2, 2, 1);
    case CompactLayout::Whole: break;
    }
    return D(row, 2, 3, 1);
}

bool chooseItems(QWidget* parent)
{
    {
        frmSentaku items(parent);
        items.showModal();
    }
    return G().DlgKekka[1] != 1;
}

int choosePeriod(QWidget* parent)
{
    {
        frmPriMode period(parent);
        period.showModal();
    }
    return G().PriMode;
}

} // namespace

int drawCompactBatch(Printer& p, CompactLayout layout, const ItiranList& list, const PrintFlags& flags)
{
    const auto& g = G();
    const bool month = layout == CompactLayout::Month;
    p.setFontSize(9);
    p.Scale(0, 0, 2800, month ? 4800 : 4000);

    const int people = std::min<int>(int(list.rows.size()), std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
    int k = -1;
    int drawn = 0;
    for (int r = 0; r < people; ++r) {
        if (!list.listed(r)) continue;
        const MeisaiGyou& row = list.rows[std::size_t(r)];
        if (!(basePay(layout, row) > 0)) continue;
        if (++k == 4) {
            p.NewPage();
            k = 0;
        }
        const MeiboRec& person = g.MeiboData[std::size_t(r)];
        const CompactPayslipTexts texts{qint16(list.year), qint16(list.month), list.store, person.TennaiMei,
                                        payClassName(person.Sentaku[7])};
        const QString title = compactPayslipTitle(layout, texts, person.CardText[1], flags);
        Slip slip(p, flags, (month ? 1200.0 : 1000.0) * k);
        if (month)
            drawMonth(slip, row, person, title);
        else
            drawOnePeriod(slip, layout, row, person, title);
        ++drawn;
    }
    return drawn;
}

std::optional<CompactLayout> compactBatchLayout(const ItiranList& list, int period)
{
    if (period < 0 || period > 3) return std::nullopt;
    if (!list.halves) return CompactLayout::Whole;
    switch (period) {
    case 2: return CompactLayout::FirstHalf;
    case 3: return CompactLayout::SecondHalf;
    default: return CompactLayout::Month;
    }
}

bool printCompactBatch(QWidget* parent, const ItiranList& list, int period)
{
    const std::optional<CompactLayout> layout = compactBatchLayout(list, period);
    if (!layout) return false;
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Portrait);
    if (!printer) return false; // Cancel: nothing printed
    const PrintFlags flags = G().InsatuFlag;
    return runPrint(*printer, [&](Printer& p) {
        drawCompactBatch(p, *layout, list, flags);
        p.EndDoc();
    });
}

void installCompactBatch(frmMItiran::BatchPrints& hooks)
{
    auto detailedItems = hooks.chooseItems;
    auto detailedPrint = hooks.print;
    hooks.chooseItems = [detailedItems](QWidget* parent, bool detailed) {
        if (detailed) return detailedItems ? detailedItems(parent, true) : false;
        return chooseItems(parent);
    };
    if (!hooks.choosePeriod) hooks.choosePeriod = choosePeriod;
    hooks.print = [detailedPrint](frmMItiran& w, bool detailed, int period) {
        if (detailed) {
            if (detailedPrint) detailedPrint(w, true, period);
            return;
        }
        printCompactBatch(&w, w.list(), period);
    };
}
