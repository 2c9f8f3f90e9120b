// The cash book: its rows and filters, the balance carry-over through the
// month balance files, failed writes, and the print.
#include "CashBook.h"
#include "JournalTotals.h"
#include "CommonDialogDouble.h"
#include "JournalTestUtil.h"
#include "KeyPresses.h"
#include "TypedNumber.h"
#include "PrintRules.h"
#include "Runtime.h"
#include "frmKG.h"

#include <QDir>
#include <functional>
#include <optional>
#include <tuple>

namespace {

const QString kMoveQuestion = QStringLiteral("残高を保存せずに表示を切り替えますか？");
const QString kCloseQuestion = QStringLiteral("残高を保存せずに閉じますか？");

class CashBook : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        auto& g = G();
        suppliers({{"酒屋", 501}});
        g.KouzaCount = 2;
        g.KouzaName[0] = "甲銀行";
        g.KouzaId[0] = 3;
        g.KouzaName[1] = "乙銀行";
        g.KouzaId[1] = 7;
        g.TekiyouCount = 3;
        g.TekiyouName[0] = "売掛金";
        g.TekiyouId[0] = 4;
        g.TekiyouName[1] = "買掛金";
        g.TekiyouId[1] = 5;
        g.TekiyouName[2] = "雑費";
        g.TekiyouId[2] = 12;
        g.TyCount = 1;
        g.TyName[0] = "文具";
        g.TyId[0] = 22;
        g.TyOya[0] = 12;
        g.TenpoIdx = 0;
        g.SimeBi[1] = 31;
        y = today.year();
        m = today.month();
        py = m == 1 ? y - 1 : y;
        pm = m == 1 ? 12 : m - 1;
        ny = m == 12 ? y + 1 : y;
        nm = m == 12 ? 1 : m + 1;
    }
    static void writeBalances(const QString& path, const std::vector<std::tuple<qint32, qint32, double>>& rows)
    {
        clearVdat();
        for (const auto& [kind, id, balance] : rows) EXPECT_TRUE(setZan(kind, id, balance));
        EXPECT_TRUE(hozonVdat(path));
    }
    static QString fullMessage(const QString& path)
    {
        return "残高ファイル " + path + " は801行で一杯のため、この会計の残高を書き込めません。どちらの月の残高ファイルもそのままです。";
    }
    QString vdat(int yy, int mm) const { return monthFile(storeFolder(0).value(), QString(), yy, mm, "v.dat"); }
    // The rows of a balance file as "kind,id,balance".
    QStringList balances(int yy, int mm) const
    {
        QStringList r;
        if (yomiVdat(vdat(yy, mm)) != ReadStatus::Ok) return {"missing"};
        for (int i = 0; i < G().ZanCount; ++i)
            r << QString("%1,%2,%3").arg(G().ZanKind[size_t(i)]).arg(G().ZanId[size_t(i)]).arg(G().ZanGaku[size_t(i)]);
        return r;
    }
    int y = 0, m = 0, py = 0, pm = 0, ny = 0, nm = 0;
};

} // namespace

TEST_F(CashBook, RowsOfTheHeadOffice)
{
    SiwakeDay d;
    entry(d, 1000, 1, 501, 2, 1, 12); // 本部 pays 酒屋
    d.Bikou[0] = "メモ";
    entry(d, 300, 2, 1, 2, 0, 4);     // the store pays into 本部 (売掛金)
    entry(d, 50, 2, 1, 2, 1, 5);      // 本部 to itself (買掛金)
    entry(d, 70, 2, 0, 2, 5, 12);     // kind 2 with ID 5 stands for 本部 too, but is not ID 1
    CashBookFilter f;
    f.accountKind = 2;
    f.accountId = 1;
    CashBookBuilder b(f, "A", 500);
    b.addDay(d, 4, 15);
    ASSERT_EQ(b.rows.size(), 4u);
    auto row = [&](size_t i) { return QStringList(b.rows[i].begin(), b.rows[i].end()); };
    EXPECT_EQ(row(0), (QStringList{" 4/ 15", "", "", "\\1,000", "\\1,000", "-\\500", "酒屋", "雑費", "", "メモ"}));
    EXPECT_EQ(row(1), (QStringList{" 4/ 15", "\\300", "\\300", "", "", "-\\200", "A", "売掛金", "", ""}));
    EXPECT_EQ(row(2), (QStringList{" 4/ 15", "", "", "\\50", "\\1,050", "-\\250", "本部", "買掛金", "", ""}));
    EXPECT_EQ(row(3), (QStringList{" 4/ 15", "\\50", "\\350", "", "", "-\\200", "本部", "買掛金", "", ""}));
    EXPECT_DOUBLE_EQ(b.GetumatuZan(), -200);

    f.withoutUrikake = true;
    f.withoutKaikake = true;
    CashBookBuilder c(f, "A", 0);
    c.addDay(d, 4, 15);
    EXPECT_EQ(c.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(c.SyukinKei, 1000);
    f = CashBookFilter{2, 1, 0, 12, 22, false, false};
    d.HojoId[0] = 22;
    CashBookBuilder s(f, "A", 0);
    s.addDay(d, 4, 15);
    EXPECT_EQ(s.rows.size(), 1u);
}

TEST_F(CashBook, BankAccountsMatchAndKeyBalancesByTheirId)
{
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[2], 100, 4, 7, 2, 0); // store -> 乙銀行 (ID 7)
        entry(mm[3], 40, 1, 501, 4, 1); // bank ID 1: none of ours
    });
    MsgBoxScript none;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1[0]->ListCount(), 4);
    f.Text1->setText("1000");
    f.Combo1[0]->setListIndex(3); // 乙銀行
    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "\\100");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "A");
    // Leaving the store stored its pair: opening balance and month-end.
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,900"}));
    EXPECT_EQ(f.Text1->Text(), "0");
    f.Text1->setText("-25");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "\\75");
    EXPECT_TRUE(f.Unload());
    // Closing stored the bank's pair under its bank-account ID.
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000", "5,7,-25"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,900", "5,7,75"}));
}

