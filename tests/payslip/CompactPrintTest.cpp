// The compact printed payslip on the recording printer: titles, positions,
// the insurances of each layout, the whole split month; the item and period
// choosers; the print run (Cancel, a failing printer).
#include "CommonDialogDouble.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "Runtime.h"
#include "CompactPrintRun.h"
#include "TestSupport.h"
#include "frmPriMode.h"
#include "frmSentaku.h"
#include "frmSentaku2.h"
#include "KeyPresses.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

namespace {

using Texts = std::vector<std::pair<double, QString>>;

// Starts from all zero and sets 1 at the indexes in frmSentaku::kDefaults. The item chooser test
// below proves that frmSentaku opens with this same list, so a page drawn with these flags is what
// a clerk gets by pressing OK at once.
PrintFlags defaultFlags()
{
    PrintFlags f{};
    for (int i : frmSentaku::kDefaults) f[size_t(i)] = 1;
    return f;
}

// Only the indexes listed are 1 and the rest stay 0, so a case names the whole flag state and
// nothing comes in from the defaults.
PrintFlags flagsOn(std::initializer_list<int> on)
{
    PrintFlags f{};
    for (int i : on) f[size_t(i)] = 1;
    return f;
}

// Draws straight from a record, a person and the header texts built in memory, with no dialog or
// stored file in the way. A test fills rec, calls draw and compares the recorded texts by
// position. The y values it uses are the row lines of the layout: 200 and 280 for the first
// heading and its figures, and so on in steps of 80.
class CompactPrintTest : public DriveTest {
protected:
    MeisaiRec rec;
    MeiboRec person;
    CompactPayslipTexts texts;

    void SetUp() override
    {
        person.CardText[1] = "山田花子";
        // Four different amounts, so that one printed in a wrong column shows up. Together they
        // are 27,500, the part of 控除額合計 that comes from the person and not from the record.
        person.Hoken = {10000, 15000, 2000, 500};
        texts.year = 2026;
        texts.month = 3;
        texts.storeName = "銀座店";
        texts.tennaiMei = "あや";
        texts.payClass = "レギュラー時給";
    }
    // g is the block (1 work, 2 pay, 3 deductions), p the period row (1 first half, 2 second half,
    // 3 whole), i the item, which is also its column on the paper. It returns a reference, so
    // tests assign through it.
    double& k(int g, int p, int i) { return rec.Koumoku[size_t(g)][size_t(p)][size_t(i)]; }

    // A period row p: days, hours, wage, pay items, deductions.
    void fillRow(int p, double scale)
    {
        // The amounts tally at scale 1: 40.5 hours at 3,000 is 121,500, and 121,500 + 8,000 +
        // 5,000 + 3,000 less the fine of 1,000 is the 136,500 in item 8.
        k(1, p, 1) = 10 * scale;
        k(1, p, 2) = 40.5 * scale;
        // The wage is a rate and takes no scale; at scale 2 the 81 hours at 3,000 still give the
        // doubled basic pay of 243,000.
        k(1, p, 3) = 3000;
        k(2, p, 1) = 121500 * scale;
        k(2, p, 2) = 8000 * scale;
        k(2, p, 3) = 5000 * scale;
        k(2, p, 6) = 3000 * scale;
        k(2, p, 7) = 1000 * scale;
        k(2, p, 8) = 136500 * scale;
        k(3, p, 1) = 2000 * scale;
        k(3, p, 5) = 10000 * scale;
        // Item 7 is the stored total of the deductions, 2,000 + 10,000. Item 5 has no column of
        // its own on this slip, so its 10,000 shows only inside 控除額合計.
        k(3, p, 7) = 12000 * scale;
    }

