/*
 * Draws one payslip as a fixed grid on a landscape page and runs its print. detailedItemLists
 * sorts the order items into two row lists, detailedFigures picks one period's figures out of the
 * slip grids, drawDetailedForm draws the rules and captions, and drawDetailedValues sets the
 * figures beside them. Both drawing steps must get the same lists, flags, fine mode and insurance
 * row, since each works out for itself which rows exist. setUpDetailedPage has to run before them,
 * because their coordinates are units of its scale.
 */
#include "DetailedPrint.h"

#include "CommonDialog.h"
#include "Months.h"
#include "PayRules.h"
#include "PrintFit.h"
#include "PrintItemChooser.h"
#include "Runtime.h"
#include "frmSentaku2.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kWhole = QStringLiteral("###,###");
const QString kDecimal = QStringLiteral("###,###.##");
const QString kYen = QStringLiteral("円");

// The room left between a text and the rule it must end before.
constexpr double kGap = 10;
// The room of an item name from its start at 290 to the rule at 670.
constexpr double kNameRoom = 670 - kGap - 290;

bool on(const DetailedFlags& flags, int i) { return flags[size_t(i)] == 1; }

// The cut an item name gets in its row: it ends before the rule at 670.
QString itemNameCut(const Printer& p, const QString& name) { return textCutToWidth(p, name, kNameRoom); }

// A text that starts at x and ends before the rule at `rule`.
void left(Printer& p, double x, double rule, double y, const QString& t)
{
    // The room is what lies between x and the gap before the rule: a text at 400 before the rule
    // at 1020 gets 610 units.
    printAt(p, x, y, textCutToWidth(p, t, rule - kGap - x));
}

// A text that ends at `edge`, measured at the font in use.
void right(Printer& p, double edge, double y, const QString& t)
{
    printAt(p, edge - p.TextWidth(t), y, t);
}

// The band (0..2) of the expense-item rows where the insurances stand, and
// so the number of expense items with a row of their own.
size_t insuranceBand(const DetailedItemLists& lists) { return std::min<size_t>(lists.others.size(), 2); }
// The area has three rows, 2310 to 2510. The insurances take the row right after the items, so
// with them at most two items are shown: one item puts them at 2410, two or more at 2510. Without
// them three items fit.
size_t expenseRows(const DetailedItemLists& lists, bool insuranceRow)
{
    return insuranceRow ? insuranceBand(lists) : std::min<size_t>(lists.others.size(), 3);
}

// One fixed caption: its place within a slot, before the slot's offset is added, and the index of
// the print flag that shows or hides it.
struct Caption {
    double y, x;
    const char* text;
    int flag; // -1 always
};
// The y values are also the rows drawDetailedValues prints on, and the flag numbers are repeated
// there beside the figures. Change a row or flag in both places, or a figure stands without its
// caption or beside the wrong one.
const Caption kCaptions[] = {
    {610, 220, "労働日数", -1},   {710, 220, "労働時間", -1},  {810, 250, "基本給", -1},
    {910, 250, "時給", -1},       {1010, 290, "本指名", -1},   {1110, 290, "本指名延長", -1},
    {1210, 290, "場内指名", -1},  {1310, 290, "同伴", 14},     {1410, 290, "皆勤手当", 13},
    {1510, 290, "特別手当", 12},  {2110, 380, "交通費", -1},   {2210, 380, "合計", -1},
    {2610, 290, "遅刻", -1},      {2710, 290, "当日欠勤", -1}, {2810, 290, "無断欠勤", -1},
    {3010, 290, "前借り", 19},    {3110, 290, "寮費", 16},     {3210, 290, "税金", 18},
    {3310, 290, "共益費", 20},    {3410, 290, "その他控除", 17}, {3510, 340, "控除額合計", -1},
    {3610, 310, "差引支給額", -1},
};

// The rules a figure of the strip stands between: the amount column from
// the rule at 470 (the two top rows) or 670 to its edge; the count column
// from the rule at 240 to its edge, after the caption or item name of its row.
constexpr double kCountLeftRule = 240, kAmountRule = 670, kTopRowsRule = 470, kTopRowsBottom = 800;

} // namespace

pay::SlipPeriod detailedSlipPeriod(DetailedPeriod period)
{
    // Here Whole means both halves together and Month the month paid once; CompactLayout uses
    // these two names the other way round.
    switch (period) {
    case DetailedPeriod::Whole: return pay::SlipPeriod::BothHalves;
    case DetailedPeriod::FirstHalf: return pay::SlipPeriod::FirstHalf;
    case DetailedPeriod::SecondHalf: return pay::SlipPeriod::SecondHalf;
    case DetailedPeriod::Month: break;
    }
    return pay::SlipPeriod::Month;
}

