// Two programs at once, each in a process of its own: a start while another
// start, a recovery or a backup is half-way, held at that very step (its
// next call on its own folders held back until the test lets it go,
// CopyShims.h) while this test program starts Lumora as the clerk would. The start takes nothing another program holds:
// it ends as "already running", or leaves the other's copy alone; the other
// program ends whole. And a recovery killed at each of its steps, then the
// next start.
#include "BackupCopy.h"
#include "BackupDrives.h"
#include "BackupTestFixture.h"
#include "CopyShims.h"
#include "CrashRun.h"
#include "DriveLock.h"
#include "ModalScript.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "Sentaku.h"
#include "TestSupport.h"
#include "frmBuckUp.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmRecov.h"
#include "saigo.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts Lumora on `drive` as the clerk does; a main menu that opens is
// closed at once (no copy at exit). Whether it opened is `reachedMenu`.
int startLumora(const QString& drive, bool* reachedMenu = nullptr)
{
    isolateEventLoops();
    const QByteArray oldDrive = qgetenv("LUMORA_DRIVE");
    qputenv("LUMORA_DRIVE", QFile::encodeName(drive));
    bool sawMenu = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = dynamic_cast<frmMain*>(w);
            if (!menu || !menu->isVisible() || sawMenu) continue;
            sawMenu = true;
            MsgBoxScript boxes;
            boxes.expect(QString::fromUtf8(backupQuestion), Msg::No, QString::fromUtf8(backupQuestionTitle));
            menu->mnuFileExit_Click();
            QCoreApplication::exit(0);
        }
    });
    watch.start();
    const int rc = runLumora(*qApp);
    watch.stop();
    qputenv("LUMORA_DRIVE", oldDrive);
    isolateEventLoops();
    if (reachedMenu) *reachedMenu = sawMenu;
    return rc;
}

// A start that finds another program at work on `drive`: it says so and
// ends, the main menu never shown.
void expectAlreadyRunning(const QString& drive)
{
    bool menu = true;
    MsgBoxScript boxes;
    boxes.expect(heldByOtherMessage(drive), Msg::OK);
    ModalScript script;
    EXPECT_EQ(startLumora(drive, &menu), 0);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(script.unexpected.isEmpty());
}

// The children's cases, and the folders of a run: the marks of the child in
// `dir`, the data drives a, b (its vorndal a link to a's) and c, and the
// other volume usb.
constexpr char kFirstStart[] = "first start";
constexpr char kRecovery[] = "recovery";
constexpr char kBackup[] = "backup";
constexpr char kFailingBackup[] = "failing backup";
constexpr char kFailingRecovery[] = "failing recovery";

bool isChild(const char* which) { return !crashChildDir().isEmpty() && crashChildCase() == QLatin1String(which); }

// A running program on drive `drive` (its lock taken) whose other volume is
// `usb`: the window of a recovery or a backup to it, as the clerk opens it.
template <class Window>
struct ProgramWithWindow {
    DriveLock lock;
    Window window;
    ProgramWithWindow(const QString& drive, const QString& usb) : lock(drive)
    {
        resetSharedState();
        resetBackupState();
        G().Drive = drive;
        G().RootFolder = kDataFolder;
        setVolumeLister([drive, usb] { return QList<Volume>{{drive, "SYSTEM"}, {usb, "USB"}}; });
        EXPECT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
        DriveLock::setProgram(&lock);
        EXPECT_TRUE(window.showModeless());
        EXPECT_TRUE(window.chooseDrive(usb));
    }
    ~ProgramWithWindow()
    {
        DriveLock::setProgram(nullptr);
        setVolumeLister({});
    }
};

} // namespace

// The children, each the other program of a test below.

TEST(ProgramsAtOnceChild, FirstStart)
{
    if (!isChild(kFirstStart)) GTEST_SKIP() << "run by the tests of two programs at once";
    ModalScript script;
    script.on<frmLogin>([](frmLogin& w) {
        w.txtPassword->setText("");
        w.cmdOK_Click();
    });
    script.on<Sentaku>([](Sentaku& w) { w.Command1_Click(0); });
    ASSERT_TRUE(copyShims::armFaults());
    bool menu = false;
    const int rc = startLumora(crashChildDir() + "/drive", &menu);
    childSaveEnded(rc == 0 && menu);
}

