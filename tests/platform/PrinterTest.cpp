#include "Busy.h"
#include "FlexGridColor.h"
#include "MsgBox.h"
#include "Printer.h"
#include "PrinterQt.h"
#include "PrinterRecording.h"

#include "CrashRun.h"
#include "SystemReason.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Messages shown while a test runs.
struct Messages {
    QStringList shown;
    MsgBoxHandler previous;
    Messages()
    {
        previous = setMsgBoxHandler([this](const QString& text, int, const QString&) {
            shown << text;
            return int(Msg::OK);
        });
    }
    ~Messages() { setMsgBoxHandler(previous); }
};

constexpr double kMarginPt = 5.0 / 25.4 * 72.0;

QSizeF printablePoints(PaperKind paper, PrintOrientation o)
{
    QSizeF mm = paperSizeMm(paper);
    if (o == PrintOrientation::Landscape) mm.transpose();
    return mm * (72.0 / 25.4) - QSizeF(2 * kMarginPt, 2 * kMarginPt);
}

} // namespace

// The user scale lies over the printable area of each paper and orientation.
TEST(Printer, ScaleMapsOntoThePrintableArea)
{
    struct Case {
        PaperKind paper;
        PrintOrientation orientation;
        double x1, y1, x2, y2;   // scale
        double ux, uy;           // a user point
        double fx, fy;           // where it lands, as fractions of the area
    };
    const Case cases[] = {
        {PaperKind::A4, PrintOrientation::Landscape, 0, 0, 1000, 2000, 500, 1000, 0.5, 0.5},
        {PaperKind::A4, PrintOrientation::Portrait, 0, 0, 2800, 4000, 2800, 4000, 1, 1},
        {PaperKind::B5, PrintOrientation::Portrait, 0, 0, 3450, 4000, 345, 3000, 0.1, 0.75},
        {PaperKind::A3, PrintOrientation::Landscape, 0, 0, 2000, 1400, 500, 700, 0.25, 0.5},
        {PaperKind::A4, PrintOrientation::Portrait, 100, 50, 300, 150, 150, 75, 0.25, 0.25},
        // y grows upward with a negative height.
        {PaperKind::A4, PrintOrientation::Portrait, -450, 1100, 2350, -300, 0, 0, 450.0 / 2800, 1100.0 / 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.paper) << " " << int(c.orientation) << " " << c.ux);
        RecordingPrinter p;
        p.setPaperSize(c.paper);
        p.setOrientation(c.orientation);
        p.Scale(c.x1, c.y1, c.x2, c.y2);
        const QSizeF area = printablePoints(c.paper, c.orientation);
        EXPECT_NEAR(p.printableSizePoints().width(), area.width(), 1e-9);
        EXPECT_NEAR(p.printableSizePoints().height(), area.height(), 1e-9);
        const QPointF pt = p.toPoints(c.ux, c.uy);
        EXPECT_NEAR(pt.x(), c.fx * area.width(), 1e-6);
        EXPECT_NEAR(pt.y(), c.fy * area.height(), 1e-6);
    }
}

TEST(Printer, DefaultScaleIsTwipsAndFollowsThePageSetup)
{
    RecordingPrinter p;
    EXPECT_NEAR(p.ScaleWidth(), printablePoints(PaperKind::A4, PrintOrientation::Portrait).width() * 20, 1e-6);
    p.setOrientation(PrintOrientation::Landscape);
    EXPECT_NEAR(p.ScaleWidth(), printablePoints(PaperKind::A4, PrintOrientation::Landscape).width() * 20, 1e-6);
    p.Scale(0, 0, 1000, 2000);
    p.setPaperSize(PaperKind::A3);  // a set scale stays
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 1000);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 2000);
}

