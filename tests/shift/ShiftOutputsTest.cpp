/*
 * Checks what leaves the shift window: printed pages, the CSV file, the last-month panel and the
 * employee card. The print tests fill a plan by hand, print it to a recording printer and look up
 * texts and rules by page and coordinates. The window tests write roster and plan files first,
 * then show a Shift and click its buttons. Answers of the dialogs and message boxes are scripted
 * before the click that asks for them. Both kinds share the global state of G(), so roster and
 * date must be set before the lookups or the window are built.
 */
#include "CommonDialogDouble.h"
#include "CsvReader.h"
#include "FlexGrid.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "PrintRules.h"
#include "RecordCodec.h"
#include "SharedRoutines.h"
#include "Shift.h"
#include "TabChain.h"
#include "ShiftPrint.h"
#include "ShiftTestUtil.h"
#include "Twips.h"
#include "frmpers.h"

#include <QApplication>
#include <QDir>

namespace {

// One employee in a 30-day month: the kinds are read from store 0's kinmu.dat, the roster goes
// straight into G(), and closing day 0 makes the period the calendar month of April 2009. Tests
// that show a window write their own files and leave plan and look alone.
class Outputs : public ShiftTest {
protected:
    ShiftPlan plan;
    ShiftLookups look;
    void SetUp() override
    {
        ShiftTest::SetUp();
        auto& g = G();
        // A failed ASSERT in SetUp keeps the test body from running, so nothing is judged with the
        // kinds unread.
        ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
        g.MeiboCount = 1;
        g.MeiboData[0] = employee("あい", 1);
        // Built once kinds and roster are in G(). A test that changes a name afterwards has to
        // build again, as the longest-texts test does.
        look.build();
        plan.setPeriod(0, 2009, 4);
    }
    void addRows(int n)
    {
        // Row 0 is employee 1, the only one in the roster. The others get ids 101, 102 and so on,
        // which the roster lacks, so they print without a name.
        for (int i = 0; i < n; ++i) plan.addRow(i == 0 ? 1 : 100 + i);
    }
    // Gives the texts starting at exactly this spot, with a tolerance for floating point only. The
    // result is empty when nothing was printed there; callers then fail through at(0), which
    // throws, or test empty() on purpose.
    static std::vector<PrintOp> at(const RecordingPrinter& p, int page, double x, double y)
    {
        std::vector<PrintOp> r;
        for (const PrintOp& o : p.texts(page))
            if (std::abs(o.x - x) < 1e-6 && std::abs(o.y - y) < 1e-6) r.push_back(o);
        return r;
    }
};

} // namespace

TEST_F(Outputs, TitlesOfTheThreeKindsOfPeriod)
{
    // Closing day 0 names one month. Closing day 20 starts the period in the month before, so June
    // reads 5 月～ 6 月, and January reaches back to December and needs both years in the title. The
    // last two arguments are page and page count.
    EXPECT_EQ(shiftPrintTitle("A", 0, 2008, 5, 1, 2), QString::fromUtf8("A  ：  2008 年  5 月の出勤表 1/ 2"));
    EXPECT_EQ(shiftPrintTitle("A", 20, 2009, 6, 1, 1), QString::fromUtf8("A  ：  2009 年  5 月～ 6 月の出勤表 1/ 1"));
    EXPECT_EQ(shiftPrintTitle("A", 20, 2009, 1, 2, 3),
              QString::fromUtf8("A  ：  2008 年  12 月～ 2009 年  1 月の出勤表 2/ 3"));
}

