// The payslip list's screen and its outputs hold the same lines: under each
// pay filter, with a payment method changed in the list, the screen, the
// list print, the CSV file, the batch payslips and the order list name the
// same people, and every total of each is the sum of its own lines as they
// show, also where the figures hold fractions of a yen (fines priced by the
// minute).
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "DetailedBatchPrint.h"
#include "ItiranOutputs.h"
#include "frmMItiran.h"

#include <cmath>
#include <map>

namespace {

// A printed or exported amount ("¥-1,500", "9.", "" for 0) as a number.
double amountOf(QString t)
{
    t.remove(QStringLiteral("¥")).remove(QLatin1Char('\\')).remove(QLatin1Char(','));
    return t == QStringLiteral(".") ? 0.0 : t.toDouble();
}

// A recorded ruled list: the names (texts at `nameX` on the lines), and per
// column the figures of the lines and the total, a figure's column found by
// where it ends between the rules (first rule `rule0`, `step` apart).
struct PrintedList {
    QStringList names;
    std::map<int, std::vector<double>> lines;
    std::map<int, double> totals;
};

PrintedList printedList(const RecordingPrinter& p, int page, double nameX, double rule0, double step)
{
    PrintedList out;
    double totalsY = -1;
    for (const PrintOp& op : p.texts(page))
        if (op.text == QStringLiteral("合計")) totalsY = op.y;
    for (const PrintOp& op : p.texts(page)) {
        if (op.y < 300 || op.fontSize > 8) continue; // the heading and the captions
        if (op.x == nameX) {
            if (op.text != QStringLiteral("体験入店費")) out.names << op.text;
            continue;
        }
        if (op.text == QStringLiteral("合計")) continue;
        const int c = static_cast<int>(std::floor((op.x + op.width - rule0) / step));
        if (op.y == totalsY) out.totals[c] = amountOf(op.text);
        else out.lines[c].push_back(amountOf(op.text));
    }
    return out;
}

class ListOutputsAgree : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        auto& g = G();
        g.KyuOpt[4] = 0; // fixed order backs
        addItem(60, 1, 1000, 100);
        addItem(70, 0, -200); // an expense item
        order(dayOf(3), 0, 60, 2);
        order(dayOf(20), 0, 70, 3);
        order(dayOf(18), 0, 60, 1);
        // 40 minutes late, priced at 1000 yen a half hour: 1,333.33 yen each.
        g.KyuOpt[3] = 1;
        g.KyuKingaku[19] = 1000;
        fine(dayOf(3).Tikoku, 1, 40);
        fine(dayOf(18).Tikoku, 2, 40);
        saveConfirmedC();
        writeFiles();
    }
};

TEST_F(ListOutputsAgree, ScreenPaperAndCsvListTheSameLinesAfterAMethodChange)
{
    // Filter, the method the first row is changed to, the people listed then.
    const struct {
        int filter, method;
        QStringList people;
    } cases[] = {
        {0, 1, {QStringLiteral("山田花子; ﾃｽﾄ1"), QStringLiteral("; ﾃｽﾄ2"), QStringLiteral("; ﾃｽﾄ3")}},
        {1, 1, {QStringLiteral("; ﾃｽﾄ3")}},
        {2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        G().MeiboData[0].SiharaiHouhou = 0; // A by transfer, B in hand, as saved
        G().MeiboData[1].SiharaiHouhou = 1;
        writeFiles();
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        f.Option2[2]->setValue(true); // 全期
        f.Option1[static_cast<std::size_t>(c.filter)]->setValue(true);
        f.Grid1->setRow(1);
        f.Grid1->setCol(2);
        f.Grid1_Click();
        ASSERT_TRUE(f.Combo2->isVisibleTo(&f));
        f.Combo2->setListIndex(c.method);

        // The screen: its people, and its totals row the sums of its rows
        // (Grid2 column k under Grid1 column k + 1, the net under column 20).
        QStringList screen;
        for (int r = 1; r < f.Grid1->Rows(); ++r)
            if (f.Grid1->TextMatrix(r, 1) != QStringLiteral("体験入店費")) screen << f.Grid1->TextMatrix(r, 1);
        EXPECT_EQ(screen, c.people);
        for (int k = 2; k <= 18; ++k) {
            const int col = k == 18 ? 20 : k + 1;
            double sum = 0;
            for (int r = 1; r < f.Grid1->Rows(); ++r) sum += amountOf(f.Grid1->TextMatrix(r, col));
            EXPECT_EQ(amountOf(f.Grid2->TextMatrix(1, k)), sum) << "column " << col;
        }

        // The CSV: the same people, each total the sum of its column.
        const QStringList csv = itiranCsvText(f.list()).split(QChar(13), Qt::SkipEmptyParts);
        ASSERT_GE(csv.size(), 3);
        QStringList csvPeople;
        std::vector<double> sums(17, 0.0);
        for (int i = 2; i + 1 < csv.size(); ++i) {
            const QStringList fields = csv[i].split(QLatin1Char(','));
            ASSERT_EQ(fields.size(), 17);
            if (fields[0] != QStringLiteral("体験入店費")) csvPeople << fields[0];
            for (int k = 1; k < 17; ++k) sums[static_cast<std::size_t>(k)] += amountOf(fields[k]);
        }
        EXPECT_EQ(csvPeople, c.people);
        const QStringList totals = csv.last().split(QLatin1Char(','));
        ASSERT_EQ(totals.size(), 17);
        EXPECT_EQ(totals[0], QStringLiteral("合計"));
        for (int k = 1; k < 17; ++k) EXPECT_EQ(amountOf(totals[k]), sums[static_cast<std::size_t>(k)]) << "field " << k;

        // The list print: the same people, each total the sum of its column.
        RecordingPrinter lp;
        printItiranList(lp, f.list());
        const PrintedList printed = printedList(lp, 1, 100, 725, 290);
        EXPECT_EQ(printed.names, c.people);
        for (const auto& [col, total] : printed.totals) {
            double sum = 0;
            if (printed.lines.count(col))
                for (double v : printed.lines.at(col)) sum += v;
            EXPECT_EQ(total, sum) << "print column " << col + 1;
        }

        // The batch payslips: the people of the list with basic pay.
        QStringList paid;
        for (int r = 1; r < f.Grid1->Rows(); ++r)
            if (amountOf(f.Grid1->TextMatrix(r, 3)) > 0) paid << f.Grid1->TextMatrix(r, 1);
        QStringList batch;
        for (int i : detailedBatchPeople(f.list(), DetailedPeriod::Whole)) batch << f.list().rows[static_cast<std::size_t>(i)].Namae;
        EXPECT_EQ(batch, paid);

        // The order list: the same people on every sheet, each total the sum
        // of the figures above it.
        RecordingPrinter op;
        printOrderList(op, f.list());
        ASSERT_EQ(op.pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const PrintedList sheet = printedList(op, page, 100, 989, 348);
            EXPECT_EQ(sheet.names, c.people);
            // A column for each fixed figure and each order item, none for no item.
            const int items = orderItemCount(G());
            EXPECT_EQ(sheet.totals.size(), size_t(std::min(13, (page == 1 ? kOrderCounts : kOrderAmounts) + items)));
            for (const auto& [col, total] : sheet.totals) {
                double sum = 0;
                if (sheet.lines.count(col))
                    for (double v : sheet.lines.at(col)) sum += v;
                EXPECT_DOUBLE_EQ(total, sum) << "column " << col;
            }
        }
        f.Command4_Click();
    }
}

} // namespace