bool detailedCarriesInsurances(DetailedPeriod period) { return pay::insurancesCarried(detailedSlipPeriod(period)); }

DetailedItemLists detailedItemLists()
{
    const auto& g = G();
    DetailedItemLists l;
    const int n = orderItemCount(g);
    for (int r = 0; r < n; ++r) {
        // Each list holds row indices into FrtData, in table order, not copies of the items. The
        // cap of 20 is wider than the page: the drawing uses at most five priced and three other
        // items, so later ones do not appear as rows.
        std::vector<int>& list = g.FrtData[size_t(r)].isPriced() ? l.priced : l.others;
        if (list.size() < 20) list.push_back(r);
    }
    return l;
}

// Takes the figures of one period out of arrays that hold several. After this step the drawing no
// longer looks at the period, only at the figures and insuranceRow.
DetailedFigures detailedFigures(const SlipGrids& koumoku, const Arr2<double, 3, kFrtMax>& items,
                                const Arr2<double, 3, 5>& fines, const Arr2<double, 3, 5>& backs,
                                const Arr<double, 3>& koutuhi, double insurances, DetailedPeriod period)
{
    const pay::SlipPeriod sp = detailedSlipPeriod(period);
    // The row for items, fines and backs comes from slipKindRow, while the transport money below
    // is found by its own slipTransportIndex; the two indices are not interchangeable.
    const auto s = size_t(pay::slipKindRow(sp));
    DetailedFigures f;
    for (size_t g = 0; g < 4; ++g)
        for (size_t i = 0; i <= kSlipItemMax; ++i) f.k[g][i] = pay::slipFigure(koumoku[g], sp, int(i));
    // The bounds here are inclusive: index kFrtMax is copied too, and fines and backs run from 0
    // to 5.
    for (size_t i = 0; i <= size_t(kFrtMax); ++i) f.items[i] = pay::fin(items[s][i]);
    for (size_t i = 0; i <= 5; ++i) {
        f.fines[i] = pay::fin(fines[s][i]);
        f.backs[i] = pay::fin(backs[s][i]);
    }
    f.transport = pay::fin(koutuhi[size_t(pay::slipTransportIndex(sp))]);
    f.insuranceRow = detailedCarriesInsurances(period);
    f.insurances = pay::insurancesOf(detailedSlipPeriod(period), pay::fin(insurances));
    return f;
}

DetailedFigures detailedFigures(const MeisaiRec& rec, double insurances, DetailedPeriod period)
{
    // OrderBack supplies the item amounts, Bakkin the fines and SimeiBackGaku the backs. Fines and
    // backs have the same type, so swapping them would still compile.
    return detailedFigures(rec.Koumoku, rec.OrderBack, rec.Bakkin, rec.SimeiBackGaku, rec.Koutuhi, insurances,
                           period);
}

QString detailedMonthCaption(DetailedPeriod period, int year, int month)
{
    // The ending closes the bracket opened below; both halves together and a month paid once share
    // the plain ending.
    const QString ending = period == DetailedPeriod::FirstHalf    ? QStringLiteral("前期分)")
                           : period == DetailedPeriod::SecondHalf ? QStringLiteral("後期分)")
                                                                  : QStringLiteral("分)");
    return QStringLiteral("(") + yearMonthCaption(year, month) + ending;
}

QString detailedAddressee(const QString& legalName, const QString& tennaiMei, const DetailedFlags& flags)
{
    QString s;
    if (on(flags, 0)) s = legalName;
    // The separator is set only when a legal name stands before it. With flag 0 off, or an empty
    // legal name, the text starts with tennaiMei; with both flags off only the honorific remains.
    if (on(flags, 1)) s = s.isEmpty() ? tennaiMei : s + QStringLiteral(" ; ") + tennaiMei;
    return s + QStringLiteral(" 殿");
}

void setUpDetailedPage(Printer& p)
{
    p.setFontSize(9);
    // The page is 4200 by 4100 units whatever the paper. A slot is 1000 units wide, so slot 1
    // would start at x = 1000.
    p.Scale(0, 0, 4200, 4100);
}

