#include "CommonDialogDouble.h"
#include "PrintRules.h"
#include "frmNippouFixture.h"
#include "Runtime.h"
#include "frmNippou2.h"
#include "frmNippouRules.h"

#include <cmath>
#include <limits>

namespace {

// The texts of a page as (x, y, text).
QStringList textsAt(const RecordingPrinter& p, int page, double y)
{
    QStringList l;
    for (const PrintOp& op : p.texts(page))
        if (op.y == y) l << QString("%1:%2").arg(op.x).arg(op.text);
    return l;
}

// The texts of a page at y as "edge:text": names and captions by where they
// start, figures (digits) by where they end.
QStringList endsAt(const RecordingPrinter& p, int page, double y)
{
    QStringList l;
    for (const PrintOp& op : p.texts(page)) {
        if (op.y != y) continue;
        const bool figure = !op.text.isEmpty() && (op.text[0].isDigit() || op.text[0] == '-');
        l << QString("%1:%2").arg(std::lround(figure ? op.x + op.width : op.x)).arg(op.text);
    }
    return l;
}

bool hasLine(const RecordingPrinter& p, int page, double x1, double y1, double x2, double y2, int width)
{
    for (const PrintOp& op : p.lines(page))
        if (op.x == x1 && op.y == y1 && op.x2 == x2 && op.y2 == y2 && op.drawWidth == width) return true;
    return false;
}

} // namespace

