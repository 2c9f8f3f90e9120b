// A number typed into a salary-settings box that its field (or the box's own
// range) cannot hold is refused with the range allowed: the box and the
// setting keep what they held and the saved file is as it was; the ends of
// the range are taken. Showing the settings stores nothing.
#include "FieldRange.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "RootListFiles.h"
#include "StoreSettingsFiles.h"
#include "TypedNumber.h"
#include "frmFRT.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include <functional>

namespace {

// A wage, a back or a fee kept in 32 bits: never below 0.
const QString WageRange = QStringLiteral("入力できる値は 0 から 2,147,483,647 までです。");
const QString Int16Range = QStringLiteral("入力できる値は -32,768 から 32,767 までです。");
// Points, none below 0: kept as a double with a 32-bit copy, or in 16 bits.
const QString PointRange = QStringLiteral("入力できる値は 0 から 2,147,483,647 までです。");
const QString PointLimitRange = QStringLiteral("入力できる値は 0 から 32,767 までです。");
const QString NotWhole = QStringLiteral("整数を入力してください。\r");
const QString PercentRange = QStringLiteral("入力できる値は 0 から 100 までです。");

// One box: how to reach it, what it holds, a value beyond its field, the
// largest value the field holds and where the window keeps the value.
template <class W>
struct Box {
    const char* what;
    std::function<TextBox*(W&)> box;
    QString held, beyond, largest;
    QString message;
    std::function<double()> kept;
};

// Types every beyond value (each refused, the box and the setting kept),
// then the held value again so that the window has something to save, and
// saves: the file must be what it was.
template <class W>
void refuseAll(W& w, const std::vector<Box<W>>& boxes)
{
    for (const Box<W>& b : boxes) {
        SCOPED_TRACE(b.what);
        TextBox* t = b.box(w);
        ASSERT_EQ(t->Text(), b.held);
        const double before = b.kept();
        {
            MsgBoxScript s;
            s.expect(b.message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            t->setText(b.beyond);
        }
        EXPECT_EQ(t->Text(), b.held);
        EXPECT_EQ(b.kept(), before);
    }
}

template <class W>
void takeLargest(W& w, const std::vector<Box<W>>& boxes)
{
    MsgBoxScript none;
    for (const Box<W>& b : boxes) b.box(w)->setText(b.largest);
}

class BeyondTheField : public SalaryStores {
protected:
    const QString SaveQ = QStringLiteral("給料設定に変更があります。保存しますか？");
};

} // namespace

// The wages, backs and fees are 32-bit fields from 0, the fixed back rates
// whole percentages.
TEST_F(BeyondTheField, SalarySettingsAmountsAndBackPercentagesKeepToTheirFields)
{
    writeSettings(0, [](SharedState& g) {
        g.BNikkyuBack = 100;
        g.BNikkyu = 8000;
        g.BJikyu = 1500;
        g.BJikyuBack = 50;
        g.KihonSimei = 2000;
        g.TokuJikyu3[1] = 300;
        g.TokuJikyu6[3] = 400;
        g.KoteiBackHon[1] = 10;
        g.KoteiBackJyo[2] = 20;
    });
    const QByteArray saved = readBytes(settingsFile(0));
    auto& g = G();
    using B = Box<frmKyuyo>;
    const std::vector<B> boxes = {
        {"Text8", [](frmKyuyo& w) { return w.Text8; }, "100", "2147483648", "2147483647", WageRange,
         [&] { return double(g.BNikkyuBack); }},
        {"Text9", [](frmKyuyo& w) { return w.Text9; }, "8000", "-1", "0", WageRange,
         [&] { return double(g.BNikkyu); }},
        {"Text28", [](frmKyuyo& w) { return w.Text28; }, "1500", "-2147483649", "2147483647", WageRange,
         [&] { return double(g.BJikyu); }},
        {"Text29", [](frmKyuyo& w) { return w.Text29; }, "50", "2147483647.5", "2147483647", NotWhole + WageRange,
         [&] { return double(g.BJikyuBack); }},
        {"Text30", [](frmKyuyo& w) { return w.Text30; }, "2000", "10000000000", "2147483647", WageRange,
         [&] { return double(g.KihonSimei); }},
        {"txTJ 3", [](frmKyuyo& w) { return w.txTJ[2][1]; }, "300", "9876543210", "2147483647", WageRange,
         [&] { return double(g.TokuJikyu3[1]); }},
        {"txTJ 6", [](frmKyuyo& w) { return w.txTJ[5][3]; }, "400", "-300", "2147483647", WageRange,
         [&] { return double(g.TokuJikyu6[3]); }},
        {"txtKBK 1", [](frmKyuyo& w) { return w.txtKBK[1]; }, "10", "101", "100", PercentRange,
         [&] { return double(g.KoteiBackHon[1]); }},
        {"txtKBK2 2", [](frmKyuyo& w) { return w.txtKBK2[2]; }, "20", "50.5", "0", NotWhole + PercentRange,
         [&] { return double(g.KoteiBackJyo[2]); }},
    };
    {
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        EXPECT_FALSE(w.changed());
        w.Text8->setText("1");
        w.Text8->setText("100");
        MsgBoxScript none; // typed back: nothing to save
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_EQ(readBytes(settingsFile(0)), saved);
    {
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        takeLargest(w, boxes);
        MsgBoxScript s;
        s.expect(SaveQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(g.BNikkyuBack, 2147483647);
    EXPECT_EQ(g.BNikkyu, 0);
    EXPECT_EQ(g.BJikyu, 2147483647);
    EXPECT_EQ(g.BJikyuBack, 2147483647);
    EXPECT_EQ(g.KihonSimei, 2147483647);
    EXPECT_EQ(g.TokuJikyu3[1], 2147483647);
    EXPECT_EQ(g.TokuJikyu6[3], 2147483647);
    EXPECT_EQ(g.KoteiBackHon[1], 100);
    EXPECT_EQ(g.KoteiBackJyo[2], 0);
}

// Prices, fixed backs and points are 32-bit fields from 0 (points a double
// whose whole copy is 32-bit).
TEST_F(BeyondTheField, NominationPricesPointsAndBacksAreThirtyTwoBitFields)
{
    writeSettings(0, [](SharedState& g) {
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[10] = 2;
        g.SimeiPoint[1] = 2;
        g.SimeiBack[2] = 500;
    });
    const QByteArray saved = readBytes(settingsFile(0));
    auto& g = G();
    using B = Box<frmKyuyo2>;
    const std::vector<B> boxes = {
        {"price", [](frmKyuyo2& w) { return w.Text2[0]; }, "3000", "500009876543", "2147483647", WageRange,
         [&] { return double(g.SimeiKakaku[0]); }},
        {"points", [](frmKyuyo2& w) { return w.Text1[10]; }, "2", "2147483647.5", "2147483647", PointRange,
         [&] { return g.KyuKingaku[10] + g.SimeiPoint[1]; }},
        {"points below 0", [](frmKyuyo2& w) { return w.Text1[9]; }, "", "-1", "0", PointRange,
         [&] { return g.KyuKingaku[9] + g.SimeiPoint[0]; }},
        {"back", [](frmKyuyo2& w) { return w.Text3[2]; }, "500", "-1", "0", WageRange,
         [&] { return double(g.SimeiBack[2]); }},
    };
    {
        frmKyuyo2 w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        EXPECT_FALSE(w.changed());
        w.Text2[0]->setText("1");
        w.Text2[0]->setText("3000");
        MsgBoxScript none; // typed back: nothing to save
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_EQ(readBytes(settingsFile(0)), saved);
    {
        frmKyuyo2 w;
        ASSERT_TRUE(w.showModeless());
        takeLargest(w, boxes);
        MsgBoxScript s;
        s.expect(SaveQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(g.SimeiKakaku[0], 2147483647);
    EXPECT_EQ(g.SimeiPoint[1], 2147483647);
    EXPECT_EQ(g.KyuKingaku[10], 2147483647);
    EXPECT_EQ(g.SimeiBack[2], 0);
}

// Back tables: an upper limit is points kept in 16 bits, whole, from 0; a
// rate a percentage; typed into a cell or into the add boxes.
TEST_F(BeyondTheField, BackTableLimitsAreSixteenBitAndRatesPercentages)
{
    auto& g = G();
    clearOdbk();
    g.OdbkCount = 1;
    g.OdbkPoint[0] = 100;
    g.OdbkRitu[0] = 5;
    g.OdbkRituHeikin[0] = 3;
    ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
    clearOdbk();
    const QByteArray saved = readBytes(storeFile(0, "odbk.dat").value());
    const QString OdbkQ = QStringLiteral("オーダーバック設定に変更があります。保存しますか？");
    auto cell = [](frmOdBk& w, int col) {
        w.grdSet->setRow(1);
        w.grdSet->setCol(col);
        w.grdSet_Click();
        return col == 0 ? w.Text2 : col == 1 ? w.Text3 : w.Text1;
    };
    using B = Box<frmOdBk>;
    const std::vector<B> boxes = {
        {"limit", [&](frmOdBk& w) { return cell(w, 0); }, "100", "40000", "32767", PointLimitRange,
         [&] { return double(g.OdbkPoint[0]); }},
        {"rate", [&](frmOdBk& w) { return cell(w, 1); }, "5", "100.5", "100", PercentRange,
         [&] { return double(g.OdbkRitu[0]); }},
        {"average rate", [&](frmOdBk& w) { return cell(w, 2); }, "3", "-0.5", "0", PercentRange,
         [&] { return double(g.OdbkRituHeikin[0]); }},
    };
    {
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        // The add boxes: a row beyond either field is not added, the boxes
        // keep what was typed for correction.
        for (auto [limit, rate, message] : {std::tuple{"32768", "5", PointLimitRange},
                                            std::tuple{"-32769", "5", PointLimitRange},
                                            std::tuple{"-1", "5", PointLimitRange},
                                            std::tuple{"10", "150", PercentRange}}) {
            w.txtJG->setText(limit);
            w.txtJK->setText(rate);
            w.txtJK2->setText("1");
            MsgBoxScript s;
            s.expect(message, Msg::OK);
            w.Command1_Click();
            EXPECT_EQ(g.OdbkCount, 1);
            EXPECT_EQ(w.txtJG->Text(), limit);
        }
        EXPECT_FALSE(w.changed());
        cell(w, 1)->setText("6");
        cell(w, 1)->setText("5");
        MsgBoxScript none; // typed back: nothing to save
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_EQ(readBytes(storeFile(0, "odbk.dat").value()), saved);
    {
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        takeLargest(w, boxes);
        MsgBoxScript none;
        w.txtJG->setText("0");
        w.txtJK->setText("100");
        w.txtJK2->setText("7.5");
        w.Command1_Click();
        MsgBoxScript s;
        s.expect(OdbkQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    ASSERT_EQ(yomiOdbk(storeFile(0, "odbk.dat").value()), ReadStatus::Ok);
    ASSERT_EQ(g.OdbkCount, 2);
    EXPECT_EQ(g.OdbkPoint[0], 0);
    EXPECT_EQ(g.OdbkRitu[0], 100.0f);
    EXPECT_EQ(g.OdbkRituHeikin[0], 7.5f);
    EXPECT_EQ(g.OdbkPoint[1], 32767);
    EXPECT_EQ(g.OdbkRitu[1], 100.0f);
    EXPECT_EQ(g.OdbkRituHeikin[1], 0.0f);
}

// Order items: points 0..1000, price -100000..100000, fixed back 0..100000.
// A typed number beyond them is refused; an item's stored numbers beyond
// them are shown and kept as they are.
TEST_F(BeyondTheField, OrderItemNumbersBeyondTheirRangeAreRefused)
{
    auto& g = G();
    clearFrt();
    g.FrtCount = 2;
    g.FrtData[0] = FrtItem{};
    g.FrtData[0].Name = "ビール";
    g.FrtData[0].Id = 1;
    g.FrtData[0].Point = 5;
    g.FrtData[0].Kakaku = 1000;
    g.FrtData[0].KoteiBack = 100;
    g.FrtData[1].Name = "ワイン";
    g.FrtData[1].Id = 2;
    g.FrtData[1].Point = 2000;
    g.FrtData[1].Kakaku = 500000;
    g.FrtData[1].KoteiBack = -50.5f;
    ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));
    clearFrt();
    const QString SaveFrt = QStringLiteral("データを保存しますか");
    using B = Box<frmFRT>;
    const std::vector<B> boxes = {
        {"points", [](frmFRT& w) { return w.Text1; }, "5", "1001", "1000",
         QStringLiteral("入力できる値は 0 から 1,000 までです。"), [] { return 5.0; }},
        {"points below", [](frmFRT& w) { return w.Text1; }, "5", "-1", "0",
         QStringLiteral("入力できる値は 0 から 1,000 までです。"), [] { return 5.0; }},
        {"price", [](frmFRT& w) { return w.Text2; }, "1000", "100001", "100000",
         QStringLiteral("入力できる値は -100,000 から 100,000 までです。"), [] { return 1000.0; }},
        {"price below", [](frmFRT& w) { return w.Text2; }, "1000", "-100001", "-100000",
         QStringLiteral("入力できる値は -100,000 から 100,000 までです。"), [] { return 1000.0; }},
        {"fixed back", [](frmFRT& w) { return w.Text3; }, "100", "100000.5", "100000",
         QStringLiteral("入力できる値は 0 から 100,000 までです。"), [] { return 100.0; }},
        {"fixed back below", [](frmFRT& w) { return w.Text3; }, "100", "-0.5", "0",
         QStringLiteral("入力できる値は 0 から 100,000 までです。"), [] { return 100.0; }},
    };
    {
        frmFRT w;
        ASSERT_TRUE(w.showModeless());
        w.List1->setListIndex(1);
        EXPECT_EQ(w.Text1->Text(), "2000");
        EXPECT_EQ(w.Text2->Text(), "500000");
        EXPECT_EQ(w.Text3->Text(), "-50.5");
        EXPECT_FALSE(w.changed());
        w.List1->setListIndex(0);
        refuseAll(w, boxes);
        EXPECT_FALSE(w.changed());
        w.Option1[1]->setValue(true); // a real edit: something to save
        w.List1->setListIndex(1);
        w.List1->setListIndex(0);
        MsgBoxScript s;
        s.expect(SaveFrt, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    // Saved, the numbers shown are as they were, beyond the boxes' ranges too.
    ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(g.FrtData[0].BackHou, 1);
    EXPECT_EQ(g.FrtData[0].Point, 5);
    EXPECT_EQ(g.FrtData[0].Kakaku, 1000);
    EXPECT_EQ(g.FrtData[0].KoteiBack, 100.0f);
    EXPECT_EQ(g.FrtData[1].Point, 2000);
    EXPECT_EQ(g.FrtData[1].Kakaku, 500000);
    EXPECT_EQ(g.FrtData[1].KoteiBack, -50.5f);
    clearFrt();
    for (bool below : {false, true}) {
        SCOPED_TRACE(below);
        frmFRT w;
        ASSERT_TRUE(w.showModeless());
        w.List1->setListIndex(0);
        MsgBoxScript none;
        for (const B& b : boxes)
            if (QString(b.what).endsWith("below") == below) b.box(w)->setText(b.largest);
        w.List1->setListIndex(1);
        MsgBoxScript s;
        s.expect(SaveFrt, Msg::Yes);
        EXPECT_TRUE(w.Unload());
        ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
        EXPECT_EQ(g.FrtData[0].Point, below ? 0 : 1000);
        EXPECT_EQ(g.FrtData[0].Kakaku, below ? -100000 : 100000);
        EXPECT_EQ(g.FrtData[0].KoteiBack, below ? 0.0f : 100000.0f);
        EXPECT_EQ(g.FrtData[1].Point, 2000);
        EXPECT_EQ(g.FrtData[1].KoteiBack, -50.5f);
    }
}

// One box of a 32-bit setting, one of a money setting that had no check
// before (the common fee per day, a guaranteed hourly wage) and a rate-table
// cell, each a wage or a fee: a typed text is kept as the number it shows,
// or refused with the message (no number, or one below 0) while the box and
// the setting keep what they held.
TEST_F(BeyondTheField, ATypedTextIsKeptAsItShowsOrRefused)
{
    writeSettings(0, [](SharedState& g) {
        g.BNikkyuBack = 10;
        g.KyouekiGaku = 500;
        g.HosyouJikyu[0] = 1200;
        g.KyuTbl0.Count = 1;
        g.KyuTbl0.c[0][0] = 30;
        g.KyuTbl0.c[1][0] = 1500;
    });
    auto& g = G();
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.grdSet[0]->setRow(1);
    w.grdSet[0]->setCol(1);
    w.grdSet_Click(0);
    struct B {
        const char* what;
        TextBox* box;
        FieldRange field;
        std::function<double()> kept;
        const char* beyond;
    };
    const B boxes[] = {
        {"daily back", w.Text8, kWholeWageField, [&] { return double(g.BNikkyuBack); }, "2147483648"},
        {"common fee", w.Text5, kWageField, [&] { return g.KyouekiGaku; }, "1,000,000,000,000,000"},
        {"guaranteed wage", w.txtHJ[0], kWageField, [&] { return g.HosyouJikyu[0]; }, "-1000000000000000"},
        {"table wage", w.Text3[0], kWageField, [&] { return g.KyuTbl0.c[1][0]; }, "1e15"},
    };
    const std::optional<double> no;
    const std::pair<const char16_t*, std::optional<double>> typed[] = {
        {u"１２３", 123}, {u"－４５", -45}, {u"¥1000", 1000}, {u"12,345", 12345}, {u"abc", no},
        {u"0x10", no},    {u"--5", no},     {u"", 0},         {u"７", 7}};
    for (const B& b : boxes) {
        for (const auto& [t, value] : typed) {
            const QString text = QString::fromUtf16(t);
            SCOPED_TRACE(std::string(b.what) + ": " + text.toStdString());
            const QString held = b.box->Text();
            const double before = b.kept();
            const QString why = !value                     ? notNumberMessage(b.field)
                                : !fitsField(*value, b.field) ? beyondFieldMessage(b.field)
                                                              : QString();
            MsgBoxScript s;
            if (!why.isEmpty()) s.expect(why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            b.box->setText(text);
            s.verify();
            EXPECT_EQ(b.box->Text(), why.isEmpty() ? text : held);
            EXPECT_EQ(b.kept(), why.isEmpty() ? *value : before);
        }
        MsgBoxScript s;
        s.expect(QString(b.beyond).contains('e') ? notNumberMessage(b.field) : beyondFieldMessage(b.field), Msg::OK,
                 "Lumora", Msg::OKOnly | Msg::Exclamation);
        b.box->setText(b.beyond);
        EXPECT_EQ(b.kept(), 7);
    }
}

// Showing the settings stores nothing: a stored negative amount is shown as
// it is and survives a save that changed something else; a number its box's
// field cannot hold is shown without a word.
TEST_F(BeyondTheField, StoredNumbersSurviveShowingAndSaving)
{
    writeSettings(0, [](SharedState& g) {
        g.BJikyu = -500;
        g.BJikyuBack = -1;
        g.BNikkyu = 0;
        g.KihonSimei = -2000;
        g.TokuJikyu3[1] = -300;
        g.KyuKingaku[1] = -2.5;
        g.KoutuuhiGaku = -100;
        g.KyuChk[12] = 1;
        g.KyuKingaku[10] = 2.5; // points, with their whole-number copy apart
        g.SimeiPoint[1] = 7;
        g.KyuKingaku[9] = -3; // points below 0, from an earlier version
        g.KyuKingaku[11] = 1e10;
        g.SimeiKakaku[0] = -300;
    });
    const QByteArray saved = readBytes(settingsFile(0));
    auto& g = G();
    {
        MsgBoxScript none;
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        EXPECT_EQ(w.Text28->Text(), "-500");
        EXPECT_EQ(w.Text29->Text(), "-1");
        EXPECT_EQ(w.Text9->Text(), "");
        EXPECT_EQ(w.Text30->Text(), "-2000");
        EXPECT_EQ(w.txTJ[2][1]->Text(), "-300");
        EXPECT_EQ(w.Text1[1]->Text(), "-2.5");
        EXPECT_EQ(w.Text1[9]->Text(), "-100");
        EXPECT_EQ(g.BJikyu, -500);
        EXPECT_EQ(g.KihonSimei, -2000);
        EXPECT_EQ(g.KyuKingaku[1], -2.5);
        EXPECT_FALSE(w.changed());
        w.Text1[0]->setText("20");
        w.Text1[0]->setText("");
        EXPECT_FALSE(w.changed()); // typed back
        w.Text1[0]->setText("20");
        MsgBoxScript s;
        s.expect(SaveQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_NE(readBytes(settingsFile(0)), saved);
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(g.KyuKingaku[0], 20);
    EXPECT_EQ(g.BJikyu, -500);
    EXPECT_EQ(g.TokuJikyu3[1], -300);
    EXPECT_EQ(g.KyuKingaku[1], -2.5);
    {
        MsgBoxScript none;
        frmKyuyo2 w;
        ASSERT_TRUE(w.showModeless());
        EXPECT_EQ(w.Text1[10]->Text(), "2.5");
        EXPECT_EQ(w.Text1[9]->Text(), "-3");
        EXPECT_EQ(w.Text1[11]->Text(), "10000000000");
        EXPECT_EQ(w.Text2[0]->Text(), "-300");
        EXPECT_EQ(g.SimeiPoint[1], 7);
        EXPECT_FALSE(w.changed());
        w.Text2[3]->setText("1"); // a change elsewhere: the price below 0 cannot be typed back
        EXPECT_EQ(w.Text2[0]->Text(), "-300");
        MsgBoxScript s;
        s.expect(QStringLiteral("給料設定に変更があります。保存しますか？"), Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(g.SimeiKakaku[3], 1);
    EXPECT_EQ(g.SimeiKakaku[0], -300);
    EXPECT_EQ(g.KyuKingaku[9], -3);
    EXPECT_EQ(g.KyuKingaku[11], 1e10);
    EXPECT_EQ(g.BJikyu, -500);
}

// A box whose setting is narrower than the double it is kept in (a
// percentage, a count, the contract days, a rate table's back, a wage or a
// fee: from 0) is refused with its own range, from the setting's one
// declaration: the box, the setting and what is shown from it (the count
// after which the higher back is paid) stay as they were, and nothing is
// left to save. A fine keeps its sign.
TEST_F(BeyondTheField, ANarrowerSettingIsRefusedWithItsOwnRange)
{
    writeSettings(0, [](SharedState& g) {
        g.KyuKingaku[0] = 20;
        g.KyuKingaku[5] = 3;
        g.KyuKingaku[18] = 5;
        g.KyuKingaku[25] = 10;
        g.KyuTbl0.Count = 1;
        g.KyuTbl0.c[0][0] = 30;
        g.KyuTbl0.c[1][0] = 1500;
        g.KyuTbl0.c[2][0] = 20;
    });
    const QByteArray saved = readBytes(settingsFile(0));
    auto& g = G();
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.grdSet[0]->setRow(1);
    w.grdSet[0]->setCol(3); // 合計P本指バック
    w.grdSet_Click(0);
    const QString days = QStringLiteral("入力できる値は 0 から 31 までです。");
    const QString count = QStringLiteral("入力できる値は 0 から 2,147,483,647 までです。");
    const QString wage = QStringLiteral("入力できる値は 0 から 999,999,999,999,999 までです。");
    const struct {
        const char* what;
        TextBox* box;
        const char* held;
        const char* typed;
        QString message;
        std::function<double()> kept;
    } cases[] = {
        {"納税準備金", w.Text1[18], "5", "7,5", QStringLiteral("数値を入力してください。\r") + PercentRange,
         [&] { return g.KyuKingaku[18]; }},
        {"納税準備金", w.Text1[18], "5", "100.5", PercentRange, [&] { return g.KyuKingaku[18]; }},
        {"共益費", w.Text1[25], "10", "-1", PercentRange, [&] { return g.KyuKingaku[25]; }},
        {"契約日数", w.Text1[0], "20", "20.5", NotWhole + days, [&] { return g.KyuKingaku[0]; }},
        {"契約日数", w.Text1[0], "20", "32", days, [&] { return g.KyuKingaku[0]; }},
        {"同伴回数", w.Text1[5], "3", "2.5", NotWhole + count, [&] { return g.KyuKingaku[5]; }},
        {"時給保障", w.Text1[3], "", "-1000", wage, [&] { return g.KyuKingaku[3]; }},
        {"同伴バック", w.Text1[6], "", "-500", wage, [&] { return g.KyuKingaku[6]; }},
        {"送迎なしの交通費", w.Text1[9], "", "-1", wage, [&] { return g.KoutuuhiGaku; }},
        {"退店届ペナルティー時給", w.Text1[23], "", "-800", wage, [&] { return g.KyuKingaku[23]; }},
        {"共益費の固定額", w.Text5, "0", "-100", wage, [&] { return g.KyouekiGaku; }},
        {"本指バック", w.Text4[0], "20", "150", PercentRange, [&] { return g.KyuTbl0.c[2][0]; }},
        // A row's box is taken as the row is added: no row then.
        {"本指名料バック", w.txtBK[0], "", "101", PercentRange, [&] { return double(g.KyuTbl0.Count); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.typed);
        ASSERT_EQ(c.box->Text(), c.held);
        const double before = c.kept();
        {
            MsgBoxScript s;
            s.expect(c.message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            if (c.box == w.txtBK[0]) { // typed, then the row added
                c.box->selectAll();
                typeKeys(c.box, QString::fromUtf8(c.typed));
                w.Command1_Click(0);
            } else {
                c.box->setText(c.typed);
            }
        }
        EXPECT_EQ(c.box->Text(), c.held);
        EXPECT_EQ(c.kept(), before);
    }
    EXPECT_EQ(w.Label11->text(), "4");
    EXPECT_EQ(w.grdSet[0]->TextMatrix(1, 3), " 20％");
    EXPECT_FALSE(w.changed());
    {
        MsgBoxScript none;
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_EQ(readBytes(settingsFile(0)), saved);

    // The ends of each range, and a fraction of a percentage, are taken.
    frmKyuyo again;
    ASSERT_TRUE(again.showModeless());
    MsgBoxScript none;
    again.Text1[18]->setText("7.5");
    again.Text1[25]->setText("100");
    again.Text1[0]->setText("31");
    again.Text1[5]->setText("0");
    again.Text1[19]->setText("-600"); // a fine: either sign
    EXPECT_EQ(g.KyuKingaku[19], -600);
    EXPECT_EQ(g.KyuKingaku[18], 7.5);
    EXPECT_EQ(g.KyuKingaku[25], 100);
    EXPECT_EQ(g.KyuKingaku[0], 31);
    EXPECT_EQ(again.Label11->text(), "1");
}
