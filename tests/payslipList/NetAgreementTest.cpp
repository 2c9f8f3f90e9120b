// One net pay per person everywhere: a store with every salary system and a
// range of pay classes, paid by the month and in two halves, with computed
// and saved payslips, walked person by person: the payslip window's net =
// the list's net = the CSV net = the bank-transfer amount (none for a net of
// 0 or below) = the detailed statement's net = the compact slip's net.
#include "../payengine/PayFixture.h"

#include "CompactBatch.h"
#include "DetailedBatchPrint.h"
#include "ItiranOutputs.h"
#include "Lookups.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "Runtime.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

// A whole-yen amount from a shown or printed text ("¥12,345", "-9,000円",
// "▲500"); 0 for an empty text.
qint64 yen(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const qint64 v = digits.isEmpty() ? 0 : digits.toLongLong();
    return text.contains(QLatin1Char('-')) || text.contains(QStringLiteral("▲")) ? -v : v;
}
// An unrounded figure as the screen rounds it.
qint64 yen(double v) { return yen(Format(v, QStringLiteral("###,###"))); }

// The amounts printed on the line of each "差引支給額" caption, in the order
// of the captions (page, then slot left to right or top to bottom).
std::vector<qint64> printedNets(const RecordingPrinter& p, bool slotsAcross)
{
    const std::vector<PrintOp> ops = p.texts();
    std::vector<PrintOp> captions;
    for (const PrintOp& op : ops)
        if (op.text == QStringLiteral("差引支給額")) captions.push_back(op);
    std::stable_sort(captions.begin(), captions.end(), [slotsAcross](const PrintOp& a, const PrintOp& b) {
        if (a.page != b.page) return a.page < b.page;
        return slotsAcross ? a.x < b.x : a.y < b.y;
    });
    const QRegularExpression digit(QStringLiteral("[0-9]"));
    std::vector<qint64> nets;
    for (const PrintOp& c : captions) {
        const PrintOp* value = nullptr;
        for (const PrintOp& op : ops)
            if (op.page == c.page && op.y == c.y && op.x > c.x && op.x < c.x + 1000 && op.text.contains(digit) &&
                (!value || op.x < value->x))
                value = &op;
        if (value) nets.push_back(yen(value->text));
    }
    return nets;
}

class NetAgreement : public PayTest {
protected:
    static constexpr int kClasses[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 51};

    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        for (int k : {1, 2, 3}) g.kyuTbl(k) = g.kyuTbl(0);
        for (int k : {5, 6, 7}) g.kyuTbl(k) = g.kyuTbl(4);
        g.BJikyu = 1300;
        g.BJikyuBack = 500;
        g.BNikkyu = 9000;
        g.BNikkyuBack = 700;
        g.TokuJikyu1 = {1600, 800, 400, 0, 0};
        g.TokuJikyu4 = {1700, 900, 450, 300, 0};
        for (double& w : g.HosyouJikyu) w = 2500;
        g.KyuOpt[7] = 1;          // nomination back by points
        g.SimeiKakaku[0] = 3000;  // main nomination price
        g.KyuKingaku[18] = 10;    // tax reserve %
        g.KyuKingaku[6] = 1000;   // companion allowance
        g.KyuChk[12] = 1;         // transport for those who need no pick-up
        g.KoutuuhiGaku = 400;
        g.GKBankCount = 1;
        g.GKBank[0] = QStringLiteral("みずほ");
        g.GKSitenCount[0] = 1;
        g.GKSiten[0][0] = QStringLiteral("新宿");

        int id = 1;
        for (qint16 system = 0; system <= 4; ++system)
            for (int payClass : kClasses) {
                MeiboRec& p = addPerson(id, payClass, system);
                p.CardText[1] = QStringLiteral("氏名%1").arg(id);
                p.Ginkou[0] = QStringLiteral("みずほ");
                p.Ginkou[1] = QStringLiteral("新宿");
                insertWage(p.JikyuRireki, 2020, 1, 1, 1400);
                insertWage(p.GekkyuRireki, 2020, 1, 200000 + 1000 * id);
                if (id % 3 == 0) {
                    p.Hoken[0] = 8000;
                    p.Hoken[3] = 500;
                }
                if (id % 4 == 1) p.Ryouhi = 3000;
                if (id % 5 == 2) p.Kubun[3] = 2; // needs no pick-up: paid transport
                // Monthly systems: every other one without attendance.
                if (system < 2 || id % 2 == 0) {
                    attend(dayOf(4), id, 6, id % 3, 0, 1, id % 2);
                    attend(dayOf(19), id, 5.5, 1, 1, 0, 0, id % 7 == 0 ? 5000 : 0);
                }
                ++id;
            }
    }

    // The payslip window's net of every person; every fourth one's payslip
    // is saved from the window.
    std::map<int, qint64> windowNets()
    {
        auto& g = G();
        g.YomiYear = g.YomiMonth = 0;
        frmMeisai2 w;
        EXPECT_TRUE(w.showModeless());
        std::map<int, qint64> nets;
        const int n = g.MeiboCount;
        for (int i = 0; i < n; ++i) {
            w.Combo2->setListIndex(n - 1 - i);
            nets[i] = yen(w.Label13->text());
            if (i % 4 == 0) {
                w.Command3_Click();
                EXPECT_FALSE(w.changed()) << i;
            }
        }
        closeDropping(&w);
        EXPECT_FALSE(w.isLoaded());
        return nets;
    }
};