TEST_F(frmNippouTest, PrintsADayWithFinesTryOutsAndASecondPage)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 31;
    for (int i = 0; i < 31; ++i) {
        d.SyukkinId[i] = 101;
        d.Jikan[i] = 1;
    }
    d.SyukkinId[1] = 999; // not in the roster: printed as the window shows it
    d.Jikan[0] = 7.5;
    d.Hibarai[0] = 10000;
    d.KinmuNaiyou[0] = "早 19: 0～ 23: 0";
    d.OrderId[0] = 5;
    d.OrderSu[0][0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 103;
    d.Tikoku.Value[0] = 15;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 104;
    d.SonotaBakkin.Naiyou[0] = "早退";
    d.SonotaBakkin.Bakkin[0] = 2000;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 10000;
    d.Taiken.Zeinuki[0] = 9000;
    d.Tenki = 1;
    d.Tantou = 9;
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    CommonDialogDouble dialogs;
    f.Command3_Click();
    ASSERT_EQ(dialogs.printers.size(), 1u);
    const RecordingPrinter& p = *dialogs.lastPrinter();
    EXPECT_EQ(p.documentsEnded, 1);
    ASSERT_EQ(p.pageCount(), 3);

    // Header of page 1 only.
    const PrintOp* title = p.findText(QString::fromUtf8(" 2026年 3月　 5日の勤務日報"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 350);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_EQ(textsAt(p, 1, 70), (QStringList{"1500:曇り", "2000:担当者; 鈴木"}));
    // First row: name, work time, values ending at their edges.
    EXPECT_EQ(endsAt(p, 1, 300), (QStringList{"100:あい", "410:早 19: 0～ 23: 0", "1160:7.5", "1360:0", "1560:0",
                                              "1760:0", "1960:0", "2160:10000"}));
    EXPECT_EQ(endsAt(p, 1, 400).first(), "100:(ID 999)");
    // 31 printed rows: 28 on page 1, its frame closed without totals.
    EXPECT_TRUE(hasLine(p, 1, 80, 3080, 3200, 3080, 3));
    EXPECT_EQ(textsAt(p, 2, 200).size(), 7); // headings again, no title
    EXPECT_EQ(p.findText(QString::fromUtf8("合計"))->page, 2);
    // Page 2: rows 29 to 31 at 300 to 500, totals at 600: the sums of the lines.
    EXPECT_EQ(textsAt(p, 2, 600).first(), "100:合計");
    EXPECT_TRUE(endsAt(p, 2, 600).contains("1160:37.5"));
    EXPECT_TRUE(endsAt(p, 2, 600).contains("2160:10000"));
    // The order table follows on page 2 (totals row at r = 4: section on the page).
    EXPECT_TRUE(textsAt(p, 2, 800).contains("500:オーダーバック"));
    EXPECT_TRUE(textsAt(p, 2, 900).contains("700:ボトル"));
    EXPECT_TRUE(endsAt(p, 2, 1000).contains("960:2"));
    // Fine tables on page 3 after the order table ran over.
    bool late = false, other = false;
    for (const PrintOp& op : p.texts()) {
        if (op.text == QString::fromUtf8("遅刻")) late = true;
        if (op.text == QString::fromUtf8("早退")) other = op.x == 700;
    }
    EXPECT_TRUE(late);
    EXPECT_TRUE(other);
    EXPECT_NE(p.findText(QString::fromUtf8("罰金")), nullptr);
}

TEST_F(frmNippouTest, PrintCancelAndPrinterFailure)
{
    frmNippou f;
    open(f);
    {
        CommonDialogDouble dialogs;
        dialogs.printerAnswers = {false};
        f.Command3_Click(); // nothing printed, nothing said
        EXPECT_TRUE(dialogs.printers.empty());
    }
    CommonDialogDouble dialogs;
    dialogs.printerFailAt = 3;
    MsgBoxScript s;
    s.expect("プリンターが接続されていません", Msg::OK);
    f.Command3_Click();
    ASSERT_EQ(dialogs.printers.size(), 1u);
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
}

TEST_F(frmNippouTest, AnEmptyDayPrintsItsFramesAndTotals)
{
    frmNippou f;
    open(f);
    CommonDialogDouble dialogs;
    f.Command3_Click();
    const RecordingPrinter& p = *dialogs.lastPrinter();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(textsAt(p, 1, 300).contains("100:合計"));
    EXPECT_TRUE(hasLine(p, 1, 80, 150, 80, 380, 3));
    EXPECT_TRUE(textsAt(p, 1, 500).contains("500:オーダーバック"));
    EXPECT_TRUE(textsAt(p, 1, 700).contains("300:合計"));
    EXPECT_EQ(p.findText(QString::fromUtf8("担当者; ")), nullptr);
}

namespace {

// The text of a page at y that ends at `edge` (empty when none does).
QString figureEndingAt(const RecordingPrinter& p, int page, double edge, double y)
{
    for (const PrintOp& op : p.texts(page))
        if (op.y == y && std::abs(op.x + op.width - edge) < 1e-6) return op.text;
    return QString();
}

// The text of a page at y that starts at x (empty when none does).
QString textStartingAt(const RecordingPrinter& p, int page, double x, double y)
{
    for (const PrintOp& op : p.texts(page))
        if (op.y == y && op.x == x) return op.text;
    return QString();
}

} // namespace

// The paper shows the window's lines, an employee no longer in the roster
// and an edit not yet saved included, and the window's totals: every
// attendee row, its order counts and the fine-list rows as the grids show
// them, and the totals row as the totals grid shows it.
TEST_F(frmNippouTest, ThePrintHasTheLinesAndTotalsOfTheWindow)
{
    auto& d = G().NippouData[5];
    const qint32 ids[] = {101, 999, 103};
    d.Ninzu = 3;
    d.OrderId[0] = 5;
    d.OrderId[1] = 6;
    for (int i = 0; i < 3; ++i) {
        d.SyukkinId[i] = ids[i];
        d.KinmuNaiyou[i] = QString::fromUtf8("早 19: 0～ 23: 0");
        d.Jikan[i] = 1.5 * (i + 1);
        d.Honsimei[i] = i;
        d.Douhan[i] = 1;
        d.Hibarai[i] = 2500 * i;
        d.OrderSu[i][0] = float(1.1 * (i + 1)); // 1.1, 2.2, 3.3 as single precision
        d.OrderSu[i][1] = float(i);
    }
    d.Tikoku.Count = 2;
    d.Tikoku.Id[0] = 103;
    d.Tikoku.Value[0] = 15;
    d.Tikoku.Id[1] = 999;
    d.Tikoku.Value[1] = 30;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 104;
    d.SonotaBakkin.Naiyou[0] = "早退";
    d.SonotaBakkin.Bakkin[0] = 2000;
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    type(f, 3, 5, "2"); // typed, not saved
    CommonDialogDouble dialogs;
    f.Command3_Click();
    const RecordingPrinter& p = *dialogs.lastPrinter();
    ASSERT_EQ(p.pageCount(), 1);
    auto y = [](int r) { return 100.0 * r + 200; };

    // Attendee rows 1..3 at r = 1..3, the totals at r = 4.
    const int rows = f.Grid1->Rows() - 2; // the last row is the entry row
    ASSERT_EQ(rows, 3);
    for (int r = 1; r <= rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(textStartingAt(p, 1, 100, y(r)), f.Grid1->TextMatrix(r, 1));
        EXPECT_EQ(textStartingAt(p, 1, 410, y(r)), f.Grid1->TextMatrix(r, 2));
        for (int c = 3; c <= 8; ++c) EXPECT_EQ(figureEndingAt(p, 1, 1160 + 200 * (c - 3), y(r)), f.Grid1->TextMatrix(r, c));
    }
    EXPECT_EQ(textStartingAt(p, 1, 100, y(2)), "(ID 999)");
    EXPECT_EQ(textStartingAt(p, 1, 100, y(4)), "合計");
    for (int c = 3; c <= 8; ++c) EXPECT_EQ(figureEndingAt(p, 1, 1160 + 200 * (c - 3), y(4)), f.Grid6->TextMatrix(1, c)) << c;
    EXPECT_EQ(f.Grid6->TextMatrix(1, 5), "2");

    // Order table: title r = 6, headings r = 7, rows r = 8..10, totals r = 11.
    EXPECT_EQ(textStartingAt(p, 1, 500, y(6)), "オーダーバック");
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        for (int r = 1; r <= rows; ++r)
            EXPECT_EQ(figureEndingAt(p, 1, 960 + 300 * k, y(7 + r)), f.Grid1->TextMatrix(r, 9 + k));
        EXPECT_EQ(figureEndingAt(p, 1, 960 + 300 * k, y(11)), f.Grid6->TextMatrix(1, 9 + k));
    }
    EXPECT_EQ(f.Grid6->TextMatrix(1, 9), "6.6");
    // No counts or totals where the store has no order item.
    EXPECT_EQ(figureEndingAt(p, 1, 960 + 300 * 2, y(8)), "");
    EXPECT_EQ(figureEndingAt(p, 1, 960 + 300 * 2, y(11)), "");

    // 遅刻: rows r = 15, 16; その他罰金: its row r = 26.
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(textStartingAt(p, 1, 100, y(14 + r)), f.Grid2->TextMatrix(r, 0));
        EXPECT_EQ(figureEndingAt(p, 1, 1360, y(14 + r)), f.Grid2->TextMatrix(r, 1));
    }
    EXPECT_EQ(textStartingAt(p, 1, 100, y(26)), f.Grid5->TextMatrix(1, 0));
    EXPECT_EQ(textStartingAt(p, 1, 700, y(26)), f.Grid5->TextMatrix(1, 1));
    EXPECT_EQ(figureEndingAt(p, 1, 1860, y(26)), f.Grid5->TextMatrix(1, 2));
}

