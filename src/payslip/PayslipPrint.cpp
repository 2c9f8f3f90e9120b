#include "PayslipPrint.h"
#include "Insurances.h"

#include "Months.h"
#include "PayRules.h"
#include "PrintFit.h"
#include "Runtime.h"

#include <cmath>

namespace {

const QString kAmount = QStringLiteral("###,###");
const QString kHours = QStringLiteral("###,###.##");
const QString kFine = QStringLiteral("\\▲###,###");
const QString kYen = QStringLiteral("\\\\###,###");

// The room left between a figure and the rule or the label before it.
constexpr double kGap = 10;
// The rows of a payslip are 80 apart.
constexpr double kRow = 80;

// A heading of the table: its text (none for an empty cell) and the flag
// that prints it (-1 always).
struct Heading {
    const char* text;
    int flag;
};
// The headings of columns 1..8 of the three blocks (work figures and
// insurances, pay items, deductions); an amount follows its heading's flag.
const Heading kHeadings[3][8] = {
    {{"出勤日数", 3}, {"労働時間", 4}, {"時給", 5}, {"健康保険", 6},
     {"年金", 7}, {"年金基金", 8}, {"労働保険", 9}, {nullptr, -1}},
    {{"基本給", -1}, {"指名バック", 10}, {"ｵｰﾀﾞｰﾊﾞｯｸ", 11}, {"特別手当", 12},
     {"皆勤手当", 13}, {"同伴手当", 14}, {"遅刻･欠勤", 15}, {"支給額合計", -1}},
    {{"諸経費", 11}, {"寮費", 16}, {"その他控除", 17}, {"納税準備金", 18},
     {"日払金", 19}, {"共益費", 20}, {"控除額合計", -1}, {"交通費", 21}},
};

// The picture of an amount of block b (1..3), column c (1..8).
const QString& picture(int b, int c)
{
    if (b == 1 && c == 2) return kHours;
    if (b == 2 && c == 7) return kFine;
    return kAmount;
}

// The x of the rule on the left of column c (1..8).
double ruleX(int c) { return 300.0 * c - 50; }

// The frame of a payslip: its box, the top of its column rules and its
// first row (see the header).
struct Frame {
    double boxTop, boxBottom, ruleTop, firstRow;
};
Frame frameOf(CompactLayout layout, CompactPlace place)
{
    if (layout != CompactLayout::Month) return {190, 750, 190, 200};
    if (place == CompactPlace::Page) return {180, 1220, 190, 200};
    return {150, 1190, 150, 160};
}

// One payslip being drawn: its place on the page, its figures and flags.
class Slip {
public:
    Slip(Printer& p, const CompactSlip& slip, const PrintFlags& flags, const Frame& frame, double top)
        : m_p(p), m_slip(slip), m_flags(flags), m_frame(frame), m_top(top)
    {
    }

    bool on(int flag) const { return flag < 0 || (flag <= 25 && m_flags[size_t(flag)] == 1); }
    bool cellOn(int b, int c) const { return on(kHeadings[b - 1][c - 1].flag); }

    // The y of row n (0 the first heading row).
    double row(int n) const { return m_top + m_frame.firstRow + kRow * n; }

    // The figure of grid g, period row p, item i; transport element t;
    // insurance j.
    double k(int g, int p, int i) const { return pay::fin(m_slip.koumoku[size_t(g)][size_t(p)][size_t(i)]); }
    double transport(int t) const { return pay::fin(m_slip.koutuhi[size_t(t)]); }
    double hoken(int j) const { return pay::insuranceAmount(m_slip.hoken[size_t(j)]); }
    // The four monthly insurances together.
    double insurances() const { return pay::insuranceSum(m_slip.hoken); }

    void text(double x, double y, const QString& t) { printAt(m_p, x, y, t); }

    // The box and the title over it.
    void frame()
    {
        m_p.setDrawWidth(4);
        m_p.Line(80, m_top + m_frame.boxTop, 2700, m_top + m_frame.boxBottom, -1, LineKind::Box);
        m_p.setFontSize(12);
        printAt(m_p, 350, m_top + 50, m_slip.title);
        m_p.setFontSize(9);
    }

    // The headings of block b (1..3) on row y, those whose flags are set.
    void headings(int b, double y)
    {
        for (int c = 1; c <= 8; ++c) {
            const Heading& h = kHeadings[b - 1][c - 1];
            if (h.text && on(h.flag)) text(300.0 * c, y, QString::fromUtf8(h.text));
        }
    }