TEST_F(Outputs, NormalPrintPagesRowsCellsAndLegend)
{
    // 17 rows fit a page, so 18 make two. The eighteenth has neither name nor marks, which leaves
    // page 2 with the title, 30 day numbers, 30 weekdays and one legend line.
    addRows(18);
    // The three looks of a cell: a kind at its standard times prints its bare mark, the same kind
    // at other times prints it in brackets, and times without a kind print "Help".
    plan.rows[0].day[1] = cell(10, 19, 0, 1, 0);
    plan.rows[0].day[2] = cell(10, 19, 1, 1, 0);
    plan.rows[0].day[3] = cell(0, 9, 0, 17, 0);
    RecordingPrinter p;
    p.setOrientation(PrintOrientation::Landscape); // as the printer dialog is preset
    printShiftTable(p, plan, look, "A", false);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.documentsEnded, 1);
    ASSERT_NE(p.findText(QString::fromUtf8("A  ：  2009 年  4 月の出勤表 1/ 2")), nullptr);
    EXPECT_NE(p.findText(QString::fromUtf8("A  ：  2009 年  4 月の出勤表 2/ 2")), nullptr);
    EXPECT_EQ(at(p, 1, 350, 200).at(0).text, " 1");
    EXPECT_EQ(at(p, 1, 355, 230).at(0).text, QString::fromUtf8("水"));
    EXPECT_EQ(at(p, 1, 150, 260).at(0).text, QString::fromUtf8("あい"));
    EXPECT_TRUE(at(p, 1, 150, 290).empty()); // not in the roster
    // Columns are 50 apart: the mark of day 1 stands at 360 and the Help of day 3 at 460. The
    // wider bracketed mark of day 2 starts 10 further left, at 400 instead of 410, and in a
    // smaller font.
    const PrintOp mark = at(p, 1, 360, 260).at(0);
    EXPECT_EQ(mark.text, QString::fromUtf8("早"));
    EXPECT_EQ(mark.fontSize, 12);
    const PrintOp bracketed = at(p, 1, 400, 260).at(0);
    EXPECT_EQ(bracketed.text, QString::fromUtf8("(早)"));
    EXPECT_EQ(bracketed.fontSize, 8);
    const PrintOp help = at(p, 1, 460, 260).at(0);
    EXPECT_EQ(help.text, "Help");
    EXPECT_EQ(help.fontSize, 7);
    // Page 1 holds 17 rows (R = 16); the legend lists the three kinds.
    const QStringList legend = shiftLegendLines();
    ASSERT_EQ(legend, QStringList{QString::fromUtf8("早：早番.   遅：遅番.   通：通し.   ")});
    // Rows are 30 high from y = 260, and the legend takes the place after the last one: 260 + 17 *
    // 30 = 770. A second legend line would stand at 800.
    EXPECT_EQ(at(p, 1, 100, 770).at(0).text, legend[0]);
    EXPECT_TRUE(at(p, 1, 100, 800).empty());
    // Page 2: one row at r = 0, frame bottom at 285.
    EXPECT_EQ(p.texts(2).size(), 1u + 30 + 30 + 1);
    // The bottom rule has to span the whole table, up to 50 * 30 + 365 = 1865 for 30 days.
    bool frameBottom = false;
    for (const PrintOp& l : p.lines(2))
        if (l.y == 285 && l.y2 == 285 && l.x == 130 && l.x2 == 50 * 30 + 365 && l.drawWidth == 6) frameBottom = true;
    EXPECT_TRUE(frameBottom);
}

TEST_F(Outputs, TheLegendListsExactlyTheKindsDefined)
{
    auto& g = G();
    g.KinmuCount = 0;
    EXPECT_TRUE(shiftLegendLines().isEmpty());
    // Fourteen kinds of 8 characters each: eight fill 64, a ninth would pass 70.
    for (int i = 0; i < 14; ++i) {
        // Each mark is a different character, so the checks of the first and last entry below can
        // tell the kinds apart. An entry is mark, colon, two-character name, full stop and three
        // blanks: 8 characters.
        g.KinmuMark[i] = QString(QChar(0x30A2 + 2 * i));
        g.KinmuName[i] = QStringLiteral("種%1").arg(i % 10);
    }
    g.KinmuCount = 14;
    const QStringList legend = shiftLegendLines();
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0].size(), 8 * 8);
    EXPECT_EQ(legend[1].size(), 6 * 8);
    EXPECT_TRUE(legend[0].startsWith(g.KinmuMark[0] + QString::fromUtf8("：種0.   ")));
    EXPECT_TRUE(legend[1].endsWith(g.KinmuMark[13] + QString::fromUtf8("：種3.   ")));
    // An undefined kind would show as a colon directly followed by the full stop.
    EXPECT_FALSE(legend.join(QString()).contains(QString::fromUtf8("：.")));
}

TEST_F(Outputs, EmptyPlanAndA3Layout)
{
    // With no rows there is still one page with its title, and the legend moves up to y = 260,
    // where the first row would stand.
    RecordingPrinter p;
    printShiftTable(p, plan, look, "A", false);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_NE(p.findText(QString::fromUtf8("A  ：  2009 年  4 月の出勤表 1/ 1")), nullptr);
    EXPECT_FALSE(at(p, 1, 100, 260).empty()); // legend under the head rule

    // An A3 page takes 43 rows, so the 44th goes alone to page 2. The frame of the full page ends
    // at 30 * 42 + 155 = 1415, counted from the last row's index, 42.
    addRows(44);
    RecordingPrinter a3;
    printShiftTable(a3, plan, look, "A", true);
    ASSERT_EQ(a3.pageCount(), 2);
    EXPECT_NE(a3.findText(QString::fromUtf8("A  ：  2009 年  4 月の出勤表 2/ 2")), nullptr);
    EXPECT_EQ(at(a3, 1, 40, 130).at(0).text, QString::fromUtf8("あい"));
    EXPECT_EQ(at(a3, 1, 200, 30).at(0).fontSize, 10);
    EXPECT_EQ(a3.texts(2).size(), 1u + 30 + 30); // one unnamed row, no legend
    bool frame = false;
    for (const PrintOp& l : a3.lines(1))
        if (l.lineKind == LineKind::Box && l.x == 23 && l.y == 65 && l.x2 == 56 * 30 + 241 && l.y2 == 30 * 42 + 155)
            frame = true;
    EXPECT_TRUE(frame);
}