    // The caller owns the printer and must keep the pointer in a variable for as long as it uses a
    // reference to the page; a reference taken from the temporary would dangle. EndDoc is called
    // here because drawing alone does not end the document.
    std::unique_ptr<RecordingPrinter> draw(CompactLayout layout, const PrintFlags& flags)
    {
        auto p = std::make_unique<RecordingPrinter>();
        drawCompactPayslip(*p, layout, rec, person, texts, flags);
        p->EndDoc();
        return p;
    }
    static Texts at(const RecordingPrinter& p, double y)
    {
        Texts out;
        // Keeps the order in which the texts were drawn, not their order from left to right, so
        // the expected lists in the tests fix the drawing order too. y is compared exactly, which
        // works because the rows stand on whole numbers.
        for (const PrintOp& t : p.texts())
            if (t.y == y) out.emplace_back(t.x, t.text);
        return out;
    }
    // The text right-aligned on column c's edge (on x e), measured at the
    // font of the page.
    static std::pair<double, QString> col(const RecordingPrinter& p, int c, const QString& t)
    {
        // Column 1 ends at 510 and column 8 at 2610, while the headings start at 300 times the
        // column.
        return edge(p, 300.0 * c + 210, t);
    }
    // The recorder keeps the left x, so the expected x is the edge less the text's width. The
    // width comes from the printer's current font, so this cannot check a text that was set in
    // another size; the gross of the split month is checked through its recorded width instead.
    static std::pair<double, QString> edge(const RecordingPrinter& p, double e, const QString& t)
    {
        return {e - p.TextWidth(t), t};
    }
    // For a row where only one entry matters, whatever else stands there and in whatever order.
    static bool has(const Texts& texts, const std::pair<double, QString>& t)
    {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

// Flag 0 puts in the name from texts.tennaiMei, flag 1 the legal name passed in, flag 2 the pay
// class. The eight cases are all their combinations, since the brackets, the 様 and the colon
// depend on which parts are there.
TEST_F(CompactPrintTest, TitleForEveryCombinationOfTheNameFlags)
{
    // The blank before the month is a separator and not padding: the two-digit month further down
    // has the same single blank.
    const QString head = " 2026年 3月　銀座店: ";
    const struct {
        std::initializer_list<int> flags;
        QString tail;
    } cases[] = {
        {{0, 1, 2}, "あや（ 山田花子）様: レギュラー時給"},
        {{0, 1}, "あや（山田花子）様"},
        {{0, 2}, "あや様: レギュラー時給"},
        {{0}, "あや様"},
        {{1, 2}, "山田花子様: レギュラー時給"},
        {{1}, "山田花子様"},
        {{2}, "レギュラー時給"},
        {{}, ""},
    };
    // With both names, the bracket has a blank after it only when the pay class follows. The cases
    // pin that difference, so the title cannot be put together from one common pattern for the
    // names.
    for (const auto& c : cases)
        EXPECT_EQ(compactPayslipTitle(CompactLayout::Whole, texts, "山田花子", flagsOn(c.flags)), head + c.tail);
    // A flag counts only when it is exactly 1.
    PrintFlags two{};
    two[0] = 2;
    EXPECT_EQ(compactPayslipTitle(CompactLayout::Whole, texts, "山田花子", two), head);

    // A second month checks the mark of each layout: the halves put 前期 or 後期 directly before the
    // store name, while Whole and Month put nothing there.
    texts.month = 12;
    EXPECT_EQ(compactPayslipTitle(CompactLayout::FirstHalf, texts, "", flagsOn({0})), " 2026年 12月　前期銀座店: あや様");
    EXPECT_EQ(compactPayslipTitle(CompactLayout::SecondHalf, texts, "", flagsOn({0})), " 2026年 12月　後期銀座店: あや様");
    EXPECT_EQ(compactPayslipTitle(CompactLayout::Month, texts, "", flagsOn({0})), " 2026年 12月　銀座店: あや様");
}

TEST_F(CompactPrintTest, WholePeriodOfAMonthlyStore)
{
    // Row 3 is the stored whole period, the row the Whole layout prints. Scale 2 gives 20 days, a
    // gross of 273,000 and deductions of 24,000.
    fillRow(3, 2);
    // The basic pay below stays 243,000 although 8 hours at 3,000 would be 24,000: the slip prints
    // the stored amounts and does not multiply them again.
    k(1, 3, 2) = 8;      // hours print as "8."
    // Item 8 keeps the 273,000 worked out with a fine of 2,000. That it still prints as 273,000
    // shows that 支給額合計 is read from the record and not added up from the columns.
    k(2, 3, 7) = 0;      // a zero fine: "▲" alone
    rec.Koutuhi = {0, 0, 0, 0}; // zero transport: the yen sign alone
    PrintFlags flags = defaultFlags();
    flags[15] = 1;
    const auto pPage = draw(CompactLayout::Whole, flags);
    const RecordingPrinter& p = *pPage;
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 1);
    ASSERT_FALSE(p.ops.empty());
    EXPECT_EQ(p.ops.front().orientation, PrintOrientation::Portrait);

    const PrintOp* title = p.findText(" 2026年 3月　銀座店: あや様: レギュラー時給");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 350);
    EXPECT_EQ(title->y, 50);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_EQ(p.findText("基本給")->fontSize, 9);

