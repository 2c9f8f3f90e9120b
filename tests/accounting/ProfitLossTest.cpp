// The profit-and-loss sheet: the report's period sums, the credit
// suppliers' payables, the cells' arithmetic, the save and its failures.
#include "JournalTestUtil.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "ProfitLoss.h"
#include "Runtime.h"
#include "TypedNumber.h"
#include "sonneki.h"

#include <QApplication>
#include <QDir>

namespace {

class ProfitLoss : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        y = today.year();
        m = today.month();
        py = m == 1 ? y - 1 : y;
        pm = m == 1 ? 12 : m - 1;
    }
    // Writes a daily-report month of store A: amount k of each day given.
    static void writeReport(int yy, int mm, int k, std::initializer_list<std::pair<int, double>> days)
    {
        auto saved = std::make_unique<NippouMonth>(G().NippouData);
        clearNippouData();
        for (const auto& [d, v] : days) G().NippouData[size_t(d)].Kingaku[size_t(k)] = v;
        EXPECT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), QString(), yy, mm, ".dat")));
        G().NippouData = *saved;
    }
    static void creditSupplier(int i, const QString& name, qint32 id, int simebi, int tuki, int kubun = 0)
    {
        auto& g = G();
        g.SiireName[size_t(i)] = name;
        g.SiireId[size_t(i)] = id;
        g.SiireKubun[size_t(i)] = qint16(kubun);
        g.SiireSimebi[size_t(i)] = qint16(simebi);
        g.SiireTuki[size_t(i)] = qint16(tuki);
        g.SiireTenpo[size_t(i)] = 2; // another store: listed all the same
        g.SiireCount = qint16(std::max<int>(g.SiireCount, i + 1));
    }
    QString skPath(int yy, int mm) const { return monthFile(storeFolder(0).value(), QString(), yy, mm, "sk.dat"); }
    int y = 0, m = 0, py = 0, pm = 0;
};

} // namespace

