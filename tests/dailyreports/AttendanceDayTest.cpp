// The attendance day without its window: a day of several attendees worked
// through by hand (what it shows, its totals, the day record it saves, the
// lines it prints), rows removed, and figures kept as they show.
#include "AttendanceDay.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace attendance;

namespace {

class AttendanceDayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        auto& g = G();
        g.FrtCount = 2; // item column 0: ボトル (5), 1: フード (6)
        g.FrtData[0].Id = 5;
        g.FrtData[1].Id = 6;
        g.KanriCount = 2;
        g.KanriId[0] = 7;
        g.KanriName[0] = QStringLiteral("佐藤");
        g.KanriId[1] = 9;
        g.KanriName[1] = QStringLiteral("鈴木");
    }
    void TearDown() override { resetSharedState(); }

    static QString nameOf(qint32 id)
    {
        switch (id) {
        case 101: return QStringLiteral("あい");
        case 103: return QStringLiteral("ゆな");
        case 104: return QStringLiteral("れな");
        default: return QStringLiteral("(ID %1)").arg(id);
        }
    }

    // Two attendees, a lateness, another fine and a try-out, stored with the
    // item columns in the other order (column 0 フード, column 1 ボトル).
    static NippouDay storedDay()
    {
        NippouDay d;
        d.Ninzu = 2;
        d.SyukkinId[0] = 101;
        d.KinmuNaiyou[0] = QStringLiteral("早 19: 0～ 23: 0");
        d.Jikan[0] = 7.5;
        d.Honsimei[0] = 2;
        d.Entyou[0] = 1;
        d.Douhan[0] = 1;
        d.Hibarai[0] = 5000;
        d.SyukkinId[1] = 103;
        d.Jikan[1] = 6.25;
        d.Honsimei[1] = 1;
        d.Hibarai[1] = 3000;
        d.OrderId[0] = 6;
        d.OrderId[1] = 5;
        d.OrderSu[0][0] = 1.5f;
        d.OrderSu[0][1] = 2;
        d.OrderSu[1][1] = 1;
        d.Tikoku.Count = 1;
        d.Tikoku.Id[0] = 101;
        d.Tikoku.Value[0] = 15;
        d.SonotaBakkin.Count = 1;
        d.SonotaBakkin.Id[0] = 104;
        d.SonotaBakkin.Naiyou[0] = QStringLiteral("早退");
        d.SonotaBakkin.Bakkin[0] = 2000;
        d.Taiken.Count = 1;
        d.Taiken.Sougaku[0] = 10000;
        d.Taiken.Zeinuki[0] = 9000;
        d.Tenki = 2;
        d.Tantou = 9;
        return d;
    }
};

} // namespace

