// Every box of the salary settings window against its field of Hkyuyo.dat:
// a value written into the file shows in its box, and a value typed into
// the box reaches that field and no other, one box or group at a time.
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "TableRows.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"

#include <functional>

namespace {

const QString SaveQ = QStringLiteral("給料設定に変更があります。保存しますか？");

class FieldMap : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        G().YusenTenpo = 1;
    }
    // Store B: every setting 0 except the given ones.
    template <class F>
    void reset(F fill)
    {
        writeSettings(1, fill);
    }
    void zero() { reset([](SharedState&) {}); }
    // Opens store B, lets `edit` change boxes, closes with Yes and reads the file.
    void editAndSave(const std::function<void(frmKyuyo&)>& edit)
    {
        {
            frmKyuyo w;
            ASSERT_TRUE(w.showModeless());
            edit(w);
            ASSERT_TRUE(w.changed());
            MsgBoxScript s;
            s.expect(SaveQ, Msg::Yes, "保存確認");
            EXPECT_TRUE(w.Unload());
        }
        clearKyuyoSettei();
        ASSERT_EQ(readSettings(1), ReadStatus::Ok);
    }
    static int checkField(int n)
    {
        const auto& g = G();
        if (n == 6) return g.KyouekiKotei;
        if (n == 8) return g.EntyouJyonai;
        return g.KyuChk[static_cast<size_t>(n)];
    }
    static void setCheckField(SharedState& g, int n)
    {
        if (n == 6)
            g.KyouekiKotei = 1;
        else if (n == 8)
            g.EntyouJyonai = 1;
        else
            g.KyuChk[static_cast<size_t>(n)] = 1;
    }
    static int optionField(int k)
    {
        return k == 5 ? G().HantukiFlag : G().KyuOpt[static_cast<size_t>(k)];
    }
    static int selected(const frmKyuyo& w, int k)
    {
        for (size_t i = 0; i < w.Option[static_cast<size_t>(k)].size(); ++i)
            if (w.Option[static_cast<size_t>(k)][i]->Value()) return static_cast<int>(i);
        return -1;
    }
};

const int textBoxes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// A value of its own typed into box i, within the box's range: the
// contract days (0..2) days of a month, the tax reserve and the common fee
// (18, 25) percentages with a fraction, any other an amount.
double typedInto(int i)
{
    if (i <= 2) return 10 + i;
    if (i == 18 || i == 25) return i + 0.5;
    return 100 + i;
}
const int checkBoxes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const int optionGroups[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

TEST_F(FieldMap, FileValuesShowInTheirBoxes)
{
    reset([](SharedState& g) {
        for (int i : textBoxes) g.KyuKingaku[static_cast<size_t>(i)] = 100 + i;
        g.KoutuuhiGaku = 777;
        g.KihonSimei = 3001;
        g.BJikyu = 3002;
        g.BJikyuBack = 3003;
        g.BNikkyu = 3004;
        g.BNikkyuBack = 3005;
        g.KyouekiGaku = 3006;
        for (int i = 0; i < 36; ++i) g.HosyouJikyu[static_cast<size_t>(i)] = 2000 + i;
        for (int k = 0; k < 4; ++k) {
            g.KoteiBackHon[static_cast<size_t>(k)] = static_cast<qint16>(10 + k);
            g.KoteiBackJyo[static_cast<size_t>(k)] = static_cast<qint16>(20 + k);
        }
        const std::array tj{&g.TokuJikyu1, &g.TokuJikyu2, &g.TokuJikyu3, &g.TokuJikyu4, &g.TokuJikyu5, &g.TokuJikyu6};
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 4; ++i) (*tj[static_cast<size_t>(s)])[static_cast<size_t>(i)] = 1000 + 10 * s + i;
    });
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    for (int i : textBoxes)
        EXPECT_EQ(w.Text1[static_cast<size_t>(i)]->Text(), QString::number(i == 9 ? 777 : 100 + i)) << i;
    EXPECT_EQ(w.Text30->Text(), "3001");
    EXPECT_EQ(w.Text28->Text(), "3002");
    EXPECT_EQ(w.Text29->Text(), "3003");
    EXPECT_EQ(w.Text9->Text(), "3004");
    EXPECT_EQ(w.Text8->Text(), "3005");
    EXPECT_EQ(w.Text5->Text(), "3006");
    for (int i = 0; i < 36; ++i) EXPECT_EQ(w.txtHJ[static_cast<size_t>(i)]->Text(), QString::number(2000 + i)) << i;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w.txtKBK[static_cast<size_t>(k)]->Text(), QString::number(10 + k));
        EXPECT_EQ(w.txtKBK2[static_cast<size_t>(k)]->Text(), QString::number(20 + k));
    }
    // Schemes 1..3 have boxes 0..2, schemes 4..6 boxes 0..3.
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < (s < 3 ? 3 : 4); ++i)
            EXPECT_EQ(w.txTJ[static_cast<size_t>(s)][static_cast<size_t>(i)]->Text(), QString::number(1000 + 10 * s + i))
                << s << " " << i;
    EXPECT_FALSE(w.changed());

    // One check box at a time; one option group at a time.
    for (int n : checkBoxes) {
        reset([n](SharedState& g) { setCheckField(g, n); });
        frmKyuyo v;
        ASSERT_TRUE(v.showModeless());
        for (int m : checkBoxes) EXPECT_EQ(v.Check[static_cast<size_t>(m)]->Value(), m == n ? 1 : 0) << n << " " << m;
    }
    for (int k : optionGroups) {
        const int e = (k == 2 || k == 5) ? 1 : 2;
        reset([k, e](SharedState& g) {
            if (k == 5)
                g.HantukiFlag = static_cast<qint16>(e);
            else
                g.KyuOpt[static_cast<size_t>(k)] = e;
        });
        frmKyuyo v;
        ASSERT_TRUE(v.showModeless());
        for (int m : optionGroups) EXPECT_EQ(selected(v, m), m == k ? e : 0) << k << " " << m;
    }
}