TEST(ProgramsAtOnceChild, Recovery)
{
    if (!isChild(kRecovery)) GTEST_SKIP() << "run by the tests of two programs at once";
    ProgramWithWindow<frmRecov> program(crashChildDir() + "/a", crashChildDir() + "/usb");
    MsgBoxScript script;
    script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
    ASSERT_TRUE(copyShims::armFaults());
    program.window.Command1_Click();
    script.verify();
    childSaveEnded(BK().DlgKekka[0] == 1 && !program.window.isLoaded());
}

TEST(ProgramsAtOnceChild, Backup)
{
    if (!isChild(kBackup)) GTEST_SKIP() << "run by the tests of two programs at once";
    ProgramWithWindow<frmBuckUp> program(crashChildDir() + "/a", crashChildDir() + "/usb");
    MsgBoxScript script;
    script.expect(QString::fromUtf8(backupDoneMessage), Msg::OK);
    ASSERT_TRUE(copyShims::armFaults());
    program.window.Command1_Click();
    script.verify();
    childSaveEnded(!program.window.isLoaded());
}

namespace {

// What the clerk was told in a child, kept in its folder for the parent.
QString toldFile(const QString& dir) { return dir + "/told"; }

// A backup or a recovery between drive a and the volume usb that the
// parent's faults fail: every box is answered OK, and kept.
template <class Window>
void copyThatFails()
{
    ProgramWithWindow<Window> program(crashChildDir() + "/a", crashChildDir() + "/usb");
    QStringList told;
    const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
        told << text;
        writeBytes(toldFile(crashChildDir()), told.join("\n").toUtf8());
        return int(Msg::OK);
    });
    if (copyShims::armFaults()) program.window.Command1_Click();
    setMsgBoxHandler(previous);
    childSaveEnded(!program.window.isLoaded());
}

} // namespace

TEST(ProgramsAtOnceChild, CopyThatFails)
{
    if (isChild(kFailingBackup)) copyThatFails<frmBuckUp>();
    else if (isChild(kFailingRecovery)) copyThatFails<frmRecov>();
    else GTEST_SKIP() << "run by the tests of two programs at once";
}

namespace {

class ProgramsAtOnce : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
    }
    void TearDown() override
    {
        setVolumeLister({});
        resetSharedState();
    }
    QString at(const QString& rel) const { return dir.path() + "/" + rel; }
    // Drive a's data to be backed up to a volume holding an older backup,
    // while Lumora starts on drive c, installed.
    static void putBackupDrives(const QString& a, const QString& c, const QString& usb)
    {
        putFile(a + "/vorndal/ttid.dat", "a's counters");
        putFile(a + "/vorndal/A/meibo.dat", "a's roster");
        putFile(usb + "/vorndal/ttid.dat", "older backup");
        putFile(c + "/vorndal/passw.dat", lines({"", "1"}));
        putFile(c + "/vorndal/ttid.dat", lines(QStringList(10, "0")));
    }
    // The volume once drive a's backup is complete: the backup alone.
    static void expectBackupOf(const QString& usb)
    {
        EXPECT_EQ(entries(usb), QStringList{"vorndal"});
        EXPECT_EQ(readBytes(usb + "/vorndal/ttid.dat"), "a's counters");
        EXPECT_EQ(readBytes(usb + "/vorndal/A/meibo.dat"), "a's roster");
    }
    QTemporaryDir dir;
};

} // namespace