TEST_F(AttendanceDayTest, ADayByHandShowsTotalsSavesAndPrints)
{
    AttendanceDay day;
    day.load(storedDay(), nameOf);
    // Shown as stored: the counts under their items, matched by ID; a 0 as 0.
    const QStringList row0{"あい", "早 19: 0～ 23: 0", "7.5", "2", "1", "0", "1", "5000", "2", "1.5"};
    const QStringList row1{"ゆな", "", "6.25", "1", "0", "0", "0", "3000", "1", "0"};
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(day.attendeeText(0, c), row0[c - 1]) << c;
        EXPECT_EQ(day.attendeeText(1, c), row1[c - 1]) << c;
    }
    EXPECT_EQ(day.fineText(Tikoku, 0, 1), "15");
    EXPECT_EQ(day.fineText(Sonota, 0, 1), "早退");
    EXPECT_EQ(day.tryOutText(0, 2), ""); // the reserve is shown once computed
    EXPECT_EQ(day.weather(), 2);
    EXPECT_EQ(day.manager(), 1);

    // What the clerk adds: れな with hours, a day payment and three フード;
    // a row with hours but no name; a half-day absence; a try-out of 1000
    // at 10 %; the weather.
    day.addRow(Attendees);
    day.setName(Attendees, 2, 104, "れな");
    day.setFigure(2, Jikan, 5);
    day.setFigure(2, Hibarai, 2500);
    EXPECT_TRUE(day.setOrder(2, 1, 3.0f));
    day.addRow(Attendees);
    day.setFigure(3, Jikan, 3.25);
    day.addRow(TouKekkin);
    day.setName(TouKekkin, 0, 103, "ゆな");
    day.setFineValue(TouKekkin, 0, 1.5); // kept whole: 2
    day.addRow(TryOuts);
    ASSERT_TRUE(day.setTryOut(1, true, 1000, 10));
    day.setWeather(1);
    EXPECT_EQ(day.attendeeText(2, 9), "");
    EXPECT_EQ(day.attendeeText(3, 1), "");
    EXPECT_EQ(day.fineText(TouKekkin, 0, 1), "2");
    EXPECT_EQ(day.tryOutText(1, 2), "100");
    EXPECT_EQ(day.tryOutText(1, 3), "900");

    // Totals over every row shown, the unnamed one included.
    const AttendanceDay::Totals t = day.totals();
    const std::array<double, kFigures> figures{22, 3, 1, 0, 1, 10500};
    EXPECT_EQ(t.figures, figures);
    EXPECT_EQ(t.orders, (std::vector<double>{3, 4.5}));
    EXPECT_EQ(day.tryOutSum(), 9900);

    // The save: named rows packed, item columns keyed to the store's items.
    NippouDay d = storedDay();
    d.Yobi[0][1] = 77; // never touched
    day.save(d);
    ASSERT_EQ(d.Ninzu, 3);
    const qint32 ids[] = {101, 103, 104};
    const double jikan[] = {7.5, 6.25, 5}, hibarai[] = {5000, 3000, 2500};
    const float orders[3][2] = {{2, 1.5f}, {1, 0}, {0, 3}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.SyukkinId[i], ids[i]);
        EXPECT_EQ(d.Jikan[i], jikan[i]);
        EXPECT_EQ(d.Hibarai[i], hibarai[i]);
        EXPECT_EQ(d.OrderSu[i][0], orders[i][0]);
        EXPECT_EQ(d.OrderSu[i][1], orders[i][1]);
    }
    EXPECT_EQ(d.KinmuNaiyou[0], "早 19: 0～ 23: 0");
    EXPECT_EQ(d.Entyou[0], 1);
    EXPECT_EQ(d.OrderId[0], 5);
    EXPECT_EQ(d.OrderId[1], 6);
    EXPECT_EQ(d.Yobi[0][1], 77);
    EXPECT_EQ(d.Tikoku.Count, 1);
    EXPECT_EQ(d.Tikoku.Value[0], 15);
    ASSERT_EQ(d.TouKekkin.Count, 1);
    EXPECT_EQ(d.TouKekkin.Id[0], 103);
    EXPECT_EQ(d.TouKekkin.Value[0], 2);
    EXPECT_EQ(d.SonotaBakkin.Naiyou[0], "早退");
    EXPECT_EQ(d.SonotaBakkin.Bakkin[0], 2000);
    ASSERT_EQ(d.Taiken.Count, 2);
    EXPECT_EQ(d.Taiken.Sougaku[1], 1000);
    EXPECT_EQ(d.Taiken.Zeinuki[1], 900);
    EXPECT_EQ(d.Tenki, 1);
    EXPECT_EQ(d.Tantou, 9);

    // The print: the rows the save keeps; the lines add up to their sums.
    const AttendeeTable p = day.attendeeTable(9);
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.orderItems, 2);
    EXPECT_EQ(p.lines[2].name, "れな");
    EXPECT_EQ(p.sums, (std::array<double, 6>{18.75, 3, 1, 0, 1, 10500}));
    EXPECT_EQ(p.orderSums[0], 3);
    EXPECT_EQ(p.orderSums[1], 4.5);
    const std::vector<FineLine> other = day.fineLines(Sonota);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].name, "れな");
    EXPECT_EQ(other[0].value, 2000);
}

// A removed row takes nothing of its own along; the rows below move up with
// their employees, figures and counts, and the day saves them so.
TEST_F(AttendanceDayTest, RemovingARowMovesTheRowsBelowWithEverythingTheyHold)
{
    AttendanceDay day;
    day.load(storedDay(), nameOf);
    day.addRow(Attendees);
    day.setName(Attendees, 2, 104, "れな");
    day.setOrder(2, 1, 4.0f);
    day.remove(Attendees, 0);
    ASSERT_EQ(day.rows(Attendees), 2);
    EXPECT_EQ(day.id(Attendees, 0), 103);
    EXPECT_EQ(day.attendeeText(0, 8), "3000");
    EXPECT_EQ(day.attendeeText(1, 10), "4");
    EXPECT_FALSE(day.holds(Attendees, 101));
    day.remove(Sonota, 0);
    day.remove(TryOuts, 0);
    NippouDay d = storedDay();
    day.save(d);
    EXPECT_EQ(d.Ninzu, 2);
    EXPECT_EQ(d.SyukkinId[1], 104);
    EXPECT_EQ(d.OrderSu[1][1], 4.0f);
    EXPECT_EQ(d.Hibarai[0], 3000);
    EXPECT_EQ(d.SonotaBakkin.Count, 0);
    EXPECT_EQ(d.Taiken.Count, 0);
}