TEST_F(CashBook, BalanceCarriesIntoTheNextMonth)
{
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[5], 300, 1, 501, 2, 0);   // payment
        entry(mm[6], 1, 2, 0, 2, 1);       // 本部 -> store: receipt
    });
    MsgBoxScript none;
    {
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(f.Text1->Text(), "0");
        f.Text1->setText("10,000");
        EXPECT_EQ(f.Text1->Text(), "10,000"); // shown as typed
        EXPECT_EQ(row(f.Grid2, 1).mid(2, 4), (QStringList{"\\1", "", "\\300", "-\\299"}));
        EXPECT_EQ(f.Grid1->TextMatrix(2, 5), "\\9,701");
        f.Command2_Click();
        EXPECT_EQ(f.HyoujiMonth, nm);
        EXPECT_EQ(balances(py, pm), (QStringList{"2,0,10000"}));
        EXPECT_EQ(balances(y, m), (QStringList{"2,0,9701"}));
        EXPECT_EQ(f.Text1->Text(), "9701");
        EXPECT_EQ(f.Grid1->Rows(), 1);
        f.Command1_Click();
        EXPECT_EQ(f.Text1->Text(), "10000");
        EXPECT_EQ(balances(ny, nm), (QStringList{"2,0,9701"}));
        f.Text1->setText("0");
        EXPECT_TRUE(f.Unload());
    }
    // A stored 0 shows an empty box; the next opening reads it.
    frmKG g;
    ASSERT_TRUE(g.showModeless());
    EXPECT_EQ(g.Text1->Text(), "");
    EXPECT_EQ(g.Grid1->TextMatrix(1, 5), "-\\300");
}