TEST_F(ProfitLoss, PeriodSumsOfTheReport)
{
    auto shown = std::make_unique<NippouMonth>();
    auto prev = std::make_unique<NippouMonth>();
    for (int d = 1; d <= 31; ++d) {
        (*shown)[size_t(d)].Kingaku[5] = d;
        (*prev)[size_t(d)].Kingaku[5] = 100 * d;
    }
    // August 2009 after a July of 31 days.
    EXPECT_DOUBLE_EQ(plPeriodSum(*shown, *prev, 31, 2009, 8, 5), 496);
    EXPECT_DOUBLE_EQ(plPeriodSum(*shown, *prev, 0, 2009, 8, 5), 496);
    EXPECT_DOUBLE_EQ(plPeriodSum(*shown, *prev, 20, 2009, 8, 5), 210 + 100 * (21 + 31) * 11 / 2);
    EXPECT_DOUBLE_EQ(plPeriodSum(*shown, *prev, 20, 2009, 8, 6), 0);

    // Around February the previous buffer's days 29..31 count only where
    // February has them; the shown month ends on its closing day.
    struct Case {
        int closing, year, month;
        double sum;
    } cases[] = {
        {28, 2023, 3, 406},                   // 1..28 of March
        {29, 2023, 3, 435},                   // 1..29
        {30, 2023, 3, 465},                   // 1..30
        {28, 2024, 3, 406 + 2900},            // 29 February of a leap year
        {30, 2024, 3, 465},                   // February ends on 29: nothing of it
        {30, 2023, 2, 406 + 100 * 31},        // 31 January, then February to its end
        {0, 2023, 2, 406},                    // the calendar month of 28 days
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(plPeriodSum(*shown, *prev, c.closing, c.year, c.month, 5), c.sum)
            << c.closing << " " << c.year << "/" << c.month;
}

// The sheet without its window, worked by hand: what a load shows, the
// chain a typed cell runs through (running sums rounded halves to even), a
// subtotal typed by hand standing until one of its parts changes, and what
// the sheet stores.
TEST(ProfitLossSheetModel, LoadTypeAndStore)
{
    using S = ProfitLossSheet;
    Arr<qint32, 30> sk{}, sk22{}, sk12{}, sk13{};
    sk[0] = 100;
    sk[1] = -40;
    sk[7] = 999; // the subtotal as saved: it stands
    sk[8] = 5;   // a copy: computed again
    sk[12] = 300;
    sk[25] = 77; // beyond the cells
    sk22[0] = 1000;
    sk22[3] = 1500;
    sk12[0] = 200;
    sk13[8] = 40; // the hidden row counts
    S sheet;
    sheet.load({&sk, &sk22, &sk12, &sk13}, {{S::Txt22, 4, 3000000000LL}}, 1234.5);
    const struct {
        int column, cell;
        const char* text;
        const char* label;
    } shown[] = {
        {S::Txt, 1, "-40", "-40"},           {S::Txt, 2, "", ""},
        {S::Txt, 7, " 999", "999"},          {S::Txt22, 4, " 3000000000", "3,000,000,000"},
        {S::Txt22, 9, " 3000002500", "3,000,002,500"},
        {S::Txt12, 9, "1434.5", "1,435"},    // 200 + the credit suppliers' 1234.5
        {S::Txt13, 9, "40", "40"},           {S::Txt, 8, "1434.5", "1,435"},
        {S::Txt, 9, "40", "40"},
        {S::Txt, 20, "1774", "1,774"},       // 1434.5 -> 1434 (even), + 40 + 300
        {S::Txt, 21, "2773", "2,773"},       // 999 + 1774
    };
    for (const auto& c : shown) {
        EXPECT_EQ(sheet.text(c.column, c.cell), c.text) << c.column << "/" << c.cell;
        EXPECT_EQ(sheet.label(c.column, c.cell), c.label) << c.column << "/" << c.cell;
    }
    EXPECT_EQ(sheet.resultText(), "2999999727");
    ASSERT_TRUE(sheet.beyondFile());
    EXPECT_EQ(sheet.beyondFile()->column, S::Txt22);
    EXPECT_EQ(sheet.beyondFile()->cell, 4);

    sheet.type(S::Txt, 2, 2); // 2.5 typed is kept as 2
    EXPECT_EQ(sheet.text(S::Txt, 7), "62");
    EXPECT_EQ(sheet.text(S::Txt, 21), "1836");
    sheet.type(S::Txt, 21, 5000); // a total typed by hand
    sheet.type(S::Txt, 0, 100);   // the same value: nothing moves
    EXPECT_EQ(sheet.result(), 3000002500.0 - 5000);
    sheet.type(S::Txt12, 3, 100); // a part of it changes: computed again
    EXPECT_EQ(sheet.text(S::Txt, 8), "1534.5");
    EXPECT_EQ(sheet.text(S::Txt, 20), "1874");
    EXPECT_EQ(sheet.text(S::Txt, 21), "1936");
    sheet.type(S::Txt22, 4, std::nullopt);
    EXPECT_EQ(sheet.text(S::Txt22, 4), "");
    EXPECT_EQ(sheet.text(S::Txt22, 9), " 2500");
    EXPECT_EQ(sheet.resultText(), "564");
    EXPECT_FALSE(sheet.beyondFile());

    sheet.store({&sk, &sk22, &sk12, &sk13});
    EXPECT_EQ((std::vector<qint32>{sk[0], sk[1], sk[2], sk[7], sk[8], sk[9], sk[20], sk[21], sk[25]}),
              (std::vector<qint32>{100, -40, 2, 62, 1534, 40, 1874, 1936, 77}));
    EXPECT_EQ((std::vector<qint32>{sk22[4], sk22[9], sk12[3], sk12[9], sk13[8], sk13[9]}),
              (std::vector<qint32>{0, 2500, 100, 1534, 40, 40}));
}

TEST_F(ProfitLoss, CreditSuppliersByTheirClosingPeriodAndOffset)
{
    G().SiireCount = 0;
    creditSupplier(0, "酒屋", 501, 31, 0);
    creditSupplier(1, "花屋", 502, 20, 1);
    creditSupplier(2, "氷屋", 503, 31, 14);
    creditSupplier(3, "現金", 504, 31, 0, 1);
    creditSupplier(4, "米屋", 505, 28, 0);
    writeMonth(0, 2009, 3, [](auto& mm) {
        entry(mm[1], 100, 1, 501);
        entry(mm[31], 200, 1, 501);
        entry(mm[4], 5000, 4, 501);  // a bank deposit on an account of the same ID
        entry(mm[5], 70000, 2, 501); // a payment to 本部
        entry(mm[6], 800, 1, 502);   // another supplier
        entry(mm[28], 3, 1, 505);
        entry(mm[29], 1000, 1, 505); // the next period
    });
    writeMonth(0, 2009, 1, [](auto& mm) {
        entry(mm[20], 1, 1, 502);
        entry(mm[21], 10, 1, 502);
    });
    writeMonth(0, 2009, 2, [](auto& mm) {
        entry(mm[20], 20, 1, 502);
        entry(mm[21], 40, 1, 502);
        entry(mm[5], 9, 1, 504);
        entry(mm[29], 2000, 1, 505); // a day February 2009 does not have
    });
    writeMonth(0, 2008, 1, [](auto& mm) { entry(mm[9], 7, 1, 503); }, true); // the second name
    const auto lines = plCreditSuppliers(storeFolder(0).value(), 2009, 3);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(plSupplierText(lines[0]), "酒屋 ;\\ 300");
    EXPECT_EQ(plSupplierText(lines[1]), "花屋 ;\\ 30");
    EXPECT_EQ(plSupplierText(lines[2]), "氷屋 ;\\ 7");
    EXPECT_EQ(plSupplierText(lines[3]), "米屋 ;\\ 3");
}

TEST_F(ProfitLoss, OpensOnTheFirstStoreWithTheSheetAndTheReportFills)
{
    auto& g = G();
    writeBytes(storeFolder(0).value() + "simebi.dat", lines({"0", "20"}));
    writeReport(py, pm, 5, {{20, 1}, {21, 1000}});
    writeReport(y, m, 5, {{20, 500}, {21, 7}});
    clearSk();
    g.SkTxt[0] = 100;     // 女子給料
    g.SkTxt[7] = 999;     // a stored subtotal shows until a part changes
    g.SkTxt22[4] = 3000;  // カード売上げ typed: kept
    g.SkTxt13[8] = 40;    // the hidden row
    g.SkTxt[25] = 12345;  // beyond the cells: written back unchanged
    ASSERT_TRUE(hozonSk(skPath(y, m)));
    clearSk();
    G().YusenTenpo = 1;
    MsgBoxScript none;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(f.windowTitle(), "A損益表　　" + Str(y) + "年" + Str(m) + "月");
    EXPECT_EQ(f.txy->Text(), QString::number(y));
    EXPECT_EQ(g.SimeBi[1], 20);
    EXPECT_EQ(g.SimeBi[0], 31);
    EXPECT_EQ(f.txt22[3]->Text(), " 1500");
    EXPECT_EQ(f.Label20[3]->text(), "1,500");
    EXPECT_EQ(f.txt22[4]->Text(), " 3000");
    EXPECT_EQ(f.txt22[9]->Text(), " 4500");
    EXPECT_EQ(f.txt[7]->Text(), " 999");
    EXPECT_EQ(f.txt13[9]->Text(), "40");
    EXPECT_FALSE(f.txt13[8]->isVisible());
    EXPECT_FALSE(f.changed());

    // A typed cell runs through its column to the result.
    f.txt[1]->setText("1,000");
    EXPECT_EQ(f.txt[1]->Text(), "1000");
    EXPECT_EQ(f.txt[7]->Text(), "1100");
    EXPECT_EQ(f.txt[9]->Text(), "40");
    EXPECT_EQ(f.txt[21]->Text(), QString::number(1100 + Val(f.txt[20]->Text())));
    EXPECT_EQ(f.txtA->Text(), QString::number(4500 - 1100 - Val(f.txt[20]->Text())));
    EXPECT_TRUE(f.changed());

    {
        MsgBoxScript refused; // whole yen: a fraction is refused, never rounded
        refused.expect(notWholeMessage(kInt32Field), Msg::OK);
        f.txt[2]->setText("2.5");
    }
    EXPECT_EQ(g.SkTxt[2], 0);
    f.txt[2]->setText("2");

    // Closing saves after Yes: the whole file, 124 lines.
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(readBytes(skPath(y, m)).count('\n'), 124);
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(g.SkTxt[1], 1000);
    EXPECT_EQ(g.SkTxt[2], 2);
    EXPECT_EQ(g.SkTxt[7], 1102);
    EXPECT_EQ(g.SkTxt22[3], 1500);
    EXPECT_EQ(g.SkTxt13[8], 40);
    EXPECT_EQ(g.SkTxt[25], 12345);
}

TEST_F(ProfitLoss, CreditSuppliersCountInTheSubtotalAndMonthChangesAskFirst)
{
    auto& g = G();
    g.SiireCount = 0;
    creditSupplier(0, "酒屋", 501, 31, 0);
    ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
    // The journal's amounts as its cells show them: 1234.5 is 1235.
    writeMonth(0, y, m, [](auto& mm) { entry(mm[3], 1234.5, 1, 501); });
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.List1->List(0), "酒屋 ;\\ 1235");
    EXPECT_DOUBLE_EQ(f.SiireGoukei, 1235);
    EXPECT_EQ(f.txt12[9]->Text(), "1235");
    EXPECT_EQ(f.txt[8]->Text(), "1235");
    f.txt12[3]->setText("100");
    EXPECT_EQ(f.txt12[9]->Text(), "1335");
    EXPECT_EQ(f.txt[8]->Text(), "1335");

    // Cancel keeps the month; Yes writes the month shown before the change.
    script.expect("データを保存しますか", Msg::Cancel, "確認");
    f.VSm->stepUp();
    EXPECT_EQ(f.Dates->month(), m);
    EXPECT_EQ(g.SelMonth, m);
    EXPECT_EQ(f.txt12[3]->Text(), "100");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    f.VSm->stepUp();
    EXPECT_NE(g.SelMonth, m);
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(g.SkTxt12[3], 100);
    EXPECT_EQ(g.SkTxt12[9], 1335);
    EXPECT_FALSE(f.changed());
}