// Both layouts at their limits: the longest names and store name, a month
// of 31 days, every day with a mark, a bracketed mark or "Help", kinds of
// long names in the legend. No text crosses a rule or another text.
TEST_F(Outputs, LongestTextsStayInsideTheirCellsOnBothLayouts)
{
    // The first kind's name of 80 characters is longer than a whole legend line of 70, so it
    // cannot be made to fit by starting a new line.
    auto& g = G();
    for (int k = 0; k < g.KinmuCount; ++k) g.KinmuName[size_t(k)] = QString(k == 0 ? 80 : 20, g.KinmuMark[size_t(k)].at(0));
    const QString name = QString::fromUtf8("ミナミサクラコノハナサクヤヒメ");
    g.MeiboData[0].TennaiMei = name;
    // The lookups were built with the short name in SetUp; without this the long one would not be
    // tested.
    look.build();
    plan.setPeriod(0, 9999, 12);
    addRows(1);
    const PlanCell looks[3] = {cell(10, 19, 0, 1, 0), cell(10, 19, 1, 1, 0), cell(0, 9, 0, 17, 0)};
    ASSERT_EQ(plan.RetuSu(), 31);
    // The looks take turns through the month: day 1 is bracketed, day 2 is Help, day 3 is plain,
    // and day 31 in the last column is bracketed again.
    for (int d = 1; d <= 31; ++d) plan.rows[0].day[size_t(d)] = looks[d % 3];
    for (bool a3 : {false, true}) {
        SCOPED_TRACE(a3 ? "A3" : "normal");
        RecordingPrinter p; // as the printer dialog is preset
        p.setOrientation(PrintOrientation::Landscape);
        if (a3) p.setPaperSize(PaperKind::A3);
        printShiftTable(p, plan, look, name + name + name + name, a3);
        // Both helpers list the offending texts, so comparing with an empty string makes a failure
        // name them.
        EXPECT_EQ((textsCrossingRules(p) + textsOverlapping(p)).join('\n').toStdString(), "");
        EXPECT_TRUE(p.findText(" 31"));
        EXPECT_TRUE(p.findText(shiftPrintTitle(name + name + name + name, 0, 9999, 12, 1, 1)));
        for (const PrintOp& t : p.texts()) EXPECT_LE(t.x + t.width, 2000) << t.text.toStdString();
    }
}

TEST_F(Outputs, WindowPrintsPresetA3AndReportPrinterFailures)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    // Takes the place of the printer and file dialogs, and records the paper and orientation asked
    // for and the printers handed out.
    CommonDialogDouble dialogs;
    f.Command11_Click();
    ASSERT_EQ(dialogs.printerPapers.size(), 1u);
    EXPECT_EQ(dialogs.printerPapers[0], std::optional<PaperKind>(PaperKind::A3));
    EXPECT_EQ(dialogs.printerRequests[0], PrintOrientation::Landscape);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 1);
    // A cancelled dialog is still recorded as a request, the second one, without a preset paper,
    // but no further printer is made.
    dialogs.printerAnswers = {false};
    f.Command7_Click();
    EXPECT_EQ(dialogs.printers.size(), 1u);
    EXPECT_EQ(dialogs.printerPapers[1], std::nullopt);
    dialogs.printerFailAt = 3;
    MsgBoxScript s;
    s.expect(QString::fromUtf8("プリンターが接続されていません"), Msg::OK);
    f.Command7_Click();
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
}