// 先月残高 keeps whole yen, as it shows. A balance an earlier version stored
// with a fraction (1,234.5) shows as 1235 and counts so in every running
// balance: a payment of 2,000 and a receipt of 12,000 move it by exactly
// their amounts, and the month-end balance carried on is whole; leaving the
// month stores the opening balance back untouched. A fraction typed key by
// key is refused at Enter and on leaving the box: the box, the balance and
// every row and total stay as they were.
TEST_F(CashBook, TheOpeningBalanceIsWholeYenAsItShows)
{
    writeBalances(vdat(py, pm), {{2, 0, 1234.5}});
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[5], 2000, 1, 501, 2, 0); // the store pays 酒屋
        entry(mm[6], 12000, 2, 0, 2, 1);  // 本部 -> store: a receipt
    });
    frmKG f;
    {
        MsgBoxScript none;
        ASSERT_TRUE(f.showModeless());
    }
    makeActive(&f);
    ASSERT_EQ(f.Text1->Text(), "1235");
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "-\\765");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), "\\11,235");
    for (int r = 1; r < f.Grid1->Rows(); ++r) {
        const double before = r == 1 ? 1235 : shownFigure(f.Grid1->TextMatrix(r - 1, 5));
        const double moved = shownFigure(f.Grid1->TextMatrix(r, 1)) - shownFigure(f.Grid1->TextMatrix(r, 3));
        EXPECT_EQ(shownFigure(f.Grid1->TextMatrix(r, 5)), before + moved) << "row " << r;
    }
    EXPECT_EQ(f.GetumatuZan, 11235);
    const QStringList rows = row(f.Grid1, 1) + row(f.Grid1, 2), totals = row(f.Grid2, 1);

    const QString whole = notWholeMessage(kZanField);
    for (const char16_t* typed : {u"1234.5", u"１２３４．５", u"1,234.5"}) {
        for (bool tab : {false, true}) {
            SCOPED_TRACE(QString::fromUtf16(typed).toStdString() + (tab ? " Tab" : " Enter"));
            MsgBoxScript s;
            s.expect(whole, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            f.Text1->setFocus();
            retype(f.Text1, QString::fromUtf16(typed), !tab);
            if (tab) focusOutOf(f.Text1);
            s.verify();
            EXPECT_EQ(f.Text1->Text(), "1235");
            EXPECT_EQ(f.Kurikosi, 1234.5);
            EXPECT_EQ(row(f.Grid1, 1) + row(f.Grid1, 2), rows);
            EXPECT_EQ(row(f.Grid2, 1), totals);
        }
    }
    // Leaving the month: the stored opening balance untouched, the
    // month-end balance whole.
    {
        MsgBoxScript none;
        f.Command2_Click();
    }
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1234.5"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,11235"}));
    EXPECT_EQ(f.Text1->Text(), "11235");
    // A whole figure typed is taken.
    {
        MsgBoxScript none;
        f.Command1_Click();
        ASSERT_EQ(f.Text1->Text(), "1235");
        f.Text1->setFocus();
        retype(f.Text1, QStringLiteral("１，０００"));
    }
    EXPECT_EQ(f.Kurikosi, 1000);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), "\\11,000");
    MsgBoxScript none;
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,11000"}));
}

TEST_F(CashBook, ClosingPeriodListsThePreviousMonthFirst)
{
    writeMonth(0, py, pm, [&](auto& mm) {
        entry(mm[20], 1, 1, 501, 2, 0);
        entry(mm[21], 2, 1, 501, 2, 0);
    });
    writeMonth(0, y, m, [&](auto& mm) {
        entry(mm[20], 4, 1, 501, 2, 0);
        entry(mm[21], 8, 1, 501, 2, 0);
    });
    G().SimeBi[1] = 20;
    MsgBoxScript none;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(column(f.Grid1, 0), (QStringList{Str(pm) + "/ 21", Str(m) + "/ 20"}));
    EXPECT_EQ(column(f.Grid1, 4), (QStringList{"\\2", "\\6"}));
}

// A balance write that fails: the pair stays shown while the clerk says No
// to going on without the balances, and goes on (nothing written) at Yes.
TEST_F(CashBook, AFailedBalanceWriteKeepsThePairShown)
{
    FileSizeLimit full(8); // no balance file fits
    MsgBoxScript script;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Text1->setText("5000");
    script.expect(kMoveQuestion, Msg::No, "Lumora", Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2);
    f.Command2_Click();
    script.verify();
    EXPECT_EQ(f.HyoujiMonth, m);
    EXPECT_EQ(f.Text1->Text(), "5000");
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    script.expect(kMoveQuestion, Msg::No);
    f.Combo1[0]->setListIndex(1);
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(f.FilterIdx[0], 0);
    script.expect(kCloseQuestion, Msg::No);
    EXPECT_FALSE(f.Unload());
    script.expect(kMoveQuestion, Msg::Yes);
    f.Command2_Click();
    EXPECT_EQ(f.HyoujiMonth, nm);
    EXPECT_EQ(balances(py, pm), QStringList{"missing"});
    EXPECT_EQ(balances(y, m), QStringList{"missing"});
    script.expect(kCloseQuestion, Msg::Yes);
    EXPECT_TRUE(f.Unload());
}

