// One attendance day worked through by hand: the totals row over every
// numeric column (order items included), the try-out amounts at a
// tax-reserve rate with decimals and their total, and what the save writes
// into the month file.
#include "CommonDialogDouble.h"
#include "KeyPresses.h"
#include "TypedNumber.h"
#include "frmNippouFixture.h"

#include <QApplication>
#include <cmath>

TEST_F(frmNippouTest, ADayByHandTotalsTryOutsAndTheSavedMonth)
{
    G().KyuKingaku[18] = 10.21;
    ASSERT_TRUE(hozonHkyuyo(storeFile(0, "Hkyuyo.dat").value()));
    frmNippou f;
    open(f);
    pick(f, 1, 0); // あい (101)
    pick(f, 2, 1); // ゆな (103)
    // Columns 3..10: hours, 本指名, 本指延長, 場内指名, 同伴, 日払金, ボトル, フード.
    const char* row1[] = {"7.5", "2", "1", "3", "1", "5,000", "2", "1.5"};
    const char* row2[] = {"6.25", "1", "", "２", "0", "¥3,000", "1", ""};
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

    // The print: rows at y = 100 r + 200, values ending at their edges as
    // measured at the font in use.
    {
        CommonDialogDouble dialogs;
        f.Command3_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_TRUE(p);
        auto at = [&](const char* t, double x, double y) {
            for (const PrintOp& op : p->ops)
                if (op.kind == PrintOp::Text && op.text == QString::fromUtf8(t) && op.x == x && op.y == y) return true;
            return false;
        };
        auto right = [&](const char* t, double edge, double y) {
            for (const PrintOp& op : p->ops)
                if (op.kind == PrintOp::Text && op.text == QString::fromUtf8(t) && std::abs(op.x + op.width - edge) < 1e-6 &&
                    op.y == y)
                    return true;
            return false;
        };
        EXPECT_TRUE(at(" 2026年 3月　 5日の勤務日報", 350, 50));
        EXPECT_TRUE(at("あい", 100, 300));
        EXPECT_TRUE(right("7.5", 1160, 300));
        EXPECT_TRUE(right("5000", 2160, 300));
        EXPECT_TRUE(at("ゆな", 100, 400));
        EXPECT_TRUE(right("6.25", 1160, 400));
        EXPECT_TRUE(right("2", 1760, 400)); // "２" read as 2
        EXPECT_TRUE(right("0", 1560, 400));
        // Totals row (r = 3): columns 3..8, then 9..13 print 0.
        EXPECT_TRUE(at("合計", 100, 500));
        const char* sums[] = {"13.75", "3", "1", "5", "1", "8000", "0", "0", "0", "0", "0"};
        for (int c = 3; c <= 13; ++c) EXPECT_TRUE(right(sums[c - 3], 1160 + 200 * (c - 3), 500)) << c;
        // Order table: title on r = 5, headings r = 6, rows 7 and 8, totals r = 9.
        EXPECT_TRUE(at("オーダーバック", 500, 700));
        EXPECT_TRUE(at("ボトル", 700, 800));
        EXPECT_TRUE(at("フード", 1000, 800));
        EXPECT_TRUE(right("2", 960, 900));
        EXPECT_TRUE(right("1.5", 1260, 900));
        EXPECT_TRUE(right("1", 960, 1000));
        EXPECT_TRUE(at("合計", 300, 1100));
        EXPECT_TRUE(right("3", 960, 1100));
        EXPECT_TRUE(right("1.5", 1260, 1100));
        // Fine tables follow after one empty row each.
        EXPECT_TRUE(at("遅刻", 500, 1300));
        EXPECT_TRUE(at("罰金", 1000, 1400));
        EXPECT_TRUE(at("当日欠勤", 500, 1600));
    }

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
        if (day != 5) {
            EXPECT_EQ(G().NippouData[size_t(day)].Ninzu, 0) << day;
        }
}

