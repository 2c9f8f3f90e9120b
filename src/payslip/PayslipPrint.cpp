#include "PayslipPrint.h"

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

double fin(double v) { return std::isfinite(v) ? v : 0.0; }

// The flag of an amount in block b (1 work, 2 pay, 3 deductions), column c.
int amountFlag(int block, int c) { return kCompactPayslipHeadings[block - 1][c - 1].flag; }

class Page {
public:
    Page(Printer& p, const PrintFlags& flags) : m_p(p), m_flags(flags) {}

    bool on(int flag) const { return flag < 0 || (flag <= 25 && m_flags[size_t(flag)] == 1); }

    void text(double x, double y, const QString& t)
    {
        m_p.setCurrentX(x);
        m_p.setCurrentY(y);
        m_p.Print(t);
    }
    void amount(int c, double y, double v, const QString& picture)
    {
        printCompactPayslipAmount(m_p, c, y, Format(v, picture));
    }
    void amount(int block, int c, double y, double v) { amount(c, y, v, compactPayslipPicture(block, c)); }
    // The amount of a grand total ending at `edge`, after its label at x.
    void total(double x, double edge, double y, const QString& label, double v)
    {
        printCompactPayslipTotal(m_p, x, label, edge, y, Format(v, kYen));
    }

    // The headings of block b (0..2) at y, those whose flags are set.
    void headings(int b, double y)
    {
        for (int c = 1; c <= 8; ++c) {
            const CompactPayslipHeading& h = kCompactPayslipHeadings[b][c - 1];
            if (h.text && on(h.flag)) text(300.0 * c, y, QString::fromUtf8(h.text));
        }
    }

    void setUp(double width, const QString& title, double boxTop, double boxBottom)
    {
        m_p.setOrientation(PrintOrientation::Portrait);
        m_p.setScaleLeft(0);
        m_p.setScaleTop(0);
        m_p.setFontSize(9);
        m_p.Scale(0, 0, width, 4000);
        m_p.setDrawWidth(4);
        m_p.Line(80, boxTop, 2700, boxBottom, -1, LineKind::Box);
        m_p.setCurrentX(350);
        m_p.setCurrentY(50);
        m_p.setFontSize(12);
        m_p.Print(title);
        m_p.setFontSize(9);
    }

    void gridLines(double bottom, int horizontals)
    {
        m_p.setDrawWidth(1);
        for (int c = 1; c <= 8; ++c) m_p.Line(compactPayslipRuleX(c), 190, compactPayslipRuleX(c), bottom, -1, LineKind::Line);
        for (int m = 0; m < horizontals; ++m) m_p.Line(80, 270 + 80.0 * m, 2700, 270 + 80.0 * m, -1, LineKind::Line);
    }

private:
    Printer& m_p;
    const PrintFlags& m_flags;
};

// The figure of grid g, period row p, item i.
double koumoku(const MeisaiRec& rec, int g, int p, int i) { return fin(rec.Koumoku[size_t(g)][size_t(p)][size_t(i)]); }
double koutuhi(const MeisaiRec& rec, int t) { return fin(rec.Koutuhi[size_t(t)]); }
double hoken(const MeiboRec& person, int j) { return fin(person.Hoken[size_t(j)]); }