// Two first starts at once on an empty drive, the first held back just
// before it locks the data folder it has made: the second ends as "already
// running" and makes nothing; the first makes the whole first installation;
// a third start reaches the main menu on it. (The second once took the
// data folder the first had made, left it without an installation, and
// every later start ended with "IDファイルのオープンに失敗しました".)
TEST_F(ProgramsAtOnce, TwoFirstStartsLeaveOneWholeFirstInstallation)
{
    const QString drive = at("drive");
    // The first start's locks (the drive's, then the data folder's it has
    // just made) are each held back: the first let go at once, the second
    // while the second start runs.
    const auto first =
        startCrashChild("ProgramsAtOnceChild.FirstStart", dir.path(), 1, RenameFault::Delay,
                        {QStringLiteral("LUMORA_CRASH_CASE=") + kFirstStart, "LUMORA_CRASH_RENAME=1..2"}, "flock");
    ASSERT_TRUE(crashChildHeld(dir.path(), 1));
    releaseCrashChild(*first);
    ASSERT_TRUE(crashChildHeld(dir.path(), 2));
    ASSERT_TRUE(QFileInfo(drive + "/vorndal").isDir());
    const auto made = snapshot(drive);
    expectAlreadyRunning(drive);
    EXPECT_EQ(snapshot(drive), made);

    const CrashChildRun run = finishCrashChild(*first, dir.path());
    ASSERT_TRUE(run.armed && run.ended && run.saved) << qPrintable(run.output);
    for (const QString& f : firstInstallationFolders())
        EXPECT_TRUE(QFileInfo(drive + "/" + f).isDir()) << f.toStdString();
    for (const char* ids : {"vorndal/ttid.dat", "vorndal/sample/ttid.dat"})
        EXPECT_EQ(readBytes(drive + "/" + ids), lines(QStringList(10, "0"))) << ids;
    EXPECT_EQ(readBytes(drive + "/vorndal/passw.dat"), lines({"", "0", ""}));

    bool menu = false;
    {
        ModalScript script;
        script.on<Sentaku>([](Sentaku& w) { w.Command1_Click(0); });
        MsgBoxScript boxes;
        EXPECT_EQ(startLumora(drive, &menu), 0);
    }
    EXPECT_TRUE(menu);
    EXPECT_EQ(G().IdKojin, 0);
}

// A recovery on a file system without the one-step exchange, held back
// between its two renames (the data folder moved aside, the restored copy
// not yet in its place): a start on its drive, and one on a drive whose
// vorndal is a link to that data folder, end as "already running" and touch
// nothing; the recovery completes and leaves nothing of its own. (A start
// then put the restored copy in place itself, removed the data folder the
// recovery had moved aside, and the recovery said its original was kept in
// a folder that no longer existed.)
TEST_F(ProgramsAtOnce, AStartDuringARecoveryEndsAsAlreadyRunning)
{
    const QString a = at("a"), b = at("b"), usb = at("usb");
    putFile(a + "/vorndal/ttid.dat", "today's counters");
    putFile(a + "/vorndal/A/meibo.dat", "today's roster");
    putFile(usb + "/vorndal/ttid.dat", "saved counters");
    putFile(usb + "/vorndal/A/meibo.dat", "saved roster");
    ASSERT_TRUE(QDir().mkpath(b));
    ASSERT_TRUE(QFile::link("../a/vorndal", b + "/vorndal"));
    // The restored copy named, marked complete, the data folder moved aside,
    // then the copy's rename into its place held back.
    const auto recovery =
        startCrashChild("ProgramsAtOnceChild.Recovery", dir.path(), 4, RenameFault::Delay,
                        {QStringLiteral("LUMORA_CRASH_CASE=") + kRecovery, "LUMORA_TEST_NO_EXCHANGE=1"}, "renameat2");
    ASSERT_TRUE(crashChildHeld(dir.path()));
    ASSERT_TRUE(!QFileInfo::exists(a + "/vorndal") && entries(a).filter(".vorndal.previous-").size() == 1
                && entries(a).filter(".vorndal.ready-").size() == 1)
        << qPrintable(entries(a).join(' '));
    const auto during = snapshot(dir.path());
    expectAlreadyRunning(a);
    expectAlreadyRunning(b);
    EXPECT_EQ(snapshot(dir.path()), during);

    const CrashChildRun run = finishCrashChild(*recovery, dir.path());
    ASSERT_TRUE(run.armed && run.ended && run.saved) << qPrintable(run.output);
    EXPECT_EQ(entries(a), QStringList{"vorndal"});
    EXPECT_EQ(readBytes(a + "/vorndal/ttid.dat"), "saved counters");
    EXPECT_EQ(readBytes(a + "/vorndal/A/meibo.dat"), "saved roster");
    EXPECT_EQ(entries(b), QStringList{"vorndal"});
    EXPECT_EQ(entries(usb), QStringList{"vorndal"});
}