// Texts sit with their top-left corner at the current position; Print then
// moves down one line and back to the left edge; the font size is in points
// whatever the scale, so on bigger paper a line takes fewer user units.
TEST(Printer, TextPlacementOnTwoPaperSizes)
{
    double lineA4 = 0, lineA3 = 0;
    for (PaperKind paper : {PaperKind::A4, PaperKind::A3}) {
        SCOPED_TRACE(int(paper));
        RecordingPrinter p;
        p.setPaperSize(paper);
        p.setOrientation(PrintOrientation::Landscape);
        p.Scale(0, 0, 1000, 2000);
        p.setFontSize(9);
        p.setCurrentX(50);
        p.setCurrentY(200);
        p.Print("名前");
        p.setFontBold(true);
        p.setFontUnderline(true);
        p.setForeColor(qbColor(12));
        p.Print("\\123,456");
        const std::vector<PrintOp> texts = p.texts();
        ASSERT_EQ(texts.size(), 2u);
        const PrintOp& first = texts[0];
        EXPECT_EQ(first.text, "名前");
        EXPECT_DOUBLE_EQ(first.x, 50);
        EXPECT_DOUBLE_EQ(first.y, 200);
        EXPECT_DOUBLE_EQ(first.fontSize, 9);
        EXPECT_FALSE(first.bold);
        EXPECT_EQ(first.page, 1);
        const PrintOp& second = texts[1];
        EXPECT_EQ(second.text, QString::fromUtf8("¥123,456"));
        EXPECT_DOUBLE_EQ(second.x, 0);  // back at ScaleLeft
        EXPECT_NEAR(second.y, 200 + p.TextHeight("名前"), 1e-9);
        EXPECT_TRUE(second.bold);
        EXPECT_TRUE(second.underline);
        EXPECT_EQ(second.color, qbColor(12));
        EXPECT_GT(p.TextWidth("名前名前"), 1.9 * p.TextWidth("名前"));
        p.setFontBold(false);
        (paper == PaperKind::A4 ? lineA4 : lineA3) = p.TextHeight("名前");
    }
    // 9 points in user units: inversely proportional to the printable height.
    const double hA4 = printablePoints(PaperKind::A4, PrintOrientation::Landscape).height();
    const double hA3 = printablePoints(PaperKind::A3, PrintOrientation::Landscape).height();
    EXPECT_NEAR(lineA4 / lineA3, hA3 / hA4, 1e-6);
    // About 9 points of 2000 units over the A4 landscape height.
    EXPECT_GT(lineA4, 9.0 / hA4 * 2000);
    EXPECT_LT(lineA4, 16.0 / hA4 * 2000);
}

// A figure measures as the font lays it out, in every font and after the
// font changed back and forth (the fonts in use are kept).
TEST(Printer, FiguresMeasureAsTheFontLaysThemOut)
{
    RecordingPrinter p;
    p.Scale(0, 0, 3200, 4000);
    const char* const fonts[] = {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝"};
    const char* const figures[] = {"\\1,234,567", "-\\98,765", " 12/ 28", "10:30", "3.5%", "+7", "\\"};
    for (int pass = 0; pass < 2; ++pass)
        for (const char* name : fonts)
            for (double size : {8.0, 12.0}) {
                p.setFontName(QString::fromUtf8(name));
                p.setFontSize(size);
                p.setFontBold(pass == 1);
                const QFont font = p.currentFont();
                // User units per point, from a text that is not a figure.
                const double perPoint = p.TextWidth("名") / Printer::textSizePoints(font, "名").width();
                for (const char* f : figures) {
                    const QString t = QString::fromUtf8(f);
                    const double laidOut = Printer::textSizePoints(font, Printer::printedText(t)).width() * perPoint;
                    EXPECT_NEAR(p.TextWidth(t), laidOut, 1e-9 * laidOut) << name << " " << size << " " << f;
                }
            }
}

TEST(Printer, LinesBoxesAndPages)
{
    RecordingPrinter p;
    p.Scale(0, 0, 1000, 2000);
    p.setDrawWidth(4);
    p.Line(30, 130, 970, 130);
    p.setDrawWidth(1);
    p.Line(10, 20, 30, 40, qbColor(9), LineKind::BoxFill);
    p.NewPage();
    p.setCurrentX(50);
    p.setCurrentY(200);
    p.Print("p2");
    p.EndDoc();
    const std::vector<PrintOp> lines = p.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].drawWidth, 4);
    EXPECT_EQ(lines[0].color, 0);  // the ForeColor
    EXPECT_EQ(lines[1].lineKind, LineKind::BoxFill);
    EXPECT_EQ(lines[1].color, qbColor(9));
    EXPECT_EQ(p.lines(2).size(), 0u);
    EXPECT_EQ(p.findText("p2")->page, 2);
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.pagesEnded, 2);
    EXPECT_EQ(p.Page(), 0);  // no document under way
}