TEST_F(ProfitLoss, ATypedMonthAsksOnceAndShortYearsWriteNothing)
{
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    const int other = m == 12 ? 11 : 12;
    // Years outside 1000..9999 are refused with the range before anything
    // is asked or written; the year box gets its text back.
    f.txt[0]->setText("500");
    const QString shownYear = f.txy->Text();
    for (int i = 0; i < 3; ++i)
        script.expect("入力できる値は 1000 から 9999 までです。", Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
    for (const char* yy : {"202", "0"}) retype(f.txy, yy);
    f.txy->setText("10000"); // typed digit by digit it would pass through the year 1000
    script.verify();
    EXPECT_EQ(f.txy->Text(), shownYear);
    EXPECT_EQ(f.Dates->year(), y);
    EXPECT_TRUE(f.changed());
    EXPECT_TRUE(QDir(storeFolder(0).value()).entryList({"*sk.dat"}).isEmpty());
    script.expect("データを保存しますか", Msg::No, "確認");
    retype(f.txm, QString::number(other));
    script.verify();
    EXPECT_EQ(f.Dates->month(), other);
    EXPECT_EQ(G().SelMonth, other);
    EXPECT_TRUE(QDir(storeFolder(0).value()).entryList({"*sk.dat"}).isEmpty());
}

TEST_F(ProfitLoss, AFailedSaveKeepsTheSheetAndTheMonth)
{
    QDir().mkpath(skPath(y, m)); // a folder where the file would go
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    f.txt[0]->setText("500");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    f.VSm->stepDown();
    EXPECT_EQ(f.Dates->month(), m);
    EXPECT_EQ(f.txt[0]->Text(), "500");
    EXPECT_TRUE(f.changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    script.expect("データを保存しますか", Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

TEST_F(ProfitLoss, WithoutAStoreItSaysSoAndCloses)
{
    writeBytes(rootFile("misena.dat"), lines({"0"}));
    G().TenpoCount = 0;
    MsgBoxScript script;
    script.expect("先に店舗を登録する必要があります。", Msg::OK);
    sonneki f;
    EXPECT_FALSE(f.showModeless());
}

TEST_F(ProfitLoss, ANegativeValueSurvivesSaveAndReopen)
{
    auto& g = G();
    {
        MsgBoxScript script;
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        f.txt22[0]->setText("-5000");
        EXPECT_EQ(f.Label20[0]->text(), "-5,000");
        script.expect("データを保存しますか", Msg::Yes, "確認");
        EXPECT_TRUE(f.Unload());
    }
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(g.SkTxt22[0], -5000);
    clearSk();
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txt22[0]->Text(), "-5000");
    EXPECT_EQ(f.Label20[0]->text(), "-5,000");
    f.txt22[1]->setText("1");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(g.SkTxt22[0], -5000);
}

// A typed text that is no number, or an amount a 32-bit cell of the sheet
// file cannot hold, is refused at once with what the cell takes: the cell,
// its figure and the sums keep what they held, and the sheet saved
// afterwards is the one saved before. Full-width digits are digits.
TEST_F(ProfitLoss, ATypedAmountBeyondItsCellIsRefusedAndTheCellKeepsItsValue)
{
    const QString save = QStringLiteral("データを保存しますか");
    {
        MsgBoxScript script;
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        f.txt[0]->setText("1000");
        f.txt22[0]->setText("2000");
        script.expect(save, Msg::Yes, "確認");
        EXPECT_TRUE(f.Unload());
    }
    const QByteArray saved = readBytes(skPath(y, m));
    {
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        struct Case {
            TextBox* box;
            Label* figure;
            QString held, typed, why;
        };
        const QString notNumber = notNumberMessage(kInt32Field), beyond = beyondFieldMessage(kInt32Field);
        const Case cases[] = {
            {f.txt[0], f.Label10[0], " 1000", "abc", notNumber},
            {f.txt22[0], f.Label20[0], " 2000", "--5", notNumber},
            {f.txt12[0], f.Label12[0], "", "0x10", notNumber},
            {f.txt13[8], f.Label13[8], "", "9e99", notNumber},
            {f.txt[7], f.Label10[7], " 1000", "2147483648", beyond}, // a subtotal takes any length
            {f.txt22[9], f.Label20[9], " 2000", "-3000000000", beyond},
            {f.txt[21], f.Label10[21], "1000", QString(400, QLatin1Char('9')), beyond},
        };
        for (const Case& c : cases) {
            const QString figure = c.figure->text();
            MsgBoxScript script;
            script.expect(c.why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            c.box->setText(c.typed);
            EXPECT_EQ(c.box->Text(), c.held) << qPrintable(c.typed);
            EXPECT_EQ(c.figure->text(), figure) << qPrintable(c.typed);
        }
        EXPECT_EQ(f.txt[7]->Text(), " 1000");
        EXPECT_EQ(f.txt22[9]->Text(), " 2000");
        EXPECT_FALSE(f.changed());
        MsgBoxScript none; // typed back: nothing to save
        f.txt[0]->setText("1");
        f.txt[0]->setText("1000");
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(readBytes(skPath(y, m)), saved);
    {
        MsgBoxScript script;
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        f.txt[0]->setText("１２３４５６"); // full-width digits
        EXPECT_EQ(f.txt[0]->Text(), "123456");
        EXPECT_EQ(f.Label10[0]->text(), "123,456");
        f.txt[21]->setText("2147483647");
        script.expect(save, Msg::Yes, "確認");
        EXPECT_TRUE(f.Unload());
    }
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(G().SkTxt[0], 123456);
    EXPECT_EQ(G().SkTxt[21], 2147483647);
}

TEST_F(ProfitLoss, ASumBeyondTheFileRangeRefusesTheSaveNamingTheCell)
{
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    for (int i : {0, 1, 2}) f.txt[size_t(i)]->setText("999999999");
    EXPECT_EQ(f.txt[7]->Text(), "2999999997");
    EXPECT_EQ(f.Label10[7]->text(), "2,999,999,997");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    script.expect("「給料・小計」の金額 2,999,999,997 は保存できる範囲を超えています。\n"
                  "保存できる金額は -2,147,483,648 から 2,147,483,647 までです。",
                  Msg::OK);
    f.VSm->stepUp();
    EXPECT_EQ(f.Dates->month(), m); // the step is cancelled
    EXPECT_TRUE(f.changed());
    EXPECT_FALSE(QFileInfo::exists(skPath(y, m)));
    script.verify();

    script.expect("データを保存しますか", Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

TEST_F(ProfitLoss, AFillBeyondTheFileRangeShowsInFullAndIsRefused)
{
    writeReport(y, m, 5, {{1, 2e9}, {2, 2e9}});
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txt22[3]->Text(), " 4000000000");
    EXPECT_EQ(f.Label20[3]->text(), "4,000,000,000");
    f.txt22[0]->setText("1");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    script.expect("「収入・現金売上げ」の金額 4,000,000,000 は保存できる範囲を超えています。\n"
                  "保存できる金額は -2,147,483,648 から 2,147,483,647 までです。",
                  Msg::OK);
    EXPECT_FALSE(f.Unload());
    EXPECT_FALSE(QFileInfo::exists(skPath(y, m)));
    f.txt22[3]->setText("12345");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(G().SkTxt22[3], 12345);
}

// The sheet's cells by the keys alone (the grid rule, the cells as one
// column): Tab and Down take the figure and open the next cell down the
// frame, on into the next frame and column; Shift+Tab and Up go back, and
// Shift+Tab before the first cell out of the sheet; the hidden その他２ is
// passed over.
TEST_F(ProfitLoss, TabAndTheArrowsWalkTheSheetsCells)
{
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    auto clickLabel = [](Label* l) { clickAt(l, l->rect().center()); };
    clickLabel(f.Label12[0]);
    ASSERT_EQ(QApplication::focusWidget(), f.txt12[0]);
    typeAtFocus("500");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(f.Label12[0]->text(), "500");
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[1]);
    EXPECT_FALSE(f.txt12[0]->isVisible());
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[2]);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[1]);
    pressKey(f.txt12[1], Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[0]);
    pressKey(f.txt12[0], Qt::Key_Backtab); // before the sheet's first cell: out
    EXPECT_EQ(QApplication::focusWidget(), f.List1);
    EXPECT_FALSE(f.txt12[0]->isVisible());
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[0]);
    clickLabel(f.Label10[0]);
    pressKey(f.txt[0], Qt::Key_Backtab); // back to the foot of 業者支払い２
    EXPECT_EQ(QApplication::focusWidget(), f.txt13[9]);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.txt13[7]);
    clickLabel(f.Label20[0]);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[21]);
    script.expect(QStringLiteral("データを保存しますか"), Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

// A figure still waiting in its cell is taken before the month's save
// question: a refused one stops the month step there. Nothing is asked or
// written, and the clerk is back in the cell with the figure it held.
TEST_F(ProfitLoss, AFigureRefusedStopsTheSaveOfAMonthStep)
{
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.Label12_Click(3);
    ASSERT_EQ(QApplication::focusWidget(), f.txt12[3]);
    typeAtFocus("100");
    pressAtFocus(Qt::Key_Return);
    f.Label12_Click(3);
    ASSERT_EQ(QApplication::focusWidget(), f.txt12[3]);
    const QString held = f.txt12[3]->Text();
    typeAtFocus("100.5");
    script.expect(notWholeMessage(kInt32Field), Msg::OK);
    f.VSm->stepUp();
    script.verify();
    EXPECT_EQ(f.Dates->month(), m);
    EXPECT_TRUE(QDir(storeFolder(0).value()).entryList({"*sk.dat"}).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[3]);
    EXPECT_EQ(f.txt12[3]->Text(), held);
    EXPECT_EQ(f.txt12[3]->selectedText(), held);
    EXPECT_EQ(f.txt12[9]->Text().trimmed(), "100");

    typeAtFocus("150");
    script.expect("データを保存しますか", Msg::Yes, "確認");
    f.VSm->stepUp();
    EXPECT_NE(f.Dates->month(), m);
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(G().SkTxt12[3], 150);
}

// The sheet is one stop in the window's Tab order, after the credit
// suppliers' list: Tab from the month opens its first cell, and the sheet's
// own walk goes on from there; Shift+Tab from the stop after it opens its
// last cell, and Tab past that (Ctrl+Tab from any cell) goes on out.
TEST_F(ProfitLoss, TabReachesTheSheet)
{
    MsgBoxScript script;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.txm->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.List1);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.txt12[0]);
    EXPECT_TRUE(f.txt12[0]->isVisible());
    typeAtFocus("70");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.txt12[1]);
    EXPECT_EQ(f.txt12[9]->Text().trimmed(), "70");

    // Shift+Tab from the stop after the sheet opens its last cell (収入's
    // last), Tab there goes back out; Ctrl+Tab leaves from any cell; Escape
    // leaves the clerk on the cell's label.
    const QList<QWidget*> stops = tabStops(&f);
    const qsizetype at = stops.indexOf(f.Label12[0]);
    ASSERT_GE(at, 0);
    QWidget* after = stops[(at + 1) % stops.size()];
    after->setFocus();
    pressKey(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.txt22[9]);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(f.txt22[9]->isVisible());
    f.Label13_Click(2);
    pressKey(f.txt13[2], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    f.Label13_Click(2);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f.Label13[2]);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.txt13[3]);
}