    // Headings start at 300 times the column number and row lines are 80 apart, a heading line and
    // then its figures.
    EXPECT_EQ(at(p, 200), (Texts{{300, "出勤日数"}, {600, "労働時間"}, {900, "時給"}}));
    EXPECT_EQ(at(p, 280), (Texts{col(p, 1, "20"), col(p, 2, "8."), col(p, 3, "3,000")}));
    // Columns 4 and 5 are left empty and 同伴手当 stays in column 6 at 1800: an item that is not
    // printed leaves a gap, and the others do not move up.
    EXPECT_EQ(at(p, 360), (Texts{{300, "基本給"}, {600, "指名バック"}, {900, "ｵｰﾀﾞｰﾊﾞｯｸ"}, {1800, "同伴手当"},
                                 {2100, "遅刻･欠勤"}, {2400, "支給額合計"}}));
    EXPECT_EQ(at(p, 440), (Texts{col(p, 1, "243,000"), col(p, 2, "16,000"), col(p, 3, "10,000"), col(p, 6, "6,000"),
                                 col(p, 7, "▲"), col(p, 8, "273,000")}));
    EXPECT_EQ(at(p, 520), (Texts{{300, "諸経費"}, {2100, "控除額合計"}, {2400, "交通費"}}));
    // 控除額合計: 24,000 and the four insurances (27,500) the net deducts,
    // though no insurance flag is set.
    EXPECT_EQ(at(p, 600), (Texts{col(p, 1, "4,000"), col(p, 7, "51,500"), col(p, 8, "¥")}));
    // Gross 273,000 + transport 0; net less 51,500.
    EXPECT_EQ(at(p, 680), (Texts{{400, "総支給額"}, {1500, "差引支給額"}, edge(p, 800, "¥273,000"),
                                 edge(p, 2000, "¥221,500")}));