// A failure anywhere in a print abandons the document and shows the message.
TEST(Printer, FailedPrintIsAbandonedWithTheMessage)
{
    struct Case {
        const char* what;
        int printerFailsAt;
        bool bodyThrows;
        bool ok;
    };
    const Case cases[] = {
        {"printed to the end", 0, false, true},
        {"printer cannot start", 1, false, false},
        {"printer stops on page 2", 4, false, false},
        {"data error in the middle", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages messages;
        RecordingPrinter p;
        if (c.printerFailsAt) p.failAt(c.printerFailsAt);
        const bool ok = runPrint(p, [&](Printer& pr) {
            pr.Print("a");
            pr.Line(0, 0, 10, 10);
            pr.NewPage();
            if (c.bodyThrows) throw std::out_of_range("row 102");
            pr.Print("b");
            pr.EndDoc();
        });
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_EQ(p.documentsEnded, 1);
            EXPECT_EQ(p.documentsKilled, 0);
        } else {
            EXPECT_EQ(messages.shown, QStringList{"プリンターが接続されていません"});
            EXPECT_EQ(p.documentsEnded, 0);
            EXPECT_EQ(p.documentsKilled, c.printerFailsAt == 1 ? 0 : 1);  // nothing was open yet
            EXPECT_EQ(p.Page(), 0);
        }
    }
}

namespace {
QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return QString();
    QProcess proc;
    proc.start(tool, {"-layout", path, "-"});
    proc.waitForFinished(20000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}
} // namespace

// The Qt back end writes a real PDF with the printed texts.
TEST(QtPrinter, WritesAPdfWithItsTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("print.pdf");
    auto printer = QtPrinter::pdfFile(path);
    printer->setOrientation(PrintOrientation::Landscape);
    printer->setFontName("ＭＳ ゴシック");
    bool ok = runPrint(*printer, [](Printer& p) {
        p.Scale(0, 0, 1000, 2000);
        p.setFontSize(16);
        p.setCurrentX(350);
        p.setCurrentY(50);
        p.Print("本店の名簿一覧");
        p.setFontSize(9);
        p.setDrawWidth(4);
        p.Line(30, 130, 970, 130);
        p.Line(30, 130, 970, 1840, -1, LineKind::Box);
        p.NewPage();
        p.setCurrentX(50);
        p.setCurrentY(200);
        p.Print("Page two \\1,000");
        p.EndDoc();
    });
    ASSERT_TRUE(ok);
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("IPAGothic"));
    const QString text = pdfText(path);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains("本店の名簿一覧")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Page two ¥1,000"))) << text.toStdString();
    EXPECT_EQ(text.count(QChar('\f')), 2);  // two pages
}

// Figures and other texts placed to end at one edge end there on paper,
// whether a text is laid out or set from its measured characters, at the
// font in use and at a fitted size.
TEST(QtPrinter, TextsPlacedAtAnEdgeEndAtIt)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("edge.pdf");
    auto printer = QtPrinter::pdfFile(path);
    printer->setFontName("ＭＳ ゴシック");
    const QStringList texts = {"abc", "7", "-\\1,234,567", "12:30", "99.5%", "本店"};
    ASSERT_TRUE(runPrint(*printer, [&](Printer& p) {
        p.Scale(0, 0, 1000, 2000);
        double y = 100;
        for (double size : {9.0, 6.3}) {
            p.setFontSize(size);
            for (const QString& t : texts) {
                p.setCurrentX(800 - p.TextWidth(t));
                p.setCurrentY(y);
                p.Print(t);
                y += 60;
            }
        }
        p.EndDoc();
    }));
    QProcess proc;
    proc.start(tool, {"-bbox", path, "-"});
    proc.waitForFinished(20000);
    const QString html = QString::fromUtf8(proc.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QStringList found;
    std::vector<double> rights;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        found << w.captured(3);
        rights.push_back(w.captured(2).toDouble());
    }
    ASSERT_EQ(found.size(), 2 * texts.size()) << html.toStdString();
    EXPECT_EQ(found.mid(0, 3), (QStringList{"abc", "7", QString::fromUtf8("-¥1,234,567")}));
    for (double r : rights) EXPECT_NEAR(r, rights.front(), 0.3) << html.toStdString();
}