// The sheet asks only while it differs from its file as read and shown or
// last saved: a cell typed and typed back, the month left and come back
// to, then closing, asks nothing and writes nothing; a cell left changed
// is asked about, and はい writes it.
TEST_F(ProfitLoss, ACellTypedBackAsksNothingAndWritesNothing)
{
    writeReport(y, m, 5, {{2, 1500}});
    {
        // The sheet as the window saves it, its empty cells filled.
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        f.Label10_Click(1);
        retype(f.txt[1], "1000");
        MsgBoxScript s;
        s.expect(QStringLiteral("データを保存しますか"), Msg::Yes, QStringLiteral("確認"));
        EXPECT_TRUE(f.Unload());
    }
    const FileOnDisk before = fileOnDisk(skPath(y, m));
    ASSERT_FALSE(before.bytes.isEmpty());
    {
        sonneki f;
        ASSERT_TRUE(f.showModeless());
        MsgBoxScript none;
        f.Label10_Click(1);
        retype(f.txt[1], "1,200");
        f.Label10_Click(1);
        retype(f.txt[1], "１０００");
        f.VSm->stepUp();
        f.VSm->stepDown();
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(fileOnDisk(skPath(y, m)) == before) << "written again";

    sonneki f;
    ASSERT_TRUE(f.showModeless());
    f.Label10_Click(1);
    retype(f.txt[1], "1200");
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("データを保存しますか"), Msg::Yes, QStringLiteral("確認"));
        f.VSm->stepUp();
    }
    clearSk();
    ASSERT_EQ(yomiSk(skPath(y, m)), ReadStatus::Ok);
    EXPECT_EQ(G().SkTxt[1], 1200);
}
