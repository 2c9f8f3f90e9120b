// The business-card window: texts from the store list and the roster, font
// choices kept in msf.dat, and the sheet of ten cards on the recording
// printer.
#include "CommonDialogDouble.h"
#include "LookupFiles.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "PrintRules.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SharedState.h"
#include "TestSupport.h"
#include "KeyPresses.h"
#include "frmMeisi.h"

#include <QFile>

namespace {

// The paper notice is answered with OK on each press of Command1 in these tests. The trailing
// blanks are part of the text handed to the script, so keep them when editing.
const QString kPaper = "10枚印刷用の用紙を用いてください    ";

// Prepares two stores, of which only the first has an address, a telephone, a postcode and a
// roster. The tests use the bare second store to see what the window does with missing data.
class MeisiTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"銀座店", "新宿店"});
        auto& g = G();
        g.TenpoCount = 2;
        g.TenpoName[0] = "銀座店";
        g.TenpoName[1] = "新宿店";
        g.TenpoAdr1[0] = "東京都";
        g.TenpoAdr2[0] = "中央区";
        g.TenpoAdr3[0] = "銀座";
        g.TenpoBanti[0] = "1-2-3";
        g.TenpoTel[0] = "03-1111-2222";
        g.TenpoYubin[0] = "104-0061";
        g.TenpoId[0] = 1;
        g.TenpoId[1] = 2;
        // Opening depends on this file, so a test that changes store data before opening the
        // window has to save it again.
        ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        g.MeiboCount = 2;
        g.MeiboData[0].TennaiMei = "あや";
        g.MeiboData[0].CardText[8] = "090-1234-5678";
        g.MeiboData[1].TennaiMei = "ゆき";
        // Only store 0 gets a roster file. The first employee has a mobile number in CardText[8]
        // and the second has none, which gives text 6 both cases.
        ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
        // Memory is emptied after saving, so names that turn up in the employee list must have
        // been read back from meibo.dat.
        clearMeibo();
        g.YusenTenpo = 0;
    }
};

TEST_F(MeisiTest, OpeningFillsTheStoreTextsAndTheEmployeeList)
{
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.windowTitle(), "名刺作成ツール");
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    EXPECT_EQ(w.Text[0]->Text(), "銀座店");
    // The three address parts are joined without separators: 東京都 + 中央区 + 銀座. The street number
    // stays apart in text 4.
    EXPECT_EQ(w.Text[3]->Text(), "東京都中央区銀座");
    EXPECT_EQ(w.Text[4]->Text(), "1-2-3");
    EXPECT_EQ(w.Text[5]->Text(), "Tel; 03-1111-2222"); // filled texts may pass the typing limit
    EXPECT_EQ(w.Text[7]->Text(), "〒104-0061");
    ASSERT_EQ(w.Combo2->ListCount(), 2);
    EXPECT_EQ(w.Combo2->List(1), "ゆき");

    // With Check1 set, picking an employee fills text 6 from CardText[8] as well as text 2 from
    // the name.
    w.Check1->setValue(1);
    w.Text[1]->setText("店長");
    w.Combo2->setListIndex(0);
    EXPECT_EQ(w.Text[2]->Text(), "あや");
    EXPECT_EQ(w.Text[6]->Text(), "090-1234-5678");
    w.Combo2->setListIndex(1);  // no mobile: text 6 becomes empty
    EXPECT_EQ(w.Text[6]->Text(), "");
    // Text 6 gets a value that is in neither the store list nor the roster, so finding it after
    // the store change proves it was left alone.
    w.Text[6]->setText("毎週金曜");

    // Another store (no roster file) keeps title, name and text 6.
    w.Combo1->setListIndex(1);
    EXPECT_EQ(w.Combo2->ListCount(), 0);
    EXPECT_EQ(w.Text[0]->Text(), "新宿店");
    EXPECT_EQ(w.Text[3]->Text(), "");
    // The second store has no telephone or postcode, so only the fixed prefixes remain in texts 5
    // and 7.
    EXPECT_EQ(w.Text[5]->Text(), "Tel; ");
    EXPECT_EQ(w.Text[7]->Text(), "〒");
    EXPECT_EQ(w.Text[1]->Text(), "店長");
    EXPECT_EQ(w.Text[2]->Text(), "ゆき");
    EXPECT_EQ(w.Text[6]->Text(), "毎週金曜");
    w.Unload();
}