TEST(QtPrinter, AbandonedPdfIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("killed.pdf");
    auto printer = QtPrinter::pdfFile(path);
    printer->Print("half");
    printer->KillDoc();
    EXPECT_FALSE(QFile::exists(path));
}

namespace {
// A print long enough that a small file-size limit cuts it.
void printTwelvePages(Printer& p)
{
    p.setFontName("ＭＳ ゴシック");
    for (int page = 0; page < 12; ++page) {
        if (page > 0) p.NewPage();
        for (int line = 0; line < 40; ++line) p.Print(QStringLiteral("給与一覧表 %1 行目 ¥123,456").arg(line));
    }
}

void printOnePage(Printer& p)
{
    p.setFontName("ＭＳ ゴシック");
    p.Print(QStringLiteral("給与一覧表 ¥123,456"));
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
} // namespace

// The start removes what prints left in the system's temporary folder: only
// files under the exact name a print gives its document ("lumora-print-",
// the six characters of the temporary file, the output's suffix) and only
// those no running print holds. A clerk's file that merely begins so stays.
// (Every "lumora-print-*" file was deleted: "lumora-print-my-notes.txt".)
TEST(QtPrinter, OnlyLeftPrintFilesUnderTheirExactNameAreRemoved)
{
    QTemporaryDir tmp, out;
    // The system's temporary folder is this test's own while it runs.
    struct TemporaryFolderSet {
        bool had = qEnvironmentVariableIsSet("TMPDIR");
        QByteArray old = qgetenv("TMPDIR");
        explicit TemporaryFolderSet(const QString& path) { qputenv("TMPDIR", QFile::encodeName(path)); }
        ~TemporaryFolderSet()
        {
            if (had) qputenv("TMPDIR", old);
            else qunsetenv("TMPDIR");
        }
    } tmpdir(tmp.path());
    auto printFiles = [&] {
        return QDir(tmp.path()).entryList({"lumora-print*"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };

    // The name a print really gives its document, and a print going on
    // keeps it.
    {
        auto printer = QtPrinter::pdfFile(out.filePath("list.pdf"));
        printer->Print("x");
        const QStringList live = printFiles();
        ASSERT_EQ(live.size(), 1);
        EXPECT_TRUE(isPrintDocumentName(live[0])) << live[0].toStdString();
        removeLeftPrintFiles();
        EXPECT_EQ(printFiles(), live);
        printer->KillDoc();
    }
    ASSERT_EQ(printFiles(), QStringList());

    const QStringList clerks = {
        "lumora-print-my-notes.txt",     "lumora-print-abcde.pdf",      "lumora-print-abcdefg.pdf",
        "lumora-print-abc-ef.pdf",       "lumora-print-abcdef.pdf.bak", "lumora-print-abcdef.",
        "lumora-print-abcdef.suffix123", "lumora-print-abcdefx",        "lumora-print-",
        "lumora-print-ａｂｃｄｅｆ.pdf",  "lumora-printabcdef.pdf",
    };
    const QStringList leftByPrints = {"lumora-print-aBcDeF.pdf", "lumora-print-Xy3Zq9", "lumora-print-QwErTy.ps"};
    for (const QString& n : clerks + leftByPrints) writeBytes(tmp.filePath(n), "text");
    for (const QString& n : clerks) EXPECT_FALSE(isPrintDocumentName(n)) << n.toStdString();
    // One that a running print holds.
    const QString held = tmp.filePath("lumora-print-HeLdIt.pdf");
    writeBytes(held, "printing");
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    removeLeftPrintFiles();
    QStringList expected = clerks;
    expected << "lumora-print-HeLdIt.pdf";
    expected.sort();
    EXPECT_EQ(printFiles(), expected);
    for (const QString& n : clerks) EXPECT_EQ(readBytes(tmp.filePath(n)), "text");

    ::close(fd);
    removeLeftPrintFiles();
    expected.removeAll("lumora-print-HeLdIt.pdf");
    EXPECT_EQ(printFiles(), expected);
}

// The child: a print to a PDF, armed to fail at the call the parent names
// (strace): the document file's removal, or its lock. What it was told is
// kept beside the PDF.
TEST(QtPrinterChild, APrintWhoseDocumentFileStays)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    Messages messages;
    auto printer = QtPrinter::pdfFile(dir + "/out.pdf");
    ASSERT_TRUE(failAtRename());
    const bool ok = runPrint(*printer, printOnePage);
    writeBytes(dir + "/told", messages.shown.join("\n").toUtf8());
    childSaveEnded(ok);
}

// A print whose document file in the system's temporary folder cannot be
// removed afterwards (an input/output error): the PDF is written, and the
// clerk is told the document file is left, named, with the reason; the
// next start removes it. (Its removal was not looked at.)
TEST(QtPrinter, ADocumentFileThatCannotBeRemovedIsNamed)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QString tmp = dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    const CrashChildRun run = runCrashChild("QtPrinterChild.APrintWhoseDocumentFileStays", dir.path(), 1,
                                            RenameFault::Fail, {"TMPDIR=" + tmp}, "unlink,unlinkat");
    ASSERT_TRUE(run.armed && run.ended && run.saved) << qPrintable(run.output);
    EXPECT_TRUE(readBytes(dir.filePath("out.pdf")).startsWith("%PDF"));
    auto printFiles = [&tmp] {
        return QDir(tmp).entryList({"lumora-print*"}, QDir::Files | QDir::Hidden | QDir::System);
    };
    const QStringList left = printFiles();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(isPrintDocumentName(left[0]));
    const QString told = QString::fromUtf8(readBytes(dir.filePath("told")));
    EXPECT_EQ(told, printDocumentLeftMessage(tmp + "/" + left[0], EIO));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(tmp + "/" + left[0])));

    // The next start.
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    removeLeftPrintFiles();
    if (had) qputenv("TMPDIR", before);
    else qunsetenv("TMPDIR");
    EXPECT_EQ(printFiles(), QStringList());
}