TEST_F(NetAgreement, EveryOutputPaysThePayslipsNet)
{
    auto& g = G();
    for (int halves : {1, 0}) {
        SCOPED_TRACE(halves ? "two halves" : "by the month");
        g.HantukiFlag = static_cast<qint16>(halves);
        clearMeisaiData();
        reload();
        QFile::remove(monthFile(storeFolder(0).value(), "", year, month, ".dat2")); // no payslip saved yet
        const std::map<int, qint64> window = windowNets();
        ASSERT_GE(G().MeisaiCount, 10);

        g.YomiYear = g.YomiMonth = 0;
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        if (halves) f.Option2[2]->setValue(true); // 全期
        const ItiranList& list = f.list();

        // The CSV's net by name.
        std::map<QString, qint64> csv;
        for (const QString& line : itiranCsvText(list).split(QChar(13))) {
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() == 17) csv[fields[0]] = yen(fields[16]);
        }
        // The bank-transfer panel's net by name.
        std::map<QString, qint64> bank;
        for (int r = 1; r < f.Grid4->Rows(); ++r) bank[f.Grid4->TextMatrix(r, 4)] = yen(Val(f.Grid4->TextMatrix(r, 3)));

        const DetailedPeriod dPeriod = halves ? DetailedPeriod::Whole : DetailedPeriod::Month;
        const std::vector<int> detailedPeople = detailedBatchPeople(list, dPeriod);
        RecordingPrinter dp;
        drawDetailedBatch(dp, list, dPeriod, DetailedFlags{});
        const std::vector<qint64> detailed = printedNets(dp, true);
        ASSERT_GE(detailed.size(), detailedPeople.size());

        const CompactLayout layout = halves ? CompactLayout::Month : CompactLayout::Whole;
        RecordingPrinter cp;
        const int slips = drawCompactBatch(cp, layout, list, PrintFlags{});
        cp.EndDoc();
        const std::vector<qint64> compact = printedNets(cp, false);
        ASSERT_EQ(static_cast<int>(compact.size()), slips);
        // The compact slips are those of the detailed run: basic pay above 0.
        ASSERT_EQ(static_cast<std::size_t>(slips), detailedPeople.size());

        int compared = 0, notPaid = 0;
        for (int i = 0; i < g.MeiboCount; ++i) {
            const MeiboRec& p = g.MeiboData[static_cast<std::size_t>(i)];
            SCOPED_TRACE(QStringLiteral("person %1 system %2 class %3").arg(p.Id).arg(p.KyuyoHousiki).arg(p.Sentaku[7]).toStdString());
            const qint64 net = window.at(i);
            if (!list.listed(i)) {
                // Not listed: nothing paid nor deducted, nothing worked.
                EXPECT_EQ(net, 0);
                continue;
            }
            ++compared;
            EXPECT_EQ(yen(list.sasihiki[static_cast<std::size_t>(i)]), net);
            ASSERT_TRUE(csv.count(list.rows[static_cast<std::size_t>(i)].Namae));
            EXPECT_EQ(csv.at(list.rows[static_cast<std::size_t>(i)].Namae), net);
            if (net > 0) {
                ASSERT_TRUE(bank.count(p.TennaiMei));
                EXPECT_EQ(bank.at(p.TennaiMei), net);
            } else {
                EXPECT_FALSE(bank.count(p.TennaiMei)); // a net of 0 or below is no transfer
                ++notPaid;
            }
            const auto k = std::find(detailedPeople.begin(), detailedPeople.end(), i) - detailedPeople.begin();
            if (k == static_cast<std::ptrdiff_t>(detailedPeople.size())) continue; // no basic pay: no statement
            EXPECT_EQ(detailed[static_cast<std::size_t>(k)], net);
            EXPECT_EQ(compact[static_cast<std::size_t>(k)], net);
        }
        EXPECT_GE(compared, 50);
        EXPECT_EQ(f.notPaidNote->text(), notPaid ? QStringLiteral("差引支給額が0以下: %1名").arg(notPaid) : QString());
        f.Unload();
    }
}

} // namespace
