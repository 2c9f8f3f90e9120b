// A print to a file (a PDF, the printer dialog's print to file) is saved as
// the program saves every file, through writeFileAtomically, once the start-
// up has put it in place: the questions and refusals of the one save hold
// for it, and a failure is told once, by the write-failure notice.
#include "MsgBox.h"
#include "PrinterQt.h"
#include "RecordCodec.h"
#include "TestSupport.h"
#include "startup.h"

#include <QDir>
#include <QFileInfo>

namespace {

class PrintToFile : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot();
        m_writer = printFileWriter();
        installPrintFileWriter();
        m_boxes = setMsgBoxHandler([this](const QString& text, int, const QString&) {
            boxes << text;
            return int(Msg::OK);
        });
    }
    void TearDown() override
    {
        setMsgBoxHandler(m_boxes);
        printFileWriter() = m_writer;
    }

    bool print(const QString& path)
    {
        auto printer = QtPrinter::pdfFile(path);
        return runPrint(*printer, [](Printer& p) { p.Print(QStringLiteral("給与一覧表 ¥123,456")); });
    }

    QStringList boxes;

private:
    PrintFileWriter m_writer;
    MsgBoxHandler m_boxes;
};

TEST_F(PrintToFile, APdfIsSavedAsEveryFileOfTheProgram)
{
    const QByteArray old = "%PDF-1.4 the earlier list";

    // Written whole in the file's place.
    const QString list = drive.path() + "/list.pdf";
    writeBytes(list, old);
    ASSERT_TRUE(print(list));
    EXPECT_TRUE(readBytes(list).startsWith("%PDF"));
    EXPECT_NE(readBytes(list), old);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());

    // A file whose writes are refused keeps what it holds; the refusal is
    // the write-failure notice alone, with no second message of the print.
    const QString refused = drive.path() + "/refused.pdf";
    writeBytes(refused, old);
    refuseWritesUntilRead(refused);
    EXPECT_FALSE(print(refused));
    EXPECT_EQ(readBytes(refused), old);
    EXPECT_EQ(drive.writeFailedNotices, QStringList{refused});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // A file found damaged is asked for first; No keeps it as it is.
    const QString damaged = drive.path() + "/damaged.pdf";
    writeBytes(damaged, old);
    keepDamagedCopy(damaged, old);
    EXPECT_FALSE(print(damaged));
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{damaged});
    EXPECT_EQ(readBytes(damaged), old);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A PDF over an existing file whose name is as long as the system allows
// (251 characters and ".pdf": 255 bytes) is written like any other, and the
// print leaves no file of its own behind, there or among the temporary
// files.
TEST_F(PrintToFile, APdfNamedAtTheSystemsLimitIsWritten)
{
    const QString path = drive.path() + "/" + QString(251, 'p') + ".pdf";
    ASSERT_EQ(QFile::encodeName(QFileInfo(path).fileName()).size(), 255);
    writeBytes(path, "%PDF-1.4 the earlier list");
    ASSERT_TRUE(print(path));
    EXPECT_TRUE(readBytes(path).startsWith("%PDF"));
    EXPECT_NE(readBytes(path), QByteArray("%PDF-1.4 the earlier list"));
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(path).fileName(), "vorndal"}));
}

} // namespace