// The two daily reports share the month file: the attendance report's save
// keeps the sales side of every day as it was read.
TEST_F(frmNippouTest, ItsSaveKeepsTheSalesSideOfTheMonth)
{
    auto& g = G();
    clearNippouData();
    NippouDay& d = g.NippouData[5];
    d.Kingaku[5] = 60000;
    d.Kingaku[28] = 15000;
    d.Siharai.Count = 1;
    d.Siharai.Id[0] = 10;
    d.Siharai.Kingaku[0] = 12000;
    d.Siharai.Hikazei[0] = 1;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 21;
    d.Urikake.Kingaku[0] = 10000;
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Jikan[0] = 5;
    g.NippouData[6].Kingaku[7] = 4321;
    g.NippouKoteihi = 90000;
    g.NippouJikyu = 2000;
    writeMonth(2026, 3);
    clearNippouData();

    frmNippou f;
    open(f, false);
    type(f, 1, 3, "6");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    readMonth("A", 2026, 3);
    const NippouDay& r = g.NippouData[5];
    EXPECT_EQ(r.Jikan[0], 6);
    EXPECT_EQ(r.Kingaku[5], 60000);
    EXPECT_EQ(r.Kingaku[28], 15000);
    EXPECT_EQ(r.Siharai.Count, 1);
    EXPECT_EQ(r.Siharai.Kingaku[0], 12000);
    EXPECT_EQ(r.Siharai.Hikazei[0], 1);
    EXPECT_EQ(r.Urikake.Id[0], 21);
    EXPECT_EQ(g.NippouData[6].Kingaku[7], 4321);
    EXPECT_EQ(g.NippouKoteihi, 90000);
    EXPECT_EQ(g.NippouJikyu, 2000);
}