// Both months' balances are one save: when the shown month's file cannot
// take its row (full at 801 rows) or its write fails, the previous month's
// file stays as it was, and the clerk is told once (the full file, or the
// save's own notice) before the question.
TEST_F(CashBook, TheBalancesOfBothMonthsAreSavedTogether)
{
    std::vector<std::tuple<qint32, qint32, double>> many;
    for (int i = 0; i < 801; ++i) many.push_back({2, 100 + i, double(i)});
    const std::vector<std::tuple<qint32, qint32, double>> fewer(many.begin(), many.begin() + 400);
    const struct {
        const char* what;
        const std::vector<std::tuple<qint32, qint32, double>>* shownRows;
        bool fullMessage;
    } cases[] = {{"the shown month's file full", &many, true}, {"the shown month's write refused", &fewer, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBalances(vdat(py, pm), {{2, 1, 300}});
        writeBalances(vdat(y, m), *c.shownRows);
        const QByteArray zen = readBytes(vdat(py, pm)), shown = readBytes(vdat(y, m));
        drive.writeFailedNotices.clear();
        drive.messages.clear();
        MsgBoxScript script;
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        f.Text1->setText("1000");
        {
            // Room for the previous month's file, none for the shown one's.
            std::optional<FileSizeLimit> limit;
            if (!c.fullMessage) limit.emplace(rlim_t(zen.size() + 2000));
            if (c.fullMessage) script.expect(fullMessage(vdat(y, m)), Msg::OK);
            script.expect(kCloseQuestion, Msg::No);
            EXPECT_FALSE(f.Unload());
            script.verify();
        }
        EXPECT_EQ(drive.writeFailedNotices.size(), c.fullMessage ? 0 : 1);
        EXPECT_TRUE(drive.messages.isEmpty());
        EXPECT_EQ(readBytes(vdat(py, pm)), zen);
        EXPECT_EQ(readBytes(vdat(y, m)), shown);
        // Once the trouble is gone, closing stores both.
        writeBalances(vdat(y, m), {{2, 1, 700}});
        EXPECT_TRUE(f.Unload());
        EXPECT_EQ(balances(py, pm), (QStringList{"2,1,300", "2,0,1000"}));
        EXPECT_EQ(balances(y, m), (QStringList{"2,1,700", "2,0,1000"}));
    }
}

TEST_F(CashBook, PrintOfRowsAndTotals)
{
    writeMonth(0, y, m, [&](auto& mm) {
        for (int i = 0; i < 33; ++i) entry(mm[1], 10, 1, 501, 2, 0);
    });
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Command5_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pageCount(), 1);
    EXPECT_EQ(p->texts()[0].text, Str(y) + "年" + Str(m) + "月　種別全て；A全ての");
    // The totals end at their edges, measured at the font in use; the
    // opening balance follows the totals' last rule.
    std::vector<std::pair<QString, double>> totals;
    for (const PrintOp& o : p->texts()) {
        const bool label = o.text == "合計" || o.text.startsWith("先月残高");
        if (o.y == 3600) totals.push_back({o.text, label ? o.x : o.x + o.width});
    }
    EXPECT_EQ(totals, (std::vector<std::pair<QString, double>>{
                          {"合計", 110}, {"¥", 680}, {"¥330", 1160}, {"-¥330", 1400}, {"先月残高　¥", 1670}}));
    std::vector<std::pair<double, double>> boxes;
    int totalRules = 0;
    for (const PrintOp& o : p->lines()) {
        if (o.lineKind == LineKind::Box) boxes.push_back({o.y, o.y2});
        if (o.y == 3590 && o.y2 == 3690 && o.lineKind == LineKind::Line) ++totalRules;
    }
    EXPECT_EQ(boxes, (std::vector<std::pair<double, double>>{{150, 3590}, {3590, 3690}}));
    EXPECT_EQ(totalRules, 7);
}

// A month with a balance carried in and no movement yet: 印刷 prints its
// page, the opening balance beside the totals line; with no balance either,
// the paper would hold nothing and 印刷 says so before any dialog.
TEST_F(CashBook, AMonthWithOnlyItsCarriedBalancePrintsIt)
{
    const struct {
        double carried;
        QString printed; // empty: nothing to print
    } cases[] = {{120000, "先月残高　¥120,000"}, {-5000, "先月残高　-¥5,000"}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        writeBalances(vdat(py, pm), {{2, 0, c.carried}});
        CommonDialogDouble dialogs;
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_EQ(f.Grid1->Rows(), 1);
        makeActive(&f);
        f.Command5->setFocus(Qt::TabFocusReason);
        MsgBoxScript script;
        if (c.printed.isEmpty())
            script.expect("この条件に合う入出金も先月残高もないため、印刷する出納帳がありません。", Msg::OK);
        pressAtFocus(Qt::Key_Return);
        script.verify();
        if (c.printed.isEmpty()) {
            EXPECT_TRUE(dialogs.printers.empty());
        } else {
            RecordingPrinter* p = dialogs.lastPrinter();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->pageCount(), 1);
            const PrintOp* balance = p->findText(c.printed);
            ASSERT_NE(balance, nullptr);
            EXPECT_EQ(balance->y, 340); // on the totals line
            EXPECT_GE(balance->x, 1660 + 10);
            EXPECT_EQ((textsCrossingRules(*p) + textsOverlapping(*p)).join('\n').toStdString(), "");
        }
        EXPECT_TRUE(f.Unload());
    }
}