// A backup of another drive to a volume, held back with its copy complete
// but not yet swapped in, while Lumora starts on a drive of its own: the
// start leaves the backup alone (and says nothing of it), and the backup
// completes. (A start took the copy for one a crash left, removed it, and
// the backup failed.)
TEST_F(ProgramsAtOnce, ABackupOfAnotherDriveCompletesWhileAStartRuns)
{
    const QString a = at("a"), c = at("c"), usb = at("usb");
    putBackupDrives(a, c, usb);
    // The copy named, built, then its ready name held back.
    const auto backup = startCrashChild("ProgramsAtOnceChild.Backup", dir.path(), 2, RenameFault::Delay,
                                        {QStringLiteral("LUMORA_CRASH_CASE=") + kBackup}, "renameat2");
    ASSERT_TRUE(crashChildHeld(dir.path()));
    const QStringList staging = entries(usb).filter(".vorndal.staging-");
    ASSERT_EQ(staging.size(), 1);
    ASSERT_TRUE(QFileInfo::exists(usb + "/" + staging[0] + "/A/meibo.dat"));
    setVolumeLister([&] { return QList<Volume>{{c, "SYSTEM"}, {usb, "USB"}}; });
    bool menu = false;
    {
        ModalScript script;
        MsgBoxScript boxes; // no word of an interrupted backup
        EXPECT_EQ(startLumora(c, &menu), 0);
    }
    EXPECT_TRUE(menu);
    EXPECT_EQ(entries(usb).filter(".vorndal.staging-").size() + entries(usb).filter(".vorndal.ready-").size(), 1);

    const CrashChildRun run = finishCrashChild(*backup, dir.path());
    ASSERT_TRUE(run.armed && run.ended && run.saved) << qPrintable(run.output);
    expectBackupOf(usb);
}

// A backup of another drive to a volume, held back while it makes the folder
// of its copy (made, its lock not yet taken), while Lumora starts on a drive
// of its own: the start says nothing and touches nothing, and the backup
// completes at its first try. (The folder was made under the name a start
// looks for before it was locked: the start took it for a copy a crash had
// left, removed it and said a copy had stopped.)
TEST_F(ProgramsAtOnce, ABackupMakingItsCopyIsLeftAloneByAStart)
{
    const QString a = at("a"), c = at("c"), usb = at("usb");
    putBackupDrives(a, c, usb);
    // The lock of the copy's new folder held back (the data folder's own is
    // the program's, taken before).
    const auto backup = startCrashChild("ProgramsAtOnceChild.Backup", dir.path(), 1, RenameFault::Delay,
                                        {QStringLiteral("LUMORA_CRASH_CASE=") + kBackup}, "flock");
    ASSERT_TRUE(crashChildHeld(dir.path()));
    ASSERT_FALSE(entries(usb).filter(QRegularExpression("^\\.vorndal\\.")).isEmpty());
    const auto making = snapshot(usb);
    setVolumeLister([&] { return QList<Volume>{{c, "SYSTEM"}, {usb, "USB"}}; });
    bool menu = false;
    {
        ModalScript script;
        MsgBoxScript boxes; // not a word
        EXPECT_EQ(startLumora(c, &menu), 0);
    }
    EXPECT_TRUE(menu);
    EXPECT_EQ(snapshot(usb), making);

    const CrashChildRun run = finishCrashChild(*backup, dir.path());
    ASSERT_TRUE(run.armed && run.ended && run.saved) << qPrintable(run.output);
    expectBackupOf(usb);
}

