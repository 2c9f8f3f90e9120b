// A number typed into a cell of the attendance report that its field cannot
// hold is refused with the range allowed: the cell keeps what it held and
// the month file stays as it was; the largest value the field holds is taken.
// Every typed number is read with the one reading: full-width digits, a yen
// sign and grouping commas as meant, anything else refused.
#include "FieldRange.h"
#include "KeyPresses.h"
#include "TypedNumber.h"
#include "frmNippouFixture.h"

#include <QApplication>
#include <cmath>
#include <tuple>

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
        {"order count", &frmNippou::Grid1, &frmNippou::Grid1_Click, 9, nullptr, "3", digits(kOrderCountField.hi * 2),
         digits(kOrderCountField.hi), kOrderCountField},
        {"遅刻", &frmNippou::Grid2, &frmNippou::Grid2_Click, 1, &frmNippou::Text25, "15", "2147483648", "2147483647",
         kInt32Field},
        {"当日欠勤", &frmNippou::Grid3, &frmNippou::Grid3_Click, 1, &frmNippou::Text26, "2", "-2147483649",
         "-2147483648", kInt32Field},
        {"無断欠勤", &frmNippou::Grid4, &frmNippou::Grid4_Click, 1, &frmNippou::Text27, "1", "10000000000",
         "2,147,483,647", kInt32Field},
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
        // A figure typed and typed back is no change: nothing asked, and the
        // file keeps what the cells hold, the refused values nowhere.
        openCell(f, cells[1]);
        f.Text25->setText("1");
        f.Text25->setText("15");
        EXPECT_FALSE(f.changed());
        MsgBoxScript none;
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
    EXPECT_EQ(r.OrderSu[0][0], float(kOrderCountField.hi));
    EXPECT_EQ(r.Tikoku.Value[0], 2147483647);
    EXPECT_EQ(r.TouKekkin.Value[0], -2147483647 - 1);
    EXPECT_EQ(r.MuKekkin.Value[0], 2147483647);
    EXPECT_EQ(r.SonotaBakkin.Bakkin[0], 2147483647);
}