// December's rows with two-digit dates, amounts of ten digits and names
// longer than their columns: every amount and date prints whole inside its
// box, ending at its edge, and every name and note ends before the next rule.
TEST_F(CashBook, PrintKeepsEveryTextInsideItsBox)
{
    const QString supplier = "株式会社ルミナス酒類販売東京中央営業所第二倉庫";
    const QString item = "消耗品費および雑費（店舗用）";
    const QString sub = "文房具・事務用品・その他";
    const QString note = "十二月分の仕入れ代金をまとめて支払いました（請求書番号ABC-0001234）";
    suppliers({{supplier, 501}});
    G().TekiyouName[2] = item;
    G().TyName[0] = sub;
    writeMonth(0, y, 12, [&](auto& mm) {
        for (int d : {10, 31}) {
            const int k = entry(mm[size_t(d)], 9999999999.0, 1, 501, 2, 0, 12); // the store pays
            mm[size_t(d)].HojoId[size_t(k)] = 22;
            mm[size_t(d)].Bikou[size_t(k)] = note;
        }
        entry(mm[31], 1234567, 2, 0, 1, 501, 12); // the supplier pays the store
    });
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    for (int k = m; k < 12; ++k) f.Command2_Click();
    f.Command5_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textsCrossingRules(*p), QStringList());

    struct Whole {
        QString text;
        double end;  // right edge; -1: the date, inside its box
        double y;
    };
    auto inBox = [](const PrintOp& o, double end) {
        return end < 0 ? o.x >= 80 && o.x + o.width <= 220 : std::abs(o.x + o.width - end) < 1e-6;
    };
    const Whole whole[] = {
        {" 12/ 10", -1, 300},
        {"¥9,999,999,999", 920, 300},
        {"¥9,999,999,999", 1160, 300},
        {"¥9,999,999,999", 920, 400},
        {"-¥9,999,999,999", 1400, 300},
        {" 12/ 31", -1, 500},
        {"¥19,999,999,998", 1160, 400},
        {"-¥19,999,999,998", 1400, 400},
        {"¥1,234,567", 440, 500},
        {"-¥19,998,765,431", 1400, 500},
        {"¥1,234,567", 680, 500},
        {"¥1,234,567", 680, 600},        // the totals line
        {"¥19,999,999,998", 1160, 600},
        {"-¥19,998,765,431", 1400, 600},
    };
    for (const Whole& w : whole) {
        SCOPED_TRACE(w.text.toStdString());
        int found = 0;
        for (const PrintOp& o : p->texts())
            if (o.text == w.text && o.y == w.y && inBox(o, w.end)) ++found;
        EXPECT_EQ(found, 1);
    }
    // A name too long for its column is cut, not left out or wrapped.
    const std::tuple<QString, double, int> names[] = {{supplier, 1430, 3}, {item, 1910, 3}, {sub, 2150, 2}, {note, 2390, 2}};
    for (const auto& [full, x, rows] : names) {
        SCOPED_TRACE(full.toStdString());
        int shown = 0;
        for (const PrintOp& o : p->texts()) {
            if (o.x != x || o.y < 300 || o.y > 500) continue;
            ++shown;
            EXPECT_FALSE(o.text.isEmpty());
            EXPECT_TRUE(full.startsWith(o.text));
            EXPECT_EQ(o.fontSize, 8);
        }
        EXPECT_EQ(shown, rows);
    }
    // Should the printer dialog turn the sheet, the texts still keep inside.
    RecordingPrinter portrait;
    printCashBook(portrait, {"題", f.PriData, f.NyukinKei, f.SyukinKei});
    EXPECT_EQ(portrait.texts().size(), p->texts().size());
    EXPECT_EQ(textsCrossingRules(portrait), QStringList());
    f.Unload();
}

// Rows at the largest amounts an entry holds (15 digits, all a double keeps
// whole), positive and negative, running columns and totals beyond them:
// every figure prints whole, and no text crosses a rule or another text.
TEST_F(CashBook, TheLargestAmountsPrintWhole)
{
    const double most = 999999999999999;
    const QString name = "株式会社ルミナス酒類販売東京中央営業所第二倉庫";
    CashBookPrintJob job{"題", {}, 3 * most, -2 * most};
    QStringList figures;
    for (int r = 0; r < 3; ++r) {
        CashBookRow row;
        row[0] = " 12/ 31";
        const double amounts[5] = {most, (r + 1) * most, -most, -(r + 1) * most, (2 * r + 2) * most};
        for (int c = 1; c <= 5; ++c) figures << (row[size_t(c)] = journalMoney(amounts[c - 1]));
        for (int c = 6; c <= 9; ++c) row[size_t(c)] = name;
        job.rows.push_back(row);
    }
    figures << journalMoney(job.nyukin) << journalMoney(job.syukin) << journalMoney(job.nyukin - job.syukin);
    RecordingPrinter p;
    p.setOrientation(PrintOrientation::Landscape); // as the printer dialog is preset
    printCashBook(p, job);
    EXPECT_EQ((textsCrossingRules(p) + textsOverlapping(p)).join('\n').toStdString(), "");
    for (const QString& t : figures) EXPECT_NE(p.findText(Printer::printedText(t)), nullptr) << t.toStdString();
}

