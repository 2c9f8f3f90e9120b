// One whole sales day worked through by hand: defaults from the stored
// lines and attendee rows, typed boxes, every derived box, the month-to-date
// figures and the card credit of a period that starts in the previous
// month; then what the save writes into the month file and the journal
// month file, and that a second save books nothing more.
#include "CommonDialogDouble.h"
#include "SalesReportFixture.h"

namespace {

void fillMarch(Arr<NippouDay, 31>& m)
{
    m[15].Kingaku[6] = 5000; // before the period: not counted
    m[16].Kingaku[6] = 1000;
    m[31].Kingaku[6] = 2000;
}

void fillApril(Arr<NippouDay, 31>& m)
{
    m[3].Kingaku[5] = 46000;
    m[3].Kingaku[7] = 50000;
    m[3].Kingaku[21] = 10000;
    m[3].Kingaku[6] = 4000;
    m[9].Kingaku[5] = m[9].Kingaku[7] = 20000;
    m[9].Kingaku[21] = -4000;
    m[9].Kingaku[28] = 20000; // the previous day's final balance
    m[11].Kingaku[5] = m[11].Kingaku[7] = 999999; // after the shown day: never counted
    m[15].Kingaku[6] = 6000;
    m[16].Kingaku[6] = 7000;   // after the credit closing day
    NippouDay& d = m[10];
    d.Ninzu = 2;
    d.SyukkinId[0] = 11; // on the roster
    d.Hibarai[0] = 5000;
    d.Jikan[0] = 6;
    d.SyukkinId[1] = 99; // not on the roster: no day payment counted
    d.Hibarai[1] = 3000;
    d.Jikan[1] = 6.5;
    d.Siharai.Count = 3;
    d.Siharai.Id[0] = 10; // credit supplier (first entry with ID 10)
    d.Siharai.Kingaku[0] = 12000;
    d.Siharai.Id[1] = 20; // cash supplier
    d.Siharai.Kingaku[1] = 8000;
    d.Siharai.Hikazei[1] = 1;
    d.Siharai.Id[2] = -1; // その他
    d.Siharai.Kingaku[2] = 500;
    d.Nyukin.Count = 1;
    d.Nyukin.Id[0] = 3;
    d.Nyukin.Kingaku[0] = 150000;
    d.Hikidasi.Count = 1;
    d.Hikidasi.Id[0] = 4;
    d.Hikidasi.Kingaku[0] = 50000;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 21;
    d.Urikake.Kingaku[0] = 10000;
    // The attendance side, which the sales report's save keeps.
    d.KinmuNaiyou[0] = "早";
    d.OrderId[0] = 5;
    d.OrderSu[0][0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 11;
    d.Tikoku.Value[0] = 1000;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 1000;
    d.Taiken.Zeinuki[0] = 900;
    d.Tenki = 2;
    d.Tantou = 7;
}

} // namespace

TEST_F(SalesReport, AWholeDayByHandOnScreenInTheFilesAndTheJournal)
{
    writeBytes(storeFile(0, "simebi.dat").value(), lines({"0", "0", "0", "15"}));
    writeMonth(0, 2024, 3, fillMarch);
    writeMonth(0, 2024, 4, fillApril, 90000, 2000);
    G().UriageKijun = 0;
    frmNippou2& f = open();
    const NippouBoxes& b = f.boxes;

    // Defaults of the never-entered day.
    const std::pair<int, const char*> defaults[] = {
        {0, "20500"}, {1, "5000"}, {23, "12.5"}, {25, "20000"}, {32, "150000"}, {34, "50000"}, {37, "10000"}};
    for (const auto& [box, text] : defaults) EXPECT_EQ(b.text(box), text) << box;

    const std::pair<int, const char*> typed[] = {{2, "500"},    {24, "3,000"}, {5, "60000"}, {6, "30000"},
                                                 {12, "5"},     {13, "8"},     {26, "30000"}, {35, "1000"},
                                                 {36, "100000"}, {38, "5000"}, {29, "40000"}, {30, "2000"}};
    for (const auto& [box, text] : typed) f.txt[size_t(box)]->setText(QString::fromUtf8(text));
    EXPECT_TRUE(f.changed());

    // Derived by hand (30-day April, fixed costs 90000, wage 2000):
    const std::pair<int, const char*> derived[] = {
        {4, "29000"},  // 20500 + 5000 + 500 + 0 + 3000
        {10, "29000"},
        {7, "100000"}, // 60000 + 30000 + 10000
        {16, "20000"}, // per group
        {15, "12500"}, // per guest
        {19, "8000"},  // per cast hour
        {18, "25000"}, // 12.5 h x 2000
        {21, "72000"}, // 100000 - (90000 / 30 + 25000)
        {22, "170000"}, // 50000 + 20000 + 100000
        {27, "146000"}, // 20000 + 50000 + 100000 + 1000 + 5000 - 30000
        {8, "30000"},
        {9, "60000"},
        {11, "90000"},
        {31, "207000"}, // 146000 + 90000 - 29000
        {33, "192000"}, // 40000 + 2000 + 150000
        {28, "15000"},  // 207000 - 192000
    };
    for (const auto& [box, text] : derived) EXPECT_EQ(b.text(box), text) << box;
    EXPECT_NEAR(b.value(20), 100000.0 / 28000, 1e-12);
    EXPECT_EQ(b.label(20), "357.14%");
    EXPECT_EQ(b.label(15), "12,500");
    EXPECT_EQ(b.ruikei(), "78,000"); // 10000 - 4000 + 72000
    // March 16..31 (3000) + April 1..15 but the 10th (10000) + today's card 30000.
    EXPECT_EQ(b.cred(), "43,000");
    EXPECT_EQ(f.Label11->text(), QStringLiteral("累計クレジット; 3月 16日～ 4月 15日のカード売り"));

    // The printed report of the same screen (values ending at their edges).
    {
        CommonDialogDouble dialogs;
        f.Command5_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pageCount(), 1);
        auto at = [&](const QString& t, double x, double y) {
            for (const PrintOp& op : p->ops)
                if (op.kind == PrintOp::Text && op.text == t && op.x == x && op.y == y) return true;
            return false;
        };
        auto right = [&](const char* t, double edge, double y) { // the figure ends at the edge
            const QString s = QString::fromUtf8(t);
            for (const PrintOp& op : p->ops)
                if (op.kind == PrintOp::Text && op.text == s && qAbs(op.x + op.width - edge) < 1e-6 && op.y == y)
                    return true;
            return false;
        };
        const struct {
            const char* text;
            double edge, y;
        } values[] = {
            {"¥100,000", 1270, 370}, {"5", 1730, 370},        {"8", 2230, 370},       {"¥60,000", 770, 570},
            {"¥30,000", 1270, 570},  {"¥10,000", 1770, 570},  {"¥20,000", 2080, 570}, {"¥12,500", 2580, 570},
            {"13", 680, 670}, // 12.5 hours rounded
            {"¥8,000", 1650, 670},   {"¥25,000", 2260, 670},  {"¥72,000", 2780, 670}, {"¥170,000", 780, 870},
            {"¥78,000", 1300, 870},  {"43,000", 2480, 870},   {"¥29,000", 1080, 1070}, {"¥20,500", 750, 1270},
            {"¥5,000", 1250, 1270},  {"¥3,000", 1750, 1270},  {"¥500", 2250, 1270},   {"¥", 2750, 1270},
            // payouts: rows 13..15, total on row 16
            {"¥12,000", 1450, 1570}, {"¥8,000", 1450, 1670},  {"¥500", 1450, 1770},   {"¥20,500", 1450, 1870},
            // day payments: heading row 18, the one line of the roster, its total
            // (as the day-payment box counts: the row off the roster is neither)
            {"¥5,000", 1450, 2170},  {"¥5,000", 1450, 2270},
        };
        for (const auto& v : values) EXPECT_TRUE(right(v.text, v.edge, v.y)) << v.text << " " << v.y;
        EXPECT_TRUE(at(QStringLiteral("累計クレジット; 3月 16日～ 4月 15日のカード売り"), 1500, 770));
        const struct {
            const char* text;
            double y;
        } names[] = {{"仕入先", 1470}, {"酒屋", 1570}, {"花屋", 1670}, {"合計", 1870},
                     {"その他", 1770}, {"日払い", 2070}, {"ゆか", 2170}, {"合計", 2270}};
        for (const auto& n : names) EXPECT_TRUE(at(QString::fromUtf8(n.text), 270, n.y)) << n.text;
    }

    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        EXPECT_TRUE(f.Unload());
    }
    win.reset();

    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouKoteihi, 90000);
    EXPECT_EQ(G().NippouJikyu, 2000);
    {
        const NippouDay& d = G().NippouData[10];
        const std::pair<int, double> stored[] = {{0, 20500},  {1, 5000},   {2, 500},    {4, 29000},  {5, 60000},
                                                 {6, 30000},  {7, 100000}, {12, 5},     {13, 8},     {18, 25000},
                                                 {21, 72000}, {22, 170000}, {23, 12.5}, {24, 3000},  {25, 20000},
                                                 {27, 146000}, {28, 15000}, {31, 207000}, {32, 150000},
                                                 {33, 192000}, {34, 50000}, {37, 10000}, {38, 5000}};
        for (const auto& [box, v] : stored) EXPECT_EQ(d.Kingaku[size_t(box)], v) << box;
        EXPECT_EQ(d.Siharai.Count, 3);
        EXPECT_EQ(d.Ninzu, 2);
        EXPECT_EQ(d.Hibarai[1], 3000);
        EXPECT_EQ(d.Jikan[1], 6.5);
        EXPECT_EQ(d.KinmuNaiyou[0], QStringLiteral("早"));
        EXPECT_EQ(d.OrderSu[0][0], 2.0f);
        EXPECT_EQ(d.Tikoku.Value[0], 1000);
        EXPECT_EQ(d.Taiken.Zeinuki[0], 900);
        EXPECT_EQ(d.Tenki, 2);
        EXPECT_EQ(d.Tantou, 7);
        EXPECT_EQ(G().NippouData[11].Kingaku[7], 999999);
        EXPECT_EQ(G().NippouData[9].Kingaku[28], 20000);
    }

    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    struct E {
        qint16 kind, fromK;
        qint32 fromId;
        qint16 toK;
        qint32 toId;
        double amount;
        qint16 exempt;
        qint32 item, sub;
        const char* note;
    };
    const E want[] = {
        {1, 2, 0, 1, 10, 12000, 0, 5, 0, ""},    // credit supplier: payables
        {1, 2, 0, 1, 20, 8000, 1, 0, 0, ""},     // cash supplier, exempt line
        {1, 2, 0, 1, -1, 500, 0, 0, 0, ""},      // その他
        {4, 2, 0, 4, 3, 150000, 1, 0, 0, ""},    // deposit
        {3, 4, 4, 2, 0, 50000, 1, 0, 0, ""},     // withdrawal
        {2, 0, 0, 2, 0, 10000, 0, 2, 21, "売掛金"}, // credit sale as a sale
        {0, 2, 1, 2, 0, 100000, 1, 0, 0, ""},    // head office in
        {0, 2, 0, 2, 1, 40000, 1, 0, 0, ""},     // head office out
        {0, 0, 0, 2, 0, 5000, 0, 4, 0, "売掛金入金"},
        {0, 0, 0, 2, 0, 60000, 0, 2, 0, "当日分現金売上"},
    };
    const SiwakeDay& j = G().SiwakeData[10];
    ASSERT_EQ(j.Kensu, 10);
    for (size_t p = 0; p < std::size(want); ++p) {
        const E& e = want[p];
        EXPECT_EQ(j.Kubun[p], e.kind) << p;
        EXPECT_EQ(j.FromKubun[p], e.fromK) << p;
        EXPECT_EQ(j.FromId[p], e.fromId) << p;
        EXPECT_EQ(j.ToKubun[p], e.toK) << p;
        EXPECT_EQ(j.ToId[p], e.toId) << p;
        EXPECT_EQ(j.Kingaku[p], e.amount) << p;
        EXPECT_EQ(j.Zei[p], 0) << p;
        EXPECT_EQ(j.Hikazei[p], e.exempt) << p;
        EXPECT_EQ(j.KamokuId[p], e.item) << p;
        EXPECT_EQ(j.HojoId[p], e.sub) << p;
        EXPECT_EQ(j.Bikou[p], QString::fromUtf8(e.note)) << p;
    }
    for (int d = 1; d <= 31; ++d)
        if (d != 10) {
            EXPECT_EQ(G().SiwakeData[size_t(d)].Kensu, 0) << d;
        }

    // A second save of the day: the month file takes the change, the
    // journal day keeps its ten entries.
    frmNippou2& g = open();
    EXPECT_EQ(g.boxes.text(28), "15000");
    g.txt[30]->setText("2500");
    EXPECT_EQ(g.boxes.text(33), "192500");
    EXPECT_EQ(g.boxes.text(28), "14500");
    // A new wage: cast cost 12.5 x 2400 = 30000, reaching box 20 and box 21.
    g.Text2->setText("2400");
    EXPECT_EQ(g.boxes.text(18), "30000");
    EXPECT_EQ(g.boxes.label(20), "303.03%"); // 100000 / 33000
    EXPECT_EQ(g.boxes.text(21), "67000");
    EXPECT_EQ(g.boxes.ruikei(), "73,000");
    // New fixed costs: box 20 stays sales / cost, 100000 / 33100.
    g.Text1->setText("93,000");
    EXPECT_EQ(g.Text1->Text(), "93000");
    EXPECT_NEAR(g.boxes.value(20), 100000.0 / 33100, 1e-12);
    EXPECT_EQ(g.boxes.label(20), "302.11%");
    EXPECT_EQ(g.boxes.text(21), "66900");
    // The days before follow the fixed costs: (50000 - 3100) + (20000 - 3100) + 66900.
    EXPECT_EQ(g.boxes.ruikei(), "130,700");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        EXPECT_TRUE(g.Unload());
    }
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[28], 14500);
    EXPECT_EQ(G().NippouData[10].Kingaku[18], 30000);
    EXPECT_EQ(G().NippouData[10].Kingaku[21], 66900);
    EXPECT_EQ(G().NippouKoteihi, 93000);
    EXPECT_EQ(G().NippouJikyu, 2400);
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().SiwakeData[10].Kensu, 10);
    EXPECT_EQ(G().SiwakeData[10].Kingaku[9], 60000);
}