// A day filled with the largest values its fields hold (doubles in their
// longest printed form, Long fines, single-precision order counts), names,
// work times, order-item names and fine texts longer than their columns,
// over two pages: every figure prints whole, ending inside its column; no
// text crosses a rule or runs into another.
TEST_F(frmNippouTest, PrintedFiguresOfTheLargestValuesStayInsideTheirColumns)
{
    auto& g = G();
    g.MeiboData[0].TennaiMei = QString::fromUtf8("ミナミサクラコノハナサクヤヒメノミコト");
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    g.FrtData[0].Name = QString::fromUtf8("ドンペリニヨンロゼヴィンテージ");
    ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));

    // The largest double the 15-digit form shows and reads back as itself
    // (the largest double itself shows rounded up, beyond any double).
    const double big = 1.79769313486231e308;
    const float count = std::numeric_limits<float>::max();
    auto& d = g.NippouData[5];
    d.Ninzu = 30;
    d.OrderId[0] = 5;
    d.OrderId[1] = 6;
    for (int i = 0; i < 30; ++i) {
        const double sign = i % 2 ? 1 : -1;
        d.SyukkinId[i] = i == 3 ? -2147483647 - 1 : 101;
        d.KinmuNaiyou[i] = QString::fromUtf8("(遅) 20: 30～ 26: 30 延長あり・送迎なし");
        // The first row's values dominate the sums, which stay finite.
        const double v = i == 0 ? -big : sign * 1.23456789012345e300;
        d.Jikan[i] = v;
        d.Honsimei[i] = v;
        d.Entyou[i] = v;
        d.Jyonai[i] = v;
        d.Douhan[i] = v;
        d.Hibarai[i] = v;
        d.OrderSu[i][0] = -count;
        d.OrderSu[i][1] = count;
    }
    for (NippouBakkinList* l : {&d.Tikoku, &d.TouKekkin, &d.MuKekkin}) {
        l->Count = 2;
        l->Id[0] = 101;
        l->Value[0] = -2147483647 - 1;
        l->Id[1] = 103;
        l->Value[1] = 2147483647;
    }
    d.SonotaBakkin.Count = 2;
    for (int j = 0; j < 2; ++j) {
        d.SonotaBakkin.Id[j] = 104;
        d.SonotaBakkin.Naiyou[j] = QString::fromUtf8("閉店後の店内清掃を無断で欠席したため（二回目）");
        d.SonotaBakkin.Bakkin[j] = j == 0 ? -2147483647 - 1 : 2147483647;
    }
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    CommonDialogDouble dialogs;
    f.Command3_Click();
    const RecordingPrinter& p = *dialogs.lastPrinter();
    EXPECT_GE(p.pageCount(), 2);
    EXPECT_EQ(textsCrossingRules(p).join('\n').toStdString(), "");
    EXPECT_EQ(textsOverlapping(p).join('\n').toStdString(), "");
    // Whole, with their signs.
    for (const QString& t : {CStr(-big), QString("-1.23456789012345E+300"), QString("1.23456789012345E+300"),
                             QString("-3.4028235E+38"), QString("3.4028235E+38"), QString("-2147483648"),
                             QString("2147483647"), f.Grid6->TextMatrix(1, 3), f.Grid6->TextMatrix(1, 9)})
        EXPECT_NE(p.findText(t), nullptr) << t.toStdString();
    EXPECT_EQ(CStr(-big), "-1.79769313486231E+308");
}

