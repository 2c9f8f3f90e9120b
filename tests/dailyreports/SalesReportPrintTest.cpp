// The printed sales daily report on the recording printer: heading, box
// values, both lists with totals, page breaks of lines, headings and total
// rows, a cancelled dialog and a printer failing mid-page.
#include "PrintRules.h"
#include "CommonDialogDouble.h"
#include "Runtime.h"
#include "SalesReportFixture.h"

#include <cmath>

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
        d.Kingaku[7] = 12345; // the total sales and group price as the report saved them
        d.Kingaku[12] = 3;
        d.Kingaku[16] = 4115;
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
        d.SyukkinId[1] = 99; // not in the roster: neither listed nor counted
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
        {"その他", 270, 1670}, // as the payout grid names the line
        {"¥500", 1450, 1670, true},
        {"合計", 270, 1770},
        {"¥1,500", 1450, 1770, true},
        {"日払い", 270, 1970},
        {"ゆか", 270, 2070},
        {"¥3,000", 1450, 2070, true},
        {"合計", 270, 2170},
        {"¥3,000", 1450, 2170, true}, // the day-payment box's figure, the sum of the lines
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
    EXPECT_FALSE(p->findText("みか"));
}

// A day never entered, holding what an earlier build worked out into it
// (総売上 150,000, 客単価 15,000, 仮想粗利 -10,000, 累計総売上 1,600,000),
// prints as the report shows it: nothing of its own, and the month's
// running sales before it (100,000 on the 5th).
TEST_F(SalesReport, ADayNeverEnteredPrintsAsTheReportShowsIt)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        auto& fifth = m[5].Kingaku;
        fifth[5] = fifth[7] = fifth[22] = 100000;
        auto& k = m[10].Kingaku;
        k[7] = 150000;
        k[15] = 15000;
        k[21] = -10000;
        k[22] = 1600000;
    });
    frmNippou2& f = open();
    EXPECT_EQ(f.Label10[7]->text(), "0");
    EXPECT_EQ(f.Label10[22]->text(), "100,000");
    CommonDialogDouble dialogs;
    f.Command5_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    const PrintOp* running = textAt(*p, QStringLiteral("¥100,000"), 1, 870);
    ASSERT_TRUE(running);
    EXPECT_DOUBLE_EQ(running->x + running->width, 780);
    for (const char* never : {"¥150,000", "¥15,000", "-¥10,000", "¥-10,000", "¥1,600,000"})
        EXPECT_FALSE(p->findText(QString::fromUtf8(never))) << never;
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

namespace {

// A money figure as the paper shows it ("\" printed as "¥").
QString money(double v) { return Format(v, QStringLiteral("\\###,###")).replace('\\', QChar(0xA5)); }

// The text of page 1 at y that ends at `edge` (empty when none does).
QString endingAt(const RecordingPrinter& p, double edge, double y)
{
    for (const PrintOp& op : p.texts(1))
        if (op.y == y && std::abs(op.x + op.width - edge) < 1e-6) return op.text;
    return QString();
}

} // namespace

// The payout list prints the payout grid's lines as the grid shows them, an
// amount typed on screen included, and their sum, the figure of the box
// 買出し等小計; the day-payment list prints the roster's attendees with a
// day payment (a negative one too) and their sum, the figure the box
// 日払い金 takes from the day.
TEST_F(SalesReport, ThePrintListsTheLinesAndTotalsOfTheWindow)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        const qint32 ids[] = {10, 20, -1, 77}; // 77: no supplier of that ID
        d.Siharai.Count = 4;
        for (size_t k = 0; k < 4; ++k) {
            d.Siharai.Id[k] = ids[k];
            d.Siharai.Kingaku[k] = 1000.0 * double(k + 1);
        }
        const qint32 who[] = {11, 99, 12, 11};
        const double paid[] = {3000, 2000, -500, 0};
        d.Ninzu = 4;
        for (size_t j = 0; j < 4; ++j) {
            d.SyukkinId[j] = who[j];
            d.Hibarai[j] = paid[j];
        }
    });
    frmNippou2& f = open();
    f.clickCell(0, 2, 1);
    f.Text25->setText("2,500");
    CommonDialogDouble dialogs;
    f.Command5_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->pageCount(), 1);
    auto y = [](int row) { return 270.0 + 100 * row; };

    // Payout lines on rows 13..16, their total on row 17.
    const int lines = f.Grid2->Rows() - 2;
    ASSERT_EQ(lines, 4);
    for (int r = 1; r <= lines; ++r) {
        SCOPED_TRACE(r);
        QString name;
        for (const PrintOp& op : p->texts(1))
            if (op.y == y(12 + r) && op.x == 270) name = op.text;
        EXPECT_EQ(name, f.Grid2->TextMatrix(r, 0));
        EXPECT_EQ(endingAt(*p, 1450, y(12 + r)), money(Val(f.Grid2->TextMatrix(r, 1))));
    }
    EXPECT_EQ(f.Grid2->TextMatrix(3, 0), "その他");
    EXPECT_EQ(f.boxes.value(0), 10500);
    EXPECT_EQ(endingAt(*p, 1450, y(17)), money(f.boxes.value(0)));

    // Day payments: heading on row 19, the lines of ゆか and みか, the total.
    EXPECT_TRUE(textAt(*p, "ゆか", 1, y(20)));
    EXPECT_EQ(endingAt(*p, 1450, y(20)), "¥3,000");
    EXPECT_TRUE(textAt(*p, "みか", 1, y(21)));
    EXPECT_EQ(endingAt(*p, 1450, y(21)), "-¥500");
    EXPECT_TRUE(textAt(*p, "合計", 1, y(22)));
    EXPECT_EQ(f.boxes.value(1), 2500);
    EXPECT_EQ(endingAt(*p, 1450, y(22)), money(f.boxes.value(1)));
}