void drawOnePeriod(Printer& p, CompactLayout layout, const MeisaiRec& rec, const MeiboRec& person,
                   const CompactPayslipTexts& texts, const PrintFlags& flags)
{
    const int row = layout == CompactLayout::FirstHalf ? 1 : layout == CompactLayout::SecondHalf ? 2 : 3;
    const int t = row - 1;
    const QString word = layout == CompactLayout::FirstHalf    ? QStringLiteral("前期")
                         : layout == CompactLayout::SecondHalf ? QStringLiteral("後期")
                                                               : QString();
    const bool insurances = pay::insurancesCarried(compactPayslipPeriod(layout));

    Page page(p, flags);
    page.setUp(2800, compactPayslipTitle(layout, texts, person.CardText[1], flags), 190, 750);

    // Labels block by block, the period word on the amount row under each.
    for (int b = 0; b < 3; ++b) {
        page.headings(b, 200 + 160.0 * b);
        page.text(100, 280 + 160.0 * b, word);
    }
    page.text(400, 680, QStringLiteral("総支給額"));
    page.text(1500, 680, QStringLiteral("差引支給額"));

    // Amounts.
    double HokenKei = 0;
    if (insurances) {
        for (int j = 0; j < 4; ++j) {
            if (page.on(6 + j)) page.amount(4 + j, 280, hoken(person, j), kAmount);
            HokenKei += hoken(person, j);
        }
    }
    for (int c = 1; c <= 3; ++c)
        if (page.on(amountFlag(1, c))) page.amount(1, c, 280, koumoku(rec, 1, row, c));
    for (int c = 1; c <= 8; ++c)
        if (page.on(amountFlag(2, c))) page.amount(2, c, 440, koumoku(rec, 2, row, c));
    // 控除額合計 (column 7) with the insurances the net pay deducts.
    for (int c = 1; c <= 7; ++c)
        if (page.on(amountFlag(3, c))) page.amount(3, c, 600, koumoku(rec, 3, row, c) + (c == 7 ? HokenKei : 0));
    page.amount(8, 600, koutuhi(rec, t), kYen);

    page.total(400, 800, 680, QStringLiteral("総支給額"), koutuhi(rec, t) + koumoku(rec, 2, row, 8));
    page.total(1500, 2000, 680, QStringLiteral("差引支給額"),
               pay::netPay(koutuhi(rec, t), koumoku(rec, 2, row, 8), koumoku(rec, 3, row, 7), HokenKei));

    page.gridLines(670, 6);
}

void drawMonth(Printer& p, const MeisaiRec& rec, const MeiboRec& person, const CompactPayslipTexts& texts,
               const PrintFlags& flags)
{
    Page page(p, flags);
    page.setUp(2900, compactPayslipTitle(CompactLayout::Month, texts, person.CardText[1], flags), 180, 1220);

    for (int b = 0; b < 3; ++b) page.headings(b, 200 + 320.0 * b);
    page.text(400, 1160, QStringLiteral("総支給額"));
    page.text(1500, 1160, QStringLiteral("差引支給額"));
    for (int b = 0; b < 3; ++b) {
        page.text(100, 280 + 320.0 * b, QStringLiteral("前期"));
        page.text(100, 360 + 320.0 * b, QStringLiteral("後期"));
        page.text(100, 440 + 320.0 * b, QStringLiteral("合計"));
    }

    // The insurances in the first-half row; all four count in the net pay.
    double HokenKei = 0;
    for (int j = 0; j < 4; ++j) {
        if (page.on(6 + j)) page.amount(4 + j, 280, hoken(person, j), kAmount);
        HokenKei += hoken(person, j);
    }

    // Block b (1..3) at its first row y0: both halves, then the sums of the
    // halves (the wage has no total). Columns 1..last. 控除額合計 carries the
    // insurances in the first-half row, which holds them, and in the total.
    auto extra = [&](int b, int c) { return b == 3 && c == 7 ? HokenKei : 0.0; };
    auto block = [&](int b, double y0, int last) {
        for (int half = 1; half <= 2; ++half)
            for (int c = 1; c <= last; ++c)
                if (page.on(amountFlag(b, c)))
                    page.amount(b, c, y0 + 80.0 * (half - 1), koumoku(rec, b, half, c) + (half == 1 ? extra(b, c) : 0));
    };
    auto totals = [&](int b, double y, int last) {
        for (int c = 1; c <= last; ++c) {
            if (b == 1 && c == 3) continue;
            if (page.on(amountFlag(b, c)))
                page.amount(b, c, y, koumoku(rec, b, 1, c) + koumoku(rec, b, 2, c) + extra(b, c));
        }
    };
    block(1, 280, 3);
    totals(1, 440, 3);
    block(2, 600, 8);
    totals(2, 760, 8);
    block(3, 920, 7);
    page.amount(8, 920, koutuhi(rec, 0), kYen);
    page.amount(8, 1000, koutuhi(rec, 1), kYen);
    totals(3, 1080, 7);
    page.amount(8, 1080, koutuhi(rec, 2), kYen);

    const double paid = koumoku(rec, 2, 1, 8) + koumoku(rec, 2, 2, 8);
    const double deducted = koumoku(rec, 3, 1, 7) + koumoku(rec, 3, 2, 7);
    page.total(400, 800, 1160, QStringLiteral("総支給額"), koutuhi(rec, 2) + paid);
    page.total(1500, 2000, 1160, QStringLiteral("差引支給額"), pay::netPay(koutuhi(rec, 2), paid, deducted, HokenKei));

    page.gridLines(1150, 12);
}

} // namespace