void drawDetailedForm(Printer& p, int slot, const DetailedForm& form, const DetailedItemLists& lists,
                      const DetailedFlags& flags, pay::FineMode fineMode)
{
    // Horizontal positions below are relative to this offset; vertical ones are the same for each
    // slot.
    const double x0 = 1000.0 * slot;
    auto hline = [&](double y, double from, double to) { p.Line(x0 + from, y, x0 + to, y); };
    auto vline = [&](double x, double from, double to) { p.Line(x0 + x, from, x0 + x, to); };

    p.setDrawWidth(4);
    p.Line(x0 + 120, 200, x0 + 1020, 3800, -1, LineKind::Box);
    p.Line(x0 + 170, 600, x0 + 970, 3700, -1, LineKind::Box);
    for (double y : {700.0, 800.0, 3600.0, 2300.0}) hline(y, 170, 970);
    p.setDrawWidth(2);
    vline(470, 600, 800);
    vline(240, 800, 3600);
    vline(670, 800, 3700);
    p.setDrawWidth(1);
    // Thin rules from 900 to 3500 divide the rows. They start at 240, leaving the narrow column at
    // the left open for the upright captions 支給額 and 控除額.
    for (int j = 1; j <= 27; ++j) hline(800.0 + 100 * j, 240, 970);

    p.setFontSize(9);
    p.setFontBold(true);
    p.setFontUnderline(true);
    printAt(p, x0 + 400, 230, QStringLiteral("給与支払明細書"));
    p.setFontBold(false);
    p.setFontUnderline(false);
    left(p, x0 + 400, x0 + 1020, 330, form.monthCaption);
    p.setFontSize(8);
    left(p, x0 + 220, x0 + 1020, 430, form.periodLine);
    p.setFontSize(9);

    const auto& frt = G().FrtData;
    for (const Caption& c : kCaptions) {
        if (c.flag >= 0 && !on(flags, c.flag)) continue;
        printAt(p, x0 + c.x, c.y, QString::fromUtf8(c.text));
    }
    // Five rows, 1610 to 2010, are free for priced items; a sixth would land on the transport row
    // at 2110.
    for (size_t j = 0; j < lists.priced.size() && j < 5; ++j)
        printAt(p, x0 + 290, 1610.0 + 100 * double(j), itemNameCut(p, frt[size_t(lists.priced[j])].Name));
    for (size_t j = 0; j < expenseRows(lists, form.insuranceRow); ++j)
        printAt(p, x0 + 290, 2310.0 + 100 * double(j), itemNameCut(p, frt[size_t(lists.others[j])].Name));
    if (form.insuranceRow)
        printAt(p, x0 + 290, 2310.0 + 100 * double(insuranceBand(lists)), QStringLiteral("社会保険等"));
    // By hand there is one fines total on this row; otherwise it holds the fourth separate fine.
    // drawDetailedValues chooses the figure by the same mode.
    printAt(p, x0 + 290, 2910, fineMode == pay::FineMode::ByHand ? QStringLiteral("罰金合計") : QStringLiteral("その他罰金"));

    // Below the outer frame, inside the cut frame (its left rule at 70).
    right(p, x0 + 1000, 3810, textCutToWidth(p, form.storeName, 1000 - 70 - kGap));
    const std::pair<double, const char*> side[6] = {{1200, "支"}, {1300, "給"}, {1400, "額"},
                                                    {2600, "控"}, {2700, "除"}, {2800, "額"}};
    for (const auto& [y, c] : side) printAt(p, x0 + 180, y, QString::fromUtf8(c));
}

