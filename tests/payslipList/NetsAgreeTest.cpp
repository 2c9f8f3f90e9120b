// One store walked person by person: every salary system and pay class,
// insured or not, with transport, dormitory fee, fines, saved (and
// corrected) or computed payslips, in a store paid in two halves and in one
// paid by the month. The net pay of each person is the same on the payslip
// window, in the payslip list, on the detailed statement and on the compact
// slip of the batches.
#include "ItiranFixture.h"

#include "CompactBatch.h"
#include "DetailedBatchPrint.h"
#include "PrinterRecording.h"
#include "Runtime.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <map>

namespace {

double digits(QString t)
{
    return Val(t.remove(QRegularExpression(QStringLiteral("[^0-9]"))));
}

class NetsAgree : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        setMonth(2027, 3, 20); // February 21 .. March 20
        g.KyuChk[12] = 1;      // transport paid
        g.KyuKingaku[18] = 10; // tax reserve %
        g.BJikyu = 1100;
        g.BNikkyu = 9000; // wages in tens: every figure is whole yen
        for (int s = 1; s <= 6; ++s) g.tokuJikyu(s)[0] = 1200 + 10 * s;
        for (std::size_t k = 0; k < 36; ++k) g.HosyouJikyu[k] = 1300 + 10 * double(k);
        for (int k : {1, 2, 3, 5, 6, 7}) setTable(k, {{0, 1400.0 + 10 * k, 10, 5, 0, 1400.0 + 10 * k, 10, 5, 0}});
        // Every pay class under the point-linked system, then the fixed
        // hourly and the monthly system.
        for (int c = 0; c <= 53; ++c) {
            MeiboRec& m = addPerson(1 + c, c <= 51 ? c : 0, c <= 51 ? 0 : qint16(c - 51));
            m.CardText[1] = QStringLiteral("本名%1").arg(c);
            if (c % 2 == 0) {
                m.Hoken[0] = 1000 + c;
                m.Hoken[3] = 100;
            }
            if (c % 3 == 0) {
                m.Kubun[3] = 2;
                m.Koutuhi = 300;
            }
            if (c % 4 == 0) m.Ryouhi = 700;
            if (c == 52) {
                m.JikyuRireki.Count = 1;
                m.JikyuRireki.Year[0] = 2020;
                m.JikyuRireki.Month[0] = 1;
                m.JikyuRireki.Day[0] = 1;
                m.JikyuRireki.Wage[0] = 1250;
            }
            if (c == 53) {
                m.GekkyuRireki.Count = 1;
                m.GekkyuRireki.Year[0] = 2020;
                m.GekkyuRireki.Month[0] = 1;
                m.GekkyuRireki.Wage[0] = 200000;
            }
            attend(dayOf(2027, 2, 25), 1 + c, 6, c % 3);
            attend(dayOf(12), 1 + c, 5 + c % 4, 0, 0, 1, c % 2);
            if (c % 5 == 0) otherFine(dayOf(12), 1 + c, 400);
        }
    }

    // The window's net of every person (roster index); every third person
    // gets a correction and her payslip saved, the others stay computed.
    std::map<int, double> windowNets()
    {
        auto& g = G();
        reload();
        QFile::remove(monthFile(storeFolder(0).value(), "", year, month, ".dat2"));
        g.YomiYear = g.YomiMonth = 0;
        std::map<int, double> nets;
        std::vector<MeisaiRec> saved;
        {
            frmMeisai2 w;
            EXPECT_TRUE(w.showModeless());
            const int n = g.MeiboCount;
            for (int k = 0; k < n; ++k) {
                if (k > 0) w.Command7_Click();
                const int idx = n - 1 - k;
                if (idx % 3 == 0) {
                    w.Grid5->setRow(g.HantukiFlag ? 2 : 3);
                    w.Grid5->setCol(3);
                    w.Grid5_Click();
                    w.Text5->setText(QStringLiteral("250"));
                    saved.push_back(w.screenRecord());
                }
                nets[idx] = Val(w.Label13->text().remove(','));
            }
            closeDropping(&w);
        }
        clearMeisaiData();
        for (const MeisaiRec& r : saved) g.MeisaiData[static_cast<std::size_t>(g.MeisaiCount++)] = r;
        EXPECT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", year, month, ".dat2")));
        return nets;
    }

    // The 差引支給額 of each slip of a batch, in print order: (page, left
    // edge of the slip, y of the line, right edge, the text's character
    // width; 0: its width measured at its font).
    static std::vector<double> printed(const RecordingPrinter& p, int count, double slot, bool across, double y,
                                       double edge, double width)
    {
        std::vector<double> out;
        for (int n = 0; n < count; ++n) {
            const double off = slot * (n % 4);
            QString found;
            for (const PrintOp& t : p.texts(1 + n / 4)) {
                const double x = across ? t.x - off : t.x;
                const double ty = across ? t.y : t.y - off;
                const double end = x + (width > 0 ? width * t.text.size() : t.width);
                if (ty == y && std::abs(end - edge) < 1e-6) found = t.text;
            }
            EXPECT_FALSE(found.isEmpty()) << "slip " << n;
            out.push_back(digits(found));
        }
        return out;
    }
};

TEST_F(NetsAgree, EveryPersonsNetIsTheSameOnEveryOutput)
{
    for (int halves : {1, 0}) {
        SCOPED_TRACE(halves);
        auto& g = G();
        g.HantukiFlag = static_cast<qint16>(halves);
        const std::map<int, double> window = windowNets();
        ASSERT_EQ(window.size(), 54u);

        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        if (halves) f.Option2[2]->setValue(true); // 全期
        const ItiranList& list = f.list();

        PrintFlags flags{};
        flags[0] = 1;
        const DetailedPeriod period = halves ? DetailedPeriod::Whole : DetailedPeriod::Month;
        const std::vector<int> people = detailedBatchPeople(list, period);
        RecordingPrinter detailed;
        drawDetailedBatch(detailed, list, period, flags);
        const std::vector<double> statements = printed(detailed, int(people.size()), 1000, true, 3610, 940, 0);

        const CompactLayout layout = halves ? CompactLayout::Month : CompactLayout::Whole;
        RecordingPrinter compact;
        const int drawn = drawCompactBatch(compact, layout, list, flags);
        ASSERT_EQ(drawn, int(people.size()));
        const std::vector<double> slips =
            printed(compact, drawn, halves ? 1200 : 1000, false, halves ? 1120 : 680, 2000, 0);

        ASSERT_EQ(people.size(), 54u); // everybody has basic pay in the month
        for (std::size_t n = 0; n < people.size(); ++n) {
            const int idx = people[n];
            SCOPED_TRACE(idx);
            const double net = window.at(idx);
            ASSERT_GT(net, 0);
            EXPECT_EQ(list.sasihiki[static_cast<std::size_t>(idx)], net);
            EXPECT_EQ(statements[n], net);
            EXPECT_EQ(slips[n], net);
        }
        f.Unload();
    }
}

} // namespace