// Thirteen month steps across a year end, each left under another filter:
// every stored month-end balance is the next month's opening balance and the
// first opening plus the receipts less the payments of the whole listing.
TEST_F(CashBook, BalancesCarryThroughAYearUnderEveryFilter)
{
    // Closing day 20: day 25's payments fall into the next month's listing.
    G().SimeBi[1] = 20;
    QDate month(y, m, 1);
    for (int i = 0; i <= 13; ++i, month = month.addMonths(1))
        writeMonth(0, month.year(), month.month(), [&](auto& mm) {
            entry(mm[5], 1000, 2, 0, 2, 1, 4);  // 本部 -> store, 売掛金, 入金
            mm[5].Kubun[0] = 2;
            entry(mm[25], 300, 1, 501, 2, 0, 12); // store -> 酒屋, 雑費 / 文具, 支払い
            mm[25].Kubun[0] = 1;
            mm[25].HojoId[0] = 22;
            entry(mm[25], 50, 1, 501, 2, 0, 5);   // 買掛金
            mm[25].Kubun[1] = 1;
            entry(mm[25], 200, 4, 3, 2, 0);       // into 甲銀行, 銀行へ入金
            mm[25].Kubun[2] = 4;
        });
    MsgBoxScript none;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Text1->setText("10000");
    const std::vector<std::function<void()>> filters = {
        [&] { f.Combo1[4]->setListIndex(1); },              // 支払い
        [&] { f.Combo1[4]->setListIndex(2); },              // 入金
        [&] { f.Combo1[4]->setListIndex(4); },              // 銀行へ入金
        [&] { f.Combo1[4]->setListIndex(0); },
        [&] { f.Combo1[2]->setListIndex(3); },              // 雑費
        [&] { f.Combo1[3]->setListIndex(1); },              // 文具
        [&] { f.Combo1[2]->setListIndex(1); },              // 売掛金
        [&] { f.Combo1[2]->setListIndex(0); f.Check1->setValue(true); },
        [&] { f.Check2->setValue(true); },
        [&] { f.Check1->setValue(false); },
        [&] { f.Check2->setValue(false); f.Combo1[4]->setListIndex(3); },
        [&] { f.Combo1[4]->setListIndex(0); },
        [&] { f.Combo1[2]->setListIndex(2); },              // 買掛金
    };
    double expected = 10000;
    QDate shown(y, m, 1);
    for (size_t i = 0; i < filters.size(); ++i, shown = shown.addMonths(1)) {
        filters[i]();
        expected += 1000 - (i == 0 ? 0 : 550);
        f.Command2_Click();
        ASSERT_EQ(f.HyoujiMonth, shown.addMonths(1).month()) << i;
        EXPECT_EQ(balances(shown.year(), shown.month()), QStringList{"2,0," + QString::number(expected)}) << i;
        EXPECT_EQ(f.Text1->Text(), QString::number(expected)) << i;
    }
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,10000"}));
}