    // The amount of column c on row y, ending on the column's edge, set
    // smaller when it would reach the rule on the column's left.
    void amount(int c, double y, double v, const QString& pic)
    {
        printRightFitted(m_p, ruleX(c) + kGap, 300.0 * c + 210, y, Format(v, pic));
    }
    void amount(int b, int c, double y, double v) { amount(c, y, v, picture(b, c)); }

    // A grand total ending at `edge`, clear of its label printed at labelX.
    void total(double labelX, const QString& label, double edge, double y, double v)
    {
        printRightFitted(m_p, labelX + m_p.TextWidth(label) + kGap, edge, y, Format(v, kYen));
    }

    // The column rules from the rule top down to the last of `rows` row
    // lines, then the row lines, each 70 below its row.
    void grid(int rows)
    {
        m_p.setDrawWidth(1);
        const double bottom = row(rows - 1) + 70;
        for (int c = 1; c <= 8; ++c)
            m_p.Line(ruleX(c), m_top + m_frame.ruleTop, ruleX(c), bottom, -1, LineKind::Line);
        for (int n = 0; n < rows; ++n) m_p.Line(80, row(n) + 70, 2700, row(n) + 70, -1, LineKind::Line);
    }

private:
    Printer& m_p;
    const CompactSlip& m_slip;
    const PrintFlags& m_flags;
    Frame m_frame;
    double m_top;
};

const QString kGross = QStringLiteral("総支給額");
const QString kNet = QStringLiteral("差引支給額");

void drawOnePeriod(Slip& s, CompactLayout layout)
{
    const pay::SlipPeriod period = compactSlipPeriod(layout);
    const int p = pay::slipKindRow(period), t = pay::slipTransportIndex(period);
    const QString word = layout == CompactLayout::FirstHalf    ? QStringLiteral("前期")
                         : layout == CompactLayout::SecondHalf ? QStringLiteral("後期")
                                                               : QString();

    // Rows: headings of block b on row 2(b-1), its amounts on the next;
    // the grand totals on row 6.
    s.frame();
    for (int b = 1; b <= 3; ++b) {
        s.headings(b, s.row(2 * (b - 1)));
        s.text(100, s.row(2 * b - 1), word);
    }
    s.text(400, s.row(6), kGross);
    s.text(1500, s.row(6), kNet);

    // The insurances on the period that carries them.
    const double HokenKei = pay::insurancesOf(period, s.insurances());
    if (pay::insurancesCarried(period))
        for (int j = 0; j < 4; ++j)
            if (s.on(6 + j)) s.amount(4 + j, s.row(1), s.hoken(j), kAmount);
    for (int c = 1; c <= 3; ++c)
        if (s.cellOn(1, c)) s.amount(1, c, s.row(1), s.k(1, p, c));
    for (int c = 1; c <= 8; ++c)
        if (s.cellOn(2, c)) s.amount(2, c, s.row(3), s.k(2, p, c));
    // 控除額合計 (column 7) with the insurances the net pay deducts.
    for (int c = 1; c <= 7; ++c)
        if (s.cellOn(3, c)) s.amount(3, c, s.row(5), s.k(3, p, c) + (c == 7 ? HokenKei : 0));
    s.amount(8, s.row(5), s.transport(t), kYen); // whatever flag 21 says

    s.total(400, kGross, 800, s.row(6), s.transport(t) + s.k(2, p, 8));
    s.total(1500, kNet, 2000, s.row(6), pay::netPay(s.transport(t), s.k(2, p, 8), s.k(3, p, 7), HokenKei));

    s.grid(6);
}

void drawMonth(Slip& s)
{
    // Rows: block b's headings on row 4(b-1), its first half, second half
    // and total on the three rows below; the grand totals on row 12.
    s.frame();
    for (int b = 1; b <= 3; ++b) {
        const int r = 4 * (b - 1);
        s.headings(b, s.row(r));
        s.text(100, s.row(r + 1), QStringLiteral("前期"));
        s.text(100, s.row(r + 2), QStringLiteral("後期"));
        s.text(100, s.row(r + 3), QStringLiteral("合計"));
    }
    s.text(400, s.row(12), kGross);
    s.text(1500, s.row(12), kNet);

    // The monthly insurances once, on the first-half row; all four count.
    const double HokenKei = s.insurances();
    for (int j = 0; j < 4; ++j)
        if (s.on(6 + j)) s.amount(4 + j, s.row(1), s.hoken(j), kAmount);

    // Block b, columns 1..last: the two halves, then their sums (the wage
    // has none). 控除額合計 carries the insurances in the first-half row,
    // which holds them, and in the sum.
    auto extra = [&](int b, int c) { return b == 3 && c == 7 ? HokenKei : 0.0; };
    auto halves = [&](int b, int last) {
        for (int p = 1; p <= 2; ++p)
            for (int c = 1; c <= last; ++c)
                if (s.cellOn(b, c))
                    s.amount(b, c, s.row(4 * (b - 1) + p), s.k(b, p, c) + (p == 1 ? extra(b, c) : 0));
    };
    auto sums = [&](int b, int last) {
        for (int c = 1; c <= last; ++c) {
            if (b == 1 && c == 3) continue;
            if (s.cellOn(b, c)) s.amount(b, c, s.row(4 * b - 1), s.k(b, 1, c) + s.k(b, 2, c) + extra(b, c));
        }
    };
    halves(1, 3);
    sums(1, 3);
    halves(2, 8);
    sums(2, 8);
    halves(3, 7);
    s.amount(8, s.row(9), s.transport(0), kYen);
    s.amount(8, s.row(10), s.transport(1), kYen);
    sums(3, 7);
    s.amount(8, s.row(11), s.transport(2), kYen);

    const double paid = s.k(2, 1, 8) + s.k(2, 2, 8);
    const double deducted = s.k(3, 1, 7) + s.k(3, 2, 7);
    s.total(400, kGross, 800, s.row(12), s.transport(2) + paid);
    s.total(1500, kNet, 2000, s.row(12), pay::netPay(s.transport(2), paid, deducted, HokenKei));

    s.grid(12);
}

} // namespace

