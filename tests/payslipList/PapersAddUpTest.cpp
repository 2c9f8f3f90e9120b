// Every payslip paper adds up at the largest fines: other fines of
// 1,500,000 and 2,147,483,647 (the largest a daily report holds) print as
// the payslip computes them, and the lines of the detailed print (パターン2),
// the compact print (パターン1) and both batch prints of the payslip list add
// up to the totals they print, from the computed and from the saved payslip.
//
// One regular: 8 hours on the 3rd at 1500, the fines on the 3rd and the
// 5th (the first half), tax reserve 10 %, dormitory 3000, insurance 2000,
// transport 500 a day. Gross 12000 - 2,148,983,647; deductions 1200 + 3000.
#include "../payslip/DetailedRows.h"
#include "../payslip/SlipFixture.h"

#include "CompactBatch.h"
#include "DetailedBatchPrint.h"
#include "DetailedPrint.h"
#include "ItiranRows.h"
#include "PayslipPrint.h"

#include <QFile>

namespace {

constexpr double kFines = 1500000.0 + 2147483647.0;

// The whole-yen figure printed ending at x `edge` on line y (0 when none:
// a zero amount prints nothing).
qint64 at(const RecordingPrinter& p, double edge, double y)
{
    for (const PrintOp& t : p.texts())
        if (t.y == y && endsAt(t, edge)) return printedYen(t.text);
    return 0;
}

// A compact payslip's column c (1..8) on line y.
qint64 col(const RecordingPrinter& p, int c, double y) { return at(p, 300.0 * c + 210, y); }

// A compact payslip's row of pay items (the fines all of them) and its row
// of deductions (with the insurances printed on line insY) add up to their
// totals; on line totalsY 総支給額 is the transport and the pay items'
// total, 差引支給額 that less the deductions' total.
void compactAddsUp(const RecordingPrinter& p, double itemsY, double deductionsY, double insY, double totalsY)
{
    qint64 items = 0, deductions = 0;
    for (int c = 1; c <= 6; ++c) {
        items += col(p, c, itemsY);
        deductions += col(p, c, deductionsY);
    }
    for (int c = 4; c <= 7; ++c) deductions += col(p, c, insY);
    const qint64 gross = col(p, 8, itemsY), deducted = col(p, 7, deductionsY);
    EXPECT_EQ(col(p, 7, itemsY), qint64(kFines));
    EXPECT_EQ(items - col(p, 7, itemsY), gross);
    EXPECT_EQ(deductions, deducted);
    if (totalsY < 0) return;
    const qint64 paid = at(p, 800, totalsY);
    EXPECT_EQ(paid, col(p, 8, deductionsY) + gross);
    EXPECT_EQ(at(p, 2000, totalsY), paid - deducted);
}

// The detailed statement of slot 0: the fine kinds, the pay lines to 合計
// and the deduction lines to 控除額合計, and 差引支給額 between them.
void detailedAddsUp(const RecordingPrinter& p)
{
    const auto amount = [&p](double y) {
        const PrintOp* t = detailedAmount(p, 1, 0, y);
        return t ? printedYen(t->text) : qint64(0);
    };
    EXPECT_EQ(amount(2910), qint64(kFines)); // その他罰金
    qint64 pay = amount(810);
    for (int y = 1010; y <= 2110; y += 100) pay += amount(y);
    EXPECT_EQ(pay, amount(2210));
    const DeductionBlock d = deductionBlock(p);
    ASSERT_TRUE(d.hasTotal);
    EXPECT_EQ(d.sum(), d.total);
    EXPECT_EQ(amount(3610), amount(2210) - d.total);
}

class PapersAddUp : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.KyuKingaku[18] = 10;
        g.KyuChk[12] = 1;
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.Ryouhi = 3000;
        a.Kubun[3] = 2;
        a.Koutuhi = 500;
        attend(dayOf(3), 1, 8);
        otherFine(dayOf(3), 1, 1500000);
        otherFine(dayOf(5), 1, 2147483647);
        for (auto& f : flags) f = 1;
    }

    ItiranList list() const
    {
        ItiranList l;
        l.year = year;
        l.month = month;
        l.store = QStringLiteral("テスト店");
        l.halves = G().HantukiFlag != 0;
        l.kikan = 2;
        l.clear();
        const PayStore store = PayStore::of(G());
        PayEngine engine(store);
        buildItiranList(l, engine, store, prev.get(), shown.get());
        return l;
    }

    PrintFlags flags{};
};

TEST_F(PapersAddUp, AtTheLargestFines)
{
    for (int halves : {0, 1}) {
        SCOPED_TRACE(halves);
        G().HantukiFlag = static_cast<qint16>(halves);
        QFile::remove(dat2());
        open();
        const bool split = halves != 0;
        ASSERT_EQ(Val(cell(w->Grid4, split ? 1 : 3, 7).mid(1)), kFines);
        const MeiboRec& person = G().MeiboData[0];
        const double ins = pay::insuranceSum(person);
        const CompactLayout compact = split ? CompactLayout::Month : CompactLayout::Whole;
        const DetailedPeriod detailed = split ? DetailedPeriod::Whole : DetailedPeriod::Month;

        // The payslip window's prints of the shown payslip.
        {
            SCOPED_TRACE("the payslip's prints");
            const MeisaiRec rec = w->screenRecord();
            RecordingPrinter p;
            drawDetailedPayslip(p, {}, detailedFigures(rec, ins, detailed), QString(), detailedItemLists(), flags,
                                G().fineMode());
            detailedAddsUp(p);
            RecordingPrinter c;
            drawCompactPayslip(c, compact, rec, person, {}, flags);
            if (split) {
                compactAddsUp(c, 760, 1080, 280, 1160); // the month
                compactAddsUp(c, 600, 920, 280, -1);    // the first half, with the insurances
            } else {
                compactAddsUp(c, 440, 600, 280, 680);
            }
        }
        // The batch prints of the list, computed and then saved.
        for (bool saved : {false, true}) {
            SCOPED_TRACE(saved ? "the list of the saved payslip" : "the list computed");
            if (saved) w->Command3_Click();
            const ItiranList l = list();
            ASSERT_EQ(l.rows[0].confirmed, saved);
            RecordingPrinter p;
            drawDetailedBatch(p, l, detailed, flags);
            detailedAddsUp(p);
            RecordingPrinter c;
            ASSERT_EQ(drawCompactBatch(c, compact, l, flags), 1);
            if (split)
                compactAddsUp(c, 720, 1040, 240, 1120);
            else
                compactAddsUp(c, 440, 600, 280, 680);
        }
        closeDropping(w.get());
        EXPECT_FALSE(w->isLoaded());
        w.reset();
    }
}

} // namespace
