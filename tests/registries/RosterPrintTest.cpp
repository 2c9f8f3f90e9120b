// The roster overview: grid contents, and the print on the recording
// printer (one short page, a second page from the 34th employee, cancel and
// a failing printer).
#include "CommonDialogDouble.h"
#include "Meibo.h"
#include "MsgBoxScript.h"
#include "MsgBox.h"
#include "PrintRules.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <limits>

namespace {

// Checks how the shared roster turns into column texts, grid rows and drawn pages. Each test fills
// the roster in G() first, then either opens a Meibo window on it or calls the column and print
// functions directly. A print started from the window goes through the CommonDialogDouble created
// beforehand, which hands out a recording printer. The tests then compare the texts and lines kept
// by that printer by exact coordinates, so a changed layout constant shows up here as a failed
// position.
class RosterPrintTest : public DriveTest {
protected:
    void SetUp() override
    {
        // The store name sits at the index TenpoIdx points to. The window title and the printed
        // title are both expected to be built from it.
        auto& g = G();
        g.TenpoName[1] = "銀座店";
        g.TenpoIdx = 1;
    }
    // Appends at the end of the roster. The count is raised before the Id is computed, so the
    // first employee gets 101 and the second 102.
    static void addEmployee(const QString& name, qint32 payClass)
    {
        auto& g = G();
        MeiboRec& m = g.MeiboData[size_t(g.MeiboCount++)];
        m.TennaiMei = name;
        m.Sentaku[7] = payClass;
        m.Id = 100 + g.MeiboCount;
    }
    // Returns (x, text) pairs in the order they were recorded, so comparing with a Row also checks
    // the drawing order. The y match is exact, with no tolerance.
    static std::vector<std::pair<double, QString>> textsAtY(const RecordingPrinter& p, int page, double y)
    {
        std::vector<std::pair<double, QString>> out;
        for (const PrintOp& t : p.texts(page))
            if (t.y == y) out.emplace_back(t.x, t.text);
        return out;
    }
};

TEST_F(RosterPrintTest, ColumnValues)
{
    MeiboRec m;
    m.TennaiMei = "あや";
    // Guaranteed-wage classes start at 15, so 51 gives number 51 - 15 + 1 = 37 less one, that is
    // 36: the numbering follows 24 for 9 and 25 for 10.
    m.Sentaku[7] = 51;
    m.CardText[5] = "03-1111";
    m.CardText[8] = "090-2222";
    // The address column joins these three parts and CardText[6] with no separator.
    m.Jyusyo = {"東京都", "中央区", "銀座"};
    m.CardText[6] = "1-2-3";
    m.Hiduke.Year[1] = 5;
    m.Hiduke.Month[1] = 12;
    m.Hiduke.Day[1] = 31;
    m.Id = 123;
    const QStringList want = {"あや", "保障時給36", "03-1111", "090-2222", "東京都中央区銀座1-2-3", " 5/ 12/ 31", "123"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(meiboColumn(m, c), want[c]) << c;
    EXPECT_EQ(payClassName(0), "レギュラー時給");
    EXPECT_EQ(payClassName(9), "アルバイトC日給");
    EXPECT_EQ(payClassName(10), "特別時給1");
    EXPECT_EQ(payClassName(24), "保障時給9");
    EXPECT_EQ(payClassName(25), "保障時給10");
    // The step from one digit to two: class 25 is number 10. The last named class is 51; 52 and -1
    // lie outside the range and give an empty text.
    EXPECT_EQ(payClassName(52), "");
    EXPECT_EQ(payClassName(-1), "");
    MeiboRec empty;
    EXPECT_EQ(meiboColumn(empty, 4), "");
    // A birthday never entered still yields its zeros and slashes, unlike the empty address, so
    // this column is never blank.
    EXPECT_EQ(meiboColumn(empty, 5), " 0/ 0/ 0");
}

TEST_F(RosterPrintTest, GridListsEveryEmployeeInRosterOrder)
{
    addEmployee("ゆき", 0);
    addEmployee("まい", 60);
    // Someone who has left stays in the overview, so the grid still has the heading row plus two.
    G().MeiboData[1].Taiten = 1;
    Meibo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.windowTitle(), "銀座店の名簿一覧");
    EXPECT_EQ(w.Grid1->Rows(), 3);
    EXPECT_EQ(w.Grid1->Cols(), 7);
    EXPECT_EQ(w.Grid1->FixedRows(), 1);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 3), "携帯電話");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 0), "ゆき");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 0), "まい");
    // Pay class 60 has no name, which leaves the cell empty but keeps the row.
    EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 6), "102");
    w.Command3_Click();
    EXPECT_FALSE(w.isLoaded());

    G().MeiboCount = 0;
    Meibo e;
    ASSERT_TRUE(e.showModeless());
    // With nobody in the roster the fixed heading row remains.
    EXPECT_EQ(e.Grid1->Rows(), 1);
    EXPECT_EQ(e.Grid1->TextMatrix(0, 5), "誕生日");
    e.Unload();
}