// A print to a PDF whose document file cannot be held locked (an
// input/output error): a start's tidy-up could take it for one a crash
// left and remove it while it is drawn. The print is refused before
// anything is drawn, told with the reason; the old PDF is as it was, and
// no document file stays. (The lock's result was not looked at.)
TEST(QtPrinter, ADocumentFileThatCannotBeLockedRefusesThePrint)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QString tmp = dir.filePath("tmp"), pdf = dir.filePath("out.pdf");
    ASSERT_TRUE(QDir().mkpath(tmp));
    writeBytes(pdf, "the old list");
    const CrashChildRun run = runCrashChild("QtPrinterChild.APrintWhoseDocumentFileStays", dir.path(), 1,
                                            RenameFault::Fail, {"TMPDIR=" + tmp}, "flock");
    ASSERT_TRUE(run.armed && run.ended && !run.saved) << qPrintable(run.output);
    EXPECT_EQ(QString::fromUtf8(readBytes(dir.filePath("told"))),
              printFileFailedMessage(pdf, QStringLiteral("印刷用の一時ファイルを確保できません：") + systemReason(EIO)));
    EXPECT_EQ(readBytes(pdf), "the old list");
    EXPECT_EQ(QDir(tmp).entryList({"lumora-print*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

// The child: the start's tidy-up of a print's document files left in its
// temporary folder, armed to fail at the call the parent names; what it
// would tell the clerk kept beside it.
TEST(QtPrinterChild, TheStartsTidyUp)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    ASSERT_TRUE(failAtRename());
    const QStringList left = removeLeftPrintFiles();
    writeBytes(dir + "/told", left.join("\n").toUtf8());
    childSaveEnded(left.isEmpty());
}

// A print's document file left by a crash that the start cannot look at or
// remove (an input/output error), or a temporary folder it cannot read: the
// start names it, with the reason, and the file stays for the next start,
// which removes it. (The start's tidy-up looked at nothing it did.)
TEST(QtPrinter, ADocumentFileTheStartCannotRemoveIsNamed)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const struct {
        const char* calls;
        int callNo;
        bool folder; // the folder's own look fails
    } cases[] = {
        {"unlink,unlinkat", 1, false},
        // The folder's look as it is opened, then the file's.
        {"newfstatat", 1, true},
        {"newfstatat", 2, false},
        {"getdents64", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.calls).arg(c.callNo).toStdString());
        QTemporaryDir dir;
        const QString tmp = dir.filePath("tmp"), file = tmp + "/lumora-print-Ab12Cd.pdf";
        ASSERT_TRUE(QDir().mkpath(tmp));
        writeBytes(file, "a print's document");
        const CrashChildRun run = runCrashChild("QtPrinterChild.TheStartsTidyUp", dir.path(), c.callNo,
                                                RenameFault::Fail, {"TMPDIR=" + tmp}, c.calls);
        ASSERT_TRUE(run.armed && run.ended && !run.saved) << qPrintable(run.output);
        EXPECT_EQ(QString::fromUtf8(readBytes(dir.filePath("told"))),
                  c.folder ? printFolderNotLookedAtMessage(tmp, EIO) : printDocumentLeftMessage(file, EIO));
        EXPECT_EQ(readBytes(file), "a print's document");

        // The next start.
        const bool had = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp));
        EXPECT_EQ(removeLeftPrintFiles(), QStringList());
        if (had) qputenv("TMPDIR", before);
        else qunsetenv("TMPDIR");
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