// The limits bind typing only: the telephone and the address the window
// fills stay whole on screen and on every card, the lines too wide for their
// place on the card printing smaller.
TEST_F(MeisiTest, FilledLinesStayWholeOnScreenAndOnTheCards)
{
    // The long first part set below, followed by 中央区 and 銀座 from SetUp.
    const QString address = "北海道札幌市中央区南一条西二十丁目中央区銀座";
    G().TenpoAdr1[0] = "北海道札幌市中央区南一条西二十丁目";
    G().TenpoTel[0] = "03-1234-5678";
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    CommonDialogDouble dlg;
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.Text[3]->Text(), address);
    EXPECT_EQ(w.Text[5]->Text(), "Tel; 03-1234-5678");
    EXPECT_GE(w.Text[5]->width(), w.Text[5]->fontMetrics().horizontalAdvance(w.Text[5]->Text()));
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    ASSERT_EQ(dlg.printers.size(), 1u);
    const RecordingPrinter& p = *dlg.lastPrinter();
    struct Line {
        QString text;
        double size;  // 0: smaller than 8
    };
    // The address is the one line here too wide at size 8, so it alone expects a smaller size; the
    // other two must not shrink.
    const Line lines[] = {{"Tel; 03-1234-5678", 8}, {address, 0}, {"〒104-0061", 8}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text.toStdString());
        int cards = 0;
        for (const PrintOp& t : p.texts()) {
            if (t.text != l.text) continue;
            ++cards;
            // Inside its card: X = 57 or 557, 500 wide.
            const double X = t.x < 557 ? 57 : 557;
            // Shrinking must not move the line: it still starts at 287 or 787, which leaves 270
            // units to the right edge of the card.
            EXPECT_EQ(t.x, X + 230);
            EXPECT_LE(t.x + t.width, X + 500);
            if (l.size > 0) EXPECT_EQ(t.fontSize, l.size);
            else EXPECT_LT(t.fontSize, 8);
        }
        // Counting the matches keeps the loop from passing when the text was cut or not printed at
        // all. Each of the ten cards carries the line once.
        EXPECT_EQ(cards, 10);
    }

    // A filled line longer than typing may make it is taken whole, and
    // typing may not lengthen it.
    const QString longAddress = QString(40, QChar(u'区'));
    // Changed in memory only, without saving: choosing a store takes its texts from the shared
    // state, not from misena.dat again.
    G().TenpoAdr1[0] = longAddress;
    // Index 0 is already selected, so the selection is moved away first to make choosing it again
    // a real change.
    w.Combo1->setListIndex(-1);
    w.Combo1->setListIndex(0);
    EXPECT_EQ(w.Text[3]->Text(), longAddress + "中央区銀座");
    w.Text[3]->end(false);
    // The box now holds 40 + 5 = 45 characters, already past the typing limit, so the key must
    // neither add a character nor cut the text back.
    typeKeys(w.Text[3], "1");
    EXPECT_EQ(w.Text[3]->Text(), longAddress + "中央区銀座");
    w.Unload();
}

// A line typed key by key keeps what is typed, on screen and on every card;
// at the limit typing stops, and the box shows all it holds.
TEST_F(MeisiTest, TypedLinesAreKeptWhole)
{
    // Without a stored number the box opens with the prefix alone, and the typed digits follow it.
    G().TenpoTel[0].clear();
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    CommonDialogDouble dlg;
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_EQ(w.Text[5]->Text(), "Tel; ");
    w.Text[5]->end(false);
    typeKeys(w.Text[5], "090-1234-5678");
    const QString tel = "Tel; 090-1234-5678";
    EXPECT_EQ(w.Text[5]->Text(), tel);
    EXPECT_GE(w.Text[5]->width(), w.Text[5]->fontMetrics().horizontalAdvance(tel));
    // Typing over a card line stops at its limit (32 characters); the title
    // at 5.
    const QString full = "0120-000-000 内線12345 平日10時～19時"; // 30
    // Selecting all makes the first key replace the old content, so the limit is counted from an
    // empty box.
    w.Text[6]->selectAll();
    typeKeys(w.Text[6], full + "まで（祝日除く）");
    // The first 30 characters fit and まで makes 32; the rest of the keys are dropped.
    EXPECT_EQ(w.Text[6]->Text(), full + "まで");
    typeKeys(w.Text[1], "代表取締役社長");
    EXPECT_EQ(w.Text[1]->Text(), "代表取締役");
    w.Text[6]->selectAll();
    typeKeys(w.Text[6], "0120-000-000 内線12345");
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    ASSERT_EQ(dlg.printers.size(), 1u);
    const RecordingPrinter& p = *dlg.lastPrinter();
    for (const QString& line : {tel, QString("0120-000-000 内線12345")}) {
        SCOPED_TRACE(line.toStdString());
        int cards = 0;
        for (const PrintOp& t : p.texts()) {
            if (t.text != line) continue;
            ++cards;
            const double X = t.x < 557 ? 57 : 557;
            EXPECT_LE(t.x + t.width, X + 500);
        }
        EXPECT_EQ(cards, 10);
    }
    w.Unload();
}