TEST_F(FieldMap, TypedValuesReachTheirFieldsOnly)
{
    zero();
    editAndSave([](frmKyuyo& w) {
        for (int i : textBoxes) w.Text1[static_cast<size_t>(i)]->setText(QString::number(typedInto(i)));
        w.Text30->setText("3001");
        w.Text28->setText("3002");
        w.Text29->setText("3003");
        w.Text9->setText("3004");
        w.Text8->setText("3005");
        w.Text5->setText("3006");
        for (int i = 0; i < 36; ++i) w.txtHJ[static_cast<size_t>(i)]->setText(QString::number(2000 + i));
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < (s < 3 ? 3 : 4); ++i)
                w.txTJ[static_cast<size_t>(s)][static_cast<size_t>(i)]->setText(QString::number(1000 + 10 * s + i));
    });
    const auto& g = G();
    for (int i : textBoxes)
        if (i != 9) {
            EXPECT_EQ(g.KyuKingaku[static_cast<size_t>(i)], typedInto(i)) << i;
        }
    EXPECT_EQ(g.KoutuuhiGaku, 109);
    EXPECT_EQ(g.KyuKingaku[9], 0); // the nomination points stay
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(g.KyuKingaku[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(g.KihonSimei, 3001);
    EXPECT_EQ(g.BJikyu, 3002);
    EXPECT_EQ(g.BJikyuBack, 3003);
    EXPECT_EQ(g.BNikkyu, 3004);
    EXPECT_EQ(g.BNikkyuBack, 3005);
    EXPECT_EQ(g.KyouekiGaku, 3006);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(g.HosyouJikyu[static_cast<size_t>(i)], 2000 + i) << i;
    const std::array tj{&g.TokuJikyu1, &g.TokuJikyu2, &g.TokuJikyu3, &g.TokuJikyu4, &g.TokuJikyu5, &g.TokuJikyu6};
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((*tj[static_cast<size_t>(s)])[static_cast<size_t>(i)], i < (s < 3 ? 3 : 4) ? 1000 + 10 * s + i : 0)
                << s << " " << i;

    for (int n : checkBoxes) {
        zero();
        editAndSave([n](frmKyuyo& w) { w.Check[static_cast<size_t>(n)]->setValue(1); });
        for (int m : checkBoxes) EXPECT_EQ(checkField(m), m == n ? 1 : 0) << n << " " << m;
    }
    for (int k : optionGroups) {
        zero();
        const int e = (k == 2 || k == 5) ? 1 : 2;
        editAndSave([k, e](frmKyuyo& w) { w.Option[static_cast<size_t>(k)][static_cast<size_t>(e)]->setValue(true); });
        for (int m : optionGroups) EXPECT_EQ(optionField(m), m == k ? e : 0) << k << " " << m;
    }
}

// Re-entering an upper limit takes the row out and puts it back before the
// first remaining row whose limit is greater, all nine values together.
TEST(RateRowPlace, RowsMoveWholeToTheirSortedPlace)
{
    struct Case {
        int row;
        double limit;
        int at;
        std::vector<int> order; // original row of each place after the move
        std::vector<double> limits;
    };
    const Case cases[] = {
        {0, 250, 2, {1, 2, 0, 3}, {200, 200, 250, 300}},
        {2, 200, 2, {0, 1, 2, 3}, {100, 200, 200, 300}}, // unchanged, already after its equal
        {1, 200, 2, {0, 2, 1, 3}, {100, 200, 200, 300}}, // unchanged, goes after its equal
        {3, 50, 0, {3, 0, 1, 2}, {50, 100, 200, 200}},
        {1, 300, 3, {0, 2, 3, 1}, {100, 200, 300, 300}},
        {3, 150.5, 1, {0, 3, 1, 2}, {100, 150.5, 200, 200}}, // a fraction is kept
    };
    for (const Case& c : cases) {
        KyuTblRec t;
        t.Count = 4;
        const double lim[4] = {100, 200, 200, 300};
        for (int r = 0; r < 4; ++r) {
            t.c[0][static_cast<size_t>(r)] = lim[r];
            for (int k = 1; k <= 8; ++k) t.c[static_cast<size_t>(k)][static_cast<size_t>(r)] = 10 * r + k;
        }
        EXPECT_EQ(placeRateRow(t, c.row, c.limit), c.at) << c.row << " " << c.limit;
        EXPECT_EQ(t.Count, 4);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(t.c[0][static_cast<size_t>(p)], c.limits[static_cast<size_t>(p)]) << c.row << " " << p;
            for (int k = 1; k <= 8; ++k)
                EXPECT_EQ(t.c[static_cast<size_t>(k)][static_cast<size_t>(p)], 10 * c.order[static_cast<size_t>(p)] + k)
                    << c.row << " " << p << " " << k;
        }
    }
}

