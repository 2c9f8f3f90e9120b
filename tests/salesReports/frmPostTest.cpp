// The performance graph: the seven measures, the scale, the drawing, the
// window's measure and scrolling, and the print of 33 rows a page.
#include "CommonDialogDouble.h"
#include "FlexGridColor.h"
#include "PrinterRecording.h"
#include "SeisekiFixture.h"
#include "frmPost.h"
#include "frmPostGraph.h"
#include "frmSeisekiRanks.h"

namespace {

// Checks the performance graph from attendance rows to drawn bars. Tests fill the shared roster,
// items and daily reports, then postValues() sums one of seven measures over days() into one value
// per roster entry plus the maximum that sets the scale. That result goes to both drawPostGraph()
// and printPostGraph(), whose recorded operations are compared as positions and texts. Some tests
// build PostValues by hand to reach sizes and figures directly, and the last one drives the same
// path through the window's controls.
class PostTest : public SeisekiTest {
protected:
    std::vector<const NippouDay*> days() const { return seisekiWorkDays(G().SimeBi[0], 2027, 6, *prev, *shown); }
    // The match is exact, leading space included, so a bar's value " 5" and a scale label "5" are
    // counted apart.
    static int count(const GraphCanvas& c, const QString& text)
    {
        int n = 0;
        for (const auto& op : c.displayList()) n += op.kind == GraphCanvas::Op::Text && op.text == text;
        return n;
    }
};

TEST_F(PostTest, MeasuresSumEveryRowOfThePeriod)
{
    auto& g = G();
    g.SimeiKakaku[0] = 3000;
    g.SimeiKakaku[1] = 2000;
    g.SimeiKakaku[2] = 1000;
    g.SimeiKakaku[3] = 5000;
    addPerson(1, 0);
    addItem(7, 5, 1000);
    addItem(8, 2, -400);
    int j = attend(dayOf(4), 1, 6, 1, 2, 3, 1);
    order(dayOf(4), j, 7, 2);
    order(dayOf(4), j, 8, 1);
    j = attend(dayOf(5), 1, 6, 0.5);
    reload();
    // Measures 1 and 2 come in the opposite order to the counts given to attend(): day 4 passes 1,
    // 2, 3, 1, and the 3 is expected before the 2. Day 5 adds only 0.5 to the first count.
    const std::array<double, 7> expected = {1.5, 3, 2, 1,
                                            2 * 5 + 2,                               // order points
                                            1.5 * 2 + 2 * 1 + 3 * 1 + 1 * 3 + 12,    // total points
                                            1.5 * 3000 + 2 * 2000 + 3000 + 5000 + 2000 - 400};
    for (int m = 0; m < 7; ++m) EXPECT_DOUBLE_EQ(postValues(m, days()).atai[0], expected[static_cast<std::size_t>(m)]) << m;
    // The scale is the largest value reached while summing: a later row
    // with an expense item lowers the sum, not the scale.
    shown->at(5).Ninzu = 0;
    // Emptying day 5 takes away 0.5 x 3000, so 18100 falls to 16600. Twenty of item 8 at -400 then
    // take off 8000. The maximum is taken after a whole row, not after each item, or day 4 would
    // have left 17000 before its own -400.
    j = attend(dayOf(6), 1, 6);
    order(dayOf(6), j, 8, 20);
    reload();
    const PostValues v = postValues(6, days());
    EXPECT_DOUBLE_EQ(v.atai[0], 16600 - 8000);
    EXPECT_DOUBLE_EQ(v.saidai, 16600);
}

TEST_F(PostTest, PointsAreThoseOfThePayslipAndTheRankings)
{
    // Over the same days (closing day 31 for work and salary) the graph,
    // the rankings and the payslip count the same points, fractional
    // order counts and items on other columns included.
    addPerson(1, 0);
    addItem(7, 5, 1000);
    addItem(8, 3, 500);
    int j = attend(dayOf(3), 1, 6, 1, 1, 0, 1);
    order(dayOf(3), j, 7, 2.5f);
    j = attend(dayOf(20), 1, 6, 2, 0, 1);
    order(dayOf(20), j, 8, 3);
    order(dayOf(20), j, 7, 1);
    const PayResult r = pay(0);
    // Item 7 counts 2.5 on day 3 and 1 on day 20, hence 5 x 3.5; the sum is 37.5. Both days are
    // expected in half 0 of the payslip.
    const double total = 3 * 2 + 1 * 1 + 1 * 1 + 1 * 3 + 5 * 3.5 + 3 * 3;
    EXPECT_DOUBLE_EQ(r.half[0].totalPoints, total);
    EXPECT_DOUBLE_EQ(postValues(5, days()).atai[0], total);
    EXPECT_DOUBLE_EQ(postValues(4, days()).atai[0], r.half[0].orderPoints);
    EXPECT_DOUBLE_EQ(seisekiCounts(SeisekiKind::Points, days())[0], total);
}

TEST_F(PostTest, DrawingAndPrintOfThreeEmployees)
{
    addPerson(1, 0);
    addPerson(2, 0);
    addPerson(3, 0);
    attend(dayOf(1), 1, 6, 2);
    attend(dayOf(2), 3, 6, 5);
    reload();
    const PostValues v = postValues(0, days());
    EXPECT_EQ(v.atai, (std::vector<double>{2, 0, 5}));
    GraphCanvas canvas;
    // Starting at -1 shows that the call really sets the range, since 0 is the expected result for
    // three rows.
    int scrollMax = -1;
    EXPECT_EQ(drawPostGraph(canvas, v, scrollMax), 7000);
    EXPECT_EQ(scrollMax, 0);
    std::vector<double> bars;
    for (const auto& op : canvas.displayList())
        if (op.kind == GraphCanvas::Op::Line && op.lineKind == LineKind::BoxFill) {
            EXPECT_EQ(op.color, qbColor(12));
            // Recorded points are in twips, so the origin is subtracted to leave the bar's length,
            // which is compared through the width of one canvas unit. The maximum spans 2000
            // units: 2 of 5 gives 800.
            bars.push_back(op.b.x() - canvas.toTwips(0, 0).x());
        }
    ASSERT_EQ(bars.size(), 3u);
    const double unit = canvas.toTwips(1, 0).x() - canvas.toTwips(0, 0).x();
    EXPECT_NEAR(bars[0], 800 * unit, 1e-6);
    EXPECT_NEAR(bars[1], 0, 1e-6);
    EXPECT_NEAR(bars[2], 2000 * unit, 1e-6);
    EXPECT_EQ(count(canvas, " 5"), 1); // the value
    EXPECT_EQ(count(canvas, "5"), 2);  // the two scale labels
    EXPECT_EQ(count(canvas, "2.5"), 2);
    EXPECT_EQ(count(canvas, "0"), 2);
    EXPECT_EQ(count(canvas, "ﾃｽﾄ2"), 1);

    RecordingPrinter p;
    printPostGraph(p, v, "本指名", 2027, 6, 17);
    EXPECT_EQ(p.documentsEnded, 1);
    const PrintOp* head = p.findText("本指名 2027年 6月 17日");
    ASSERT_TRUE(head);
    EXPECT_DOUBLE_EQ(head->fontSize, 11);
    std::vector<double> ends;
    for (const PrintOp& l : p.lines())
        if (l.lineKind == LineKind::BoxFill) ends.push_back(l.x2);
    // On paper a bar starts at 500 and the maximum adds 2000, so 2 of 5 ends at 500 + 800 = 1300
    // and a zero value ends where it starts.
    EXPECT_EQ(ends, (std::vector<double>{1300, 500, 2500}));
    const PrintOp* label = p.findText("2.5");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->x, 1450);
}