TEST_F(MeisiTest, WithoutAStoreListTheWindowDoesNotOpen)
{
    // SetUp leaves two stores in memory, so the refusal is caused by the missing file and not by
    // an empty count.
    QFile::remove(rootFile("misena.dat"));
    MsgBoxScript script;
    script.expect("先に店舗を登録する必要があります。", Msg::OK);
    frmMeisi w;
    EXPECT_FALSE(w.showModeless());
}

TEST_F(MeisiTest, FontChoicesAreKeptInMsfDat)
{
    auto& g = G();
    // Eleven different markers, f0 to f10, so an entry saved or loaded at the wrong index would
    // show.
    for (int k = 0; k <= 10; ++k) g.MsfText[size_t(k)] = QString("f%1").arg(k);
    ASSERT_TRUE(hozonMsf(rootFile("msf.dat")));
    // Cleared so that f1 and f10, checked at the end, can only come from the file the window loads
    // on opening.
    for (auto& s : g.MsfText) s.clear();
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    ASSERT_GT(w.List1->ListCount(), 1);
    // Before any text box is clicked the font goes to the store name.
    w.List1->setListIndex(1);
    EXPECT_EQ(g.MsfText[0], w.List1->List(1));
    // Clicking a box makes it the target of the next font choice; here that is text 2 instead of
    // the store name.
    w.Text_Click(2);
    w.List1->setListIndex(0);
    EXPECT_EQ(g.MsfText[2], w.List1->List(0));
    EXPECT_EQ(w.Text[2]->font().family(), w.List1->List(0));
    w.Command2_Click();
    EXPECT_FALSE(w.isLoaded());
    // Cleared once more, so the checks below see what was written to msf.dat and not what was
    // still in memory.
    for (auto& s : g.MsfText) s.clear();
    ASSERT_EQ(yomiMsf(rootFile("msf.dat")), ReadStatus::Ok);
    EXPECT_EQ(g.MsfText[0], w.List1->List(1));
    // Entries whose font was not chosen must survive the rewrite unchanged.
    EXPECT_EQ(g.MsfText[1], "f1");
    EXPECT_EQ(g.MsfText[2], w.List1->List(0));
    EXPECT_EQ(g.MsfText[10], "f10");
}

