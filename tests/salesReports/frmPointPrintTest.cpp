// The print of the point tables: column blocks of ten, 49 rows a page,
// numbers ending at their column's edge, the totals row and the frames.
#include "frmPointFixture.h"

#include "PrinterRecording.h"
#include "frmPointPrint.h"

#include <cmath>

namespace {

class PointPrint : public PointsTest {
protected:
    // n listed employees, `items` order items; each employee's point total
    // (the last column) is 12.5.
    PointTable table(int n, int items)
    {
        auto& g = G();
        for (int k = 0; k < items; ++k) addItem(10 + k, 1, 100);
        PointTable t;
        t.items = items;
        t.SyukeiKikan = QStringLiteral("期間");
        t.HyouKaisu.assign(size_t(n), 1);
        t.HyouData.assign(size_t(n), std::vector<double>(size_t(items + 7), 0.0));
        t.HyouGoukei.assign(size_t(items + 7), 0.0);
        for (int r = 0; r < n; ++r) {
            addPerson(r + 1, 0);
            t.listed.push_back(r);
            t.HyouData[size_t(r)][size_t(items + 6)] = 12.5;
        }
        t.HyouGoukei[size_t(items + 6)] = 12.5 * n;
        (void)g;
        return t;
    }
    static const PrintOp* textAt(const RecordingPrinter& p, int page, const QString& text)
    {
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOp::Text && op.page == page && op.text == text) return &op;
        return nullptr;
    }
    static bool boxAt(const RecordingPrinter& p, int page, double y1, double y2)
    {
        for (const PrintOp& op : p.ops)
            if (op.kind == PrintOp::Line && op.lineKind == LineKind::Box && op.page == page && op.y == y1 &&
                op.y2 == y2 && op.drawWidth == 4)
                return true;
        return false;
    }
};

TEST_F(PointPrint, EmptyTablePrintsHeadsFramesAndZeroTotals)
{
    RecordingPrinter p;
    printPointTable(p, table(0, 0), QStringLiteral("ﾎﾟｲﾝﾄ計"));
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 1);
    const PrintOp* head = textAt(p, 1, QStringLiteral("期間"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->fontSize, 12);
    EXPECT_EQ(head->x, 200);
    // Block columns: 本指名 .. 同伴, the last head, then five empty heads.
    const PrintOp* last = textAt(p, 1, QStringLiteral("ﾎﾟｲﾝﾄ計"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x, 300 * 5 + 400);
    const PrintOp* sum = textAt(p, 1, QStringLiteral("合計"));
    ASSERT_NE(sum, nullptr);
    EXPECT_NEAR(sum->x + sum->width, 200, 1e-6);
    EXPECT_EQ(sum->y, 340);
    int zeros = 0;
    for (const PrintOp& op : p.texts(1))
        if (op.text == " 0") {
            ++zeros;
            // Ends at 300k + 650 as measured.
            const double end = op.x + op.width;
            EXPECT_NEAR(end - 300 * std::round((end - 650) / 300), 650, 1e-6);
        }
    EXPECT_EQ(zeros, 10);
    EXPECT_TRUE(boxAt(p, 1, 150, 330));
    EXPECT_TRUE(boxAt(p, 1, 330, 430));
}

TEST_F(PointPrint, FiftyRowsAndSixItemsMakeTwoBlocksOfTwoPages)
{
    RecordingPrinter p;
    printPointTable(p, table(50, 6), QStringLiteral("売上金額"));
    EXPECT_EQ(p.pageCount(), 4);
    // Page 1 ends under row 48 (y 4860); row 50 is row 0 of page 2.
    EXPECT_TRUE(boxAt(p, 1, 150, 4860 + 330));
    const PrintOp* n50 = textAt(p, 2, QStringLiteral("50"));
    ASSERT_NE(n50, nullptr);
    EXPECT_NEAR(n50->x + n50->width, 150, 1e-6);
    EXPECT_EQ(n50->y, 300);
    const PrintOp* name = textAt(p, 2, QString::fromUtf8("ﾃｽﾄ50"));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->x + name->width, 600, 1e-6);
    // Block 2 starts with the last column; every block numbers from 1.
    const PrintOp* head = textAt(p, 3, QString::fromUtf8("売上金額"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->x, 700);
    EXPECT_NE(textAt(p, 3, QStringLiteral("1")), nullptr);
    const PrintOp* v = textAt(p, 3, QStringLiteral("12.5"));
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x + v->width, 950, 1e-6);
    const PrintOp* total = textAt(p, 4, QStringLiteral(" 625"));
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->x + total->width, 950, 1e-6);
    EXPECT_EQ(total->y, 60 + 340);
}

TEST_F(PointPrint, ManyItemsPrintEveryBlock)
{
    RecordingPrinter p;
    printPointTable(p, table(1, 100), QStringLiteral("ﾎﾟｲﾝﾄ計"));
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 11); // 105 columns
    EXPECT_NE(textAt(p, 11, QStringLiteral("ﾎﾟｲﾝﾄ計")), nullptr);
}

} // namespace