// A recovery killed before each of its renames in turn, then Lumora started
// on its drive: the data folder holds today's data or the backup's, whole,
// and the start says which. Killed just after the one-step exchange, the
// data folder already holds the backup's data: the start says the recovery
// is in place, and removes the previous data only with that said. Nothing
// of the copy is left beside the data folder but, where a kill came before
// the copy's folder had its name, that empty folder, which no start takes.
// (That start said the copy "had not completed, the data is as it was" and
// then removed the previous data, under the copy's ready name.)
TEST_F(ProgramsAtOnce, ARecoveryKilledAtAnyStepIsToldAsTheDataFolderStands)
{
    const QString a = at("a"), usb = at("usb");
    const TreeContents today{{"passw.dat", lines({"", "1"})}, {"ttid.dat", lines(QStringList(10, "1"))},
                             {"opt.dat", lines({"1", "2000", "1", "1", "5", "0", "0"})}, {"A", "<folder>"},
                             {"A/meibo.dat", "today's roster"}};
    TreeContents saved = today;
    saved["ttid.dat"] = lines(QStringList(10, "2"));
    saved["A/meibo.dat"] = "saved roster";
    const QString inPlace = interruptedCopyMessage(a, "vorndal", {.outcome = InterruptedCopy::InPlace});
    const QString asItWas = interruptedCopyMessage(a, "vorndal", {.outcome = InterruptedCopy::Discarded});
    bool killedAfterTheSwap = false;
    for (int callNo = 1;; ++callNo) {
        SCOPED_TRACE(callNo);
        ASSERT_LE(callNo, 10) << "the recovery never ended";
        QDir(a).removeRecursively();
        putTree(a + "/vorndal", today);
        putTree(usb + "/vorndal", saved);
        const CrashChildRun run = runCrashChild("ProgramsAtOnceChild.Recovery", dir.path(), callNo, RenameFault::Kill,
                                                {QStringLiteral("LUMORA_CRASH_CASE=") + kRecovery}, "renameat2");
        ASSERT_TRUE(run.armed) << qPrintable(run.output);
        // The data folder holds the backup's data already (and the copy's mark).
        const bool swapped = readBytes(a + "/vorndal/A/meibo.dat") == "saved roster";
        QStringList said;
        const MsgBoxHandler previous = setMsgBoxHandler([&said](const QString& text, int, const QString&) {
            said << text;
            return int(Msg::OK);
        });
        setVolumeLister([&] { return QList<Volume>{{a, "SYSTEM"}, {usb, "USB"}}; });
        bool menu = false;
        {
            ModalScript script;
            EXPECT_EQ(startLumora(a, &menu), 0);
        }
        setMsgBoxHandler(previous);
        EXPECT_TRUE(menu);
        const TreeContents after = treeContents(a + "/vorndal");
        EXPECT_TRUE(after == today || after == saved);
        if (run.ended) {
            EXPECT_TRUE(run.saved);
            EXPECT_EQ(after, saved);
            EXPECT_EQ(said, QStringList());
        } else if (after == saved) {
            EXPECT_TRUE(swapped); // no start swaps in a copy the recovery had not
            EXPECT_EQ(said, QStringList{inPlace});
            killedAfterTheSwap = true;
        } else {
            EXPECT_TRUE(said.isEmpty() || said == QStringList{asItWas}) << qPrintable(said.join('\n'));
        }
        QStringList beside = entries(a);
        beside.removeAll("vorndal");
        for (const QString& n : beside) {
            EXPECT_TRUE(n.startsWith(".vorndal.making-")) << qPrintable(n);
            EXPECT_EQ(entries(a + "/" + n), QStringList());
        }
        EXPECT_EQ(entries(usb), QStringList{"vorndal"});
        EXPECT_EQ(treeContents(usb + "/vorndal"), saved);
        if (run.ended) break;
    }
    EXPECT_TRUE(killedAfterTheSwap);
}