TEST_F(PostTest, EmptyGraphAndPagesOfThirtyThree)
{
    GraphCanvas canvas;
    int scrollMax = -1;
    drawPostGraph(canvas, PostValues{}, scrollMax);
    // With a maximum of 0, the top, zero and middle labels all read "0", and each is drawn twice.
    EXPECT_EQ(count(canvas, "0"), 6);
    RecordingPrinter empty;
    printPostGraph(empty, PostValues{}, "同伴", 2027, 6, 1);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.findText("0")->y, 50);

    auto& g = G();
    PostValues v;
    for (int i = 0; i < 34; ++i) {
        // Names count from 0 and values from 1, so the name "33" belongs to the thirty-fourth
        // entry, the first row of page 2.
        g.MeiboData[static_cast<std::size_t>(i)].TennaiMei = QString::number(i);
        v.atai.push_back(i + 1);
    }
    g.MeiboCount = 34;
    v.saidai = 34;
    drawPostGraph(canvas, v, scrollMax);
    // Each row adds 7 to the range and ten rows fit without scrolling: 34 rows give 168, while
    // three rows give 0 rather than a negative range.
    EXPECT_EQ(scrollMax, 7 * 34 - 70);
    RecordingPrinter p;
    printPostGraph(p, v, "同伴", 2027, 6, 1);
    EXPECT_EQ(p.pageCount(), 2);
    const PrintOp* last = p.findText("33");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->page, 2);
    EXPECT_DOUBLE_EQ(last->y, 230);
    bool pageOneBottom = false;
    for (const PrintOp& l : p.lines(1)) pageOneBottom |= l.y == 3530 && l.y2 == 3530;
    EXPECT_TRUE(pageOneBottom);
}