// A try-out amount whose computed other amount would lie beyond its field
// is refused by its cell, at Enter and at Tab alike, and the message names
// the amounts the clerk can type (at the rate of 10 %, an amount without
// the reserve up to 899,999,999,999,999; its total is then
// 999,999,999,999,998): the cell and the day keep what they held, the clerk
// stays in the cell, its figure selected; the largest amount is taken.
TEST_F(frmNippouTest, ATryOutAmountIsRefusedWithTheRangeTheClerkCanType)
{
    clearNippouData();
    NippouDay& d = G().NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 10000;
    d.Taiken.Zeinuki[0] = 9000;
    writeMonth(2026, 3);
    frmNippou f;
    open(f, false);
    makeActive(&f);
    const QString range = QStringLiteral("入力できる値は -899,999,999,999,999 から 899,999,999,999,999 までです。");
    for (int key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        clickCell(f.Grid7, 1, 3);
        ASSERT_EQ(QApplication::focusWidget(), f.Text1);
        typeAtFocus(QStringLiteral("900,000,000,000,000"));
        {
            MsgBoxScript s;
            s.expect(range, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            pressAtFocus(key);
        }
        EXPECT_EQ(QApplication::focusWidget(), f.Text1);
        EXPECT_EQ(f.Text1->selectedText(), "9000");
        EXPECT_EQ(f.Grid7->TextMatrix(1, 3), "9000");
        EXPECT_EQ(f.Grid7->TextMatrix(1, 1), "10000");
        EXPECT_FALSE(f.changed());
    }
    typeAtFocus(QStringLiteral("899999999999999"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid7->TextMatrix(1, 3), "899999999999999");
    EXPECT_EQ(f.Grid7->TextMatrix(1, 1), "999999999999998");
    f.preHozon();
    EXPECT_EQ(G().NippouData[5].Taiken.Zeinuki[0], 899999999999999.0);
    EXPECT_EQ(G().NippouData[5].Taiken.Sougaku[0], 999999999999998.0);
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}

// The bulk input's hours and minutes are the day's own clock (an end past
// midnight written on, 26 for 2 a.m.): an hour a whole number 0 to 48, a
// minute 0 to 60 as a work kind's. A refusal names that range, the one the
// clerk can type, never the 16-bit field's -32,768 to 32,767.
TEST_F(frmNippouTest, ABulkTimeBeyondItsFieldIsRefused)
{
    frmNippou f;
    open(f);
    f.Command4_Click();
    click(f.Grid8, 1, 3, [&] { f.Grid8_Click(); });
    retype(f.Text4, "20");
    const QString hours = QStringLiteral("入力できる値は 0 から 48 までです。");
    const QString minutes = QStringLiteral("入力できる値は 0 から 60 までです。");
    EXPECT_EQ(beyondFieldMessage(attendance::kBulkHourField), hours);
    EXPECT_EQ(beyondFieldMessage(attendance::kBulkMinuteField), minutes);
    for (const auto& [col, typed, message] :
         {std::tuple{3, u"49", hours}, std::tuple{5, u"40000", hours}, std::tuple{3, u"ー１", hours},
          std::tuple{3, u"20.5", QStringLiteral("整数を入力してください。\r") + hours},
          std::tuple{4, u"61", minutes}, std::tuple{6, u"－５", minutes},
          std::tuple{4, u"3,0", QStringLiteral("数値を入力してください。\r") + minutes}}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        click(f.Grid8, 1, col, [&] { f.Grid8_Click(); });
        const QString held = f.Grid8->TextMatrix(1, col);
        MsgBoxScript s;
        s.expect(message, Msg::OK);
        retype(f.Text4, QString::fromUtf16(typed), false);
        focusOutOf(f.Text4);
        s.verify();
        EXPECT_EQ(f.Text4->Text(), held);
        EXPECT_EQ(f.Grid8->TextMatrix(1, col), held);
    }
    EXPECT_EQ(f.Grid8->TextMatrix(1, 3), "20");
    MsgBoxScript none;
    click(f.Grid8, 1, 3, [&] { f.Grid8_Click(); });
    retype(f.Text4, "２６", false);
    click(f.Grid8, 1, 4, [&] { f.Grid8_Click(); }); // another cell: the hour typed is taken first
    EXPECT_EQ(f.Grid8->TextMatrix(1, 3), "26");
    retype(f.Text4, "60", false);
    click(f.Grid8, 1, 5, [&] { f.Grid8_Click(); });
    EXPECT_EQ(f.Grid8->TextMatrix(1, 4), "60");
    retype(f.Text4, "48", false);
    focusOutOf(f.Text4);
    EXPECT_EQ(f.Grid8->TextMatrix(1, 5), "48");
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

// A typed text, the number the one reading reads in it (none: no number)
// and what a cell of a double field then shows.
struct Typed {
    QString text;
    std::optional<double> value;
    const char* shown;
};

} // namespace

// Texts typed key by key into a cell of each kind of field: when the clerk is
// done with the cell (Enter), stored as the number the one reading reads, or
// refused with one message naming what the cell takes and the old value
// kept (nothing taken key by key). An empty cell is saved as 0.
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
        {"労働時間", &frmNippou::Grid1, &frmNippou::Grid1_Click, 3, nullptr, kHoursField,
         [](const NippouDay& d) { return d.Jikan[0]; }},
        {"本指名", &frmNippou::Grid1, &frmNippou::Grid1_Click, 4, nullptr, kNippouCountField,
         [](const NippouDay& d) { return d.Honsimei[0]; }},
        {"日払金", &frmNippou::Grid1, &frmNippou::Grid1_Click, 8, nullptr, kNippouYenField,
         [](const NippouDay& d) { return d.Hibarai[0]; }},
        {"order count", &frmNippou::Grid1, &frmNippou::Grid1_Click, 9, nullptr, kOrderCountField,
         [](const NippouDay& d) { return double(d.OrderSu[0][0]); }},
        {"遅刻", &frmNippou::Grid2, &frmNippou::Grid2_Click, 1, &frmNippou::Text25, kInt32Field,
         [](const NippouDay& d) { return double(d.Tikoku.Value[0]); }},
        {"その他罰金", &frmNippou::Grid5, &frmNippou::Grid5_Click, 2, &frmNippou::Text29, kInt32Field,
         [](const NippouDay& d) { return double(d.SonotaBakkin.Bakkin[0]); }},
        {"体験 総額", &frmNippou::Grid7, &frmNippou::Grid7_Click, 1, &frmNippou::Text2,
         attendance::AttendanceDay::tryOutField(true, 10), [](const NippouDay& d) { return d.Taiken.Sougaku[0]; }},
        {"体験 税抜き額", &frmNippou::Grid7, &frmNippou::Grid7_Click, 3, &frmNippou::Text1,
         attendance::AttendanceDay::tryOutField(false, 10),
         [](const NippouDay& d) { return d.Taiken.Zeinuki[0]; }},
        {"一括入力の時刻", &frmNippou::Grid8, &frmNippou::Grid8_Click, 3, &frmNippou::Text4, attendance::kBulkHourField, nullptr},
    };
    const std::optional<double> no;
    const Typed typed[] = {
        {"１２３", 123, "123"},
        {"abc", no, nullptr},
        {"¥1000", 1000, "1000"},
        {"0x10", no, nullptr},
        {"12,345", 12345, "12345"},
        {"--5", no, nullptr},
        {"1e400", no, nullptr},
        {QString(400, '9'), HUGE_VAL, nullptr},
        {"7,5", no, nullptr},
        {"1,2,3", no, nullptr},
        {",5", no, nullptr},
        {"5,", no, nullptr},
        {"1,,000", no, nullptr},
        {"12a", no, nullptr},
        {"1,000.5", 1000.5, "1000.5"},
        {"", 0, ""},
        {"ー５", -5, "-5"}, // the next editor opens on -5, its sign shown
        {"７", 7, "7"},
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
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.text.left(12).toStdString());
            click(grid, 1, c.col, [&] { (f.*c.click)(); });
            TextBox* box = editor(f, c);
            ASSERT_TRUE(box->isVisibleTo(&f));
            const QString before = box->Text(), shown = grid->TextMatrix(1, c.col);
            QString why;
            if (!t.value) why = notNumberMessage(c.field);
            else if (c.field.whole && *t.value != std::floor(*t.value)) why = notWholeMessage(c.field);
            else if (!fitsField(*t.value, c.field)) why = beyondFieldMessage(c.field);
            MsgBoxScript s;
            if (!why.isEmpty()) s.expect(why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            box->selectAll();
            if (t.text.isEmpty()) pressKey(box, Qt::Key_Backspace);
            for (QChar ch : t.text) {
                typeKeys(box, QString(ch));
                ASSERT_EQ(grid->TextMatrix(1, c.col), shown) << "nothing taken key by key";
            }
            pressKey(box, Qt::Key_Return);
            s.verify();
            if (why.isEmpty()) {
                EXPECT_EQ(grid->TextMatrix(1, c.col), t.shown);
                if (c.saved) {
                    f.preHozon();
                    EXPECT_EQ(c.saved(G().NippouData[5]), *t.value);
                }
            } else {
                EXPECT_EQ(grid->TextMatrix(1, c.col), shown);
                EXPECT_EQ(box->Text(), before);
            }
        }
    }
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}

