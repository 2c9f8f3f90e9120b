// One attendance day worked through by hand: the totals row over every
// numeric column (order items included), the try-out amounts at a
// tax-reserve rate with decimals and their total, and what the save writes
// into the month file.
#include "frmNippouFixture.h"

TEST_F(frmNippouTest, ADayByHandTotalsTryOutsAndTheSavedMonth)
{
    G().KyuKingaku[18] = 10.21;
    G().FilePath = storeFile(0, "Hkyuyo.dat");
    ASSERT_TRUE(hozonHkyuyo());
    frmNippou f;
    open(f);
    pick(f, 1, 0); // あい (101)
    pick(f, 2, 1); // ゆな (103)
    // Columns 3..10: hours, 本指名, 本指延長, 場内指名, 同伴, 日払金, ボトル, フード.
    const char* row1[] = {"7.5", "2", "1", "3", "1", "5,000", "2", "1.5"};
    const char* row2[] = {"6.25", "1", "", "2abc", "0", "3000", "1", ""};
    for (int c = 3; c <= 10; ++c) {
        type(f, 1, c, QString::fromUtf8(row1[c - 3]));
        type(f, 2, c, QString::fromUtf8(row2[c - 3]));
    }
    const QStringList totals{"13.75", "3", "1", "5", "1", "8000", "3", "1.5"};
    for (int c = 3; c <= 10; ++c) EXPECT_EQ(f.Grid6->TextMatrix(1, c), totals[c - 3]) << c;

    // Try-outs at 10.21 %: total 1000 keeps floor(1000 x 89.79 / 100) = 897;
    // the amount 1000 without the reserve needs floor(1000 x 100 / 89.79) = 1113.
    click(f.Grid7, 1, 1, [&] { f.Grid7_Click(); });
    f.Text2->setText("1000");
    EXPECT_EQ(f.Grid7->TextMatrix(1, 2), "103");
    EXPECT_EQ(f.Grid7->TextMatrix(1, 3), "897");
    click(f.Grid7, 2, 3, [&] { f.Grid7_Click(); });
    f.Text1->setText("1000");
    EXPECT_EQ(f.Grid7->TextMatrix(2, 1), "1113");
    EXPECT_EQ(f.Grid7->TextMatrix(2, 2), "113");
    EXPECT_EQ(f.Text3->Text(), "1897");

    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    EXPECT_FALSE(f.changed());
    readMonth("A", 2026, 3);
    const NippouDay& d = G().NippouData[5];
    ASSERT_EQ(d.Ninzu, 2);
    EXPECT_EQ(d.SyukkinId[0], 101);
    EXPECT_EQ(d.SyukkinId[1], 103);
    const double want[2][6] = {{7.5, 2, 1, 3, 1, 5000}, {6.25, 1, 0, 2, 0, 3000}};
    for (size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(d.Jikan[j], want[j][0]) << j;
        EXPECT_EQ(d.Honsimei[j], want[j][1]) << j;
        EXPECT_EQ(d.Entyou[j], want[j][2]) << j;
        EXPECT_EQ(d.Jyonai[j], want[j][3]) << j;
        EXPECT_EQ(d.Douhan[j], want[j][4]) << j;
        EXPECT_EQ(d.Hibarai[j], want[j][5]) << j;
    }
    EXPECT_EQ(d.OrderId[0], 5);
    EXPECT_EQ(d.OrderId[1], 6);
    EXPECT_EQ(d.OrderSu[0][0], 2.0f);
    EXPECT_EQ(d.OrderSu[0][1], 1.5f);
    EXPECT_EQ(d.OrderSu[1][0], 1.0f);
    EXPECT_EQ(d.OrderSu[1][1], 0.0f);
    ASSERT_EQ(d.Taiken.Count, 2);
    EXPECT_EQ(d.Taiken.Sougaku[0], 1000);
    EXPECT_EQ(d.Taiken.Zeinuki[0], 897);
    EXPECT_EQ(d.Taiken.Sougaku[1], 1113);
    EXPECT_EQ(d.Taiken.Zeinuki[1], 1000);
    for (int day = 1; day <= 31; ++day)
        if (day != 5) EXPECT_EQ(G().NippouData[size_t(day)].Ninzu, 0) << day;
}