// The scale labels are figures, on screen and paper alike: whole yen for
// the personal sales, at most one place for a count or points.
TEST_F(PostTest, ScaleLabelsAreFigures)
{
    addPerson(1, 0);
    reload();
    EXPECT_TRUE(postValues(6, days()).yen);
    EXPECT_FALSE(postValues(5, days()).yen);
    struct Case {
        bool yen;
        double saidai;
        QStringList labels; // the maximum, 0, the middle
    };
    // The middle label is half the unrounded maximum, rounded by itself: 12.25 / 2 = 6.125 gives
    // 6.1. Halves round up, as 12.25 to 12.3, and a whole count shows no decimal place.
    const Case cases[] = {
        {true, 24444.4444444444, {"24,444", "0", "12,222"}},
        {true, 1234567, {"1,234,567", "0", "617,284"}}, // 617,283.5 to the yen
        {false, 12.25, {"12.3", "0", "6.1"}},
        {false, 7, {"7", "0", "3.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saidai);
        PostValues v;
        v.yen = c.yen;
        v.saidai = c.saidai;
        v.atai = {c.saidai};
        GraphCanvas canvas;
        int scrollMax = 0;
        drawPostGraph(canvas, v, scrollMax);
        RecordingPrinter p;
        printPostGraph(p, v, "個人売上げ", 2027, 6, 17);
        for (const QString& label : c.labels) {
            EXPECT_EQ(count(canvas, label), 2) << label.toStdString();
            int printed = 0;
            for (const PrintOp& op : p.texts()) printed += op.text == label;
            EXPECT_EQ(printed, 2) << label.toStdString();
        }
    }
}

TEST_F(PostTest, WindowDrawsTheChosenMeasureAndScrolls)
{
    // Eleven employees are one more than fit, so the scroll range is 7 x 11 - 70 = 7.
    for (int id = 1; id <= 11; ++id) addPerson(id, 0);
    attend(dayOf(3), 4, 6, 1, 0, 2);
    reload();
    frmPost f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), "テスト店の成績表を表示しています");
    EXPECT_EQ(f.Combo2->ListCount(), 7);
    EXPECT_EQ(f.values().atai[3], 1);
    EXPECT_EQ(f.VScroll1->maximum(), 7);
    f.VScroll1->setValue(7);
    f.Combo2->setListIndex(1);
    EXPECT_EQ(f.values().atai[3], 2);
    // Changing the measure redraws the graph but must keep the scroll position.
    EXPECT_EQ(f.VScroll1->value(), 7);
    f.VSm->stepUp();
    EXPECT_EQ(G().SelMonth, 7);
    EXPECT_EQ(f.values().saidai, 0);

    CommonDialogDouble dialogs;
    dialogs.printerAnswers = {true};
    // July has no attendance, so the month goes back to June before printing; the heading must
    // still name the measure chosen earlier.
    f.txm->setText("6");
    f.Command2_Click();
    ASSERT_TRUE(dialogs.lastPrinter());
    EXPECT_TRUE(dialogs.lastPrinter()->findText("場内指名・場内指名延長 2027年 6月 17日"));
}

} // namespace