// A bank account keeps its balances under its ID when the bank list is
// reordered; a row of an older file keyed by position is read until the
// account has a row of its own.
TEST_F(CashBook, BankBalancesFollowTheAccountWhenTheListIsReordered)
{
    writeBalances(vdat(py, pm), {{4, 0, 777}, {4, 1, 888}});
    MsgBoxScript none;
    {
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        f.Combo1[0]->setListIndex(2); // 甲銀行, position 0: the older row
        EXPECT_EQ(f.Text1->Text(), "777");
        f.Combo1[0]->setListIndex(3); // 乙銀行
        EXPECT_EQ(f.Text1->Text(), "888");
        f.Text1->setText("500");
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_EQ(balances(py, pm), (QStringList{"4,0,777", "4,1,888", "2,0,0", "5,3,777", "5,7,500"}));
    auto& g = G();
    std::swap(g.KouzaName[0], g.KouzaName[1]);
    std::swap(g.KouzaId[0], g.KouzaId[1]);
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    f.Combo1[0]->setListIndex(2); // 乙銀行 now first
    EXPECT_EQ(f.Text1->Text(), "500");
    f.Combo1[0]->setListIndex(3); // 甲銀行
    EXPECT_EQ(f.Text1->Text(), "777");
    EXPECT_TRUE(f.Unload());
    g.KouzaCount = 1; // 甲銀行 removed from the first list: 乙銀行 now at its position
    frmKG h;
    ASSERT_TRUE(h.showModeless());
    h.Combo1[0]->setListIndex(2);
    EXPECT_EQ(h.Text1->Text(), "500");
}

// A month whose previous month holds no balance opens on the balance carried
// forward from the latest month holding one, through the whole listings of
// the months between; without any, from 0 before the first journal month.
TEST_F(CashBook, AMonthOpenedDirectlyOpensOnTheCarriedBalance)
{
    auto at = [&](int back) { return QDate(y, m, 1).addMonths(-back); };
    for (int back = 4; back >= 1; --back)
        writeMonth(0, at(back).year(), at(back).month(), [&](auto& mm) {
            entry(mm[10], 100 * back, 2, 0, 2, 1, 4); // 本部 -> store
            entry(mm[11], 7, 1, 501, 2, 0);           // store -> 酒屋
            entry(mm[12], 1000, 4, 7, 4, 3);          // between the banks
        });
    MsgBoxScript none;
    struct Case {
        const char* what;
        std::vector<std::tuple<int, qint32, qint32, double>> stored; // months back, kind, id, balance
        int account;
        QString opening;
    } cases[] = {
        {"nothing stored", {}, 0, QString::number(400 + 300 + 200 + 100 - 4 * 7)},
        {"stored three months back", {{3, 2, 0, 5000}, {1, 2, 1, 9}}, 0, QString::number(5000 + 200 + 100 - 2 * 7)},
        {"older row of the bank", {{3, 4, 0, 40}}, 2, QString::number(40 - 2 * 1000)},
        {"the bank's own row", {{4, 4, 1, 1}, {2, 5, 7, 60}}, 3, QString::number(60 + 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int back = 0; back <= 5; ++back) QFile::remove(vdat(at(back).year(), at(back).month()));
        for (const auto& [back, kind, id, balance] : c.stored)
            writeBalances(vdat(at(back).year(), at(back).month()), {{kind, id, balance}});
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        f.Combo1[0]->setListIndex(c.account);
        EXPECT_EQ(f.Text1->Text(), c.opening);
        f.Text1->setText("123"); // a typed balance wins and is stored
        f.Combo1[0]->setListIndex(c.account == 0 ? 1 : 0);
        f.Combo1[0]->setListIndex(c.account);
        EXPECT_EQ(f.Text1->Text(), "123");
        f.Unload();
    }
}

// An unreadable balance file is never written over (nor, the two being one
// save, the shown month's), a damaged one only after the user said so (its
// content kept aside), nor does the older name's
// file beside it (last year's 200) stand in for either; the window still
// lists the month.
TEST_F(CashBook, ADamagedBalanceFileIsLeftAsItIs)
{
    writeMonth(0, y, m, [&](auto& mm) { entry(mm[2], 40, 2, 0, 2, 1); });
    const QString older = storeFolder(0).value() + monthStem2(py, pm) + "v.dat";
    writeBalances(older, {{2, 0, 200}});
    const QByteArray olderBytes = readBytes(older);
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "damaged");
        const QByteArray bytes = lines({"3", "2", "0", "100", "2"});
        if (folder) {
            QFile::remove(vdat(py, pm));
            QDir().mkpath(vdat(py, pm));
        } else {
            writeBytes(vdat(py, pm), bytes);
        }
        drive.damagedNotices.clear();
        drive.unreadableNotices.clear();
        MsgBoxScript script;
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        EXPECT_EQ(folder ? drive.unreadableNotices.size() : drive.damagedNotices.size(), 1);
        EXPECT_EQ(f.Text1->Text(), "0");
        EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "\\40");
        f.Text1->setText("1000");
        if (folder) {
            // Its read tells it is not saved over: neither month is stored,
            // and Yes goes on without them.
            script.expect(kMoveQuestion, Msg::Yes);
        } else {
            // The damaged month asks before it is saved: No writes nothing
            // and the pair stays shown with the typed balance.
            script.expect(kMoveQuestion, Msg::No);
            f.Command2_Click();
            EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{vdat(py, pm)});
            EXPECT_EQ(f.HyoujiMonth, m);
            EXPECT_EQ(f.Text1->Text(), "1000");
            EXPECT_EQ(readBytes(vdat(py, pm)), bytes);
            EXPECT_FALSE(QFileInfo::exists(vdat(y, m)));
            drive.saveOverDamagedAnswer = true;
        }
        f.Command2_Click();
        script.verify();
        EXPECT_EQ(f.HyoujiMonth, nm);
        if (folder) {
            EXPECT_TRUE(QFileInfo(vdat(py, pm)).isDir());
            EXPECT_EQ(balances(y, m), QStringList{"missing"});
        } else {
            EXPECT_EQ(f.Text1->Text(), "1040");
            EXPECT_EQ(balances(y, m), QStringList{"2,0,1040"});
            // Yes stored the balance shown; the damaged content stays in its copy.
            EXPECT_EQ(balances(py, pm), QStringList{"2,0,1000"});
            const QString copy = keptDamagedCopy(vdat(py, pm));
            ASSERT_FALSE(copy.isEmpty());
            EXPECT_EQ(readBytes(copy), bytes);
            QFile::remove(copy);
        }
        EXPECT_EQ(readBytes(older), olderBytes);
        f.Unload();
        QFile::remove(vdat(y, m));
        QFile::remove(vdat(ny, nm));
        QDir(vdat(py, pm)).removeRecursively();
    }
}