TEST_F(RosterPrintTest, ShortRosterPrintsOnePage)
{
    addEmployee("ゆき", 5);
    addEmployee("まい", 99);
    G().MeiboData[0].CardText[5] = "03-1";
    G().MeiboData[0].CardText[8] = "090-1";
    CommonDialogDouble dlg;
    Meibo w;
    ASSERT_TRUE(w.showModeless());
    w.print_Click();
    ASSERT_EQ(dlg.printers.size(), 1u);
    EXPECT_EQ(dlg.printerRequests.at(0), PrintOrientation::Landscape);
    const RecordingPrinter& p = *dlg.lastPrinter();
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 1);
    const PrintOp* t = p.findText("銀座店の名簿一覧");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x, 350);
    EXPECT_EQ(t->y, 50);
    EXPECT_EQ(t->fontSize, 16);
    using Row = std::vector<std::pair<double, QString>>;
    EXPECT_EQ(textsAtY(p, 1, 150), (Row{{50, "名前"}, {170, "従業形態"}, {300, "電話番号"}, {400, "携帯番号"},
                                        {500, "住所"}, {850, "誕生日"}}));
    // Rows start at y 200 and step by 50. The phone numbers begin 8 left of their headings (292
    // against 300), and the empty address is not recorded as a text at all.
    EXPECT_EQ(textsAtY(p, 1, 200), (Row{{50, "ゆき"}, {170, "レギュラー日給"}, {292, "03-1"}, {392, "090-1"},
                                        {850, " 0/ 0/ 0"}}));
    // Pay class 99: nothing in its column.
    EXPECT_EQ(textsAtY(p, 1, 250), (Row{{50, "まい"}, {850, " 0/ 0/ 0"}}));
    EXPECT_EQ(p.findText("ゆき")->fontSize, 9);
    // Row rules under each row and the frame down to B + 40 = 290.
    auto has = [&](double x1, double y1, double x2, double y2, int width) {
        for (const PrintOp& l : p.lines(1))
            if (l.x == x1 && l.y == y1 && l.x2 == x2 && l.y2 == y2 && l.drawWidth == width) return true;
        return false;
    };
    EXPECT_TRUE(has(30, 130, 970, 130, 4));
    EXPECT_TRUE(has(30, 190, 970, 190, 3));
    EXPECT_TRUE(has(30, 240, 970, 240, 1));
    // The last row's rule and the frame's bottom edge share y 290, so both widths, 1 and 4, must
    // be found there.
    EXPECT_TRUE(has(30, 290, 970, 290, 1));
    EXPECT_TRUE(has(30, 290, 970, 290, 4));
    EXPECT_TRUE(has(30, 130, 30, 290, 4));
    EXPECT_TRUE(has(970, 130, 970, 290, 4));
    for (int x : {160, 290, 390, 490, 840}) EXPECT_TRUE(has(x, 130, x, 290, 1)) << x;
    w.Unload();
}

// Each column at the limit of what it holds: the longest texts, the birthday
// at the extremes of its Long fields. Every value but the name is printed
// whole; no text crosses a rule or another text.
TEST_F(RosterPrintTest, TheLongestValuesStayInsideTheirColumns)
{
    const qint32 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    const qint32 dates[2][3] = {{lo, lo, lo}, {hi, hi, hi}};
    QStringList whole;
    for (int i = 0; i < 2; ++i) {
        addEmployee("ミナミサクラコノハナサクヤヒメ" + QString::number(i), 1);
        MeiboRec& m = G().MeiboData[size_t(i)];
        m.CardText[5] = "0123-456-7890 内線 12345";
        m.CardText[8] = "+81-90-1234-5678-9012";
        m.Jyusyo = {"北海道札幌市中央区", "南四条西五丁目十番地", "すすきのグランドビルディング"};
        m.CardText[6] = "二十三階二三〇五号室";
        m.Hiduke.Year[1] = dates[i][0];
        m.Hiduke.Month[1] = dates[i][1];
        m.Hiduke.Day[1] = dates[i][2];
        // Columns 1 to 5 only: the name in column 0 may be shortened, and the Id in column 6 has
        // no place on the printed page.
        for (int c = 1; c <= 5; ++c) whole << meiboColumn(m, c);
    }
    RecordingPrinter p;
    // Printed straight to a recording printer, with no window or dialog involved.
    printMeibo(p);
    EXPECT_EQ((textsCrossingRules(p) + textsOverlapping(p)).join('\n').toStdString(), "");
    for (const QString& t : whole) EXPECT_TRUE(p.findText(t)) << t.toStdString();
}