// What a cell shows is what the day keeps: a count as the single it is (no
// seven-digit rounding; plain form: 0.1 as "0.1"), a figure to the 15 digits
// it shows; a try-out amount computed beyond what its field holds is not
// kept.
TEST_F(AttendanceDayTest, FiguresAreKeptAsTheyShow)
{
    AttendanceDay day;
    day.addRow(Attendees);
    day.setName(Attendees, 0, 101, "あい");
    struct Count {
        float typed;
        const char* shown;
    };
    for (const Count& c : {Count{12345678, "12345678"}, Count{16777216, "16777216"}, Count{1234567.5f, "1234567.5"},
                           Count{0.1f, "0.1"}, Count{-2.5f, "-2.5"}}) {
        day.setOrder(0, 0, c.typed);
        EXPECT_EQ(day.attendeeText(0, 9), c.shown);
        EXPECT_EQ(day.totals().orders[0], QString(c.shown).toDouble());
    }
    day.setFigure(0, Jikan, 1234567890.123456);
    EXPECT_EQ(day.attendeeText(0, 3), "1234567890.12346");
    NippouDay d;
    day.save(d);
    EXPECT_EQ(d.Jikan[0], 1234567890.12346);
    EXPECT_EQ(d.OrderSu[0][0], -2.5f);

    // Rows past the 101st have no counts.
    for (int r = 1; r <= kOrderRows; ++r) day.addRow(Attendees);
    EXPECT_FALSE(day.setOrder(kOrderRows, 0, 1.0f));
    EXPECT_EQ(day.attendeeText(kOrderRows, 9), "");

    day.addRow(TryOuts);
    ASSERT_TRUE(day.setTryOut(0, true, 500, 10));
    EXPECT_FALSE(day.setTryOut(0, false, 999999999999999.0, 10)); // the total would be 1,111,111,111,111,110
    EXPECT_EQ(day.tryOutText(0, 1), "500");
    EXPECT_EQ(day.tryOutText(0, 3), "450");
    EXPECT_TRUE(AttendanceDay::tryOutFits(false, 899999999999999.0, 10));
}

// The range a try-out amount is typed in at a rate: its ends are kept by
// the day and one yen beyond either is not (the money field's own ends
// where the amount computed from them fits); no rate that computes nothing
// narrows it.
TEST_F(AttendanceDayTest, ATryOutAmountIsTypedWithinTheRangeWhoseOtherAmountFits)
{
    for (double rate : {0.0, 10.0, 10.21, 33.3333, 99.5, -10.0}) {
        for (bool fromTotal : {true, false}) {
            SCOPED_TRACE(testing::Message() << rate << (fromTotal ? " total" : " net"));
            const FieldRange r = AttendanceDay::tryOutField(fromTotal, rate);
            EXPECT_FALSE(r.whole);
            for (const auto& [end, beyond] : {std::pair{r.hi, r.hi + 1}, std::pair{r.lo, r.lo - 1}}) {
                EXPECT_EQ(end, std::trunc(end));
                EXPECT_TRUE(AttendanceDay::tryOutFits(fromTotal, end, rate));
                EXPECT_TRUE(fitsField(end, kMoneyField));
                EXPECT_FALSE(AttendanceDay::tryOutFits(fromTotal, beyond, rate) && fitsField(beyond, kMoneyField));
            }
        }
    }
    EXPECT_EQ(AttendanceDay::tryOutField(false, 10).hi, 899999999999999.0);
    EXPECT_EQ(AttendanceDay::tryOutField(true, 10).hi, kMoneyField.hi);
    EXPECT_EQ(AttendanceDay::tryOutField(false, 100).hi, kMoneyField.hi); // nothing computed
}
