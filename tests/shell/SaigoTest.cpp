#include "BackupTestFixture.h"
#include "MsgBoxScript.h"
#include "RootListFiles.h"
#include "Settings.h"
#include "Twips.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "saigo.h"

#include <QWidget>

#include <sys/stat.h>

namespace {

const int questionFlags = Msg::YesNo | Msg::Question;

QString twipsText(double pixels, bool vertical)
{
    return QString::number(qRound64(vertical ? pixelsToTwipsY(pixels) : pixelsToTwipsX(pixels)));
}

// A data drive with both roots, an earlier backup, old settings and the
// counters in memory.
struct ShutdownSetup {
    TempDrive drive;
    TempSettings settings;
    QString root() const { return drive.path() + "/vorndal"; }
    QString bu() const { return drive.path() + "/vorndalbu"; }

    ShutdownSetup()
    {
        resetBackupState();
        drive.makeRoot({"store1"});
        putFile(root() + "/ttid.dat", "old real counters");
        putFile(root() + "/store1/meibo.dat", "roster");
        putFile(root() + "/sample/ttid.dat", "old sample counters");
        putFile(bu() + "/ttid.dat", "stale");
        putFile(bu() + "/only-in-backup.dat", "kept");
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) saveSetting(key, "111");
        G().IdKojin = 42;
        G().IdTenpo = 7;
    }
    ~ShutdownSetup() { resetBackupState(); }
};

qint32 countersIn(const QString& path)
{
    resetSharedState();
    EXPECT_EQ(yomiTtid(path), ReadStatus::Ok) << path.toStdString();
    return G().IdKojin;
}

} // namespace

TEST(Saigo, WritesCountersStoresThePlaceAndCopiesOnYes)
{
    struct Case {
        bool sample, minimized;
        int answer;
    };
    const Case cases[] = {
        {false, false, Msg::Yes},
        {false, true, Msg::No},
        {true, false, Msg::No},
        {true, true, Msg::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sample " << c.sample << " minimized " << c.minimized << " answer "
                                        << c.answer);
        ShutdownSetup s;
        G().RootFolder = c.sample ? "vorndal/sample" : "vorndal";
        const auto backupBefore = snapshot(s.bu());

        QWidget main;
        main.setGeometry(120, 90, 640, 480);
        main.show();
        if (c.minimized) main.showMinimized();
        const QRect frame = main.frameGeometry();
        {
            MsgBoxScript script;
            script.expect(QString::fromUtf8(backupQuestion), c.answer, QString::fromUtf8(backupQuestionTitle),
                          questionFlags);
            saigo(&main);
        }

        // Settings: the place of a window that is not minimized.
        if (c.minimized) {
            for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
                EXPECT_EQ(getSetting(key), "111") << key;
        } else {
            EXPECT_EQ(getSetting("MainLeft"), twipsText(frame.x(), false));
            EXPECT_EQ(getSetting("MainTop"), twipsText(frame.y(), true));
            EXPECT_EQ(getSetting("MainWidth"), twipsText(frame.width(), false));
            EXPECT_EQ(getSetting("MainHeight"), twipsText(frame.height(), true));
        }

        // The counters went to the root in use; the other root's stay.
        const QString used = c.sample ? s.root() + "/sample/ttid.dat" : s.root() + "/ttid.dat";
        const QString unused = c.sample ? s.root() + "/ttid.dat" : s.root() + "/sample/ttid.dat";
        const QByteArray unusedBytes = readBytes(unused);
        EXPECT_EQ(unusedBytes, c.sample ? "old real counters" : "old sample counters");

        // Yes: the whole real root (sample inside) over vorndalbu, files
        // only in vorndalbu kept. No: vorndalbu untouched.
        if (c.answer == Msg::Yes) {
            auto expected = snapshot(s.root());
            expected.insert("only-in-backup.dat", "kept");
            EXPECT_EQ(snapshot(s.bu()), expected);
        } else {
            EXPECT_EQ(snapshot(s.bu()), backupBefore);
        }
        EXPECT_EQ(countersIn(used), 42);
    }
}

