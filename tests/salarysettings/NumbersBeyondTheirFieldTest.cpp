// A number typed into a salary-settings box that its field cannot hold is
// refused with the range allowed: the box and the setting keep what they
// held and the saved file is as it was; the largest value the field holds
// is taken.
#include "FieldRange.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "StoreSettingsFiles.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include <functional>

namespace {

const QString Int32Range = QStringLiteral("入力できる値は -2,147,483,648 から 2,147,483,647 までです。");
const QString Int16Range = QStringLiteral("入力できる値は -32,768 から 32,767 までです。");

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

TEST_F(BeyondTheField, SalarySettingsAmountsAreThirtyTwoBitFields)
{
    writeSettings(0, [](SharedState& g) {
        g.BNikkyuBack = 100;
        g.BNikkyu = 8000;
        g.BJikyu = 1500;
        g.BJikyuBack = 50;
        g.KihonSimei = 2000;
        g.TokuJikyu3[1] = 300;
        g.TokuJikyu6[3] = 400;
    });
    const QByteArray saved = readBytes(settingsFile(0));
    auto& g = G();
    using B = Box<frmKyuyo>;
    const std::vector<B> boxes = {
        {"Text8", [](frmKyuyo& w) { return w.Text8; }, "100", "2147483648", "2147483647", Int32Range,
         [&] { return double(g.BNikkyuBack); }},
        {"Text9", [](frmKyuyo& w) { return w.Text9; }, "8000", "500009876543", "-2147483648", Int32Range,
         [&] { return double(g.BNikkyu); }},
        {"Text28", [](frmKyuyo& w) { return w.Text28; }, "1500", "-2147483649", "2147483647.4", Int32Range,
         [&] { return double(g.BJikyu); }},
        {"Text29", [](frmKyuyo& w) { return w.Text29; }, "50", "2147483647.5", "2147483647", Int32Range,
         [&] { return double(g.BJikyuBack); }},
        {"Text30", [](frmKyuyo& w) { return w.Text30; }, "2000", "1e10", "2147483647", Int32Range,
         [&] { return double(g.KihonSimei); }},
        {"txTJ 3", [](frmKyuyo& w) { return w.txTJ[2][1]; }, "300", "9876543210", "2147483647", Int32Range,
         [&] { return double(g.TokuJikyu3[1]); }},
        {"txTJ 6", [](frmKyuyo& w) { return w.txTJ[5][3]; }, "400", "3e9", "2147483647", Int32Range,
         [&] { return double(g.TokuJikyu6[3]); }},
    };
    {
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        EXPECT_EQ(w.KyuyoHenkou, 0);
        w.Text8->setText("1");
        w.Text8->setText("100");
        MsgBoxScript s;
        s.expect(SaveQ, Msg::Yes);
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
    EXPECT_EQ(g.BNikkyu, -2147483647 - 1);
    EXPECT_EQ(g.BJikyu, 2147483647);
    EXPECT_EQ(g.BJikyuBack, 2147483647);
    EXPECT_EQ(g.KihonSimei, 2147483647);
    EXPECT_EQ(g.TokuJikyu3[1], 2147483647);
    EXPECT_EQ(g.TokuJikyu6[3], 2147483647);
}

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
        {"price", [](frmKyuyo2& w) { return w.Text2[0]; }, "3000", "500009876543", "2147483647", Int32Range,
         [&] { return double(g.SimeiKakaku[0]); }},
        {"points", [](frmKyuyo2& w) { return w.Text1[10]; }, "2", "2147483647.5", "2147483647", Int32Range,
         [&] { return g.KyuKingaku[10] + g.SimeiPoint[1]; }},
        {"back", [](frmKyuyo2& w) { return w.Text3[2]; }, "500", "-3000000000", "-2147483648", Int32Range,
         [&] { return double(g.SimeiBack[2]); }},
    };
    {
        frmKyuyo2 w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        EXPECT_EQ(w.HenkouFlag, 0);
        w.Text2[0]->setText("1");
        w.Text2[0]->setText("3000");
        MsgBoxScript s;
        s.expect(SaveQ, Msg::Yes);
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
    EXPECT_EQ(g.SimeiBack[2], -2147483647 - 1);
}

// Back tables: an upper limit is a 16-bit whole number, a rate a single;
// typed into a cell or into the add boxes.
TEST_F(BeyondTheField, BackTableLimitsAreSixteenBitAndRatesSingles)
{
    auto& g = G();
    clearOdbk();
    g.OdbkCount = 1;
    g.OdbkPoint[0] = 100;
    g.OdbkRitu[0] = 5;
    g.OdbkRituHeikin[0] = 3;
    g.FilePath = storeFile(0, "odbk.dat");
    ASSERT_TRUE(hozonOdbk());
    clearOdbk();
    const QByteArray saved = readBytes(storeFile(0, "odbk.dat"));
    const QString OdbkQ = QStringLiteral("オーダーバック設定に変更があります。保存しますか？");
    auto cell = [](frmOdBk& w, int col) {
        w.grdSet->setRow(1);
        w.grdSet->setCol(col);
        w.grdSet_Click();
        return col == 0 ? w.Text2 : col == 1 ? w.Text3 : w.Text1;
    };
    using B = Box<frmOdBk>;
    const std::vector<B> boxes = {
        {"limit", [&](frmOdBk& w) { return cell(w, 0); }, "100", "40000", "32767", Int16Range,
         [&] { return double(g.OdbkPoint[0]); }},
        {"rate", [&](frmOdBk& w) { return cell(w, 1); }, "5", "3.5e38", "3.4e38", beyondFieldMessage(kFloatField),
         [&] { return double(g.OdbkRitu[0]); }},
        {"average rate", [&](frmOdBk& w) { return cell(w, 2); }, "3", "-1e39", "-3.4e38",
         beyondFieldMessage(kFloatField), [&] { return double(g.OdbkRituHeikin[0]); }},
    };
    {
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        refuseAll(w, boxes);
        // The add boxes: a row beyond either field is not added, the boxes
        // keep what was typed for correction.
        for (auto [limit, rate, message] : {std::tuple{"32768", "5", Int16Range},
                                            std::tuple{"-32769", "5", Int16Range},
                                            std::tuple{"10", "1e39", beyondFieldMessage(kFloatField)}}) {
            w.txtJG->setText(limit);
            w.txtJK->setText(rate);
            w.txtJK2->setText("1");
            MsgBoxScript s;
            s.expect(message, Msg::OK);
            w.Command1_Click();
            EXPECT_EQ(g.OdbkCount, 1);
            EXPECT_EQ(w.txtJG->Text(), limit);
        }
        EXPECT_EQ(w.HenkouFlag, 0);
        cell(w, 1)->setText("6");
        cell(w, 1)->setText("5");
        MsgBoxScript s;
        s.expect(OdbkQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    EXPECT_EQ(readBytes(storeFile(0, "odbk.dat")), saved);
    {
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        takeLargest(w, boxes);
        MsgBoxScript none;
        w.txtJG->setText("-32768");
        w.txtJK->setText("3.4e38");
        w.txtJK2->setText("0");
        w.Command1_Click();
        MsgBoxScript s;
        s.expect(OdbkQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    G().FilePath = storeFile(0, "odbk.dat");
    ASSERT_EQ(yomiOdbk(), ReadStatus::Ok);
    ASSERT_EQ(g.OdbkCount, 2);
    EXPECT_EQ(g.OdbkPoint[0], -32768);
    EXPECT_EQ(g.OdbkRitu[0], 3.4e38f);
    EXPECT_EQ(g.OdbkPoint[1], 32767);
    EXPECT_EQ(g.OdbkRitu[1], 3.4e38f);
    EXPECT_EQ(g.OdbkRituHeikin[1], -3.4e38f);
}
