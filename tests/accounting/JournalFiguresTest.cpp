// The purchase journal over a day the sales report booked, worked through by
// hand: the tax columns of every row, the day total, the period totals and
// the groups by supplier, store and account item; and the days a closing
// period sums before the shown day around short months.
#include "JournalPeriod.h"
#include "JournalTestUtil.h"
#include "NippouSiwake.h"

namespace {

class JournalFigures : public JournalTest {};

QString days(int c, int y, int m, int d)
{
    QStringList out;
    for (const PeriodDay& p : journalPeriodDaysBefore(c, y, m, d))
        out << QStringLiteral("%1/%2/%3").arg(p.year).arg(p.month).arg(p.day);
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(JournalFiguresPeriod, DaysBeforeTheShownDayAroundShortMonths)
{
    const struct {
        int c, y, m, d;
        const char* want;
    } cases[] = {
        {28, 2024, 3, 3, "2024/2/29 2024/3/1 2024/3/2"}, // leap February: its 29th only
        {28, 2023, 3, 2, "2023/3/1"},                    // February has no 29th
        {29, 2023, 3, 1, ""},
        {30, 2024, 12, 1, ""},                           // November has no 31st
        {30, 2025, 1, 2, "2024/12/31 2025/1/1"},         // across the year
        {30, 2025, 3, 31, ""},                           // after the closing day: a new period
        {15, 2025, 4, 17, "2025/4/16"},
        {0, 2025, 4, 3, "2025/4/1 2025/4/2"},
        {31, 2025, 4, 1, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(days(k.c, k.y, k.m, k.d), QString::fromUtf8(k.want)) << k.c << " " << k.m << "/" << k.d;
}

TEST_F(JournalFigures, ADayTheSalesReportBookedWithItsTaxesAndTotals)
{
    auto& g = G();
    g.ZeiCount = 1;
    g.ZeiYear[0] = 2019;
    g.ZeiMonth[0] = 10;
    g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 10;
    g.ZeiHasuu = 0; // tax rounded down: the amount excluding tax rounded up
    suppliers({{"酒屋", 10}, {"花屋", 20}});
    writeBytes(rootFile("tekiyou.dat"), lines({"3", "売上", "2", "売掛金", "4", "買掛金", "5"}));
    writeBytes(rootFile("ty.dat"), lines({"0"}));
    const int shown = today.day();
    const bool earlier = shown > 1;
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        // The entries the sales report books for a day (supplier 10 buys on credit).
        NippouDay n;
        n.Siharai.Count = 3;
        n.Siharai.Id[0] = 10;
        n.Siharai.Kingaku[0] = 12000;
        n.Siharai.Id[1] = 20;
        n.Siharai.Kingaku[1] = 8000;
        n.Siharai.Hikazei[1] = 1;
        n.Siharai.Id[2] = -1;
        n.Siharai.Kingaku[2] = 500;
        n.Nyukin.Count = 1;
        n.Nyukin.Id[0] = 3;
        n.Nyukin.Kingaku[0] = 150000;
        n.Hikidasi.Count = 1;
        n.Hikidasi.Id[0] = 4;
        n.Hikidasi.Kingaku[0] = 50000;
        n.Urikake.Count = 1;
        n.Urikake.Id[0] = 21;
        n.Urikake.Kingaku[0] = 10000;
        n.Kingaku[36] = 100000;
        n.Kingaku[29] = 40000;
        n.Kingaku[38] = 5000;
        n.Kingaku[5] = 60000;
        const qint32 ids[] = {10, 20};
        const qint16 kinds[] = {0, 1};
        SiwakeDay& d = m[size_t(shown)];
        EXPECT_EQ(bookNippouDay(d, nippouSiwake(n, SiireKinds{ids, kinds}, 0)).booked, 10);
        const int typed = entry(d, 1100, 1, 10, 2, 0, 5);
        d.Zei[size_t(typed)] = 50; // a tax typed by hand
        entry(d, 110, 1, 20, 2, 0, 0);
        if (earlier) {
            SiwakeDay& e = m[size_t(shown - 1)];
            const int k = entry(e, 2200, 1, 10, 2, 0, 5);
            e.Zei[size_t(k)] = 999; // earlier days: the stored tax is not consulted
            const int x = entry(e, 3300, 1, 20, 2, 0, 0);
            e.Hikazei[size_t(x)] = 1;
        }
        if (shown < 28) entry(m[size_t(shown + 1)], 7777, 1, 10, 2, 0, 5); // after the shown day
    });
    MsgBoxScript none;
    auto f = open();
    ASSERT_EQ(f->Grid1->Rows(), 14);
    EXPECT_EQ(f->Grid1->TextMatrix(0, 5), QStringLiteral("消費税( 10%)"));
    EXPECT_EQ(f->Frame1->title(), " " + QString::number(today.month()) + "月 1日～ " + QString::number(shown) +
                                      "日までの合計");
    // Rows: amount, tax, amount excluding tax (10 %, tax rounded down).
    const struct {
        const char* amount;
        const char* tax;
        const char* net;
    } rows[] = {
        {"12000", "1090", "10910"}, {"8000", "", "8000"},     {"500", "45", "455"},
        {"150000", "", "150000"},   {"50000", "", "50000"},   {"10000", "909", "9091"},
        {"100000", "", "100000"},   {"40000", "", "40000"},   {"5000", "454", "4546"},
        {"60000", "5454", "54546"}, {"1100", "50", "1050"},   {"110", "10", "100"},
        {"", "", ""},
    };
    for (int r = 0; r < 13; ++r) {
        EXPECT_EQ(f->Grid1->TextMatrix(r + 1, 4), rows[r].amount) << r;
        EXPECT_EQ(f->Grid1->TextMatrix(r + 1, 5), rows[r].tax) << r;
        EXPECT_EQ(f->Grid1->TextMatrix(r + 1, 6), rows[r].net) << r;
    }
    EXPECT_EQ(f->Label4->text(), "¥436,710");
    EXPECT_EQ(f->Label10->text(), earlier ? "¥442,210" : "¥436,710");
    EXPECT_EQ(f->Label8->text(), earlier ? "¥433,998" : "¥428,698");
    EXPECT_EQ(row(f->Grid2, 1), (QStringList{"酒屋", earlier ? "\\15,300" : "\\13,100", earlier ? "\\13,960" : "\\11,960"}));
    EXPECT_EQ(row(f->Grid2, 2), (QStringList{"花屋", earlier ? "\\11,410" : "\\8,110", earlier ? "\\11,400" : "\\8,100"}));
    EXPECT_EQ(f->Grid2->Rows(), 3);
    EXPECT_EQ(row(f->Grid3, 1),
              (QStringList{"A", earlier ? "\\317,210" : "\\311,710", earlier ? "\\315,815" : "\\310,515"}));
    EXPECT_EQ(row(f->Grid4, 1), (QStringList{"売上", "\\70,000", "\\63,637"}));
    EXPECT_EQ(row(f->Grid4, 2), (QStringList{"売掛金", "\\5,000", "\\4,546"}));
    EXPECT_EQ(row(f->Grid4, 3),
              (QStringList{"買掛金", earlier ? "\\15,300" : "\\13,100", earlier ? "\\13,960" : "\\11,960"}));
    EXPECT_EQ(row(f->Grid5, 1), (QStringList{"A", "\\", "\\"}));

    // No saved report month: the import appends nothing and changes
    // nothing (each row's tax is the one it shows already); a save stores
    // every row's shown tax.
    {
        MsgBoxScript told;
        told.expect(QStringLiteral("日報から仕訳する行はありませんでした。"), Msg::OK);
        f->Command1_Click();
    }
    EXPECT_EQ(G().SiwakeData[size_t(shown)].Kensu, 12);
    EXPECT_FALSE(f->changed());
    f->preHozon();
    ASSERT_TRUE(f->hozon());
    {
        MsgBoxScript none;
        EXPECT_TRUE(f->Unload());
    }
    auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    const SiwakeDay& d = (*saved)[size_t(shown)];
    ASSERT_EQ(d.Kensu, 12);
    const double taxes[] = {1090, 0, 45, 0, 0, 909, 0, 0, 454, 5454, 50, 10};
    const double amounts[] = {12000, 8000, 500, 150000, 50000, 10000, 100000, 40000, 5000, 60000, 1100, 110};
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(d.Zei[k], taxes[k]) << k;
        EXPECT_EQ(d.Kingaku[k], amounts[k]) << k;
    }
    EXPECT_EQ(d.KamokuId[0], 5);
    EXPECT_EQ(d.HojoId[5], 21);
    EXPECT_EQ(d.Bikou[9], QStringLiteral("当日分現金売上"));
    if (earlier) { // other days as they were
        EXPECT_EQ((*saved)[size_t(shown - 1)].Zei[0], 999);
    }
}

TEST_F(JournalFigures, APeriodFromTheTwentyFirstOfThePreviousMonthWithARateChange)
{
    const QDate prev = today.addMonths(-1);
    auto& g = G();
    g.ZeiCount = 2;
    g.ZeiYear[0] = 2019;
    g.ZeiMonth[0] = 10;
    g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 10;
    g.ZeiYear[1] = qint16(prev.year()); // 8 % from the 25th of the previous month
    g.ZeiMonth[1] = qint16(prev.month());
    g.ZeiDay[1] = 25;
    g.ZeiRate[1] = 8;
    g.ZeiHasuu = 0;
    suppliers({{"酒屋", 10}, {"花屋", 20}});
    writeBytes(rootFile("tekiyou.dat"), lines({"0"}));
    writeBytes(rootFile("ty.dat"), lines({"0"}));
    writeBytes(storeFile(0, "simebi.dat").value(), lines({"31", "20", "0", "0"}));
    writeMonth(0, prev.year(), prev.month(), [&](auto& m) {
        entry(m[20], 5000, 1, 10);   // before the period
        entry(m[21], 1100, 1, 10);   // 10 %: 1000
        entry(m[22], 1000, 1, 10);   // 10 %: 909.09.. rounded up to 910
        entry(m[28], 1080, 1, 10);   // 8 %: 1000
    });
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[9], 2160, 1, 20);    // 2000
        entry(m[10], 540, 1, 20);    // shown: 500 and tax 40
        entry(m[11], 9999, 1, 20);   // after the shown day
    });
    MsgBoxScript none;
    auto f = open();
    f->txd->setText("10");
    ASSERT_EQ(G().SelDay, 10);
    EXPECT_EQ(f->Grid1->TextMatrix(0, 5), QStringLiteral("消費税( 8%)"));
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "40");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 6), "500");
    EXPECT_EQ(f->Frame1->title(), " " + QString::number(prev.month()) + "月 21日～ " + QString::number(today.month()) +
                                      "月 10日までの合計");
    EXPECT_EQ(f->Label4->text(), "¥540");
    EXPECT_EQ(f->Label10->text(), "¥5,880");
    EXPECT_EQ(f->Label8->text(), "¥5,410");
    EXPECT_EQ(row(f->Grid2, 1), (QStringList{"酒屋", "\\3,180", "\\2,910"}));
    EXPECT_EQ(row(f->Grid2, 2), (QStringList{"花屋", "\\2,700", "\\2,500"}));
    closeDropping(f.get());
}