    // Frame, then 8 column lines down to the totals band and 6 row lines.
    const auto lines = p.lines();
    // The lines are indexed below by drawing order, so the count is asserted first; a shorter list
    // would otherwise be read past its end.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0].lineKind, LineKind::Box);
    EXPECT_EQ(lines[0].drawWidth, 4);
    EXPECT_EQ(std::tuple(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2), std::tuple(80.0, 190.0, 2700.0, 750.0));
    // The eighth column line stands 50 to the left of its heading at 2400 and stops at 670. The
    // totals band from 670 to 750 has no column lines, because its labels and amounts do not
    // follow the columns.
    EXPECT_EQ(std::tuple(lines[8].x, lines[8].y, lines[8].y2, lines[8].drawWidth), std::tuple(2350.0, 190.0, 670.0, 1));
    EXPECT_EQ(std::tuple(lines[14].x, lines[14].y, lines[14].x2), std::tuple(80.0, 670.0, 2700.0));
}

TEST_F(CompactPrintTest, AllOptionalFlagsOffAndTransportWithoutItsHeading)
{
    fillRow(3, 1);
    // Koutuhi counts from 0 where the rows of Koumoku count from 1: index 0 is the first half, 1
    // the second half, 2 the whole period.
    rec.Koutuhi[2] = 1500;
    const auto pPage = draw(CompactLayout::Whole, PrintFlags{});
    const RecordingPrinter& p = *pPage;
    EXPECT_NE(p.findText(" 2026年 3月　銀座店: "), nullptr);
    EXPECT_TRUE(at(p, 200).empty());
    EXPECT_TRUE(at(p, 280).empty());
    // 基本給 and 支給額合計 answer to no flag and print even with every flag at 0. The same holds for
    // 控除額合計 and the transport amount below.
    EXPECT_EQ(at(p, 360), (Texts{{300, "基本給"}, {2400, "支給額合計"}}));
    EXPECT_EQ(at(p, 440), (Texts{col(p, 1, "121,500"), col(p, 8, "136,500")}));
    EXPECT_EQ(at(p, 520), (Texts{{2100, "控除額合計"}}));
    // 12,000 and the insurances of 27,500. The 諸経費 of 2,000 has no column here but is still inside
    // the total, so hiding an item never changes what is deducted.
    EXPECT_EQ(at(p, 600), (Texts{col(p, 7, "39,500"), col(p, 8, "¥1,500")}));
    // 136,500 + 1,500 - 39,500 (12,000 and the insurances)
    EXPECT_EQ(at(p, 680)[3], edge(p, 2000, "¥98,500"));
}

TEST_F(CompactPrintTest, HalvesOfASplitMonth)
{
    // The second half is twice the first, so a figure taken from the wrong row cannot pass for the
    // right one.
    fillRow(1, 1);
    fillRow(2, 2);
    rec.Koutuhi = {700, 1400, 2100, 0};
    PrintFlags flags = defaultFlags();
    // Flags 6 to 9 are the four insurances, which take columns 4 to 7 of the work block.
    for (int f : {6, 7, 8, 9}) flags[size_t(f)] = 1;

    // First half: row 1, transport 0; insurance labels without amounts, not deducted.
    const auto firstPage = draw(CompactLayout::FirstHalf, flags);
    const RecordingPrinter& first = *firstPage;
    EXPECT_NE(first.findText(" 2026年 3月　前期銀座店: あや様: レギュラー時給"), nullptr);
    // Three work headings and the four insurances: the headings follow the flags alone, while the
    // amounts below them depend on the half.
    EXPECT_EQ(at(first, 200).size(), 7u);
    EXPECT_EQ(at(first, 280),
              (Texts{{100, "前期"}, col(first, 1, "10"), col(first, 2, "40.5"), col(first, 3, "3,000")}));
    EXPECT_EQ(at(first, 440).front(), (std::pair<double, QString>{100, "前期"}));
    EXPECT_EQ(at(first, 600),
              (Texts{{100, "前期"}, col(first, 1, "2,000"), col(first, 7, "12,000"), col(first, 8, "¥700")}));
    // 136,500 + 700. Entries 0 and 1 of this line are the two labels, 2 is the gross and 3 the
    // net.
    EXPECT_EQ(at(first, 680)[2], edge(first, 800, "¥137,200"));
    // 137,200 less 12,000 only; deducting the insurances here as well would charge them twice over
    // the two slips of the month.
    EXPECT_EQ(at(first, 680)[3], edge(first, 2000, "¥125,200"));

    // Second half: row 2, transport 1; all four insurances printed and deducted.
    const auto secondPage = draw(CompactLayout::SecondHalf, flags);
    const RecordingPrinter& second = *secondPage;
    EXPECT_NE(second.findText(" 2026年 3月　後期銀座店: あや様: レギュラー時給"), nullptr);
    // The insurances come before the days and hours in this list although they stand to their
    // right, because they are drawn first.
    EXPECT_EQ(at(second, 280),
              (Texts{{100, "後期"}, col(second, 4, "10,000"), col(second, 5, "15,000"), col(second, 6, "2,000"),
                     col(second, 7, "500"), col(second, 1, "20"), col(second, 2, "81."), col(second, 3, "3,000")}));
    EXPECT_EQ(at(second, 600).back(), col(second, 8, "¥1,400"));
    EXPECT_TRUE(has(at(second, 600), col(second, 7, "51,500"))); // 24,000 and the insurances
    // 273,000 + 1,400 - 24,000 - 27,500
    EXPECT_EQ(at(second, 680)[3], edge(second, 2000, "¥222,900"));

    // Without the insurance flags the second half still deducts them.
    const auto plainPage = draw(CompactLayout::SecondHalf, defaultFlags());
    const RecordingPrinter& plain = *plainPage;
    EXPECT_EQ(at(plain, 680)[3], edge(plain, 2000, "¥222,900"));
}

// The Month layout prints both halves and a total row in each block, and makes the totals itself
// from rows 1 and 2, apart from transport.
TEST_F(CompactPrintTest, WholeSplitMonthSumsTheHalves)
{
    fillRow(1, 1);
    fillRow(2, 2);
    // Only the fine is cleared and item 8 of the row stays 273,000, so the month's pay remains
    // 136,500 + 273,000.
    k(2, 2, 7) = 0;
    // The stored total row is not read; the transport total is.
    for (int g = 1; g <= 3; ++g)
        for (int i = 1; i <= 8; ++i) k(g, 3, i) = 999;
    // The halves add up to 2,100 but the stored total says 2,500, so the printed figure shows
    // which of the two was used.
    rec.Koutuhi = {700, 1400, 2500, 0};
    PrintFlags flags = defaultFlags();
    flags[6] = 1;
    flags[15] = 1;
    const auto pPage = draw(CompactLayout::Month, flags);
    const RecordingPrinter& p = *pPage;
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_NE(p.findText(" 2026年 3月　銀座店: あや様: レギュラー時給"), nullptr);

    // Work block: insurance in the first-half row only, the wage without a total.
    EXPECT_EQ(at(p, 200).back(), (std::pair<double, QString>{1200, "健康保険"}));
    EXPECT_EQ(at(p, 280),
              (Texts{{100, "前期"}, col(p, 4, "10,000"), col(p, 1, "10"), col(p, 2, "40.5"), col(p, 3, "3,000")}));
    EXPECT_EQ(at(p, 360), (Texts{{100, "後期"}, col(p, 1, "20"), col(p, 2, "81."), col(p, 3, "3,000")}));
    // 40.5 + 81 hours. A total is printed for days and hours only, since adding two wages per hour
    // would mean nothing.
    EXPECT_EQ(at(p, 440), (Texts{{100, "合計"}, col(p, 1, "30"), col(p, 2, "121.5")}));
    // Pay block: the second half's zero fine is "▲" alone; the total sums.
    EXPECT_EQ(at(p, 680)[5], col(p, 7, "▲"));
    // The sums of the halves, such as 121,500 + 243,000 = 364,500 and a fine of 1,000 + 0. Reading
    // the stored row would print 999 in these columns.
    EXPECT_EQ(at(p, 760), (Texts{{100, "合計"}, col(p, 1, "364,500"), col(p, 2, "24,000"), col(p, 3, "15,000"),
                                 col(p, 6, "9,000"), col(p, 7, "▲1,000"), col(p, 8, "409,500")}));
    // Deductions, transport of each half, the stored transport total.
    // 控除額合計 carries the insurances (27,500) in the first-half row and the total.
    EXPECT_EQ(at(p, 920), (Texts{{100, "前期"}, col(p, 1, "2,000"), col(p, 7, "39,500"), col(p, 8, "¥700")}));
    EXPECT_EQ(at(p, 1000).back(), col(p, 8, "¥1,400"));
    EXPECT_TRUE(has(at(p, 1000), col(p, 7, "24,000")));
    // 12,000 + 24,000 + 27,500. This layout puts the insurances into the first-half row, while the
    // separate slips take them off in the second half; in both the month deducts them once.
    EXPECT_EQ(at(p, 1080), (Texts{{100, "合計"}, col(p, 1, "6,000"), col(p, 7, "63,500"), col(p, 8, "¥2,500")}));
    // Gross 409,500 + 2,500 (ending at 800, set a little smaller to stand
    // clear of its label on this wider page); net less 63,500.
    const Texts totals = at(p, 1160);
    ASSERT_EQ(totals.size(), 4u);
    // Entry 2, the gross, is left out because its smaller font makes edge() measure the wrong
    // width. It is looked up by its text just below.
    EXPECT_EQ((Texts{totals[0], totals[1], totals[3]}),
              (Texts{{400, "総支給額"}, {1500, "差引支給額"}, edge(p, 2000, "¥348,500")}));
    const PrintOp* gross = p.findText("¥412,000");
    ASSERT_NE(gross, nullptr);
    // Uses the width recorded with the text itself, so it holds whatever size the gross was set
    // in.
    EXPECT_DOUBLE_EQ(gross->x + gross->width, 800);
    EXPECT_GT(gross->x, 400 + p.TextWidth("総支給額"));

    const auto lines = p.lines();
    // The frame comes first, then the column lines, the row lines last. The final one at 1150 is
    // the top of the totals band, which runs down to the frame's lower edge at 1220.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(std::tuple(lines[0].x, lines[0].y, lines[0].x2, lines[0].y2), std::tuple(80.0, 180.0, 2700.0, 1220.0));
    EXPECT_EQ(std::tuple(lines[1].x, lines[1].y2), std::tuple(250.0, 1150.0));
    EXPECT_EQ(lines[20].y, 1150);
}

// Whatever items are ticked, 総支給額 less the printed 控除額合計 is the
// printed 差引支給額 of an insured person in every layout.
TEST_F(CompactPrintTest, AnInsuredPersonsSlipAddsUpOnPaper)
{
    // Row 3 at scale 3 is exactly rows 1 and 2 together, and the transport total is likewise the
    // sum of its halves, so the layouts that read the stored row and the one that adds up the
    // halves start from the same month.
    fillRow(1, 1);
    fillRow(2, 2);
    fillRow(3, 3);
    rec.Koutuhi = {700, 1400, 2100, 0};
    // Drops the yen sign and the commas so that the printed figures can be subtracted. A minus
    // sign would be lost too, so the record has to give positive amounts; the smallest net here is
    // 125,200. The text is taken by value because remove() changes it.
    auto number = [](QString t) { return Val(t.remove(QRegularExpression(QStringLiteral("[^0-9]")))); };
    // The split month is taller, so its total row of deductions and its totals band stand lower
    // than on the other three layouts.
    const struct {
        CompactLayout layout;
        double deductionsY, totalsY;
    } cases[] = {
        {CompactLayout::Whole, 600, 680},
        {CompactLayout::FirstHalf, 600, 680},
        {CompactLayout::SecondHalf, 600, 680},
        {CompactLayout::Month, 1080, 1160},
    };
    // The defaults, nothing at all, and a set that ticks the insurances without most of the usual
    // items: the sums must not depend on what is shown.
    for (const PrintFlags& flags : {defaultFlags(), PrintFlags{}, flagsOn({6, 7, 8, 9, 11, 16, 17, 18, 19, 20})})
        for (const auto& c : cases) {
            SCOPED_TRACE(int(c.layout));
            const auto p = draw(c.layout, flags);
            const Texts totals = at(*p, c.totalsY);
            ASSERT_EQ(totals.size(), 4u);
            QString deducted;
            // Finds the text that ends on the edge of column 7, x 2310, instead of taking a fixed
            // index, because the number of texts in this row changes with the flags.
            for (const auto& [x, t] : at(*p, c.deductionsY))
                if (x + p->TextWidth(t) == 300.0 * 7 + 210) deducted = t;
            // Without this a missing total would read as 0, and the comparison would then blame
            // the net.
            ASSERT_FALSE(deducted.isEmpty());
            // For the split month this is 411,600 - 63,500 = 348,100.
            EXPECT_EQ(number(totals[2].second) - number(deducted), number(totals[3].second));
        }
}

TEST_F(CompactPrintTest, ValuesThatAreNotFiniteCountAsZero)
{
    // One value of each kind: NaN in the pay total and infinity in transport. Either would spread
    // through the gross into the net if it were added as it is.
    k(2, 3, 8) = std::numeric_limits<double>::quiet_NaN();
    rec.Koutuhi[2] = std::numeric_limits<float>::infinity();
    // Without insurances the net is 0 as well, so both amounts must be the yen sign alone; with
    // them the net would be negative.
    person.Hoken = {};
    const auto pPage = draw(CompactLayout::Whole, defaultFlags());
    const RecordingPrinter& p = *pPage;
    EXPECT_EQ(at(p, 680), (Texts{{400, "総支給額"}, {1500, "差引支給額"}, edge(p, 800, "¥"), edge(p, 2000, "¥")}));
}

// ---- Choosers -------------------------------------------------------------

TEST_F(CompactPrintTest, ItemChooserOpensWithTheDefaultsEveryTime)
{
    auto& g = G();
    // Every flag starts at 1, so those that must be off have to be cleared by the dialog, and
    // flags 22 to 25, which have no tick box, show by staying 1 that it leaves them alone.
    g.InsatuFlag.fill(1);
    g.DlgKekka[1] = 0;
    {
        frmSentaku w;
        ASSERT_TRUE(w.showModeless());
        // Opening already sets the result to 1, which means cancelled, and only OK turns it to 0.
        // Every other way of closing therefore counts as キャンセル without having to do anything.
        EXPECT_EQ(g.DlgKekka[1], 1);
        for (int i = 0; i <= 25; ++i) {
            const bool def = std::find(frmSentaku::kDefaults.begin(), frmSentaku::kDefaults.end(), i) !=
                             frmSentaku::kDefaults.end();
            EXPECT_EQ(g.InsatuFlag[size_t(i)], i > 21 || def ? 1 : 0) << i;
            if (i <= 21) {
                EXPECT_EQ(w.Check1[size_t(i)]->Value(), def ? 1 : 0) << i;
            }
        }
        // A click writes into InsatuFlag at once and not when OK is pressed.
        w.Check1[0]->setValue(0);
        w.Check1[1]->setValue(1);
        EXPECT_EQ(g.InsatuFlag[0], 0);
        EXPECT_EQ(g.InsatuFlag[1], 1);
        w.Command2_Click(); // キャンセル keeps the clicks, DlgKekka stays 1
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(g.DlgKekka[1], 1);
        EXPECT_EQ(g.InsatuFlag[0], 0);
    }
    // A new dialog puts the defaults back over the changed flags, so nothing carries over from one
    // print to the next.
    frmSentaku w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(g.InsatuFlag[0], 1);
    EXPECT_EQ(g.InsatuFlag[1], 0);
    EXPECT_EQ(w.Check1[0]->Value(), 1);
    w.Command1_Click();
    EXPECT_EQ(g.DlgKekka[1], 0);
    // The close box counts as キャンセル.
    ASSERT_TRUE(w.showModeless());
    w.close();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(g.DlgKekka[1], 1);
}

// In either print-settings dialog Enter presses OK wherever the clerk is
// (on the tick box the dialog opens on, just ticked or unticked by Space),
// but on キャンセル, which it presses: the tick stands and the print goes on.
TEST_F(CompactPrintTest, EnterInThePrintSettingsPressesOkButOnCancel)
{
    auto& g = G();
    // Runs one dialog from the keyboard. w is the common base of both choosers, so the same steps
    // serve the compact and the detailed one.
    const auto works = [&](PrintItemChooser& w, bool onCancel) {
        // Queued before showModal because that call does not return until the dialog closes; the
        // steps run inside its event loop. Capturing by reference works for the same reason, as
        // the lambda's locals are still there.
        QTimer::singleShot(0, [&] {
            // A failed ASSERT leaves this lambda early. The guard then unloads the dialog, since
            // otherwise showModal would wait for ever and the test would hang instead of failing.
            const auto closed = qScopeGuard([&] {
                if (w.isLoaded()) w.Unload();
            });
            // There is a focus widget only while the window is active, so this comes before asking
            // for it.
            makeActive(&w);
            auto* tick = qobject_cast<CheckBox*>(QApplication::focusWidget());
            ASSERT_NE(tick, nullptr) << "the dialog opens on a tick box";
            // The position of the box in Check1 is the number of its flag in InsatuFlag.
            const auto flag = size_t(std::find(w.Check1.begin(), w.Check1.end(), tick) - w.Check1.begin());
            const int was = tick->Value();
            spaceAtFocus();
            // 1 - was holds whether the box opened ticked or not, so the test need not know which
            // box has the focus.
            EXPECT_EQ(g.InsatuFlag[flag], 1 - was);
            if (onCancel) w.Command2->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Return);
            EXPECT_FALSE(w.isLoaded());
            EXPECT_EQ(g.InsatuFlag[flag], 1 - was);
        });
        EXPECT_TRUE(w.showModal());
        // The result alone tells the caller whether to print; the flag changed by Space is the
        // same after either button.
        EXPECT_EQ(g.DlgKekka[1], onCancel ? 1 : 0);
    };
    for (bool onCancel : {false, true}) {
        SCOPED_TRACE(onCancel);
        frmSentaku compact;
        works(compact, onCancel);
        frmSentaku2 detailed;
        works(detailed, onCancel);
    }
}