// The nine row-entry boxes and the nine cell editors of each rate table
// against the columns c0..c8 of the table, its grid and the saved file.
TEST_F(FieldMap, RateTableBoxesAndColumns)
{
    zero();
    // Grid column -> table column; cell editor of each grid column.
    const int colOf[9] = {0, 1, 5, 2, 6, 3, 7, 4, 8};
    // The backs and premiums (c2..c4, c6..c8) are percentages, the limit
    // points and the wages amounts: a value of each box's own, within it,
    // and what its cell editor then types over it.
    auto percent = [](int c) { return c >= 2 && c != 5; };
    auto value = [&](int k, int c) { return percent(c) ? 10 * k + c : 1000 * (k + 1) + c; };
    auto edited = [&](int k, int c) { return value(k, c) + (percent(c) ? 10 : 500); };
    editAndSave([&](frmKyuyo& w) {
        for (size_t k = 0; k < 8; ++k) {
            const std::array<TextBox*, 9> entry{w.txtJG[k], w.txtJK[k], w.txtBK[k], w.txtBK2[k], w.txtJU[k],
                                                w.txtJR[k], w.txtAR[k], w.txtBR[k], w.txtCR[k]};
            for (int c = 0; c < 9; ++c) entry[static_cast<size_t>(c)]->setText(QString::number(value(static_cast<int>(k), c)));
            w.Command1_Click(static_cast<int>(k));
            ASSERT_EQ(w.grdSet[k]->Rows(), 2);
            EXPECT_EQ(w.grdSet[k]->TextMatrix(1, 0), "～ " + QString::number(value(static_cast<int>(k), 0)));
            for (int g = 1; g <= 8; ++g)
                EXPECT_EQ(w.grdSet[k]->TextMatrix(1, g),
                          " " + QString::number(value(static_cast<int>(k), colOf[g])) + (g <= 2 ? "円" : "％"))
                    << k << " " << g;
            // Each cell editor writes its own column; the limit is left alone.
            const std::array<TextBox*, 9> editor{w.Text2[k], w.Text3[k], w.Text10[k], w.Text4[k], w.Text11[k],
                                                 w.Text6[k], w.Text12[k], w.Text7[k], w.Text13[k]};
            for (int g = 1; g <= 8; ++g) {
                w.grdSet[k]->setRow(1);
                w.grdSet[k]->setCol(g);
                w.grdSet_Click(static_cast<int>(k));
                ASSERT_FALSE(editor[static_cast<size_t>(g)]->isHidden()) << k << " " << g;
                EXPECT_EQ(editor[static_cast<size_t>(g)]->Text(), QString::number(value(static_cast<int>(k), colOf[g])));
                editor[static_cast<size_t>(g)]->setText(QString::number(edited(static_cast<int>(k), colOf[g])));
            }
        }
    });
    for (int k = 0; k < 8; ++k) {
        const KyuTblRec& t = G().kyuTbl(k);
        ASSERT_EQ(t.Count, 1) << k;
        EXPECT_EQ(t.c[0][0], value(k, 0)) << k;
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(t.c[static_cast<size_t>(c)][0], edited(k, c)) << k << " " << c;
    }
}

