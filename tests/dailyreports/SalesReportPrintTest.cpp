// The printed sales daily report on the recording printer: heading, box
// values, both lists with totals, page breaks of lines, headings and total
// rows, a cancelled dialog and a printer failing mid-page.
#include "PrintRules.h"
#include "CommonDialogDouble.h"
#include "Runtime.h"
#include "SalesReportFixture.h"

namespace {

const PrintOp* textAt(const RecordingPrinter& p, const QString& text, int page, double y)
{
    for (const PrintOp& op : p.ops)
        if (op.kind == PrintOp::Text && op.text == text && op.page == page && op.y == y) return &op;
    return nullptr;
}

void payouts(Arr<NippouDay, 31>& m, int n)
{
    auto& s = m[10].Siharai;
    s.Count = qint16(n);
    for (int k = 0; k < n; ++k) {
        s.Id[size_t(k)] = 10;
        s.Kingaku[size_t(k)] = 1;
    }
}

} // namespace

TEST_F(SalesReport, PrintShowsHeadingBoxesAndBothListsWithTotals)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        d.Kingaku[5] = 12345;
        d.Kingaku[12] = 3;
        d.Tenki = 0;
        d.Tantou = 7;
        d.Siharai.Count = 2;
        d.Siharai.Id[0] = 10;
        d.Siharai.Kingaku[0] = 1000;
        d.Siharai.Id[1] = -1;
        d.Siharai.Kingaku[1] = 500;
        d.Ninzu = 3;
        d.SyukkinId[0] = 11;
        d.Hibarai[0] = 3000;
        d.SyukkinId[1] = 99; // not in the roster: counted, not listed
        d.Hibarai[1] = 2000;
        d.SyukkinId[2] = 12;
        d.Hibarai[2] = 0;
    });
    frmNippou2& f = open();
    CommonDialogDouble dialogs;
    f.Command5_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.printerRequests, std::vector<PrintOrientation>{PrintOrientation::Portrait});
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_EQ(p->pageCount(), 1);
    const PrintOp* title = p->findText(" 2024年 4月　 10日の売上日報");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 550);
    EXPECT_EQ(title->y, 250);
    EXPECT_EQ(title->fontSize, 12);
    struct Want {
        const char* text;
        double x, y;
        bool right = false; // x is the right edge the text ends at
    };
    const Want wants[] = {
        {"晴れ", 1700, 270},
        {"担当者; 山田", 2200, 270},
        {"本日の売上", 300, 370},
        {"¥12,345", 1270, 370, true},
        {"3", 1730, 370, true},
        {"¥12,345", 770, 570, true},
        {"¥4,115", 2080, 570, true}, // group price 12345 / 3
        {"累計クレジット; 4月1日～ 4月 30日のカード売り", 1500, 770},
        {"支出合計", 300, 1070},
        {"仕入先", 270, 1470},
        {"酒屋", 270, 1570},
        {"¥1,000", 1450, 1570, true},
        {"¥500", 1450, 1670, true},
        {"合計", 270, 1770},
        {"¥1,500", 1450, 1770, true},
        {"日払い", 270, 1970},
        {"ゆか", 270, 2070},
        {"¥3,000", 1450, 2070, true},
        {"合計", 270, 2170},
        {"¥5,000", 1450, 2170, true},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.text);
        const PrintOp* op = textAt(*p, QString::fromUtf8(w.text), 1, w.y);
        ASSERT_TRUE(op);
        EXPECT_DOUBLE_EQ(w.right ? op->x + op->width : op->x, w.x);
        EXPECT_EQ(op->fontSize, 9);
    }
    // At the fonts in use, no figure runs into a rule.
    EXPECT_EQ(figuresCrossingRules(*p), QStringList());
    EXPECT_FALSE(textAt(*p, "その他", 1, 1670));
    EXPECT_FALSE(p->findText("みか"));
}

TEST_F(SalesReport, PrintBreaksPagesForLinesHeadingsAndTotals)
{
    struct Case {
        int lines;
        int pages;
        int page2Heading;       // the page-2 heading of: 0 payouts, 1 day payments
        double payTotalY;       // y of the payout total and its page
        int payTotalPage;
    };
    const Case cases[] = {
        {24, 2, 0, 570, 2},  // 24th line on page 2, row 2
        {22, 2, 1, 3770, 1}, // total on row 35; the day-payment heading moves on
        {23, 2, 0, 470, 2},  // the total row would be row 36
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        writeMonth(0, 2024, 4, [&](Arr<NippouDay, 31>& m) { payouts(m, c.lines); });
        win.reset();
        frmNippou2& f = open();
        CommonDialogDouble dialogs;
        f.Command5_Click();
        const RecordingPrinter* p = dialogs.lastPrinter();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pageCount(), c.pages);
        EXPECT_TRUE(textAt(*p, c.page2Heading == 0 ? "仕入先" : "日払い", 2, 370));
        const QString total = Format(double(c.lines), QStringLiteral("\\###,###")).replace('\\', QChar(0xA5));
        const PrintOp* t = textAt(*p, total, c.payTotalPage, c.payTotalY);
        ASSERT_TRUE(t);
        EXPECT_DOUBLE_EQ(t->x + t->width, 1450);
        if (c.lines == 24) {
            EXPECT_TRUE(textAt(*p, "¥1", 2, 470));
            bool closed = false; // page 1's frame closes at row 35 without a total
            for (const PrintOp& op : p->lines(1))
                closed = closed || (op.drawWidth == 3 && op.y == 3850 && op.y2 == 3850);
            EXPECT_TRUE(closed);
        }
        for (const PrintOp& op : p->texts()) EXPECT_LE(op.y, 270 + 100 * 35) << op.text.toStdString();
    }
}

TEST_F(SalesReport, ACancelledDialogPrintsNothingAndAFailingPrinterIsReported)
{
    frmNippou2& f = open();
    f.txt[5]->setText("800");
    {
        CommonDialogDouble dialogs;
        dialogs.printerAnswers = {false};
        MsgBoxScript none;
        f.Command5_Click();
        EXPECT_TRUE(dialogs.printers.empty());
    }
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 800); // gathered before the dialog
    CommonDialogDouble dialogs;
    dialogs.printerFailAt = 20;
    MsgBoxScript s;
    s.expect("プリンターが接続されていません", Msg::OK);
    f.Command5_Click();
    ASSERT_TRUE(dialogs.lastPrinter());
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
}