// Two managers holding one ID: the day's manager is the first of them, in
// the attendance report's box and print and in the sales report's box and
// print alike.
TEST_F(frmNippouTest, TwoManagersWithOneIdNameTheFirstOnEveryReport)
{
    auto& g = G();
    g.KanriCount = 3;
    g.KanriName[2] = "高橋";
    g.KanriId[2] = 9; // the ID of 鈴木, entry 1
    ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
    G().NippouData[5].Tantou = 9;
    writeMonth(2026, 3);
    const QString named = QStringLiteral("担当者; 鈴木");

    {
        frmNippou f;
        open(f);
        EXPECT_EQ(f.Combo1[2]->ListIndex(), 1);
        CommonDialogDouble dialogs;
        f.Command3_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        EXPECT_EQ(textsAt(*dialogs.lastPrinter(), 1, 70), (QStringList{"1500:晴れ", "2000:" + named}));
    }
    frmNippou2 s;
    ASSERT_TRUE(s.showModeless());
    EXPECT_EQ(s.Combo1[2]->ListIndex(), 1);
    CommonDialogDouble dialogs;
    s.Command5_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    const PrintOp* manager = dialogs.lastPrinter()->findText(named);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->x, 2200);
    EXPECT_EQ(dialogs.lastPrinter()->findText(QStringLiteral("担当者; 高橋")), nullptr);
    closeDropping(&s);
}