TEST(Saigo, AFailedCopyIsReportedAndLeavesTheBackupAsItWas)
{
    ShutdownSetup s;
    putFile(s.bu() + "/store1", "a file where the data has a folder");
    const auto before = snapshot(s.bu());
    QWidget main;
    main.show();
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::Yes);
    // The message says why: what stands in the way, where.
    script.expect(QString::fromUtf8(shutdownCopyFailedMessage) + "\r原因：コピー先の "
                      + QFileInfo(s.bu()).canonicalFilePath() + "/store1 がファイルのため、同じ名前のフォルダをコピーできません",
                  Msg::OK);
    saigo(&main);
    script.verify();
    EXPECT_EQ(snapshot(s.bu()), before);
    EXPECT_EQ(QDir(s.drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"vorndal", "vorndalbu"}));
}

// A data folder that is a link (vorndal leading to a folder elsewhere) is
// copied to vorndalbu from the folder it leads to, as the counters are
// written there. (It was refused: "the source is a symbolic link", and the
// clerk was told only that the copy failed.)
TEST(Saigo, TheCopyOfALinkedDataFolderHoldsItsData)
{
    ShutdownSetup s;
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.path() + "/data";
    ASSERT_TRUE(QDir().rename(s.root(), folder));
    ASSERT_TRUE(QFile::link(folder, s.root()));
    QWidget main;
    main.show();
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::Yes);
    saigo(&main);
    script.verify();
    EXPECT_EQ(countersIn(folder + "/ttid.dat"), 42);
    auto expected = snapshot(folder);
    expected.insert("only-in-backup.dat", "kept");
    EXPECT_EQ(snapshot(s.bu()), expected);
    EXPECT_EQ(readBytes(s.bu() + "/store1/meibo.dat"), "roster");
    EXPECT_TRUE(QFileInfo(s.root()).isSymLink());
    EXPECT_EQ(QDir(s.drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"vorndal", "vorndalbu"}));
}

TEST(Saigo, AfterARecoveryTheRestoredCountersStay)
{
    ShutdownSetup s;
    putFile(s.root() + "/ttid.dat", lines({"900", "30", "0", "0", "0", "0", "0", "0", "0", "0"}));
    const QByteArray restored = readBytes(s.root() + "/ttid.dat");
    BK().DlgKekka[0] = 1;
    QWidget main;
    main.show();
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::Yes);
    saigo(&main);
    script.verify();
    EXPECT_EQ(readBytes(s.root() + "/ttid.dat"), restored);
    // ... and the backup taken at this end holds the restored data.
    EXPECT_EQ(readBytes(s.bu() + "/ttid.dat"), restored);
}

TEST(Saigo, UnloadsTheOtherWindows)
{
    ShutdownSetup s;
    QWidget main;
    main.show();
    frmAbout about;
    ASSERT_TRUE(about.showModeless());
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::No);
    saigo(&main);
    EXPECT_FALSE(about.isLoaded());
}

TEST(Saigo, ClosingTheMainMenuRunsIt)
{
    ShutdownSetup s;
    frmMain m;
    ASSERT_TRUE(m.showMain());
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::No);
    m.mnuFileExit_Click();
    script.verify();
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(countersIn(s.root() + "/ttid.dat"), 42);
}

// Data whose save no start has finished yet is not copied at exit: the user
// is told, and the backup folder stays as it was.
TEST(Saigo, DataWhoseSaveIsUnfinishedIsNotCopied)
{
    ShutdownSetup s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(s.root() + "/.lumora-save").constData(), 0600), 0);
    const auto before = snapshot(s.bu());
    QWidget main;
    main.show();
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupQuestion), Msg::Yes);
    saigo(&main);
    script.verify();
    EXPECT_EQ(snapshot(s.bu()), before);
    ASSERT_FALSE(s.drive.messages.isEmpty());
    EXPECT_TRUE(s.drive.messages.last().contains(QStringLiteral("バックアップフォルダへのコピーはしませんでした。")))
        << qPrintable(s.drive.messages.last());
}