// Half an hour is "0.5" in the program's plain number text, in the cell, the
// totals and on paper alike, as typed and as read back from the month file.
TEST_F(frmNippouTest, HalfAnHourShowsAs0Point5)
{
    auto& g = G();
    clearNippouData();
    g.NippouData[5].Ninzu = 1;
    g.NippouData[5].SyukkinId[0] = 101;
    g.NippouData[5].Jikan[0] = 0.5;
    writeMonth(2026, 3);
    clearNippouData();
    frmNippou f;
    open(f, false);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "0.5");
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "0.5");
    pick(f, 2, 2); // ゆな
    type(f, 2, 3, "0.25");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 3), "0.25");
    EXPECT_EQ(f.Grid6->TextMatrix(1, 3), "0.75");
    CommonDialogDouble dialogs;
    f.Command3_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    for (const char* t : {"0.5", "0.25", "0.75"}) EXPECT_NE(p->findText(t), nullptr) << t;
    EXPECT_EQ(p->findText(".5"), nullptr);
    MsgBoxScript s;
    s.expect(kSave, Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

// Each figure column takes what the payslip pays: a half nomination (or
// extension, in-house nomination, companion visit) and a half yen of day
// payment are refused as whole fields are, and so are hours past the two
// decimals and an order count past the one decimal the payslip shows them
// with, and hours or a count beyond the range whose figures the field keeps
// as typed; hours or a count below 0 are refused naming the range from 0. The clerk
// stays in the cell, what it opened with selected; the cell, the totals row
// and the day are as before. Hours and counts within them, the largest
// included, are taken as typed; a count stored below 0 (an extension of -2)
// shows and is kept as it is.
TEST_F(frmNippouTest, AFigureThePayslipCannotPayIsRefusedInItsCell)
{
    auto& g = G();
    clearNippouData();
    NippouDay& d = g.NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Jikan[0] = 5;
    d.Honsimei[0] = 1;
    d.Entyou[0] = -2;
    d.Douhan[0] = 1;
    d.Hibarai[0] = 3000;
    d.OrderId[0] = 5;
    d.OrderSu[0][0] = 2;
    writeMonth(2026, 3);
    frmNippou f;
    open(f, false);
    makeActive(&f);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "-2");
    EXPECT_EQ(beyondFieldMessage(kNippouCountField), "入力できる値は 0 から 2,147,483,647 までです。");
    EXPECT_EQ(beyondFieldMessage(kHoursField), "入力できる値は 0 から 9,999,999,999,999 までです。");
    struct Case {
        int col;
        const char16_t* typed;
        QString why;
    };
    const Case refused[] = {
        {4, u"0.5", notWholeMessage(kNippouCountField)},   {4, u"-1", beyondFieldMessage(kNippouCountField)},
        {7, u"ー１", beyondFieldMessage(kNippouCountField)}, {9, u"-0.5", beyondFieldMessage(kOrderCountField)},
        {4, u"2.5", notWholeMessage(kNippouCountField)},   {5, u"０．５", notWholeMessage(kNippouCountField)},
        {6, u"1.5", notWholeMessage(kNippouCountField)},   {7, u"0.5", notWholeMessage(kNippouCountField)},
        {8, u"5000.5", notWholeMessage(kNippouYenField)},  {8, u"¥5,000.5", notWholeMessage(kNippouYenField)},
        {3, u"7.125", tooManyPlacesMessage(kHoursField)}, {9, u"0.25", tooManyPlacesMessage(kOrderCountField)},
        {3, u"-1", beyondFieldMessage(kHoursField)},      {3, u"ー０．５", beyondFieldMessage(kHoursField)},
        {3, u"-9999999999998.99", beyondFieldMessage(kHoursField)},
        // Beyond what the field keeps as typed: 12345678901234.6 hours, 2097152 bottles.
        {3, u"12345678901234.56", beyondFieldMessage(kHoursField)},
        {9, u"2097152.1", beyondFieldMessage(kOrderCountField)},
        {9, u"-1048576.5", beyondFieldMessage(kOrderCountField)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        const QString cell = f.Grid1->TextMatrix(1, c.col), total = f.Grid6->TextMatrix(1, c.col);
        clickCell(f.Grid1, 1, c.col);
        TextBox* box = c.col >= 9 ? f.Text5 : f.Text24[size_t(c.col - 2)];
        ASSERT_EQ(QApplication::focusWidget(), box);
        MsgBoxScript s;
        s.expect(c.why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        typeAtFocus(QString::fromUtf16(c.typed));
        pressAtFocus(Qt::Key_Return);
        s.verify();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->Text(), cell == "0" ? QString() : cell); // a cell of 0 opens an empty box
        EXPECT_EQ(box->selectedText(), box->Text());
        EXPECT_EQ(f.Grid1->TextMatrix(1, c.col), cell);
        EXPECT_EQ(f.Grid6->TextMatrix(1, c.col), total);
        pressAtFocus(Qt::Key_Escape);
    }
    EXPECT_FALSE(f.changed());

    for (const auto& [col, typed] : {std::pair{3, "9999999999999"}, std::pair{3, "0"},
                                     std::pair{9, "1048575.9"}, std::pair{3, "7.25"}, std::pair{9, "0.5"}}) {
        clickCell(f.Grid1, 1, col);
        typeAtFocus(typed);
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(f.Grid1->TextMatrix(1, col), typed);
        EXPECT_EQ(f.Grid6->TextMatrix(1, col), typed);
    }
    f.preHozon();
    EXPECT_EQ(d.Jikan[0], 7.25);
    EXPECT_EQ(d.Honsimei[0], 1);
    EXPECT_EQ(d.Entyou[0], -2);
    EXPECT_EQ(d.Douhan[0], 1);
    EXPECT_EQ(d.Hibarai[0], 3000);
    EXPECT_EQ(d.OrderSu[0][0], 0.5f);
    MsgBoxScript s;
    s.expect(kSave, Msg::No);
    EXPECT_TRUE(f.Unload());
}

// Hours stored below 0 (an earlier version took them) show and stay as
// they are: the cell entered and left by Tab refuses nothing and changes
// nothing, the day gathered keeps them, closing asks nothing.
TEST_F(frmNippouTest, HoursStoredBelowZeroShowAndStayAsTheyWere)
{
    auto& g = G();
    clearNippouData();
    NippouDay& d = g.NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Jikan[0] = -1.5;
    writeMonth(2026, 3);
    frmNippou f;
    open(f, false);
    makeActive(&f);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "-1.5");
    MsgBoxScript none;
    clickCell(f.Grid1, 1, 3);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[1]);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 3), "-1.5");
    EXPECT_FALSE(f.changed());
    f.preHozon();
    EXPECT_EQ(d.Jikan[0], -1.5);
    EXPECT_TRUE(f.Unload());
}