pay::SlipPeriod compactPayslipPeriod(CompactLayout layout)
{
    switch (layout) {
    case CompactLayout::Month: return pay::SlipPeriod::BothHalves;
    case CompactLayout::FirstHalf: return pay::SlipPeriod::FirstHalf;
    case CompactLayout::SecondHalf: return pay::SlipPeriod::SecondHalf;
    case CompactLayout::Whole: break;
    }
    return pay::SlipPeriod::Month;
}

const QString& compactPayslipPicture(int block, int c)
{
    if (block == 1 && c == 2) return kHours;
    if (block == 2 && c == 7) return kFine;
    return kAmount;
}

double compactPayslipRuleX(int c) { return 300.0 * c - 50; }

void printCompactPayslipAmount(Printer& p, int c, double y, const QString& text)
{
    printRightFitted(p, compactPayslipRuleX(c) + kGap, 300.0 * c + 210, y, text);
}

void printCompactPayslipTotal(Printer& p, double labelX, const QString& label, double edge, double y,
                              const QString& text)
{
    printRightFitted(p, labelX + p.TextWidth(label) + kGap, edge, y, text);
}

const CompactPayslipHeading kCompactPayslipHeadings[3][8] = {
    {{"出勤日数", 3}, {"労働時間", 4}, {"時給", 5}, {"健康保険", 6},
     {"年金", 7}, {"年金基金", 8}, {"労働保険", 9}, {nullptr, -1}},
    {{"基本給", -1}, {"指名バック", 10}, {"ｵｰﾀﾞｰﾊﾞｯｸ", 11}, {"特別手当", 12},
     {"皆勤手当", 13}, {"同伴手当", 14}, {"遅刻･欠勤", 15}, {"支給額合計", -1}},
    {{"諸経費", 11}, {"寮費", 16}, {"その他控除", 17}, {"納税準備金", 18},
     {"日払金", 19}, {"共益費", 20}, {"控除額合計", -1}, {"交通費", 21}},
};

QString compactPayslipTitle(CompactLayout layout, const CompactPayslipTexts& texts, const QString& legalName,
                            const PrintFlags& flags)
{
    const QString monthWord = layout == CompactLayout::FirstHalf    ? QStringLiteral("月　前期")
                              : layout == CompactLayout::SecondHalf ? QStringLiteral("月　後期")
                                                                    : QStringLiteral("月　");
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
    return Str(texts.year) + QStringLiteral("年") + Str(texts.month) + monthWord + texts.storeName +
           QStringLiteral(": ") + tail;
}

void drawCompactPayslip(Printer& p, CompactLayout layout, const MeisaiRec& rec, const MeiboRec& person,
                        const CompactPayslipTexts& texts, const PrintFlags& flags)
{
    if (layout == CompactLayout::Month)
        drawMonth(p, rec, person, texts, flags);
    else
        drawOnePeriod(p, layout, rec, person, texts, flags);
}
