// A number typed into a cell of the attendance report that its field cannot
// hold is refused with the range allowed: the cell keeps what it held and
// the month file stays as it was; the largest value the field holds is taken.
#include "FieldRange.h"
#include "frmNippouFixture.h"

namespace {

struct Cell {
    const char* what;
    FlexGrid* frmNippou::*grid;
    void (frmNippou::*click)();
    int col;
    TextBox* frmNippou::*box; // the editor; null for the order column (Text5)
    QString held, beyond, largest;
    FieldRange field;
};

} // namespace

TEST_F(frmNippouTest, ANumberBeyondItsFieldIsRefusedAndTheCellKeepsItsValue)
{
    clearNippouData();
    NippouDay& d = G().NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.OrderId[0] = 5;
    d.OrderId[1] = 6;
    d.OrderSu[0][0] = 3;
    for (NippouBakkinList* l : {&d.Tikoku, &d.TouKekkin, &d.MuKekkin}) {
        l->Count = 1;
        l->Id[0] = 101;
    }
    d.Tikoku.Value[0] = 15;
    d.TouKekkin.Value[0] = 2;
    d.MuKekkin.Value[0] = 1;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 103;
    d.SonotaBakkin.Naiyou[0] = QStringLiteral("早退");
    d.SonotaBakkin.Bakkin[0] = 50000;
    writeMonth(2026, 3);
    const QByteArray saved = readBytes(monthPath("A", 2026, 3));

    const Cell cells[] = {
        {"order count", &frmNippou::Grid1, &frmNippou::Grid1_Click, 9, nullptr, "3", "3.5e38", "3.4e38", kFloatField},
        {"遅刻", &frmNippou::Grid2, &frmNippou::Grid2_Click, 1, &frmNippou::Text25, "15", "2147483648", "2147483647",
         kInt32Field},
        {"当日欠勤", &frmNippou::Grid3, &frmNippou::Grid3_Click, 1, &frmNippou::Text26, "2", "-2147483649",
         "-2147483648", kInt32Field},
        {"無断欠勤", &frmNippou::Grid4, &frmNippou::Grid4_Click, 1, &frmNippou::Text27, "1", "1e10", "2147483647.4",
         kInt32Field},
        {"その他罰金", &frmNippou::Grid5, &frmNippou::Grid5_Click, 2, &frmNippou::Text29, "50000", "500009876543",
         "2147483647", kInt32Field},
    };
    auto editor = [](frmNippou& f, const Cell& c) { return c.box ? f.*c.box : f.Text5; };
    auto openCell = [&](frmNippou& f, const Cell& c) { click(f.*c.grid, 1, c.col, [&] { (f.*c.click)(); }); };

    {
        frmNippou f;
        open(f, false);
        for (const Cell& c : cells) {
            SCOPED_TRACE(c.what);
            openCell(f, c);
            TextBox* box = editor(f, c);
            ASSERT_EQ(box->Text(), c.held);
            {
                MsgBoxScript s;
                s.expect(beyondFieldMessage(c.field), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
                box->setText(c.beyond);
            }
            EXPECT_EQ(box->Text(), c.held);
            EXPECT_EQ((f.*c.grid)->TextMatrix(1, c.col), c.held);
        }
        EXPECT_FALSE(f.changed());
        // The same value typed again marks the day: the save writes what
        // the cells hold, the refused values nowhere.
        openCell(f, cells[1]);
        f.Text25->setText("1");
        f.Text25->setText("15");
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(readBytes(monthPath("A", 2026, 3)), saved);

    {
        frmNippou f;
        open(f, false);
        MsgBoxScript none;
        for (const Cell& c : cells) {
            openCell(f, c);
            editor(f, c)->setText(c.largest);
        }
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes);
        EXPECT_TRUE(f.Unload());
    }
    readMonth("A", 2026, 3);
    const NippouDay& r = G().NippouData[5];
    EXPECT_EQ(r.OrderSu[0][0], 3.4e38f);
    EXPECT_EQ(r.Tikoku.Value[0], 2147483647);
    EXPECT_EQ(r.TouKekkin.Value[0], -2147483647 - 1);
    EXPECT_EQ(r.MuKekkin.Value[0], 2147483647);
    EXPECT_EQ(r.SonotaBakkin.Bakkin[0], 2147483647);
}

// The bulk input's hours and minutes are taken as 16-bit whole numbers.
TEST_F(frmNippouTest, ABulkTimeBeyondSixteenBitsIsRefused)
{
    frmNippou f;
    open(f);
    f.Command4_Click();
    click(f.Grid8, 1, 3, [&] { f.Grid8_Click(); });
    f.Text4->setText("20");
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は -32,768 から 32,767 までです。"), Msg::OK);
        f.Text4->setText("40000");
    }
    EXPECT_EQ(f.Text4->Text(), "20");
    EXPECT_EQ(f.Grid8->TextMatrix(1, 3), "20");
    MsgBoxScript none;
    f.Text4->setText("32767");
    EXPECT_EQ(f.Grid8->TextMatrix(1, 3), "32767");
    EXPECT_TRUE(f.Unload());
}