TEST_F(RosterPrintTest, The34thEmployeeStartsASecondPage)
{
    for (int i = 0; i < 34; ++i) addEmployee(QString("p%1").arg(i + 1), 0);
    CommonDialogDouble dlg;
    Meibo w;
    ASSERT_TRUE(w.showModeless());
    w.print_Click();
    const RecordingPrinter& p = *dlg.lastPrinter();
    EXPECT_EQ(p.pageCount(), 2);
    // The 33rd row is at 200 + 32 * 50 = 1800, the last on a page; the next one starts again at
    // 200 on page 2.
    EXPECT_EQ(p.findText("p33")->y, 1800);
    EXPECT_EQ(p.findText("p33")->page, 1);
    EXPECT_EQ(p.findText("p34")->y, 200);
    EXPECT_EQ(p.findText("p34")->page, 2);
    int titles = 0;
    for (const PrintOp& t : p.texts())
        if (t.text == "銀座店の名簿一覧") ++titles;
    EXPECT_EQ(titles, 2);
    // Finds the frame's left side, the vertical line from (30, 130), and returns its lower end, or
    // -1 if the page has none.
    auto frameBottom = [&](int page) {
        double f = -1;
        for (const PrintOp& l : p.lines(page))
            if (l.x == 30 && l.y == 130 && l.x2 == 30) f = l.y2;
        return f;
    };
    // The frame closes 40 below the last row of its own page: 1800 + 40 and 200 + 40.
    EXPECT_EQ(frameBottom(1), 1840);
    EXPECT_EQ(frameBottom(2), 240);

    // Exactly 33 employees: one page.
    G().MeiboCount = 33;
    // The window was opened with 34 employees, so one page here shows that printing follows the
    // current roster count and not the grid as loaded. lastPrinter() is asked again because p
    // still refers to the first print.
    w.print_Click();
    EXPECT_EQ(dlg.lastPrinter()->pageCount(), 1);
    w.Unload();
}

TEST_F(RosterPrintTest, EmptyRosterPrintsTheHeadingOnly)
{
    CommonDialogDouble dlg;
    Meibo w;
    ASSERT_TRUE(w.showModeless());
    w.print_Click();
    const RecordingPrinter& p = *dlg.lastPrinter();
    EXPECT_EQ(p.pageCount(), 1);
    // The title and the six column headings.
    EXPECT_EQ(p.texts().size(), 7u);
    // Too few for a frame, which would need two sides and five column rules: without rows none is
    // drawn.
    EXPECT_EQ(p.lines().size(), 2u);
    w.Unload();
}

TEST_F(RosterPrintTest, CancelPrintsNothingAndAFailureIsReported)
{
    addEmployee("ゆき", 0);
    CommonDialogDouble dlg;
    // Answers the first printer dialog with cancel. The second click finds no answer left and gets
    // a printer, as in the tests that set none.
    dlg.printerAnswers = {false};
    Meibo w;
    ASSERT_TRUE(w.showModeless());
    {
        // A script without expectations: cancelling must not bring up a message.
        MsgBoxScript script;
        w.print_Click();
    }
    EXPECT_TRUE(dlg.printers.empty());
    // Makes the printer fail after the job has begun, so the document has to be killed and not
    // ended, and the window must survive the error.
    dlg.printerFailAt = 3;
    {
        MsgBoxScript script;
        script.expect("プリンターが接続されていません", Msg::OK);
        w.print_Click();
    }
    EXPECT_EQ(dlg.lastPrinter()->documentsKilled, 1);
    EXPECT_TRUE(w.isLoaded());
    w.Unload();
}

} // namespace