// Prints the figures of one slot. It measures the captions and item names again instead of taking
// positions from drawDetailedForm, so their texts, cuts and font must stay the same in both.
void drawDetailedValues(Printer& p, int slot, const DetailedFigures& f, const QString& addressee,
                        const DetailedItemLists& lists, const DetailedFlags& flags, pay::FineMode fineMode)
{
    const double x0 = 1000.0 * slot;
    p.setFontSize(9);
    p.setFontBold(true);
    p.setFontUnderline(true);
    {
        // Inside the outer frame (its left rule at 120): a name too long is
        // cut short before " 殿".
        const QString honorific = QStringLiteral(" 殿");
        // 950 - 120 - 10 leaves 820 units. If the honorific needs 60, a long name is cut to 760
        // and the honorific put back, so it is never the part that is lost.
        const double room = 950 - 120 - kGap;
        QString line = addressee;
        if (p.TextWidth(line) > room && line.endsWith(honorific))
            line = textCutToWidth(p, line.chopped(honorific.size()), room - p.TextWidth(honorific)) + honorific;
        right(p, x0 + 950, 510, textCutToWidth(p, line, room));
    }
    // Bold must be off before the widths below are taken, since the captions and item names were
    // printed in the plain font at size 9.
    p.setFontBold(false);
    p.setFontUnderline(false);

    auto k = [&](int g, int i) { return f.k[size_t(g)][size_t(i)]; };
    // Where the count column's figures may start on each line: after the
    // caption or the item name of the line.
    const auto& frt = G().FrtData;
    // The map is searched by exact y. That works because the y values are whole numbers, which a
    // double holds exactly: 1610.0 + 100 * 2 finds the entry for 1810 again.
    std::map<double, double> countStart;
    auto after = [&](double y, double x, const QString& t) {
        double& start = countStart.try_emplace(y, kCountLeftRule).first->second;
        // Keeps the rightmost end on the line, never left of the rule at 240. A name at 290 that
        // is 200 wide moves the start to 490.
        start = std::max(start, x + p.TextWidth(t));
    };
    for (const Caption& c : kCaptions)
        if (c.flag < 0 || on(flags, c.flag)) after(c.y, c.x, QString::fromUtf8(c.text));
    for (size_t j = 0; j < lists.priced.size() && j < 5; ++j)
        after(1610.0 + 100 * double(j), 290, itemNameCut(p, frt[size_t(lists.priced[j])].Name));
    for (size_t j = 0; j < expenseRows(lists, f.insuranceRow); ++j)
        after(2310.0 + 100 * double(j), 290, itemNameCut(p, frt[size_t(lists.others[j])].Name));
    // Prints a figure with its unit so that it ends at `edge`. An edge left of 670 means the count
    // column, where the start depends on the row's caption; other figures start at the rule at 470
    // in the top two rows and at 670 below. With a start of 490 and an edge of 620, the gap leaves
    // 120 units for the text.
    auto fig = [&](double edge, double y, double v, const QString& picture, const QString& unit) {
        double from = y < kTopRowsBottom ? kTopRowsRule : kAmountRule;
        if (edge < kAmountRule) {
            const auto it = countStart.find(y);
            from = it == countStart.end() ? kCountLeftRule : it->second;
        }
        printRightFitted(p, x0 + from + kGap, x0 + edge, y, Format(v, picture) + unit);
    };
    const double hours = k(1, 2);
    // k(2, 7), the figure printed as the fines total, is added here and again to the deductions at
    // 3510. A fine of 5000 thus raises both totals by 5000 and leaves their difference unchanged.
    const double gross = f.transport + k(2, 8) + k(2, 7);
    const QString count = QStringLiteral("本");

    fig(940, 610, k(1, 1), kWhole, QStringLiteral("日"));
    fig(920, 710, hours, kDecimal, QStringLiteral("時間"));
    fig(940, 810, k(2, 1), kWhole, kYen);
    // Without hours the rate is left blank, which also avoids a division by zero. A gross of
    // 120000 over 60 hours prints 2000.
    if (hours > 0) fig(940, 910, gross / hours, kWhole, kYen);
    fig(620, 1010, k(0, 3), kDecimal, count);
    fig(620, 1110, k(0, 4), kDecimal, count);
    fig(620, 1210, k(0, 5), kDecimal, count);
    if (on(flags, 14)) fig(620, 1310, k(0, 6), kDecimal, count);
    for (size_t j = 0; j < lists.priced.size() && j < 5; ++j)
        fig(620, 1610.0 + 100 * double(j), k(0, slipOrderCol(lists.priced[j])), kDecimal, count);
    fig(940, 2110, f.transport, kWhole, kYen);
    fig(940, 2210, gross, kWhole, kYen);
    const size_t expenses = expenseRows(lists, f.insuranceRow);
    for (size_t j = 0; j < expenses; ++j)
        fig(620, 2310.0 + 100 * double(j), k(0, slipOrderCol(lists.others[j])), kDecimal, count);
    fig(620, 2610, k(1, 9), kWhole, QStringLiteral("分"));
    fig(620, 2710, k(1, 10), kDecimal, QStringLiteral("回"));
    fig(620, 2810, k(1, 11), kDecimal, QStringLiteral("回"));
    // The flags hide only the single rows. The totals at 3510 and 3610 do not look at them, so a
    // hidden deduction still counts and the visible rows may add up to less than the total.
    if (on(flags, 19)) fig(940, 3010, k(3, 5), kWhole, kYen);
    if (on(flags, 16)) fig(940, 3110, k(3, 2), kWhole, kYen);
    if (on(flags, 18)) fig(940, 3210, k(3, 4), kWhole, kYen);
    if (on(flags, 20)) fig(940, 3310, k(3, 6), kWhole, kYen);
    if (on(flags, 17)) fig(940, 3410, k(3, 3), kWhole, kYen);
    fig(940, 3510, k(3, 7) + k(2, 7) + f.insurances, kWhole, kYen);
    fig(940, 3610, pay::netPay(f.transport, k(2, 8), k(3, 7), f.insurances), kWhole, kYen);
    // The three backs fill the amount column of the rows 1010, 1110 and 1210, beside the counts
    // printed from k(0, 3) to k(0, 5).
    for (int j = 0; j < 3; ++j) fig(940, 1010.0 + 100 * j, f.backs[size_t(j)], kWhole, kYen);
    if (on(flags, 14)) fig(940, 1310, k(2, 6), kWhole, kYen);
    if (on(flags, 13)) fig(940, 1410, k(2, 5), kWhole, kYen);
    if (on(flags, 12)) fig(940, 1510, k(2, 4), kWhole, kYen);
    for (size_t j = 0; j < lists.priced.size() && j < 5; ++j)
        fig(940, 1610.0 + 100 * double(j), f.items[size_t(lists.priced[j])], kWhole, kYen);
    for (size_t j = 0; j < expenses; ++j)
        fig(940, 2310.0 + 100 * double(j), f.items[size_t(lists.others[j])], kWhole, kYen);
    // insuranceBand gives the row directly after the last expense item, the same one where
    // drawDetailedForm puts the caption.
    if (f.insuranceRow) fig(940, 2310.0 + 100 * double(insuranceBand(lists)), f.insurances, kWhole, kYen);
    if (fineMode == pay::FineMode::ByHand) {
        fig(940, 2910, k(2, 7), kWhole, kYen);
    } else {
        // The fines 0 to 3 go on the rows 2610 to 2910, in line with the captions for lateness,
        // the two kinds of absence and other fines.
        for (int j = 0; j < 4; ++j) fig(940, 2610.0 + 100 * j, f.fines[size_t(j)], kWhole, kYen);
    }
}