TEST_F(CompactPrintTest, PeriodChooserStartsAtZeroAndAnyOtherCloseCancels)
{
    auto& g = G();
    // Button i stores i + 1, which leaves 0 free to mean that no period was chosen.
    for (int i = 0; i < 3; ++i) {
        frmPriMode w;
        ASSERT_TRUE(w.showModeless());
        EXPECT_EQ(g.PriMode, 0);
        w.Command1_Click(i);
        EXPECT_EQ(g.PriMode, i + 1);
        EXPECT_FALSE(w.isLoaded());
    }
    frmPriMode w;
    ASSERT_TRUE(w.showModeless());
    w.Command2_Click();
    EXPECT_EQ(g.PriMode, 0);
    // Puts in a valid choice first, so the 0 at the end cannot be the one left by キャンセル above.
    g.PriMode = 3;
    ASSERT_TRUE(w.showModeless());
    w.close(); // a close from the window manager
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(g.PriMode, 0);
}

TEST_F(CompactPrintTest, ChoosingTheLayout)
{
    auto& g = G();
    // A monthly store never shows the period chooser.
    g.HantukiFlag = 0;
    // A mark to detect the period chooser: showing it would set PriMode to 0, so the 2 found
    // afterwards proves that it never opened.
    g.PriMode = 2;
    // Must be set before chooseCompactLayout, which blocks on the dialog until this handler
    // presses a button.
    whenModalShown([](QWidget* w) {
        ASSERT_NE(qobject_cast<frmSentaku*>(w), nullptr);
        static_cast<frmSentaku*>(w)->Command1_Click();
    });
    EXPECT_EQ(chooseCompactLayout(nullptr, g.HantukiFlag != 0), CompactLayout::Whole);
    EXPECT_EQ(g.PriMode, 2);

    // Cancel in the item chooser.
    whenModalShown([](QWidget* w) { static_cast<frmSentaku*>(w)->Command2_Click(); });
    EXPECT_EQ(chooseCompactLayout(nullptr, g.HantukiFlag != 0), std::nullopt);

    // A split store: each period button, and its キャンセル.
    g.HantukiFlag = 1;
    // Indexed by b + 1: キャンセル, then the three buttons. The whole period of a split store is Month,
    // the layout with both halves, where a monthly store gets Whole.
    const std::optional<CompactLayout> want[4] = {std::nullopt, CompactLayout::Month, CompactLayout::FirstHalf,
                                                  CompactLayout::SecondHalf};
    for (int b = -1; b < 3; ++b) {
        // Two dialogs open one after the other. The handler for the period chooser is set inside
        // the first one, before its OK is pressed, because that click is what lets the second
        // dialog open. b is copied into both handlers.
        whenModalShown([b](QWidget* w) {
            whenModalShown([b](QWidget* m) {
                auto* period = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(period, nullptr);
                if (b < 0) {
                    period->Command2_Click();
                } else {
                    period->Command1_Click(b);
                }
            });
            static_cast<frmSentaku*>(w)->Command1_Click();
        });
        EXPECT_EQ(chooseCompactLayout(nullptr, g.HantukiFlag != 0), want[b + 1]) << b;
    }
}

