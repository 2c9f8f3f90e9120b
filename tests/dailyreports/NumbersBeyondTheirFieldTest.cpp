// A number typed into a cell of the attendance report that its field cannot
// hold is refused with the range allowed: the cell keeps what it held and
// the month file stays as it was; the largest value the field holds is taken.
// Every typed number is read with the one reading: full-width digits, a yen
// sign and grouping commas as meant, anything else refused.
#include "FieldRange.h"
#include "KeyPresses.h"
#include "TypedNumber.h"
#include "frmNippouFixture.h"

namespace {

// A whole number written out in digits (a float field's bounds included).
QString digits(double v) { return QString::number(v, 'f', 0); }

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
        {"order count", &frmNippou::Grid1, &frmNippou::Grid1_Click, 9, nullptr, "3", digits(kFloatField.hi * 2),
         digits(kFloatField.hi), kFloatField},
        {"遅刻", &frmNippou::Grid2, &frmNippou::Grid2_Click, 1, &frmNippou::Text25, "15", "2147483648", "2147483647",
         kInt32Field},
        {"当日欠勤", &frmNippou::Grid3, &frmNippou::Grid3_Click, 1, &frmNippou::Text26, "2", "-2147483649",
         "-2147483648", kInt32Field},
        {"無断欠勤", &frmNippou::Grid4, &frmNippou::Grid4_Click, 1, &frmNippou::Text27, "1", "10000000000",
         "2147483647.4", kInt32Field},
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
    EXPECT_EQ(r.OrderSu[0][0], float(kFloatField.hi));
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

namespace {

// A cell of the report that takes a number, and the day-record field it is
// saved in (none for the bulk list's times, which are no field of the day).
struct NumberCell {
    const char* what;
    FlexGrid* frmNippou::*grid;
    void (frmNippou::*click)();
    int col;
    TextBox* frmNippou::*box; // null: the order-count editor Text5
    FieldRange field;
    std::function<double(const NippouDay&)> saved;
};

// A typed text and what the cell then shows (null: refused, with the
// message why); the value saved.
struct Typed {
    QString text;
    const char* shown;
    double value;
};

} // namespace

// Typed texts into a cell of each kind of field: stored as the number the
// cell then shows, or refused with the message and the old value kept. An
// empty cell is saved as 0.
TEST_F(frmNippouTest, TypedTextsAreReadAsMeantOrRefused)
{
    clearNippouData();
    NippouDay& d = G().NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Jikan[0] = 5;
    d.Honsimei[0] = 1;
    d.Hibarai[0] = 3000;
    d.OrderId[0] = 5;
    d.OrderSu[0][0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 101;
    d.Tikoku.Value[0] = 15;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 103;
    d.SonotaBakkin.Bakkin[0] = 500;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 10000;
    d.Taiken.Zeinuki[0] = 9000;
    writeMonth(2026, 3);

    const NumberCell cells[] = {
        {"労働時間", &frmNippou::Grid1, &frmNippou::Grid1_Click, 3, nullptr, kNippouFigureField,
         [](const NippouDay& d) { return d.Jikan[0]; }},
        {"本指名", &frmNippou::Grid1, &frmNippou::Grid1_Click, 4, nullptr, kNippouFigureField,
         [](const NippouDay& d) { return d.Honsimei[0]; }},
        {"日払金", &frmNippou::Grid1, &frmNippou::Grid1_Click, 8, nullptr, kMoneyField,
         [](const NippouDay& d) { return d.Hibarai[0]; }},
        {"order count", &frmNippou::Grid1, &frmNippou::Grid1_Click, 9, nullptr, kFloatField,
         [](const NippouDay& d) { return double(d.OrderSu[0][0]); }},
        {"遅刻", &frmNippou::Grid2, &frmNippou::Grid2_Click, 1, &frmNippou::Text25, kInt32Field,
         [](const NippouDay& d) { return double(d.Tikoku.Value[0]); }},
        {"その他罰金", &frmNippou::Grid5, &frmNippou::Grid5_Click, 2, &frmNippou::Text29, kInt32Field,
         [](const NippouDay& d) { return double(d.SonotaBakkin.Bakkin[0]); }},
        {"体験 総額", &frmNippou::Grid7, &frmNippou::Grid7_Click, 1, &frmNippou::Text2, kMoneyField,
         [](const NippouDay& d) { return d.Taiken.Sougaku[0]; }},
        {"体験 税抜き額", &frmNippou::Grid7, &frmNippou::Grid7_Click, 3, &frmNippou::Text1, kMoneyField,
         [](const NippouDay& d) { return d.Taiken.Zeinuki[0]; }},
        {"一括入力の時刻", &frmNippou::Grid8, &frmNippou::Grid8_Click, 3, &frmNippou::Text4, kInt16Field, nullptr},
    };
    const Typed typed[] = {
        {"１２３", "123", 123},
        {"abc", nullptr, 0},
        {"¥1000", "1000", 1000},
        {"0x10", nullptr, 0},
        {"12,345", "12345", 12345},
        {"--5", nullptr, 0},
        {"1e400", nullptr, 0},
        {QString(400, '9'), nullptr, 0},
        {"", "", 0},
    };
    auto editor = [](frmNippou& f, const NumberCell& c) -> TextBox* {
        if (c.box) return f.*c.box;
        return c.col >= 9 ? f.Text5 : f.Text24[size_t(c.col - 2)];
    };

    frmNippou f;
    open(f, false);
    f.Command4_Click(); // the bulk list
    for (const NumberCell& c : cells) {
        SCOPED_TRACE(c.what);
        FlexGrid* grid = f.*c.grid;
        QString shown = grid->TextMatrix(1, c.col);
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.text.left(12).toStdString());
            click(grid, 1, c.col, [&] { (f.*c.click)(); });
            TextBox* box = editor(f, c);
            ASSERT_TRUE(box->isVisibleTo(&f));
            const QString before = box->Text();
            {
                MsgBoxScript s;
                if (!t.shown) {
                    const bool number = readTypedNumber(t.text).has_value();
                    s.expect(number ? beyondFieldMessage(c.field) : notNumberMessage(c.field), Msg::OK, "Lumora",
                             Msg::OKOnly | Msg::Exclamation);
                }
                box->setText(t.text);
            }
            if (t.shown) shown = t.shown;
            EXPECT_EQ(grid->TextMatrix(1, c.col), shown);
            EXPECT_EQ(box->Text(), t.shown ? shown : before);
            if (t.shown && c.saved) {
                f.preHozon();
                EXPECT_EQ(c.saved(G().NippouData[5]), t.value);
            }
        }
    }
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}

