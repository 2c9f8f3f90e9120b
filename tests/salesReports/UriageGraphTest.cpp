// The sales trend graphs: drawing one graph, and the window.
#include "UriageTestUtil.h"

#include "CommonDialogDouble.h"
#include "FlexGridColor.h"
#include "GraphCanvas.h"
#include "MsgBoxScript.h"
#include "Runtime.h"
#include "UriageGraphs.h"
#include "frmUitiran.h"
#include "frmUriage.h"

namespace {

class UriageGraph : public UriageTest {
protected:
    GraphCanvas pic;
    void SetUp() override
    {
        UriageTest::SetUp();
        pic.resize(689, 109);
    }
    std::vector<GraphCanvas::Op> ops(GraphCanvas::Op::Kind kind, qint32 color = -2) const
    {
        std::vector<GraphCanvas::Op> r;
        for (const auto& op : pic.displayList())
            if (op.kind == kind && (color == -2 || op.color == color)) r.push_back(op);
        return r;
    }
    QStringList texts() const
    {
        QStringList l;
        for (const auto& op : ops(GraphCanvas::Op::Text)) l << op.text;
        return l;
    }
    bool at(const QPointF& twips, double x, double y) const
    {
        const QPointF p = pic.toTwips(x, y);
        return std::abs(p.x() - twips.x()) < 1e-6 && std::abs(p.y() - twips.y()) < 1e-6;
    }
};

TEST_F(UriageGraph, BarsFillTheDaysSlotsUpToTheMaximum)
{
    auto m = emptyMonth();
    sales((*m)[1], 3500, 1, 2, 1);
    sales((*m)[28], 7000, 1, 3, 1, 0); // no attendee rows: total and maximum, not the divisor
    const uriage::GraphResult r = uriage::drawGraph(pic, *m, 28, 0, 1);
    EXPECT_EQ(r.maximum, 7000);
    EXPECT_EQ(r.totalText, "10,500.0");
    EXPECT_EQ(r.averageText, "10,500.0"); // one business day
    const auto bars = ops(GraphCanvas::Op::Line, qbColor(12));
    ASSERT_EQ(bars.size(), 28u);
    EXPECT_EQ(bars[0].lineKind, LineKind::BoxFill);
    EXPECT_TRUE(at(bars[0].a, 2000.0 / 28, 500));
    EXPECT_TRUE(at(bars[0].b, 0, 0));
    EXPECT_TRUE(at(bars[27].a, 2000, 1000)); // the maximum reaches the top side
    EXPECT_TRUE(at(bars[27].b, 2000.0 * 27 / 28, 0));
    EXPECT_EQ(ops(GraphCanvas::Op::Line, rgbColor(0, 0, 192)).size(), 7u);
    // The frame lines are drawn over the bars: none comes before the last bar.
    const auto& all = pic.displayList();
    const auto lastBar = std::find_if(all.rbegin(), all.rend(), [](const GraphCanvas::Op& op) {
        return op.kind == GraphCanvas::Op::Line && op.color == qbColor(12);
    });
    const auto firstFrame = std::find_if(all.begin(), all.end(), [](const GraphCanvas::Op& op) {
        return op.kind == GraphCanvas::Op::Line && op.color == rgbColor(0, 0, 192);
    });
    EXPECT_GT(firstFrame - all.begin(), all.rend() - lastBar - 1);
    EXPECT_EQ(texts(), (QStringList{"7,000", "0", "3,500"}));
    const auto labels = ops(GraphCanvas::Op::Text);
    // Each label ends short of the frame, measured at its font.
    for (const auto& l : labels) EXPECT_NEAR(l.bounds.right(), pic.toTwips(-20, 0).x(), 1e-6) << l.text.toStdString();
    EXPECT_NEAR(labels[0].a.y(), pic.toTwips(0, 980).y(), 1e-6);
    EXPECT_EQ(labels[0].fontSize, 8);
    EXPECT_EQ(pic.FontSize(), 9);
}

TEST_F(UriageGraph, LinesJoinTheDaysAndTheMiddleLabelIsCutToOneDecimal)
{
    auto m = emptyMonth();
    (*m)[2].Kingaku[13] = 7;
    const uriage::GraphResult r = uriage::drawGraph(pic, *m, 3, 1, 0);
    EXPECT_EQ(ops(GraphCanvas::Op::Circle).size(), 3u);
    const auto lines = ops(GraphCanvas::Op::Line, qbColor(12));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(at(lines[0].a, 2000.0 / 3, 0));
    EXPECT_TRUE(at(lines[0].b, 4000.0 / 3, 1000));
    EXPECT_TRUE(at(lines[1].b, 2000, 0));
    EXPECT_EQ(texts(), (QStringList{"7", "0", "3.5"})); // guests: one place
    EXPECT_EQ(r.averageText, "---");

    // Maximum 999: the middle label 499.5 ends short of the frame.
    (*m)[2].Kingaku[13] = 999;
    uriage::drawGraph(pic, *m, 3, 1, 0);
    EXPECT_EQ(texts()[2], "499.5");
    const auto middle = ops(GraphCanvas::Op::Text)[2];
    EXPECT_NEAR(middle.bounds.right(), pic.toTwips(-20, 0).x(), 1e-6);
    EXPECT_NEAR(middle.a.y(), pic.toTwips(0, 490).y(), 1e-6);
}

TEST_F(UriageGraph, NothingAboveZeroDrawsOnlyTheFrameAndLabels)
{
    auto m = emptyMonth();
    (*m)[5].Kingaku[5] = (*m)[5].Kingaku[7] = -100; // a refund
    (*m)[5].Ninzu = 2;
    const uriage::GraphResult r = uriage::drawGraph(pic, *m, 31, 0, 1);
    EXPECT_EQ(pic.displayList().size(), 7u + 3u);
    EXPECT_EQ(texts(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(r.totalText, "-100.0");
    auto empty = emptyMonth();
    const uriage::GraphResult e = uriage::drawGraph(pic, *empty, 31, 3, 0);
    EXPECT_EQ(e.totalText, ".0");
    EXPECT_EQ(e.averageText, "---");
}

// The value-axis labels lie inside the box, left of the frame, up to the
// largest sales a day can hold: a label too wide for the room prints smaller.
TEST_F(UriageGraph, AxisLabelsStandInsideTheBoxLeftOfTheFrame)
{
    for (const double top : {330000.0, 99999999.0, 9999999999.0, 1e15}) {
        SCOPED_TRACE(top);
        auto m = emptyMonth();
        sales((*m)[1], top / 2, 1, 2, 1);
        sales((*m)[2], top, 1, 2, 1);
        uriage::drawGraph(pic, *m, 31, 0, 1);
        const auto labels = ops(GraphCanvas::Op::Text);
        ASSERT_EQ(labels.size(), 3u);
        for (const auto& l : labels) {
            SCOPED_TRACE(l.text.toStdString());
            EXPECT_GE(l.bounds.left(), 0);
            EXPECT_LE(l.bounds.right(), pic.toTwips(-20, 0).x() + 1e-6);
        }
        EXPECT_EQ(labels[0].text, axisFigure(top));
        EXPECT_EQ(pic.FontSize(), 9);
    }
}

// The value axes show figures: grouped by thousands, whole yen on the
// graphs of amounts (the sales per guest of 220,000 yen over 9 guests is
// 24444.44.. yen), at most one place on the guests' graph; each at the
// labels' size, whole in its room, and read back as the figure it stands
// for.
TEST_F(UriageGraph, AxisLabelsAreFiguresInWholeYen)
{
    auto m = emptyMonth();
    sales((*m)[1], 220000, 3, 9, 2);
    sales((*m)[2], 100000, 2, 8, 2);
    (*m)[1].Kingaku[18] = 55555.5;
    writeMonth(0, 2027, 2, *m);
    frmUriage f;
    ASSERT_TRUE(f.showModeless());
    struct Case {
        int graph;
        QStringList labels;
        std::array<double, 3> values;
    };
    const Case cases[] = {
        {0, {"220,000", "0", "110,000"}, {220000, 0, 110000}},
        {1, {"9", "0", "4.5"}, {9, 0, 4.5}},
        {2, {"24,444", "0", "12,222"}, {24444, 0, 12222}},
        {3, {"55,556", "0", "27,778"}, {55556, 0, 27778}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graph);
        const GraphCanvas& graph = *f.Picture1[size_t(c.graph)];
        QStringList shown;
        std::vector<GraphCanvas::Op> labels;
        for (const auto& op : graph.displayList())
            if (op.kind == GraphCanvas::Op::Text) {
                shown << op.text;
                labels.push_back(op);
            }
        EXPECT_EQ(shown, c.labels);
        for (size_t i = 0; i < labels.size() && i < 3; ++i) {
            SCOPED_TRACE(labels[i].text.toStdString());
            EXPECT_EQ(labels[i].fontSize, 8); // not shrunk to fit
            EXPECT_GE(labels[i].bounds.left(), 0);
            EXPECT_LE(labels[i].bounds.right(), graph.toTwips(-20, 0).x() + 1e-6);
            EXPECT_EQ(shownFigure(labels[i].text), c.values[i]);
        }
    }
    f.Unload();
}

// A month whose 3rd, never entered, holds the figures an earlier program
// worked out into a day it only showed (総売上 150,000, 客単価 15,000,
// キャスト費 30,000): the graphs count it as 売上一覧 does, as nothing, and
// their figures are the list's: sales 100,000 (60,000 + 40,000), 10
// guests, the guests' price 10,833 a day (15,000 and 6,667 over the two
// days), cast pay 20,000.
TEST_F(UriageGraph, ADayNeverEnteredCountsInTheGraphsAsInTheSalesList)
{
    auto m = emptyMonth();
    sales((*m)[1], 60000, 2, 4, 3);
    (*m)[1].Kingaku[18] = 12000;
    sales((*m)[2], 40000, 2, 6, 2);
    (*m)[2].Kingaku[18] = 8000;
    auto& never = (*m)[3].Kingaku;
    never[7] = 150000;
    never[15] = 15000;
    never[18] = 30000;
    writeMonth(0, 2027, 2, *m);
    frmUriage graphs;
    ASSERT_TRUE(graphs.showModeless());
    frmUitiran list;
    ASSERT_TRUE(list.showModeless());
    EXPECT_EQ(graphs.Label7[0]->Caption(), "100,000.0");
    EXPECT_EQ(list.Grid2->TextMatrix(1, 1), "100,000");
    EXPECT_EQ(graphs.Label7[1]->Caption(), "10.0");
    EXPECT_EQ(list.Grid2->TextMatrix(1, 4), "10");
    EXPECT_EQ(graphs.Label8[2]->Caption(), "10,833.3");
    EXPECT_EQ(list.Grid2->TextMatrix(2, 8), "10,833");
    EXPECT_EQ(graphs.Label7[3]->Caption(), "20,000.0");
    EXPECT_EQ(list.Grid2->TextMatrix(1, 10), "20,000");
    // The 3rd is drawn at nothing: the largest day is the 1st.
    for (int k : {0, 2, 3}) {
        SCOPED_TRACE(k);
        QStringList labels;
        for (const auto& op : graphs.Picture1[size_t(k)]->displayList())
            if (op.kind == GraphCanvas::Op::Text) labels << op.text;
        EXPECT_EQ(labels.value(0), list.Grid1->TextMatrix(1, k == 0 ? 2 : k == 2 ? 9 : 11));
    }
    list.Unload();
    graphs.Unload();
}

TEST_F(UriageGraph, WindowDrawsTheFourGraphsAndRedrawsOnAStyleChange)
{
    auto m = emptyMonth();
    sales((*m)[1], 100000, 4, 10, 5);
    (*m)[1].Kingaku[18] = 20000;
    sales((*m)[2], 50000, 2, 5, 5);
    writeMonth(0, 2027, 2, *m);
    auto& g = G();
    g.NippouData.data()[1].Kingaku[7] = 777;
    frmUriage f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("テスト店の売上げ一覧を表示しています"));
    EXPECT_EQ(f.UriageNissu, 28);
    EXPECT_EQ(f.Label7[0]->Caption(), "150,000.0");
    EXPECT_EQ(f.Label8[0]->Caption(), "75,000.0");
    EXPECT_EQ(f.Label7[1]->Caption(), "15.0");
    EXPECT_EQ(f.Label7[2], nullptr);
    EXPECT_EQ(f.Label8[2]->Caption(), "10,000.0"); // (10,000 + 10,000) / 2 business days
    EXPECT_EQ(f.Label7[3]->Caption(), "20,000.0");
    EXPECT_EQ(g.NippouData.data()[1].Kingaku[7], 777);
    auto circles = [&] {
        int n = 0;
        for (const auto& op : f.Picture1[0]->displayList()) n += op.kind == GraphCanvas::Op::Circle;
        return n;
    };
    EXPECT_EQ(circles(), 28);
    f.Option1[1]->setValue(true);
    EXPECT_EQ(f.UriageGrafu, 1);
    EXPECT_EQ(circles(), 0);
    // Another month without a file: empty frames and "---".
    f.VSm->stepUp();
    EXPECT_EQ(f.Label7[0]->Caption(), ".0");
    EXPECT_EQ(f.Label8[0]->Caption(), "---");

    CommonDialogDouble dialogs;
    f.Command2_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_EQ(dialogs.defaultPrinterRequests, 1);
    EXPECT_TRUE(dialogs.printerRequests.empty());
    dialogs.noDefaultPrinter = true;
    MsgBoxScript script;
    script.expect("プリンターが接続されていません", Msg::OK);
    f.Command2_Click();
    f.Unload();
}

} // namespace