// ---- The print run --------------------------------------------------------

TEST_F(CompactPrintTest, PrintRunCancelFailureAndSuccess)
{
    // printCompactPayslip takes no flags, so they are put where the item chooser would have left
    // them.
    G().InsatuFlag = defaultFlags();
    int gathered = 0;
    // Hands over pointers to rec and person and counts its calls. Because rec is not copied here,
    // the row filled before the last run is the one printed.
    auto gather = [&]() -> std::optional<CompactPayslipSource> {
        ++gathered;
        return CompactPayslipSource{&rec, &person, texts};
    };
    {
        CommonDialogDouble dialogs;
        dialogs.printerAnswers = {false};
        EXPECT_FALSE(printCompactPayslip(nullptr, CompactLayout::Whole, gather));
        EXPECT_TRUE(dialogs.printers.empty());
        // The printer dialog comes before the gathering, so a cancelled print costs no work on the
        // figures.
        EXPECT_EQ(gathered, 0);
    }
    {
        // A gatherer with nothing to print: no page and no printer message.
        CommonDialogDouble dialogs;
        EXPECT_FALSE(printCompactPayslip(nullptr, CompactLayout::Whole, [] { return std::nullopt; }));
        EXPECT_TRUE(dialogs.lastPrinter()->ops.empty());
    }
    {
        CommonDialogDouble dialogs;
        // Lets the printer break down while the page is being drawn. The run must then tell the
        // clerk, kill the document and return false; ending it would send out half a page.
        dialogs.printerFailAt = 5;
        MsgBoxScript s;
        s.expect("プリンターが接続されていません", Msg::OK);
        EXPECT_FALSE(printCompactPayslip(nullptr, CompactLayout::Month, gather));
        EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
        EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
    }
    CommonDialogDouble dialogs;
    fillRow(1, 1);
    EXPECT_TRUE(printCompactPayslip(nullptr, CompactLayout::FirstHalf, gather));
    ASSERT_EQ(dialogs.printerRequests.size(), 1u);
    EXPECT_EQ(dialogs.printerRequests[0], PrintOrientation::Portrait);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 1);
    EXPECT_NE(dialogs.lastPrinter()->findText("121,500"), nullptr);
    // The failing run and the successful one. The cancelled run never got this far, and the run
    // with nothing to print had a gatherer of its own.
    EXPECT_EQ(gathered, 2);
}

} // namespace