// A backup or a recovery whose copy fails once it is complete, killed at
// each step of removing that copy in turn, then Lumora started on its
// drive: no start takes what is left of the copy for a copy or puts it in
// place, nor calls it an earlier version's; the folder copied over holds
// what it held (a first backup: nothing at all), and nothing of the copy
// stays beside it. On a file system without the one-step exchange, a
// recovery whose copy could neither take the data folder's place nor put
// the data folder back tells the clerk where the data is, and the start
// puts it back, whole. (The copy's mark went first: a kill after it left
// a complete copy's name on part of a copy, which the start kept for good
// as an earlier version's, or put in the folder's place when the folder
// was missing, then removed the previous data.)
TEST_F(ProgramsAtOnce, ACopyKilledWhileItRemovesItsCopyLeavesNothingTakenForACopy)
{
    const QString a = at("a"), usb = at("usb");
    const TreeContents today{{"passw.dat", lines({"", "1"})}, {"ttid.dat", lines(QStringList(10, "1"))},
                             {"opt.dat", lines({"1", "2000", "1", "1", "5", "0", "0"})}, {"A", "<folder>"},
                             {"A/meibo.dat", "today's roster"}};
    TreeContents older = today;
    older["ttid.dat"] = lines(QStringList(10, "2"));
    older["A/meibo.dat"] = "older roster";
    older["B"] = "<folder>";
    older["B/meibo.dat"] = "only in the backup";
    const struct {
        const char* what;
        const char* child;
        bool backupThere;
        QStringList faults; // what fails the copy once it is complete
    } cases[] = {
        {"a backup whose exchange fails", kFailingBackup, true, {"LUMORA_CRASH_ALSO=renameat2:error=EIO:when=3"}},
        {"a first backup to the volume, its move into place failing", kFailingBackup, false,
         {"LUMORA_CRASH_ALSO=renameat2:error=EIO:when=3"}},
        {"a recovery without the exchange, the copy and the way back refused", kFailingRecovery, true,
         {"LUMORA_CRASH_ALSO=renameat2:error=EIO:when=4..5", "LUMORA_TEST_NO_EXCHANGE=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool recovery = QLatin1String(c.child) == QLatin1String(kFailingRecovery);
        const QString copiedOver = recovery ? a : usb;
        bool killedWhileRemoving = false;
        for (int callNo = 1;; ++callNo) {
            SCOPED_TRACE(callNo);
            ASSERT_LE(callNo, 40) << "the copy never ended";
            QDir(a).removeRecursively();
            QDir(usb).removeRecursively();
            QFile::remove(toldFile(dir.path()));
            putTree(a + "/vorndal", today);
            if (c.backupThere) putTree(usb + "/vorndal", older);
            else ASSERT_TRUE(QDir().mkpath(usb));
            const auto before = treeContents(copiedOver + "/vorndal");
            const CrashChildRun run =
                runCrashChild("ProgramsAtOnceChild.CopyThatFails", dir.path(), callNo, RenameFault::Kill,
                              QStringList{QStringLiteral("LUMORA_CRASH_CASE=") + c.child} + c.faults,
                              "unlink,unlinkat,rmdir");
            ASSERT_TRUE(run.armed) << qPrintable(run.output);
            if (!entries(copiedOver).filter(".vorndal.removing-").isEmpty()) killedWhileRemoving = true;

            QStringList said;
            const MsgBoxHandler previous = setMsgBoxHandler([&said](const QString& text, int, const QString&) {
                said << text;
                return int(Msg::OK);
            });
            setVolumeLister([&] { return QList<Volume>{{a, "SYSTEM"}, {usb, "USB"}}; });
            bool menu = false;
            {
                ModalScript script;
                EXPECT_EQ(startLumora(a, &menu), 0);
            }
            setMsgBoxHandler(previous);
            EXPECT_TRUE(menu);
            for (const QString& m : said)
                for (const char* untrue : {"以前の版", "切り替え", "コピーした内容になって"})
                    EXPECT_FALSE(m.contains(QString::fromUtf8(untrue))) << qPrintable(m);
            EXPECT_EQ(treeContents(a + "/vorndal"), today);
            if (c.backupThere) EXPECT_EQ(treeContents(copiedOver + "/vorndal"), before);
            else EXPECT_FALSE(QFileInfo::exists(usb + "/vorndal"));
            QStringList beside = entries(copiedOver);
            beside.removeAll("vorndal");
            for (const QString& n : beside) {
                EXPECT_TRUE(n.startsWith(".vorndal.making-")) << qPrintable(n);
                EXPECT_EQ(entries(copiedOver + "/" + n), QStringList());
            }
            if (run.ended) {
                // Not killed: the copy told its failure, and where the
                // data is; the start put the data folder back, and said so.
                const QString told = QString::fromUtf8(readBytes(toldFile(dir.path())));
                EXPECT_TRUE(told.startsWith(QString::fromUtf8(recovery ? recoveryFailedMessage : backupFailedMessage)))
                    << qPrintable(told);
                if (recovery) {
                    EXPECT_TRUE(told.contains(QStringLiteral("次の起動で"))) << qPrintable(told);
                    EXPECT_TRUE(told.contains(QString::fromUtf8(recoveryEndsMessage))) << qPrintable(told);
                    EXPECT_EQ(said, QStringList{interruptedCopyMessage(a, "vorndal", {.outcome = InterruptedCopy::Undone})});
                }
                break;
            }
        }
        EXPECT_TRUE(killedWhileRemoving);
    }
}