TEST_F(Outputs, CsvHoldsTheGridInCp932)
{
    // The seven 10s put 早 on each of the 28 days, which gives the totals 28, 0 and 28 expected
    // below.
    writeRosterOf(0, {employee("あい", 1, {10, 10, 10, 10, 10, 10, 10})});
    G().TodayM = 2;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    CommonDialogDouble dialogs;
    const QString path = drive.path() + "/shift.csv";
    dialogs.saveAnswers = {path};
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("ﾌｧｲﾙ処理に成功しました"), Msg::OK);
        f.Command12_Click();
    }
    // Each line starts with a comma, so field 0 is empty and grid column 0 is field 1. The head is
    // blank in the two columns before day 1 and in the one after day 28.
    QString head = ",,";
    for (int d = 1; d <= 28; ++d) head += "," + QString::number(d);
    head += QString::fromUtf8(",,早,遅,計\r\n");
    QString name = QString::fromUtf8(",あい,読");
    for (int d = 1; d <= 28; ++d) name += QString::fromUtf8(",早");
    name += ",,28,0,28\r\n";
    QString closing;
    // The closing row is blank: the leading comma and the 33 between 34 columns.
    for (int c = 0; c < 34; ++c) closing += ",";
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith(encodeCp932(head)));
    EXPECT_TRUE(bytes.contains("\r\n" + encodeCp932(name)));
    EXPECT_TRUE(bytes.endsWith(encodeCp932(closing + "\r\n\r\n")));
    // Eight head rows, one employee, the closing row and the extra line end after the table.
    EXPECT_EQ(bytes.count("\r\n"), 8 + 1 + 1 + 1);
    EXPECT_EQ(dialogs.saveRequests[0].filter, QString::fromUtf8("csvﾌｧｲﾙ (*.csv)|*.csv"));

    // An existing file: No returns to the dialog, where Cancel writes nothing.
    dialogs.saveAnswers = {path, ""};
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("そのファイルは存在します。書き換えますか？"), Msg::No, "上書確認");
        f.Command12_Click();
    }
    EXPECT_EQ(readBytes(path), bytes);
    // A file that cannot be written is reported; the plan, merged from the
    // roster as it was shown, stays as it was: unchanged.
    dialogs.saveAnswers = {drive.path() + "/missing/shift.csv"};
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("ファイルが作成できませんでした"), Msg::OK);
        f.Command12_Click();
    }
    EXPECT_FALSE(f.planChanged());
    EXPECT_EQ(f.plan().count(), 1);
}

// A name with a double quote, or a cell with a comma and a line break, is
// one field: every row of the grid reads back with all its fields.
TEST_F(Outputs, CsvFieldsWithQuotesCommasAndLineBreaksKeepTheirRows)
{
    writeRosterOf(0, {employee("\"あい", 1, {10, 10, 10, 10, 10, 10, 10})});
    G().TodayM = 2;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    CommonDialogDouble dialogs;
    const QString path = drive.path() + "/shift.csv";
    dialogs.saveAnswers = {path};
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("ﾌｧｲﾙ処理に成功しました"), Msg::OK);
        f.Command12_Click();
    }
    // Reads the text back and compares it with the grid as it is now. An ASSERT that fails in here
    // leaves the lambda only; the test goes on.
    const auto check = [&](const QString& text, const QString& name) {
        const auto rows = readCsvRows(text);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), f.Grid1->Rows());
        int named = 0;
        for (int r = 0; r < f.Grid1->Rows(); ++r) {
            EXPECT_EQ((*rows)[r].size(), f.Grid1->Cols() + 1) << r;
            // Field 1 is the name because of the leading comma; fields 2 and 3 are then 読 and the
            // mark of day 1. They would shift if the name were split at its comma.
            if ((*rows)[r].value(1) == name) {
                ++named;
                EXPECT_EQ((*rows)[r].mid(2, 2), (QStringList{QString::fromUtf8("読"), QString::fromUtf8("早")}));
            }
        }
        EXPECT_EQ(named, 1);
    };
    // hozonCsv ends the file with one more line end.
    check(decodeRecordBytes(readBytes(path)).chopped(2), QString::fromUtf8("\"あい"));

    for (int r = 0; r < f.Grid1->Rows(); ++r)
        if (f.Grid1->TextMatrix(r, 0) == QString::fromUtf8("\"あい")) f.Grid1->setTextMatrix(r, 0, "A,\"B\"\r\nC");
    // gridCsvText gives the table without the extra line end of the file, so nothing is chopped
    // here.
    check(gridCsvText(*f.Grid1), "A,\"B\"\r\nC");

    // A card name a spreadsheet would run is written as text.
    const QString formula = "=HYPERLINK(\"http://x\",\"y\")";
    for (int r = 0; r < f.Grid1->Rows(); ++r)
        if (f.Grid1->TextMatrix(r, 0) == "A,\"B\"\r\nC") f.Grid1->setTextMatrix(r, 0, formula);
    check(gridCsvText(*f.Grid1), "'" + formula);
}