pay::SlipPeriod compactSlipPeriod(CompactLayout layout)
{
    switch (layout) {
    case CompactLayout::Month: return pay::SlipPeriod::BothHalves;
    case CompactLayout::FirstHalf: return pay::SlipPeriod::FirstHalf;
    case CompactLayout::SecondHalf: return pay::SlipPeriod::SecondHalf;
    case CompactLayout::Whole: break;
    }
    return pay::SlipPeriod::Month;
}

QString compactPayslipTitle(CompactLayout layout, const CompactPayslipTexts& texts, const QString& legalName,
                            const PrintFlags& flags)
{
    const QString halfWord = layout == CompactLayout::FirstHalf    ? QStringLiteral("　前期")
                             : layout == CompactLayout::SecondHalf ? QStringLiteral("　後期")
                                                                   : QStringLiteral("　");
    const bool name = flags[0] == 1, legal = flags[1] == 1, payClass = flags[2] == 1;
    const QString& N = texts.tennaiMei;
    const QString& L = legalName;
    const QString& K = texts.payClass;
    QString tail;
    if (name && legal && payClass)
        tail = N + QStringLiteral("（ ") + L + QStringLiteral("）様: ") + K;
    else if (name && legal)
        tail = N + QStringLiteral("（") + L + QStringLiteral("）様");
    else if (name)
        tail = N + QStringLiteral("様") + (payClass ? QStringLiteral(": ") + K : QString());
    else if (legal)
        tail = L + QStringLiteral("様") + (payClass ? QStringLiteral(": ") + K : QString());
    else if (payClass)
        tail = K;
    return yearMonthCaption(texts.year, texts.month) + halfWord + texts.storeName +
           QStringLiteral(": ") + tail;
}

void drawCompactSlip(Printer& p, CompactLayout layout, const CompactSlip& slip, const PrintFlags& flags,
                     CompactPlace place, double top)
{
    Slip s(p, slip, flags, frameOf(layout, place), top);
    if (layout == CompactLayout::Month)
        drawMonth(s);
    else
        drawOnePeriod(s, layout);
}

void drawCompactPayslip(Printer& p, CompactLayout layout, const MeisaiRec& rec, const MeiboRec& person,
                        const CompactPayslipTexts& texts, const PrintFlags& flags)
{
    p.setOrientation(PrintOrientation::Portrait);
    p.setScaleLeft(0);
    p.setScaleTop(0);
    p.setFontSize(9);
    p.Scale(0, 0, layout == CompactLayout::Month ? 2900 : 2800, 4000);
    drawCompactSlip(p, layout,
                    CompactSlip{compactPayslipTitle(layout, texts, person.CardText[1], flags), rec.Koumoku,
                                rec.Koutuhi, pay::slipInsurances(&rec, person)},
                    flags, CompactPlace::Page);
}