TEST_F(MeisiTest, PrintsTenCardsOnOneSheet)
{
    CommonDialogDouble dlg;
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    w.Combo2->setListIndex(0);
    w.Text[1]->setText("店長");
    w.Text[6]->setText("毎週金曜");
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    ASSERT_EQ(dlg.printers.size(), 1u);
    EXPECT_EQ(dlg.printerRequests.at(0), PrintOrientation::Portrait);
    const RecordingPrinter& p = *dlg.lastPrinter();
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pageCount(), 1);
    // Ten cards with eight texts each make 80, and one rule per card makes 10 lines.
    EXPECT_EQ(p.texts().size(), 80u);
    EXPECT_EQ(p.lines().size(), 10u);
    // The card in column 1, row 2: X = 557, Y = 2150; second address line set.
    const double X = 557, Y = 2150;
    struct Want {
        QString text;
        double x, y, size;
        bool bold;
    };
    const Want want[] = {
        {"銀座店", X + 100, Y + 180, 14, false},          {"店長", X + 30, Y + 360, 11, false},
        {"あや", X + 180, Y + 350, 18, true},             {"東京都中央区銀座", X + 230, Y + 600, 8, false},
        {"1-2-3", X + 230, Y + 680, 8, false},            {"Tel; 03-1111-2222", X + 230, Y + 760, 8, false},
        {"毎週金曜", X + 230, Y + 840, 8, false},          {"〒104-0061", X + 230, Y + 540, 8, false},
    };
    for (const Want& wt : want) {
        bool found = false;
        // Each text is printed ten times, so the exact position picks out the copy on this card.
        for (const PrintOp& t : p.texts())
            if (t.text == wt.text && t.x == wt.x && t.y == wt.y) {
                found = true;
                EXPECT_EQ(t.fontSize, wt.size) << wt.text.toStdString();
                EXPECT_EQ(t.bold, wt.bold) << wt.text.toStdString();
                EXPECT_EQ(t.color, 0);
            }
        EXPECT_TRUE(found) << wt.text.toStdString();
    }
    EXPECT_EQ(p.findText("あや")->fontName, "ＭＳ 明朝");
    EXPECT_EQ(p.findText("銀座店")->fontName, "ＭＳ ゴシック");
    bool rule = false;
    // The rule runs below the name and just above the postcode line at Y + 540.
    for (const PrintOp& l : p.lines())
        if (l.x == X + 170 && l.y == Y + 520 && l.x2 == X + 480 && l.y2 == Y + 520 && l.color == 0x0000FF) rule = true;
    EXPECT_TRUE(rule);

    // Without a second address line the telephone moves up.
    w.Text[4]->setText("");
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    const RecordingPrinter& q = *dlg.lastPrinter();
    // On the first card, whose top is at 150, the telephone takes the freed place at 680 instead
    // of 760, and text 6 follows from 840 to 760.
    EXPECT_EQ(q.findText("Tel; 03-1111-2222")->y, 150 + 680);
    EXPECT_EQ(q.findText("毎週金曜")->y, 150 + 760);
    // An empty line prints no text, so seven per card remain. The count is 70 and not 150 because
    // the second print has a recording of its own.
    EXPECT_EQ(q.texts().size(), 70u);
    w.Unload();
}

// Every line of a card at its longest stays whole on its card and apart
// from the other lines.
TEST_F(MeisiTest, LongestLinesStayApartOnTheirCards)
{
    CommonDialogDouble dlg;
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    // Setting the text from code passes the typing limit, so 40 wide characters stand in for a
    // long filled line.
    const QString wide = QString(40, QChar(u'漢'));
    const QString lines[8] = {wide, "代表取締役", wide, wide, wide, "Tel; " + QString(32, '9'), wide,
                              "〒" + QString(20, '9')};
    for (int k = 0; k < 8; ++k) w.Text[size_t(k)]->setText(lines[k]);
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    const RecordingPrinter& p = *dlg.lastPrinter();
    // Still eight texts per card: a long line is shrunk, not broken into several.
    EXPECT_EQ(p.texts().size(), 80u);
    // Both checks return descriptions of what they find; joined and compared with an empty string,
    // a failure prints the offending texts.
    EXPECT_EQ((textsCrossingRules(p) + textsOverlapping(p)).join('\n').toStdString(), "");
    for (const PrintOp& t : p.texts()) {
        const double X = t.x < 557 ? 57 : 557;
        EXPECT_LE(t.x + t.width, X + 500) << t.text.toStdString();
    }
    w.Unload();
}

TEST_F(MeisiTest, CancelPrintsNothingAndAFailedPrintIsReported)
{
    CommonDialogDouble dlg;
    // The printer dialog is answered with cancel. The paper notice is expected all the same, but
    // no printer may be created.
    dlg.printerAnswers = {false};
    frmMeisi w;
    ASSERT_TRUE(w.showModeless());
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        w.Command1_Click();
    }
    EXPECT_TRUE(dlg.printers.empty());
    // The next print fails partway through the sheet, after the document has begun.
    dlg.printerFailAt = 5;
    {
        MsgBoxScript script;
        script.expect(kPaper, Msg::OK);
        script.expect("プリンターが接続されていません", Msg::OK);
        w.Command1_Click();
    }
    // The broken document is killed, and the window stays open with its texts so the user can try
    // again.
    EXPECT_EQ(dlg.lastPrinter()->documentsKilled, 1);
    EXPECT_TRUE(w.isLoaded());
    w.Unload();
}

} // namespace