TEST_F(Outputs, LastMonthPanelAndItsDrag)
{
    // With closing day 25, May runs from 26 April, so the month before ends on 25 April. The panel
    // shows its last ten days, 16 to 25, in columns 1 to 10.
    writeClosingDay(0, 25);
    writeRosterOf(0, {employee("あい", 1)});
    // The March entries lie before the ten days shown and must not appear. Employee 6 is not in
    // the roster and still gets a row, with an empty name.
    writePlan(0, 2009, 3, {{1, {{30, cell(10)}}}, {6, {{28, cell(40)}}}});
    writePlan(0, 2009, 4, {{1, {{16, cell(12)}, {25, cell(40)}}}, {6, {}}});
    G().TodayM = 5;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_FALSE(f.Picture1->isVisible());
    EXPECT_EQ(f.Grid2->TextMatrix(0, 1), "16");
    EXPECT_EQ(f.Grid2->TextMatrix(0, 10), "25");
    ASSERT_EQ(f.Grid2->Rows(), 3);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 0), QString::fromUtf8("あい"));
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), QString::fromUtf8("通"));
    EXPECT_EQ(f.Grid2->TextMatrix(1, 10), QString::fromUtf8("遅"));
    EXPECT_EQ(f.Grid2->TextMatrix(2, 0), "");
    f.Command16_Click();
    EXPECT_TRUE(f.Picture1->isVisible());
    const QPoint start = f.Picture1->pos();
    // The handlers take twips: from 100,100 to 600,300 is a move of 500 by 200, turned into pixels
    // for the panel's position.
    f.Picture1_MouseDown(100, 100);
    f.Picture1_MouseUp(600, 300);
    EXPECT_EQ(f.Picture1->pos(), start + QPoint(twipsToPixelsX(500), twipsToPixelsY(200)));
    // Dragged by the mouse on its strip, with either button.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        const QPoint at = f.Picture1->pos();
        dragOn(f.Label6, QPoint(5, 5), QPoint(45, 25), b);
        EXPECT_EQ(f.Picture1->pos(), at + QPoint(40, 20));
    }
    f.Command15_Click();
    EXPECT_FALSE(f.Picture1->isVisible());
}

// The last-month panel only shows: opened by 先月最終 from the keys, it holds
// them on its 非表示 alone (its days' grid is no stop, never marked on its
// day heading, and takes no click); Tab stays there, Enter hides the panel
// and the clerk is back on 先月最終.
TEST_F(Outputs, TheLastMonthPanelHoldsTheKeysOnItsButtonAlone)
{
    writeClosingDay(0, 25);
    writeRosterOf(0, {employee("あい", 1)});
    writePlan(0, 2009, 4, {{1, {{16, cell(12)}, {25, cell(40)}}}});
    G().TodayM = 5;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    // Qt reports a focus widget only in the active window, so the focus checks below depend on
    // this.
    makeActive(&f);
    EXPECT_FALSE(tabStops(&f).contains(f.Grid2));
    f.Command16->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return);
    ASSERT_TRUE(f.Picture1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.Command15);
    EXPECT_EQ(tabStops(&f), QList<QWidget*>{f.Command15});
    for (int k : {Qt::Key_Tab, Qt::Key_Backtab}) {
        pressAtFocus(k);
        EXPECT_EQ(QApplication::focusWidget(), f.Command15);
    }
    clickCell(f.Grid2, 0, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.Command15);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(f.Picture1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.Command16);
}

TEST_F(Outputs, EmployeeCardEditsAreSavedOnYes)
{
    writeRosterOf(0, {employee("あい", 1)});
    Shift f;
    ASSERT_TRUE(f.showModeless());
    MsgBoxScript s;
    s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::Yes, "確認");
    // Set up before the double click, because the card is modal and the click does not return
    // until it is closed. Unloading it with a changed name brings up the question scripted above.
    whenModalShown([](QWidget* w) {
        G().MeiboData[0].TennaiMei = QString::fromUtf8("あいこ");
        static_cast<frmpers*>(w)->Unload();
    });
    // Rows 0 to 7 are the head, so row 8 is the first employee.
    f.clickCell(8, 0);
    f.dblClickCell(8, 0);
    s.verify();
    EXPECT_EQ(G().PersCaller, 0);
    EXPECT_EQ(f.Grid1->TextMatrix(8, 0), QString::fromUtf8("あいこ"));
    EXPECT_TRUE(QFile::exists(rootFile("ttid.dat")));
    // Reading the roster again replaces the edited copy in G(), so the last check sees what was
    // saved in the file.
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().MeiboData[0].TennaiMei, QString::fromUtf8("あいこ"));
}