void drawDetailedPayslip(Printer& p, const DetailedForm& form, const DetailedFigures& f, const QString& addressee,
                         const DetailedItemLists& lists, const DetailedFlags& flags, pay::FineMode fineMode)
{
    // The orientation is set before the scale, so that the units are laid over the landscape page.
    p.setOrientation(PrintOrientation::Landscape);
    setUpDetailedPage(p);
    p.setDrawWidth(1);
    // The cut frame, 50 units outside the slip's own frame at the left and right. It is drawn here
    // for slot 0 alone and not by drawDetailedForm.
    p.Line(70, 150, 1070, 3950, -1, LineKind::Box);
    p.Line(1070, 150, 1070, 3950);
    drawDetailedForm(p, 0, form, lists, flags, fineMode);
    drawDetailedValues(p, 0, f, addressee, lists, flags, fineMode);
}

std::optional<DetailedPeriod> chooseDetailedPeriod(QWidget* parent, bool halves)
{
    // The callback opens the item chooser for the detailed print, so choosePrintPeriod itself need
    // not know which print it serves.
    const std::optional<pay::SlipPeriod> period = choosePrintPeriod(parent, halves, [parent] {
        frmSentaku2 items(parent);
        items.showModal();
    });
    if (!period) return std::nullopt;
    // The inverse of detailedSlipPeriod: a period added to one switch needs its counterpart in the
    // other.
    switch (*period) {
    case pay::SlipPeriod::BothHalves: return DetailedPeriod::Whole;
    case pay::SlipPeriod::FirstHalf: return DetailedPeriod::FirstHalf;
    case pay::SlipPeriod::SecondHalf: return DetailedPeriod::SecondHalf;
    case pay::SlipPeriod::Month: break;
    }
    return DetailedPeriod::Month;
}

bool printDetailedPayslip(QWidget* parent, const std::function<std::optional<DetailedSource>()>& gather)
{
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Landscape);
    if (!printer) return false; // Cancel: nothing gathered, nothing printed
    const DetailedItemLists lists = detailedItemLists();
    const std::optional<DetailedSource> src = gather ? gather() : std::nullopt;
    if (!src) return false;
    // Flags and fine mode are copied once, after the gathering, so the addressee, form and values
    // are drawn from the same settings.
    const DetailedFlags flags = G().InsatuFlag;
    const pay::FineMode fineMode = G().fineMode();
    const QString addressee = detailedAddressee(src->legalName, src->tennaiMei, flags);
    return runPrint(*printer, [&](Printer& p) {
        drawDetailedPayslip(p, src->form, src->figures, addressee, lists, flags, fineMode);
        p.EndDoc();
    });
}