// The absence lists' captions promise halves ("0.5や2の入力可") while the day
// record keeps whole days: where the fines count days, a half typed is
// refused with a word on how the days are kept, before anything is stored;
// whole days are taken.
TEST_F(frmNippouTest, AHalfDayOfAbsenceIsToldBeforeAnythingIsStored)
{
    auto& g = G();
    g.KyuOpt[3] = 1; // fines computed from minutes and absences
    ASSERT_TRUE(hozonHkyuyo(storeFile(0, "Hkyuyo.dat").value()));
    clearNippouData();
    NippouDay& d = g.NippouData[5];
    for (NippouBakkinList* l : {&d.TouKekkin, &d.MuKekkin}) {
        l->Count = 1;
        l->Id[0] = 101;
        l->Value[0] = 1;
    }
    writeMonth(2026, 3);
    const QByteArray saved = readBytes(monthPath("A", 2026, 3));
    frmNippou f;
    open(f); // no attendees: the plan is offered, and declined
    for (const auto& [grid, click_, box] : {std::tuple{f.Grid3, &frmNippou::Grid3_Click, f.Text26},
                                            std::tuple{f.Grid4, &frmNippou::Grid4_Click, f.Text27}}) {
        for (const char16_t* half : {u"0.5", u"０．５", u"2.5"}) {
            SCOPED_TRACE(QString::fromUtf16(half).toStdString());
            click(grid, 1, 1, [&] { (f.*click_)(); });
            MsgBoxScript s;
            s.expect(QStringLiteral("日数は整数で保存されます。0.5 などの小数は保存できないため、整数を入力してください。"),
                     Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            retype(box, QString::fromUtf16(half));
            s.verify();
            EXPECT_EQ(box->Text(), "1");
            EXPECT_EQ(grid->TextMatrix(1, 1), "1");
        }
    }
    EXPECT_FALSE(f.changed());
    {
        MsgBoxScript none;
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(readBytes(monthPath("A", 2026, 3)), saved);

    frmNippou w;
    open(w);
    click(w.Grid3, 1, 1, [&] { w.Grid3_Click(); });
    retype(w.Text26, "２");
    EXPECT_EQ(w.Grid3->TextMatrix(1, 1), "2");
    MsgBoxScript s;
    s.expect(kSave, Msg::Yes);
    EXPECT_TRUE(w.Unload());
    readMonth("A", 2026, 3);
    EXPECT_EQ(G().NippouData[5].TouKekkin.Value[0], 2);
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
        typeKeys(f.Text24[2], "+5");
        EXPECT_EQ(f.Grid1->TextMatrix(1, 4), ""); // not yet taken
        pressKey(f.Text24[2], Qt::Key_Return);
    }
    EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "5");
    EXPECT_EQ(f.Grid1->Col(), 5);
    EXPECT_EQ(f.Grid6->TextMatrix(1, 4), "5");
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
        s.expect(notNumberMessage(kNippouCountField), Msg::OK);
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
    EXPECT_EQ(d.Honsimei[0], 5);
    EXPECT_EQ(d.Entyou[0], 2);
    EXPECT_EQ(d.Jyonai[0], 0);
    EXPECT_TRUE(f.changed());
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}