// The fifteen boxes of the nomination point settings, both ways.
TEST_F(FieldMap, NominationPointBoxes)
{
    reset([](SharedState& g) {
        for (int k = 0; k < 5; ++k) {
            g.SimeiKakaku[static_cast<size_t>(k)] = 100 + k;
            g.KyuKingaku[static_cast<size_t>(9 + k)] = 200 + k;
            g.SimeiPoint[static_cast<size_t>(k)] = 200 + k;
            g.SimeiBack[static_cast<size_t>(k)] = 300 + k;
        }
        g.KoutuuhiGaku = 55;
    });
    {
        frmKyuyo2 w;
        ASSERT_TRUE(w.showModeless());
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(w.Text2[k]->Text(), QString::number(100 + k)) << k;
            EXPECT_EQ(w.Text1[9 + k]->Text(), QString::number(200 + k)) << k;
            EXPECT_EQ(w.Text3[k]->Text(), QString::number(300 + k)) << k;
        }
        // Change the shown rows: kinds 0..2 all three boxes, kind 3 price and points.
        for (size_t k = 0; k < 4; ++k) {
            w.Text2[k]->setText(QString::number(1100 + k));
            w.Text1[9 + k]->setText(QString::number(1200 + k) + ".5");
            if (k < 3) w.Text3[k]->setText(QString::number(1300 + k));
        }
        MsgBoxScript s;
        s.expect(QStringLiteral("給料設定に変更があります。保存しますか？"), Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
    }
    clearKyuyoSettei();
    ASSERT_EQ(readSettings(1), ReadStatus::Ok);
    const auto& g = G();
    for (size_t k = 0; k < 5; ++k) {
        const int i = static_cast<int>(k);
        EXPECT_EQ(g.SimeiKakaku[k], k < 4 ? 1100 + i : 104) << k;
        EXPECT_EQ(g.KyuKingaku[9 + k], k < 4 ? 1200.5 + i : 204) << k;
        // Rounded half to even: 1200.5 -> 1200, 1201.5 -> 1202, ...
        EXPECT_EQ(g.SimeiPoint[k], k < 4 ? 1200 + i + (i % 2) : 204) << k;
        EXPECT_EQ(g.SimeiBack[k], k < 3 ? 1300 + i : 300 + i) << k;
    }
    EXPECT_EQ(g.KoutuuhiGaku, 55);
}

// The nine personal-sales prices, both ways; nothing else of the file moves.
TEST_F(FieldMap, PersonalSalesPriceBoxes)
{
    reset([](SharedState& g) {
        for (int i = 33; i <= 41; ++i) g.KyuKingaku[static_cast<size_t>(i)] = 10 * i;
        g.KyuKingaku[32] = 7;
        g.KyuKingaku[42] = 8;
    });
    {
        frmKyuyo3 w;
        ASSERT_TRUE(w.showModeless());
        for (size_t i = 33; i <= 41; ++i) {
            EXPECT_EQ(w.Text1[i]->Text(), QString::number(10 * i)) << i;
            w.Text1[i]->setText(QString::number(i) + ".25");
        }
        MsgBoxScript s;
        s.expect(QStringLiteral("給料設定に変更があります。保存しますか？"), Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
    }
    clearKyuyoSettei();
    ASSERT_EQ(readSettings(1), ReadStatus::Ok);
    for (int i = 33; i <= 41; ++i) EXPECT_EQ(G().KyuKingaku[static_cast<size_t>(i)], i + 0.25) << i;
    EXPECT_EQ(G().KyuKingaku[32], 7);
    EXPECT_EQ(G().KyuKingaku[42], 8);
}