// A print to a file goes through a temporary file beside it: the old file
// stays byte for byte when the print fails, no temporary file is left either
// way, and the message names the file that could not be written.
TEST(QtPrinter, PrintToAFileReplacesTheOldFileOnlyWhenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    const QByteArray old = "%PDF-1.4 the earlier list";
    writeBytes(path, old);
    const QString failed = QStringLiteral("ファイル %1 に書き込めませんでした。");

    // A full volume, cut early and late.
    for (const rlim_t limit : {rlim_t(4096), rlim_t(16384)}) {
        SCOPED_TRACE(limit);
        Messages messages;
        auto printer = QtPrinter::pdfFile(path);
        bool ok = true;
        {
            FileSizeLimit full(limit);
            ok = runPrint(*printer, printTwelvePages);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(messages.shown, QStringList{failed.arg(path)});
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"list.pdf"});
    }

    // A missing folder, and a folder where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.pdf"));
    for (const QString& target : {dir.filePath("no/such/folder/out.pdf"), dir.filePath("taken.pdf")}) {
        SCOPED_TRACE(target.toStdString());
        Messages messages;
        auto printer = QtPrinter::pdfFile(target);
        EXPECT_FALSE(runPrint(*printer, printTwelvePages));
        EXPECT_EQ(messages.shown, QStringList{failed.arg(target)});
        EXPECT_EQ(entriesOf(dir.path()), (QStringList{"list.pdf", "taken.pdf"}));
        EXPECT_TRUE(entriesOf(dir.filePath("taken.pdf")).isEmpty());
    }

    // As the printer dialog leaves a print to file: the whole new document
    // takes the old one's place, and the printer still names the file.
    auto q = std::make_unique<QPrinter>(QPrinter::HighResolution);
    q->setOutputFormat(QPrinter::PdfFormat);
    q->setOutputFileName(path);
    QtPrinter printer(std::move(q));
    ASSERT_TRUE(runPrint(printer, printTwelvePages));
    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.startsWith("%PDF"));
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
    EXPECT_GT(written.size(), 16384); // so both limits above cut it
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"list.pdf", "taken.pdf"}));
    EXPECT_EQ(printer.qprinter().outputFileName(), path);
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        EXPECT_EQ(pdfText(path).count(QChar('\f')), 12);
    }
}