// Every box typed with the largest whole figure the boxes keep to the yen
// (15 digits, either sign), 51 payouts and 60 day payments of that size
// under names longer than their column: every figure prints whole, with
// its sign, ending inside its room; no text crosses a rule or runs into a
// caption or another figure.
TEST_F(SalesReport, PrintedFiguresOfTheLargestAmountsStayInsideTheirBoxes)
{
    const double big = 999999999999999;
    auto& g = G();
    g.SiireName[0] = QString::fromUtf8("株式会社ルミナス酒類販売東京中央営業所第二倉庫");
    ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
    g.MeiboData[0].TennaiMei = QString::fromUtf8("ミナミサクラコノハナサクヤヒメノミコト");
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    writeMonth(0, 2024, 4, [&](Arr<NippouDay, 31>& m) {
        NippouDay& d = m[10];
        d.Siharai.Count = 51;
        for (size_t k = 0; k < 51; ++k) {
            d.Siharai.Id[k] = 10;
            d.Siharai.Kingaku[k] = big;
        }
        // The boxes at the ends of the money range, the counts and the
        // hours included (a stored figure shows whole, beyond what a box
        // takes typed).
        for (size_t i = 0; i <= 38; ++i) d.Kingaku[i] = i % 2 ? big : -big;
        d.Ninzu = 60;
        for (size_t j = 0; j < 60; ++j) {
            d.SyukkinId[j] = 11;
            d.Hibarai[j] = j % 2 ? big : -big;
        }
    });
    frmNippou2& f = open();
    f.Text1->setText("999999999999999");
    f.Text2->setText("999999999999999");
    CommonDialogDouble dialogs;
    f.Command5_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_GE(p->pageCount(), 3);
    EXPECT_EQ(textsCrossingRules(*p).join('\n').toStdString(), "");
    EXPECT_EQ(textsOverlapping(*p).join('\n').toStdString(), "");
    double payouts = 0;
    for (int k = 0; k < 51; ++k) payouts += big;
    for (const QString& t : {QString("¥999,999,999,999,999"), QString("-¥999,999,999,999,999"),
                             QString("999999999999999"), QString("-999999999999999"), money(payouts)})
        EXPECT_NE(p->findText(t), nullptr) << t.toStdString();
}

// An ID the roster holds twice is its first entry, as the pay computation
// pays it: the day-payment line names her.
TEST_F(SalesReport, ADayPaymentOfAnIdHeldTwiceNamesTheFirstEntry)
{
    auto& g = G();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    g.MeiboData[2].Id = 11;
    g.MeiboData[2].TennaiMei = "えり";
    g.MeiboCount = 3;
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        m[10].Ninzu = 1;
        m[10].SyukkinId[0] = 11;
        m[10].Hibarai[0] = 3000;
    });
    frmNippou2& f = open();
    CommonDialogDouble dialogs;
    f.Command5_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->findText(QString::fromUtf8("ゆか")));
    EXPECT_FALSE(p->findText(QString::fromUtf8("えり")));
}

// The manager printed is the day's, as the clerk chose her in the box: the
// print names her from the manager list.
TEST_F(SalesReport, ThePrintNamesTheManagerOfTheDay)
{
    frmNippou2& f = open();
    CommonDialogDouble dialogs;
    f.Command5_Click();
    ASSERT_TRUE(dialogs.lastPrinter());
    EXPECT_FALSE(dialogs.lastPrinter()->findText(QString::fromUtf8("担当者; 山田")));
    f.Combo1[2]->setListIndex(0);
    f.Command5_Click();
    EXPECT_TRUE(dialogs.lastPrinter()->findText(QString::fromUtf8("担当者; 山田")));
}