// A balance file full at 801 rows refuses a new row with a message, and the
// pair stays shown as after a failed write.
TEST_F(CashBook, AFullBalanceFileRefusesANewRow)
{
    std::vector<std::tuple<qint32, qint32, double>> rows;
    for (int i = 0; i < 801; ++i) rows.push_back({2, 100 + i, double(i)});
    writeBalances(vdat(py, pm), rows);
    const QByteArray before = readBytes(vdat(py, pm));
    MsgBoxScript script;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Text1->Text(), "0");
    f.Text1->setText("1000");
    script.expect(fullMessage(vdat(py, pm)), Msg::OK);
    script.expect(kMoveQuestion, Msg::No);
    f.Command2_Click();
    script.verify();
    EXPECT_EQ(f.HyoujiMonth, m);
    EXPECT_EQ(f.Text1->Text(), "1000");
    EXPECT_EQ(readBytes(vdat(py, pm)), before);
    script.expect(fullMessage(vdat(py, pm)), Msg::OK);
    script.expect(kCloseQuestion, Msg::Yes);
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(readBytes(vdat(py, pm)), before);
    EXPECT_FALSE(QFileInfo::exists(vdat(y, m)));
}

// A wheel notch over 表示会計 while the clerk types the opening balance: the
// account shown stays, nothing is carried over or written, and the clerk
// stays in the box with what he typed.
TEST_F(CashBook, AWheelTurnOverTheAccountChangesNothing)
{
    frmKG f;
    {
        MsgBoxScript none;
        ASSERT_TRUE(f.showModeless());
    }
    makeActive(&f);
    f.Text1->setFocus(Qt::TabFocusReason);
    f.Text1->selectAll();
    typeAtFocus("1000");
    for (int notches : {-1, 1}) turnWheel(f.Combo1[0], notches);
    EXPECT_EQ(f.Combo1[0]->ListIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.Text1);
    EXPECT_EQ(f.Text1->Text(), "1000");
    EXPECT_EQ(balances(py, pm), QStringList{"missing"});
    EXPECT_EQ(balances(y, m), QStringList{"missing"});
}

// A pair left whose balances the files hold already writes neither file
// again: the opening balance typed and typed back, the months stepped and
// the window closed leave both balance files as they were.
TEST_F(CashBook, ABalanceTypedBackWritesNothingAgain)
{
    writeMonth(0, y, m, [&](auto& mm) { entry(mm[5], 300, 1, 501, 2, 0); });
    MsgBoxScript none;
    {
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        f.Text1->setFocus();
        retype(f.Text1, "1000");
        EXPECT_TRUE(f.Unload()); // the pair stored
    }
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1000"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,700"}));
    const FileOnDisk before = fileOnDisk(vdat(py, pm)), shown = fileOnDisk(vdat(y, m));
    {
        frmKG f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        f.Text1->setFocus();
        retype(f.Text1, "1,500");
        retype(f.Text1, "１０００");
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(fileOnDisk(vdat(py, pm)) == before) << "written again";
    EXPECT_TRUE(fileOnDisk(vdat(y, m)) == shown) << "written again";
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.Text1->setFocus();
    retype(f.Text1, "1500");
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(balances(py, pm), (QStringList{"2,0,1500"}));
    EXPECT_EQ(balances(y, m), (QStringList{"2,0,1200"}));
}