// What an ordinary user may not write is refused as by every other writer:
// a read-only PDF and a folder that cannot be written keep what they hold
// and the message names the file. (Run as the user nobody under root, who
// may write everything.)
TEST(QtPrinter, AReadOnlyFileIsRefused)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("readonly.pdf");
    const QByteArray old = "%PDF-1.4 kept as it is";
    writeBytes(readOnly, old);
    ASSERT_TRUE(QDir(dir.path()).mkdir("closed"));
    const QString closedFolder = dir.filePath("closed");
    const QString inClosed = closedFolder + "/list.pdf";
    writeBytes(inClosed, old);
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::ExeOwner));

    const int status = asOrdinaryUser(dir.path(), [&] {
        int code = 0;
        for (const QString& path : {readOnly, inClosed}) {
            ++code;
            Messages messages;
            auto printer = QtPrinter::pdfFile(path);
            if (runPrint(*printer, printOnePage)) return code;
            if (messages.shown != QStringList{QStringLiteral("ファイル %1 に書き込めませんでした。").arg(path)})
                return 10 + code;
        }
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(readOnly), old);
    EXPECT_EQ(readBytes(inClosed), old);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"closed", "readonly.pdf"}));
    EXPECT_EQ(entriesOf(closedFolder), QStringList{"list.pdf"});
    QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A print to a symbolic link writes the file the link leads to (through a
// link to a link, and one to a file not there yet); the link stays a link,
// the linked file keeps its permissions, and the temporary file was beside
// the linked file.
TEST(QtPrinter, APrintThroughALinkWritesTheLinkedFile)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    ASSERT_TRUE(d.mkdir("out"));
    const QString linked = dir.filePath("out/list.pdf");
    writeBytes(linked, "%PDF-1.4 the earlier list");
    ASSERT_TRUE(QFile::setPermissions(linked, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link("out/list.pdf", dir.filePath("link.pdf")));
    ASSERT_TRUE(QFile::link("link.pdf", dir.filePath("second.pdf")));
    ASSERT_TRUE(QFile::link("out/new.pdf", dir.filePath("ahead.pdf")));

    for (const char* name : {"link.pdf", "second.pdf"}) {
        SCOPED_TRACE(name);
        writeBytes(linked, "%PDF-1.4 the earlier list");
        Messages messages;
        auto printer = QtPrinter::pdfFile(dir.filePath(name));
        ASSERT_TRUE(runPrint(*printer, printOnePage));
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_TRUE(QFileInfo(dir.filePath("link.pdf")).isSymLink());
        EXPECT_TRUE(QFileInfo(dir.filePath("second.pdf")).isSymLink());
        EXPECT_TRUE(readBytes(linked).trimmed().endsWith("%%EOF"));
        const QFileDevice::Permissions ownerGroupOther(0x7077);
        EXPECT_EQ(QFileInfo(linked).permissions() & ownerGroupOther,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        EXPECT_EQ(printer->qprinter().outputFileName(), dir.filePath(name));
    }
    {
        auto printer = QtPrinter::pdfFile(dir.filePath("ahead.pdf"));
        ASSERT_TRUE(runPrint(*printer, printOnePage));
        EXPECT_TRUE(QFileInfo(dir.filePath("ahead.pdf")).isSymLink());
        EXPECT_TRUE(readBytes(dir.filePath("out/new.pdf")).startsWith("%PDF"));
    }
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"ahead.pdf", "link.pdf", "out", "second.pdf"}));
    EXPECT_EQ(entriesOf(dir.filePath("out")), (QStringList{"list.pdf", "new.pdf"}));

    // A failure through a link names the link as the print was given it and
    // leaves the linked file as it was.
    const QByteArray before = readBytes(linked);
    Messages messages;
    auto printer = QtPrinter::pdfFile(dir.filePath("link.pdf"));
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(runPrint(*printer, printOnePage));
    }
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("ファイル %1 に書き込めませんでした。").arg(dir.filePath("link.pdf"))});
    EXPECT_EQ(readBytes(linked), before);
    EXPECT_EQ(entriesOf(dir.filePath("out")), (QStringList{"list.pdf", "new.pdf"}));
}

// Links are followed as the system follows them: a relative link inside a
// linked folder leads on from the real folder (alias -> real/sub, and
// real/sub/out.pdf -> ../target.pdf is real/target.pdf), never by the text
// of the path to a top-level target.pdf. A name of 255 bytes, the longest
// the file system takes, prints.
TEST(QtPrinter, LinksAreFollowedFromTheRealFolderAndLongNamesPrint)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    ASSERT_TRUE(d.mkpath("real/sub"));
    ASSERT_TRUE(QFile::link("real/sub", dir.filePath("alias")));
    ASSERT_TRUE(QFile::link("../target.pdf", dir.filePath("real/sub/out.pdf")));
    const QByteArray unrelated = "%PDF-1.4 not this one";
    writeBytes(dir.filePath("target.pdf"), unrelated);
    writeBytes(dir.filePath("real/target.pdf"), "%PDF-1.4 the earlier list");
    {
        Messages messages;
        auto printer = QtPrinter::pdfFile(dir.filePath("alias/out.pdf"));
        ASSERT_TRUE(runPrint(*printer, printOnePage));
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    EXPECT_TRUE(readBytes(dir.filePath("real/target.pdf")).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(readBytes(dir.filePath("target.pdf")), unrelated);
    EXPECT_TRUE(QFileInfo(dir.filePath("real/sub/out.pdf")).isSymLink());
    EXPECT_EQ(entriesOf(dir.filePath("real")), (QStringList{"sub", "target.pdf"}));
    EXPECT_EQ(entriesOf(dir.filePath("real/sub")), QStringList{"out.pdf"});
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"alias", "real", "target.pdf"}));

    const QString longName = QString(251, QLatin1Char('a')) + ".pdf";
    ASSERT_EQ(QFile::encodeName(longName).size(), 255);
    {
        Messages messages;
        auto printer = QtPrinter::pdfFile(dir.filePath(longName));
        ASSERT_TRUE(runPrint(*printer, printOnePage));
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    EXPECT_TRUE(readBytes(dir.filePath(longName)).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{longName, "alias", "real", "target.pdf"}));
}