// Typed key by key, a number is read when the clerk is done with it (Enter,
// Tab): a sign or a yen sign on its own is no refusal, and the value goes
// into the cell it was typed in, whatever cell the key moves on to.
TEST_F(frmNippouTest, ANumberIsReadWhenTheClerkIsDoneWithIt)
{
    frmNippou f;
    open(f);
    pick(f, 1, 0);
    click(f.Grid1, 1, 4, [&] { f.Grid1_Click(); });
    {
        MsgBoxScript none;
        typeKeys(f.Text24[2], "-5");
        EXPECT_EQ(f.Grid1->TextMatrix(1, 4), ""); // not yet taken
        pressKey(f.Text24[2], Qt::Key_Return);
    }
    EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "-5");
    EXPECT_EQ(f.Grid1->Col(), 5);
    EXPECT_EQ(f.Grid6->TextMatrix(1, 4), "-5");
    {
        MsgBoxScript none;
        typeKeys(f.Text24[3], "¥2");
        pressKey(f.Text24[3], Qt::Key_Tab); // Tab moves on; the 2 stays in column 5
    }
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "");
    EXPECT_EQ(f.Grid1->Col(), 6);
    {
        MsgBoxScript s;
        s.expect(notNumberMessage(kNippouFigureField), Msg::OK);
        typeKeys(f.Text24[4], "3x");
        pressKey(f.Text24[4], Qt::Key_Return);
    }
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "");
    // A number still in its editor is taken before the day is gathered.
    click(f.Grid1, 1, 8, [&] { f.Grid1_Click(); });
    typeKeys(f.Text24[6], "１０００");
    f.preHozon();
    const NippouDay& d = G().NippouData[5];
    EXPECT_EQ(d.Hibarai[0], 1000);
    EXPECT_EQ(d.Honsimei[0], -5);
    EXPECT_EQ(d.Entyou[0], 2);
    EXPECT_EQ(d.Jyonai[0], 0);
    EXPECT_TRUE(f.changed());
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}