TEST(Printer, RunPrintEndsADocumentLeftOpen)
{
    RecordingPrinter p;
    EXPECT_TRUE(runPrint(p, [](Printer& pr) { pr.Print("no EndDoc"); }));
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.Page(), 0);
}

namespace {
bool waitPointer()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return isBusy() && c && c->shape() == Qt::WaitCursor;
}

// A recording printer that notes the pointer while it sends the document.
struct PointerAtEnd : RecordingPrinter {
    bool waitAtEnd = false;
    void endDocument() override
    {
        waitAtEnd = waitPointer();
        RecordingPrinter::endDocument();
    }
};
} // namespace

// Every print shows the wait pointer from its start until its document is
// sent (or abandoned); afterwards the pointer is as it was: the ordinary
// pointer, or still the wait pointer when the print was begun in busy work.
// A failure is said after the pointer was handed back.
TEST(Printer, TheWaitPointerStandsWhileAPrintRuns)
{
    enum Ending { Sent, PrinterFails, FileNotWritable, PdfWritten };
    struct Case {
        const char* what;
        Ending ending;
        bool busyBefore;
    };
    const Case cases[] = {
        {"sent", Sent, false},
        {"sent, begun while busy", Sent, true},
        {"printer stops", PrinterFails, false},
        {"printer stops, begun while busy", PrinterFails, true},
        {"PDF written", PdfWritten, false},
        {"file that cannot be written", FileNotWritable, false},
        {"file that cannot be written, begun while busy", FileNotWritable, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBusy(c.busyBefore);
        std::vector<bool> pointerAtMessage;
        const MsgBoxHandler previous = setMsgBoxHandler([&](const QString&, int, const QString&) {
            pointerAtMessage.push_back(waitPointer());
            return int(Msg::OK);
        });
        PointerAtEnd recording;
        std::unique_ptr<QtPrinter> pdf;
        Printer* printer = &recording;
        if (c.ending == PrinterFails) recording.failAt(3);
        if (c.ending == PdfWritten) pdf = QtPrinter::pdfFile(dir.filePath("out.pdf"));
        if (c.ending == FileNotWritable) pdf = QtPrinter::pdfFile(dir.filePath("no such folder/out.pdf"));
        if (pdf) printer = pdf.get();
        bool waitWhilePrinting = true;
        const bool ok = runPrint(*printer, [&](Printer& p) {
            for (int page = 0; page < 3; ++page) {
                if (page > 0) p.NewPage();
                waitWhilePrinting = waitWhilePrinting && waitPointer();
                p.Print(QStringLiteral("¥123,456"));
                waitWhilePrinting = waitWhilePrinting && waitPointer();
            }
        });
        setMsgBoxHandler(previous);
        const bool fails = c.ending == PrinterFails || c.ending == FileNotWritable;
        EXPECT_EQ(ok, !fails);
        EXPECT_TRUE(waitWhilePrinting);
        if (c.ending == Sent) {
            EXPECT_TRUE(recording.waitAtEnd);
        }
        // The pointer is handed back before the message (the box itself
        // shows the ordinary pointer over busy work).
        EXPECT_EQ(pointerAtMessage, std::vector<bool>(fails ? 1 : 0, c.busyBefore));
        EXPECT_EQ(isBusy(), c.busyBefore);
        EXPECT_EQ(waitPointer(), c.busyBefore);
        setBusy(false);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}
