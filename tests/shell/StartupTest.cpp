// The start-up driven through its real windows: first installation, later
// starts with and without a password, the data choice and its flag, a
// missing ID-counter file.
#include "BackupCopy.h"
#include "CopyShims.h"
#include "CrashRun.h"
#include "DriveLock.h"
#include "KeyPresses.h"
#include "LookupFiles.h"
#include "ModalScript.h"
#include "Paths.h"
#include "MsgBoxScript.h"
#include "PasswordHash.h"
#include "RootListFiles.h"
#include "SharedRoutines.h"
#include "StoreFolders.h"
#include "SystemReason.h"
#include "SampleData.h"
#include "Sentaku.h"
#include "TestSupport.h"
#include "frmKinmu.h"
#include "frmtenpo.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "saigo.h"
#include "startup.h"

#include <QApplication>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QMap>
#include <QScopeGuard>
#include <QSysInfo>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QDate today(2026, 12, 12);

class ShellStartup : public DriveTest {
protected:
    // Windows closed by one test must not end the event loops of the next.
    void SetUp() override { isolateEventLoops(); }
    QString at(const QString& rel) const { return drive.path() + "/" + rel; }
    void writeFile(const QString& rel, const QStringList& values) const { writeBytes(at(rel), lines(values)); }
    QByteArray file(const QString& rel) const { return readBytes(at(rel)); }
    // A later start of the program: the shared state is fresh, the drive stays.
    void restart()
    {
        const QString d = G().Drive;
        resetSharedState();
        G().Drive = d;
    }
    // A start over the save record `text`, which it must find damaged: the
    // main menu reached, the record set aside as a file of its own (its name
    // told), nothing else on the drive touched (`before`).
    void expectRecordSetAside(const QByteArray& text, const TreeContents& before)
    {
        writeBytes(at("vorndal/.lumora-save"), text);
        drive.messages.clear();
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        const QStringList kept =
            QDir(at("vorndal")).entryList({".lumora-save.damaged-*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readBytes(at("vorndal/" + kept[0])), text);
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(kept[0])) << qPrintable(drive.messages[0]);
        QFile::remove(at("vorndal/" + kept[0]));
        EXPECT_EQ(treeContents(drive.path()), before);
        restart();
    }
    static std::function<void(frmLogin&)> typeAndOk(const QString& pw)
    {
        return [pw](frmLogin& w) {
            w.txtPassword->setText(pw);
            w.cmdOK_Click();
        };
    }
    static std::function<void(Sentaku&)> choose(int button, bool doNotShow = false)
    {
        return [button, doNotShow](Sentaku& w) {
            if (doNotShow) w.Check1->setValue(1);
            w.Command1_Click(button);
        };
    }
    const QStringList zeros10 = QStringList(10, "0");
    // The rates in force in Japan: 5 % from 2000, 8 % from 2014-04-01, 10 % from 2019-10-01.
    const QStringList defaultOpt = {"3", "2000", "1", "1", "5", "2014", "4", "1", "8", "2019", "10", "1", "10", "0", "0"};
};

TEST_F(ShellStartup, FirstStartOnAnEmptyDrive)
{
    int loginMode = -1;
    {
        ModalScript script;
        script.on<frmLogin>([&](frmLogin& w) {
            loginMode = G().PassNew;
            EXPECT_EQ(w.windowTitle(), "ﾛｸﾞｵﾝ");
            w.txtPassword->setText("");
            w.cmdOK_Click();
        });
        script.on<Sentaku>(choose(0));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(loginMode, 1); // storing mode
    EXPECT_EQ(G().TodayY, 2026);
    EXPECT_EQ(G().TodayM, 12);
    EXPECT_EQ(G().TodayD, 12);
    for (const QString& f : firstInstallationFolders()) EXPECT_TRUE(QFileInfo(at(f)).isDir()) << f.toStdString();
    EXPECT_EQ(firstInstallationFolders().size(), 12);
    EXPECT_EQ(file("vorndal/ttid.dat"), lines(zeros10));
    EXPECT_EQ(file("vorndal/sample/ttid.dat"), lines(zeros10));
    EXPECT_EQ(file("vorndal/passw.dat"), lines({"", "0", ""}));
    EXPECT_EQ(file("vorndal/opt.dat"), lines(defaultOpt));
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(G().ZeiCount, 3);
    EXPECT_EQ(G().ZeiRate[0], 5);
    EXPECT_EQ(ZeiRitu(2026, 12, 12), std::optional<qint16>(10));

    // From the next start on: no login (empty password), the choice again,
    // opened with the focus on 真データ: Enter there opens the real data.
    restart();
    {
        ModalScript script;
        script.on<Sentaku>([](Sentaku& w) {
            ASSERT_EQ(w.focusWidget(), w.Command1[0]);
            pressKey(w.focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(G().DataSentaku[1], 0);
}

TEST_F(ShellStartup, PasswordIsStoredHashedAndCheckedOnLaterStarts)
{
    {
        ModalScript script;
        script.on<frmLogin>(typeAndOk("abc"));
        script.on<Sentaku>(choose(0));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    const QList<QByteArray> stored = file("vorndal/passw.dat").split('\n');
    ASSERT_GE(stored.size(), 3);
    EXPECT_TRUE(stored[0].startsWith(passwordHashPrefix));
    EXPECT_FALSE(stored[0].contains("abc"));

    // Next start: checking mode; capitals refused, the same letters accepted.
    restart();
    {
        MsgBoxScript boxes;
        boxes.expect("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", Msg::OK, "ﾛｸﾞｲﾝ");
        ModalScript script;
        script.on<frmLogin>([](frmLogin& w) {
            EXPECT_EQ(G().PassNew, 0);
            w.txtPassword->setText("ABC");
            w.cmdOK_Click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.OK);
            EXPECT_EQ(w.txtPassword->selectedText(), "ABC");
        });
        script.on<frmLogin>(typeAndOk("abc"));
        script.on<Sentaku>(choose(0));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }

    // Cancel ends the start-up; nothing is written.
    restart();
    const QByteArray before = file("vorndal/passw.dat");
    {
        ModalScript script;
        script.on<frmLogin>([](frmLogin& w) { w.cmdCancel_Click(); });
        EXPECT_EQ(startUp(today), StartOutcome::Stop);
    }
    EXPECT_EQ(file("vorndal/passw.dat"), before);
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/opt.dat.x")));
}

// A new password that cannot be stored lets nobody in on it: the login stays
// open (the writer told why), and the next OK stores it once the disk takes it.
TEST_F(ShellStartup, ANewPasswordThatCannotBeStoredKeepsTheLoginOpen)
{
    {
        ModalScript script;
        script.on<frmLogin>([&](frmLogin& w) {
            const QByteArray before = file("vorndal/passw.dat");
            {
                const FileSizeLimit full(16);
                w.txtPassword->setText("abc");
                w.cmdOK_Click();
            }
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.OK);
            EXPECT_EQ(drive.writeFailedNotices.size(), 1);
            EXPECT_EQ(file("vorndal/passw.dat"), before);
            EXPECT_EQ(w.txtPassword->selectedText(), "abc");
            w.cmdOK_Click();
        });
        script.on<Sentaku>(choose(0));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_TRUE(file("vorndal/passw.dat").startsWith(passwordHashPrefix));
}

TEST_F(ShellStartup, ClearTextPasswordOfAnOlderVersionIsReplacedByItsHash)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"secret", "1", "keep"});
    writeFile("vorndal/ttid.dat", zeros10);
    {
        MsgBoxScript boxes;
        boxes.expect("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", Msg::OK, "ﾛｸﾞｲﾝ");
        ModalScript script;
        script.on<frmLogin>(typeAndOk("Secret"));
        script.on<frmLogin>(typeAndOk("secret"));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    const QList<QByteArray> stored = file("vorndal/passw.dat").split('\n');
    ASSERT_EQ(stored.size(), 4);
    EXPECT_TRUE(stored[0].startsWith(passwordHashPrefix));
    EXPECT_EQ(stored[1], "1\r");
    EXPECT_EQ(stored[2], "keep\r");
    EXPECT_TRUE(checkPassword("secret", QString::fromLatin1(stored[0].chopped(1))));
}

TEST_F(ShellStartup, EmptyPasswordWithDoNotShowFlagShowsNoWindow)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    {
        ModalScript script; // no window at all
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(G().DataSentaku[1], 0);
    EXPECT_EQ(G().IdKojin, 7);
    EXPECT_EQ(G().IdTenpo, 3);
    EXPECT_EQ(file("vorndal/passw.dat"), lines({"", "1"})); // not rewritten
    EXPECT_EQ(file("vorndal/opt.dat"), lines(defaultOpt));
}

TEST_F(ShellStartup, EmptyPasswordWithFlagZeroShowsOnlyTheChoice)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "0"});
    writeFile("vorndal/ttid.dat", zeros10);
    {
        ModalScript script;
        script.on<Sentaku>([](Sentaku& w) {
            // Checking and unchecking before choosing stores 0.
            w.Check1->setValue(1);
            w.Check1->setValue(0);
            w.Command1_Click(0);
        });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(file("vorndal/passw.dat"), lines({"", "0", ""}));
}

// What is on disk decides the first installation, not who made the folder:
// a data folder without a password file and without an ID file (one a
// first start made and then ended, or was killed, before its installation)
// gets the whole of it; one with its ID file is installed already (no
// folder is made), and without a password file the login asks for a new
// password.
TEST_F(ShellStartup, ADataFolderWithoutPasswordAndIdFileGetsTheFirstInstallation)
{
    for (const bool withIds : {false, true}) {
        SCOPED_TRACE(withIds ? "ttid.dat there" : "an empty data folder");
        QDir(drive.path()).removeRecursively();
        drive.makeRoot();
        QDir(at("vorndal/sample")).removeRecursively();
        if (withIds) writeFile("vorndal/ttid.dat", {"7", "3"});
        {
            ModalScript script;
            script.on<frmLogin>([](frmLogin& w) {
                EXPECT_EQ(G().PassNew, 1);
                w.txtPassword->setText("");
                w.cmdOK_Click();
            });
            script.on<Sentaku>(choose(0));
            EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        for (const QString& f : firstInstallationFolders())
            EXPECT_EQ(QFileInfo(at(f)).isDir(), !withIds || f == "vorndal") << f.toStdString();
        EXPECT_EQ(file("vorndal/ttid.dat"), withIds ? lines({"7", "3"}) : lines(zeros10));
        EXPECT_EQ(QFileInfo::exists(at("vorndal/sample/ttid.dat")), !withIds);
        EXPECT_EQ(G().IdKojin, withIds ? 7 : 0);
        restart();
    }
}

TEST_F(ShellStartup, MissingIdFileOutsideAFirstStartEndsTheProgram)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    {
        MsgBoxScript boxes;
        boxes.expect("IDファイルのオープンに失敗しました。もう一度起動しなおしてください", Msg::OK, "Lumora",
                     Msg::OKOnly);
        EXPECT_EQ(startUp(today), StartOutcome::Stop);
    }
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/opt.dat")));
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
}

TEST_F(ShellStartup, ExistingBackupFolderDoesNotStopTheFirstInstallation)
{
    QDir(drive.path()).mkpath("vorndalbu/old");
    ASSERT_FALSE(QFileInfo::exists(at("vorndal")));

    EXPECT_TRUE(createFirstInstallation());
    for (const QString& f : firstInstallationFolders()) EXPECT_TRUE(QFileInfo(at(f)).isDir()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(at("vorndalbu/old")).isDir());
    EXPECT_EQ(file("vorndal/ttid.dat"), lines(zeros10));
    EXPECT_EQ(file("vorndal/sample/ttid.dat"), lines(zeros10));
}

// The login and the data choice worked by keys alone: the password typed
// and Enter (the default OK), Enter on キャンセル cancels (it never logs in),
// Esc cancels; Enter on the focused サンプル or 真データ chooses it.
TEST_F(ShellStartup, TheLoginAndTheDataChoiceAnswerTheKeys)
{
    const auto enterOn = [](QWidget* w) {
        makeActive(w->window());
        w->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Return);
    };
    const auto logIn = [](frmLogin& w) {
        makeActive(&w);
        w.txtPassword->setFocus();
        typeAtFocus("abc");
        pressAtFocus(Qt::Key_Return);
    };
    {
        ModalScript script;
        script.on<frmLogin>(logIn);
        script.on<Sentaku>([&](Sentaku& w) { enterOn(w.Command1[1]); });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal/sample");
    const QList<QByteArray> stored = file("vorndal/passw.dat").split('\n');
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(checkPassword("abc", QString::fromUtf8(stored[0].trimmed())));

    for (const bool escape : {false, true}) {
        restart();
        ModalScript script;
        script.on<frmLogin>([&](frmLogin& w) {
            makeActive(&w);
            w.txtPassword->setFocus();
            typeAtFocus("abc");
            if (escape) pressAtFocus(Qt::Key_Escape);
            else enterOn(w.cmdCancel);
        });
        EXPECT_EQ(startUp(today), StartOutcome::Stop) << (escape ? "Esc" : "Enter on キャンセル");
    }

    restart();
    {
        ModalScript script;
        script.on<frmLogin>(logIn);
        script.on<Sentaku>([&](Sentaku& w) { enterOn(w.Command1[0]); });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal");
}

// An older store list whose first store has a name the rule refuses
// ("sample", the name of the sample data's folder) before 本店: the start
// tells it once, before any window shows, the main menu prefers 本店, and
// the first window opens on 本店 without a word more. (The start said
// nothing, the main menu chose "sample" for every window, and the first
// window opened told it.)
TEST_F(ShellStartup, AStoreTheRuleRefusesIsToldOnceAtTheStartAndNoWindowOpensOnIt)
{
    drive.makeRoot({"本店"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/misena.dat", {"2", "sample", "1", "本店", "2"});
    installStoreNotice(); // as the program does first
    const auto noNotice = qScopeGuard([] { storeRefusedNotice() = nullptr; });
    MsgBoxScript boxes;
    boxes.expect(storeRefusedMessage("sample"), Msg::OK);
    // Whether the main menu was on the screen when a box came.
    bool menuShownAtABox = false;
    const MsgBoxHandler script = setMsgBoxHandler(nullptr);
    setMsgBoxHandler([&menuShownAtABox, script](const QString& text, int flags, const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            menuShownAtABox = menuShownAtABox || (dynamic_cast<frmMain*>(w) && w->isVisible());
        return script(text, flags, title);
    });
    {
        ModalScript windows; // none but the main menu
        ASSERT_EQ(startUp(today), StartOutcome::MainMenu);
        EXPECT_TRUE(windows.unexpected.isEmpty());
    }
    frmMain menu;
    ASSERT_TRUE(menu.showMain());
    boxes.verify();
    EXPECT_FALSE(menuShownAtABox);
    EXPECT_EQ(menu.Combo1->Text(), "本店");
    {
        ModalScript windows;
        windows.on<frmKinmu>([](frmKinmu& w) {
            EXPECT_EQ(w.Combo1->Text(), "本店");
            w.Unload();
        });
        menu.Command_Click(14);
    }
    // The store register lists it for its rename.
    {
        ModalScript windows;
        windows.on<frmtenpo>([](frmtenpo& w) {
            ASSERT_EQ(w.List1->ListCount(), 2);
            EXPECT_EQ(w.List1->List(0), "sample");
            w.Unload();
        });
        menu.Command_Click(1);
    }
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(ShellStartup, ChoosingTheSampleUsesItForThisRunOnly)
{
    {
        ModalScript script;
        script.on<frmLogin>(typeAndOk(""));
        script.on<Sentaku>(choose(1, true));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal/sample");
    EXPECT_EQ(G().IdKojin, 40); // counters of the sample root
    EXPECT_EQ(file("vorndal/sample/opt.dat"), lines(defaultOpt));
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/opt.dat")));
    EXPECT_EQ(file("vorndal/passw.dat"), lines({"", "1", ""}));

    // The next start shows no choice and loads the real data.
    restart();
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(G().IdKojin, 0);
    EXPECT_EQ(file("vorndal/opt.dat"), lines(defaultOpt));
}

// The sample chosen, but its rebuild does not stand (its folder cannot be
// made): the clerk is told once and the program opens the real data, with
// the real ID counters and none of the sample's lists.
TEST_F(ShellStartup, ASampleThatCannotBeRebuiltLeavesTheStartOnTheRealData)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "0"});
    writeFile("vorndal/ttid.dat", {"5", "2", "0", "0", "0", "0", "0", "0", "0", "0"});
    QDir(at("vorndal/sample")).removeRecursively();
    writeBytes(at("vorndal/sample"), "a file where the sample's folder goes");
    {
        ModalScript script;
        script.on<Sentaku>(choose(1));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(drive.messages.size(), 1);
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(G().IdKojin, 5);
    EXPECT_EQ(G().TenpoCount, 0);
    EXPECT_EQ(G().KanriCount, 0);
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/sample/misena.dat")));
}

TEST_F(ShellStartup, ClosingTheChoiceWithoutAButtonMeansRealData)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "0"});
    writeFile("vorndal/ttid.dat", zeros10);
    {
        ModalScript script;
        script.on<Sentaku>([](Sentaku& w) { w.close(); });
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_EQ(G().RootFolder, "vorndal");
}

TEST_F(ShellStartup, RecordNoticesAreShownAsMessageBoxes)
{
    installRecordNotices();
    QStringList texts;
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int, const QString&) {
        texts << text;
        return int(Msg::OK);
    });
    drive.makeRoot();
    EXPECT_FALSE(hozonTtid(at("vorndal/missing-folder/ttid.dat")));
    writeFile("vorndal/kanri.dat", {"x"});
    EXPECT_EQ(yomiKanri(at("vorndal/kanri.dat")), ReadStatus::Damaged);
    setMsgBoxHandler(previous);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(writeFailedMessage(at("vorndal/missing-folder/ttid.dat"), "").left(20)));
    EXPECT_TRUE(texts[0].contains("ttid.dat"));
    EXPECT_TRUE(texts[1].contains("kanri.dat"));
    EXPECT_TRUE(texts[1].startsWith(damagedFileMessage(at("vorndal/kanri.dat"), "").left(20)));
}

// The save of a month found damaged asks in a message box naming the
// damaged file and its kept copy: No (the default button) writes nothing,
// Yes saves.
TEST_F(ShellStartup, TheSaveOfADamagedMonthAsksInAMessageBox)
{
    installRecordNotices();
    drive.makeRoot();
    const QString month = at("vorndal/mt20081.dat");
    writeFile("vorndal/mt20081.dat", {"x"});
    int answer = Msg::No;
    QList<std::pair<QString, int>> boxes;
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int flags, const QString&) {
        boxes.append({text, flags});
        return answer;
    });
    EXPECT_EQ(readMonthFile(yomiMt, dataRoot(), "mt", 2008, 1, ".dat"), ReadStatus::Damaged);
    const QString copy = keptDamagedCopy(month);
    ASSERT_FALSE(copy.isEmpty());
    const QByteArray before = readBytes(month);
    EXPECT_FALSE(hozonMt(month));
    EXPECT_EQ(readBytes(month), before);
    answer = Msg::Yes;
    EXPECT_TRUE(hozonMt(month));
    setMsgBoxHandler(previous);
    ASSERT_EQ(boxes.size(), 3); // the damaged notice, then the question twice
    EXPECT_EQ(boxes[1].first, saveOverDamagedQuestion(month, copy, month));
    EXPECT_TRUE(boxes[1].first.contains(QDir::toNativeSeparators(copy)));
    EXPECT_EQ(boxes[1].second, Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2);
    EXPECT_EQ(boxes[2].first, boxes[1].first);
    EXPECT_NE(readBytes(month), before);
    EXPECT_EQ(readBytes(copy), before);
}

TEST_F(ShellStartup, TheProgramStartsOnTheDriveAndEndsThroughTheMainMenu)
{
    const QByteArray oldDrive = qgetenv("LUMORA_DRIVE");
    qputenv("LUMORA_DRIVE", drive.path().toUtf8());
    bool sawMenu = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = dynamic_cast<frmMain*>(w);
            if (!menu || !menu->isVisible() || sawMenu) continue;
            sawMenu = true;
            for (QWidget* other : QApplication::topLevelWidgets())
                EXPECT_FALSE(dynamic_cast<frmSplash*>(other) && other->isVisible());
            EXPECT_EQ(G().Drive, drive.path());
            EXPECT_EQ(G().RootFolder, "vorndal");
            MsgBoxScript boxes;
            boxes.expect(QString::fromUtf8(backupQuestion), Msg::No, QString::fromUtf8(backupQuestionTitle));
            menu->mnuFileExit_Click();
            QCoreApplication::exit(0);
        }
    });
    watch.start();
    int rc = -1;
    {
        ModalScript script;
        script.on<frmLogin>(typeAndOk("pw"));
        script.on<Sentaku>(choose(0));
        rc = runLumora(*qApp);
    }
    watch.stop();
    qputenv("LUMORA_DRIVE", oldDrive);
    isolateEventLoops();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(readBytes(at("vorndal/opt.dat")), lines(defaultOpt));
}

} // namespace

namespace {

// Every file and folder under the drive with its bytes.
QMap<QString, QByteArray> driveContents(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m[p] = QFileInfo(p).isDir() ? QByteArray("<dir>") : readBytes(p);
    }
    return m;
}

} // namespace

namespace {

// Another Lumora holding a drive: this test program started afresh, which
// takes the drive's lock as the program does at its start, says so on a
// pipe ('L' held, 'F' not) and waits to be killed.
constexpr const char* kHolderVar = "LUMORA_LOCK_HOLDER_DRIVE";
const bool holderStarted = [] {
    const char* drive = std::getenv(kHolderVar);
    if (!drive) return false;
    const int fd = std::atoi(std::getenv("LUMORA_LOCK_HOLDER_FD"));
    static DriveLock lock{QString::fromLocal8Bit(drive)};
    const char c = lock.tryLock() == DriveLock::Outcome::Locked ? 'L' : 'F';
    if (write(fd, &c, 1) != 1) _exit(2);
    for (;;) pause();
}();

struct Holder {
    pid_t pid = -1;
    char said = 0;
};
// Starts a lock holder on `drive` and waits until it holds the lock.
Holder startLockHolder(const QString& drive)
{
    int p[2];
    if (pipe(p) != 0) return {};
    // Everything the new program gets is made before the fork.
    QByteArrayList env;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("ASAN_OPTIONS=")) env << *e;
    env << QByteArray(kHolderVar) + "=" + QFile::encodeName(drive)
        << "LUMORA_LOCK_HOLDER_FD=" + QByteArray::number(p[1])
        << "ASAN_OPTIONS=detect_leaks=0"; // a killed holder's leaks mean nothing
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char name[] = "lumora-holder";
    char* argv[] = {name, nullptr};
    Holder h;
    h.pid = fork();
    if (h.pid == 0) {
        close(p[0]);
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    close(p[1]);
    if (h.pid > 0 && read(p[0], &h.said, 1) != 1) h.said = 0;
    close(p[0]);
    return h;
}

// Ends the holder as a crash ends a program: no chance to clean up.
void killHolder(const Holder& h)
{
    if (h.pid <= 0) return;
    kill(h.pid, SIGKILL);
    waitpid(h.pid, nullptr, 0);
}

// Runs the program as it is started on `drive`.
int runOnDrive(const QString& drive)
{
    const QByteArray oldDrive = qgetenv("LUMORA_DRIVE");
    qputenv("LUMORA_DRIVE", QFile::encodeName(drive));
    const int rc = runLumora(*qApp);
    qputenv("LUMORA_DRIVE", oldDrive);
    return rc;
}

} // namespace

// A start is refused only while another Lumora runs on the drive: a program
// holding the lock in a process of its own refuses the start, which says so
// plainly and touches no file; once that program is killed (no clean-up),
// the system has let its lock go and the next start takes the drive.
TEST_F(ShellStartup, ARunningProgramRefusesASecondStartUntilItEnds)
{
    drive.makeStores({"A"});
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
    const Holder other = startLockHolder(drive.path());
    ASSERT_GT(other.pid, 0);
    ASSERT_EQ(other.said, 'L');
    const auto before = driveContents(drive.path());

    DriveLock probe(drive.path());
    EXPECT_EQ(probe.tryLock(), DriveLock::Outcome::HeldByOther);
    const QString refusal = driveLockMessage(probe, DriveLock::Outcome::HeldByOther, drive.path());
    EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(alreadyRunningMessage)));
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(drive.path() + "/vorndal")));
    int rc = -1;
    {
        MsgBoxScript boxes;
        boxes.expect(refusal, Msg::OK);
        rc = runOnDrive(drive.path());
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(driveContents(drive.path()), before);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
    // The lock is the data folder's own: no file is made for it.
    EXPECT_FALSE(QFileInfo::exists(drive.path() + "/lumora.lock"));
    EXPECT_FALSE(QFileInfo::exists(drive.path() + "/vorndal/lumora.lock"));

    killHolder(other);
    DriveLock next(drive.path());
    EXPECT_EQ(next.tryLock(), DriveLock::Outcome::Locked);
    // Held here, it refuses another taker of this program too.
    DriveLock second(drive.path());
    EXPECT_EQ(second.tryLock(), DriveLock::Outcome::HeldByOther);
}

// Nothing left in a file blocks a start: the lock file an earlier version
// kept beside the data folder, whatever a crash, a full disk or a change of
// the machine's name left in it (empty, garbage, the lock of another host,
// a lock naming a process that runs), is never read.
TEST_F(ShellStartup, NothingLeftInAFileBlocksAStart)
{
    drive.makeRoot();
    const QByteArray left[] = {
        "",
        QByteArray("\x00\xff\x17garbage", 10),
        "4242\nlumora\nanother-machine\n",
        QByteArray::number(qint64(getpid())) + "\nlumora\n" + QSysInfo::machineHostName().toUtf8() + "\n",
    };
    for (const QByteArray& bytes : left) {
        SCOPED_TRACE(bytes.toStdString());
        writeBytes(drive.path() + "/lumora.lock", bytes);
        DriveLock lock(drive.path());
        EXPECT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
        DriveLock second(drive.path());
        EXPECT_EQ(second.tryLock(), DriveLock::Outcome::HeldByOther);
        EXPECT_EQ(readBytes(drive.path() + "/lumora.lock"), bytes);
    }
}

// A first start takes the drive, then makes the data folder, owner-only, and
// locks it before anything else is there; the start that follows makes the
// first installation in it.
TEST_F(ShellStartup, AFirstStartMakesTheDataFolderAndLocksItFirst)
{
    const QString fresh = drive.path() + "/new/drive";
    DriveLock lock(fresh);
    ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
    EXPECT_EQ(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"vorndal"});
    EXPECT_EQ(QDir(fresh + "/vorndal").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    for (const QString& folder : {fresh, fresh + "/vorndal"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder.toStdString();
    }
    DriveLock second(fresh);
    EXPECT_EQ(second.lockDrive(), DriveLock::Outcome::HeldByOther);
    EXPECT_EQ(second.tryLock(), DriveLock::Outcome::HeldByOther);

    G().Drive = fresh;
    {
        ModalScript script;
        script.on<frmLogin>(typeAndOk(""));
        script.on<Sentaku>(choose(0));
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    for (const QString& f : firstInstallationFolders()) EXPECT_TRUE(QFileInfo(at("new/drive/" + f)).isDir()) << f.toStdString();
    EXPECT_EQ(file("new/drive/vorndal/sample/ttid.dat"), lines(zeros10));
}

// While the program holds its data folder, no save is made unless the data
// folder's path still leads to it: with the folder moved away, and then with
// a fresh folder under its name (as a new start makes and locks one), every
// save of the data, folder made and copy is refused and told, and nothing is
// written in either; a CSV outside the data folder is still written, whole,
// with no record left anywhere. Once the folder is back under its name, or
// reached through a link there, saves go on. (The program went on writing
// into the fresh folder by path: two programs on one folder; a switch to the
// sample data made the data folder moved away again, empty; a recovery
// replaced the folder in its place, held by nobody or by another program;
// a backup finished a save record there, maybe another program's.)
TEST_F(ShellStartup, ASaveIsRefusedWhileTheDataFolderIsNotTheOneHeld)
{
    drive.makeStores({"A"});
    QStringList reasons;
    recordNotices().writeFailed = [&](const QString&, const QString& reason) { reasons << reason; };
    DriveLock lock(drive.path());
    ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
    DriveLock::setProgram(&lock);
    G().IdKojin = 5;
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
    const QByteArray saved = file("vorndal/ttid.dat");
    ASSERT_TRUE(QDir().rename(at("vorndal"), at("moved")));
    G().IdKojin = 6;
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "a fresh folder in its place" : "moved away");
        if (fresh) {
            ASSERT_TRUE(QDir().mkdir(at("vorndal")));
        }
        reasons.clear();
        EXPECT_FALSE(hozonTtid(rootFile("ttid.dat")));
        // A file of the fresh folder is refused as written where the
        // program's data folder is not (one of the folder moved away has no
        // folder to go to).
        ASSERT_EQ(reasons.size(), 1);
        if (fresh) {
            EXPECT_TRUE(reasons[0].contains(QStringLiteral("移されたか"))) << qPrintable(reasons[0]);
        }
        EXPECT_TRUE(writeFileAtomically(at("out.csv"), fresh ? "c,d\r\n" : "a,b\r\n"));
        EXPECT_EQ(reasons.size(), 1);
        EXPECT_EQ(file("out.csv"), fresh ? "c,d\r\n" : "a,b\r\n");
        EXPECT_EQ(file("moved/ttid.dat"), saved);
        EXPECT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
        EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        // Nor is a folder made there, with the reason: a new store's, or the
        // sample data's (which made the data folder moved away again).
        QString why;
        EXPECT_FALSE(createStoreFolder("B", &why));
        EXPECT_TRUE(why.contains(QStringLiteral("移されたか"))) << qPrintable(why);
        drive.messages.clear();
        EXPECT_FALSE(sampleSakusei());
        G().IdKojin = 6;
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(QStringLiteral("移されたか"))) << qPrintable(drive.messages[0]);
        EXPECT_EQ(reasons.size(), 1);
        EXPECT_EQ(QDir(at("vorndal")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(QFileInfo::exists(at("vorndal")), fresh);
        // Nor copied over by a recovery, nor copied to the backup at exit,
        // as the folder the program holds.
        ASSERT_TRUE(QDir().mkpath(at("usb/vorndal")));
        writeBytes(at("usb/vorndal/ttid.dat"), "backup\r\n");
        const FolderCopyResult recovered = copyFolderOver(at("usb/vorndal"), at("vorndal"), {}, {.destination = true});
        const FolderCopyResult copied = copyFolderOver(at("vorndal"), at("vorndalbu"), {}, {.source = true});
        for (const FolderCopyResult* r : {&recovered, &copied}) {
            EXPECT_FALSE(r->ok || r->inPlace);
            // (The folder moved away is no source at all.)
            if (fresh || r == &recovered) {
                EXPECT_TRUE(r->error.contains(QStringLiteral("移されたか"))) << qPrintable(r->error);
            }
        }
        EXPECT_EQ(QFileInfo::exists(at("vorndal")), fresh);
        EXPECT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
        EXPECT_FALSE(QFileInfo::exists(at("vorndalbu")));
        // Nor is a save record there taken for one of its own before a
        // backup: it may be another program's save under way.
        if (fresh) {
            writeBytes(at("vorndal/.lumora-aaaaaaaaaaa1.tmp"), "another's\r\n");
            writeBytes(at("vorndal/.lumora-save"), "lumora-save 1\nreplace .lumora-aaaaaaaaaaa1.tmp ttid.dat -\nend\n");
        }
        drive.messages.clear();
        EXPECT_FALSE(finishInterruptedSaves(QStringLiteral("バックアップはしませんでした。")));
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(QStringLiteral("移されたか"))) << qPrintable(drive.messages[0]);
        EXPECT_EQ(ownSaveFiles(at("vorndal")).size(), fresh ? 2 : 0);
    }
    // Back under its name; then reached through a link in its place.
    ASSERT_TRUE(QDir(at("vorndal")).removeRecursively());
    ASSERT_TRUE(QDir().rename(at("moved"), at("vorndal")));
    EXPECT_TRUE(hozonTtid(rootFile("ttid.dat")));
    ASSERT_TRUE(QDir().rename(at("vorndal"), at("moved")));
    ASSERT_TRUE(QFile::link("moved", at("vorndal")));
    EXPECT_TRUE(writeFileAtomically(at("out.csv"), "a,b\r\n"));
    EXPECT_NE(file("moved/ttid.dat"), saved);
    DriveLock::setProgram(nullptr);
}

// A first installation that cannot be made whole (a file stands where the
// backup folder, or the sample data's root, is to be; a link to a folder
// elsewhere where a folder of the data folder is to be) is told, naming
// each folder with the reason, and the start ends, nothing made through the
// link; the real root gets no ID file, so the next start, the file gone,
// makes the whole installation. (The reason was not told; a folder was made
// through the link, outside the data folder.)
TEST_F(ShellStartup, AFirstInstallationThatCannotBeMadeIsToldAndMadeAgainNextTime)
{
    const QString exists = systemReason(EEXIST);
    const QString elsewhere = at("elsewhere");
    const struct {
        const char* file;
        QStringList folders; // named in the message
        bool link = false;   // a link to `elsewhere`, not a file
    } cases[] = {
        {"vorndalbu", {"vorndalbu"}},
        {"vorndal/sift", {"vorndal/sift", "vorndal/sift/csv"}, true},
        {"vorndal/sample",
         {"vorndal/sample", "vorndal/sample/" + sampleStoreName(), "vorndal/sample/data", "vorndal/sample/sift",
          "vorndal/sample/sift/csv", "vorndal/sample/siire"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QDir(at("vorndal")).removeRecursively();
        QDir(at("vorndalbu")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at(c.file)).path()));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        if (c.link)
            ASSERT_TRUE(QFile::link(elsewhere, at(c.file)));
        else
            writeBytes(at(c.file), "a file");
        restart();
        QStringList told;
        const MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int, const QString&) {
            told << text;
            return int(Msg::OK);
        });
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::Stop);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        setMsgBoxHandler(previous);
        ASSERT_EQ(told.size(), 1);
        for (const QString& f : c.folders)
            EXPECT_TRUE(told[0].contains(QStringLiteral("フォルダ %1 を作れません（%2）")
                                             .arg(QDir::toNativeSeparators(at(f)), exists)))
                << qPrintable(told[0]) << "\n" << f.toStdString();
        EXPECT_EQ(told[0].count(QStringLiteral("を作れません")), c.folders.size()) << qPrintable(told[0]);
        EXPECT_FALSE(hasInstallation());
        EXPECT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        ASSERT_TRUE(QFile::remove(at(c.file)));
        restart();
        {
            ModalScript script;
            script.on<frmLogin>(typeAndOk(""));
            script.on<Sentaku>(choose(0));
            EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
        }
        for (const QString& f : firstInstallationFolders())
            EXPECT_TRUE(QFileInfo(at(f)).isDir()) << f.toStdString();
        EXPECT_EQ(file("vorndal/ttid.dat"), lines(zeros10));
    }
}

// A copy over the data folder killed between its two renames left no data
// folder, only the complete copy and the previous folder beside it. The
// start puts the copy in place before it locks the folder: it never makes
// a fresh folder to lock, which would have the copy and the old data taken
// for leftovers and removed.
TEST_F(ShellStartup, AStartPutsBackTheDataFolderACopyLeftAsideBeforeItLocksIt)
{
    ASSERT_TRUE(QDir().mkpath(at(".vorndal.previous-k3Jd8s")));
    ASSERT_TRUE(QDir().mkpath(at(".vorndal.ready-P0qW2e/A")));
    writeFile(".vorndal.previous-k3Jd8s/ttid.dat", {"7", "3"});
    writeFile(".vorndal.ready-P0qW2e/ttid.dat", {"9", "4"});
    writeFile(".vorndal.ready-P0qW2e/A/meibo.dat", {"0"});
    writeFile(".vorndal.ready-P0qW2e/.lumora-copy-P0qW2e", {});
    int rc = -1;
    {
        MsgBoxScript boxes;
        boxes.expect(interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Finished}), Msg::OK);
        ModalScript script;
        script.on<frmLogin>([](frmLogin& w) { w.cmdCancel_Click(); });
        rc = runOnDrive(drive.path());
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(file("vorndal/ttid.dat"), lines({"9", "4"}));
    EXPECT_EQ(file("vorndal/A/meibo.dat"), lines({"0"}));
    EXPECT_FALSE(QFileInfo::exists(at(".vorndal.previous-k3Jd8s")));
    EXPECT_FALSE(QFileInfo::exists(at(".vorndal.ready-P0qW2e")));
}

// The same copy left aside, the start's first look at the complete copy
// failing (an input/output error): the start says which folder it could not
// look at and why, and where the data is, never that another Lumora uses
// the data; it ends with both folders as they were and no data folder made.
// Once the disk answers again, the next start finishes the copy whole.
// (The failed look was taken for a folder another program had just
// renamed: the start said "Lumora は既に起動しています" and stopped, at every
// start while the fault lasted.)
TEST_F(ShellStartup, AStartWhoseLookAtACopyFailsSaysWhyNotThatAnotherProgramRuns)
{
    ASSERT_TRUE(QDir().mkpath(at(".vorndal.previous-k3Jd8s")));
    ASSERT_TRUE(QDir().mkpath(at(".vorndal.ready-P0qW2e")));
    writeFile(".vorndal.previous-k3Jd8s/ttid.dat", {"7", "3"});
    writeFile(".vorndal.ready-P0qW2e/ttid.dat", {"9", "4"});
    writeFile(".vorndal.ready-P0qW2e/.lumora-copy-P0qW2e", {});
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    const QString ready = real + "/.vorndal.ready-P0qW2e";
    const auto before = driveContents(drive.path());
    QStringList told;
    {
        const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
            told << text;
            return int(Msg::OK);
        });
        FailingCalls failing("fstat", [&ready](const QString& path) { return path == ready; }, EIO);
        ModalScript script; // no window: the start ends before the login
        EXPECT_EQ(runOnDrive(drive.path()), 0);
        EXPECT_TRUE(script.unexpected.isEmpty());
        setMsgBoxHandler(previous);
    }
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join('\n'));
    EXPECT_TRUE(told[0].contains(ready + " を確かめられません（" + systemReason(EIO) + "）")) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("データは %1/.vorndal.previous-k3Jd8s、%2 に残っています").arg(real, ready)))
        << qPrintable(told[0]);
    EXPECT_FALSE(told[0].contains(QString::fromUtf8(alreadyRunningMessage))) << qPrintable(told[0]);
    EXPECT_FALSE(told[0].contains(QStringLiteral("ほかの Lumora"))) << qPrintable(told[0]);
    EXPECT_EQ(driveContents(drive.path()), before);

    {
        MsgBoxScript boxes;
        boxes.expect(interruptedCopyMessage(drive.path(), "vorndal", {.outcome = InterruptedCopy::Finished}), Msg::OK);
        ModalScript script;
        script.on<frmLogin>([](frmLogin& w) { w.cmdCancel_Click(); });
        EXPECT_EQ(runOnDrive(drive.path()), 0);
    }
    EXPECT_EQ(file("vorndal/ttid.dat"), lines({"9", "4"}));
    EXPECT_FALSE(QFileInfo::exists(at(".vorndal.previous-k3Jd8s")));
    EXPECT_FALSE(QFileInfo::exists(at(".vorndal.ready-P0qW2e")));
}

// A drive whose lock cannot be made (here: a file stands where the drive's
// folder is to be) is no running program: the start says what is wrong.
TEST_F(ShellStartup, ALockThatCannotBeMadeIsNamedNotTakenForARunningProgram)
{
    const QString notAFolder = drive.path() + "/file";
    writeBytes(notAFolder, "x");
    DriveLock probe(notAFolder);
    ASSERT_EQ(probe.tryLock(), DriveLock::Outcome::Failed);
    const QString message = driveLockMessage(probe, DriveLock::Outcome::Failed, notAFolder);
    EXPECT_FALSE(message.contains(QString::fromUtf8(alreadyRunningMessage)));
    int rc = -1;
    {
        MsgBoxScript boxes;
        boxes.expect(message, Msg::OK);
        rc = runOnDrive(notAFolder);
    }
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(readBytes(notAFolder), "x");
}

// A folder the start's lock cannot open, for any cause but the lock's own
// (an input/output error, or a resource the system cannot give now, whose
// error number is the one flock gives a lock another program holds), is
// named with the reason and what to do for it: the drive's folder and the
// data folder alike, never "already running". The start ends, nothing
// touched. (An EAGAIN was taken for the lock of a running program.)
TEST_F(ShellStartup, AFolderTheLockCannotOpenIsToldWithItsReasonNotAsInUse)
{
    drive.makeStores({"A"});
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    const auto before = driveContents(drive.path());
    const struct {
        const char* what;
        QStringList paths; // as the lock opens it
        QString named;     // as the message names it
    } folders[] = {
        {"the drive's folder", {drive.path(), real}, drive.path()},
        {"the data folder", {real + "/vorndal"}, real + "/vorndal"},
    };
    for (const auto& folder : folders)
        for (const int err : {EAGAIN, EIO}) {
            SCOPED_TRACE(std::string(folder.what) + " " + std::to_string(err));
            QStringList told;
            int rc = -1;
            {
                const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
                    told << text;
                    return int(Msg::OK);
                });
                FailingCalls failing("openat", [&](const QString& p) { return folder.paths.contains(p); }, err);
                ModalScript script; // no window: the start ends before the login
                rc = runOnDrive(drive.path());
                EXPECT_TRUE(script.unexpected.isEmpty());
                setMsgBoxHandler(previous);
            }
            EXPECT_EQ(rc, 1);
            ASSERT_EQ(told.size(), 1) << qPrintable(told.join('\n'));
            EXPECT_FALSE(told[0].contains(QString::fromUtf8(alreadyRunningMessage))) << qPrintable(told[0]);
            EXPECT_TRUE(told[0].contains(QStringLiteral("フォルダ %1 を使えませんでした（%2）")
                                             .arg(QDir::toNativeSeparators(folder.named), systemReason(err))))
                << qPrintable(told[0]);
            EXPECT_FALSE(told[0].contains(QStringLiteral("権限"))) << qPrintable(told[0]);
            EXPECT_EQ(driveContents(drive.path()), before);
        }
}

// A look at the data folder held that fails (an input/output error; no
// permission on a folder on its way) is told as that, with the folder and
// the reason, by a save, a folder made, and the start's finish at either of
// its looks; never as a folder moved or replaced, and the finish speaks of
// no save record, there being none. Once the look answers again, the save
// is made. (Any failed look was told "移されたか、置き換えられたか、なく
// なっています"; the finish's second look failing was told as a save record
// that could not be read.)
TEST_F(ShellStartup, AFailedLookAtTheDataFolderHeldIsToldWithItsReason)
{
    drive.makeStores({"A"});
    QStringList reasons;
    recordNotices().writeFailed = [&](const QString&, const QString& reason) { reasons << reason; };
    DriveLock lock(drive.path());
    ASSERT_EQ(lock.tryLock(), DriveLock::Outcome::Locked);
    DriveLock::setProgram(&lock);
    const auto unset = qScopeGuard([] { DriveLock::setProgram(nullptr); });
    const QString data = QFileInfo(at("vorndal")).canonicalFilePath();
    const auto before = driveContents(drive.path());
    auto toldAsItsReason = [&data](const QString& text, int err) {
        EXPECT_TRUE(text.contains(QStringLiteral("データのフォルダ %1 を確かめられませんでした（%2）")
                                      .arg(QDir::toNativeSeparators(data), systemReason(err))))
            << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("移されたか"))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("保存の記録"))) << qPrintable(text);
    };
    for (const int err : {EIO, EACCES}) {
        SCOPED_TRACE(err);
        G().IdKojin = 5;
        {
            FailingCalls failing("fstatat", [&data](const QString& p) { return p == data; }, err);
            reasons.clear();
            EXPECT_FALSE(hozonTtid(rootFile("ttid.dat")));
            ASSERT_EQ(reasons.size(), 1);
            toldAsItsReason(reasons[0], err);
            QString why;
            EXPECT_FALSE(createStoreFolder("B", &why));
            toldAsItsReason(why, err);
        }
        EXPECT_EQ(driveContents(drive.path()), before);
        // The finish's looks, each failing in turn, until the fault falls
        // past them.
        int failedLooks = 0;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            copyShims::beforeCall = [&data, n, err, seen = 0](const QString& call, const QString& p) mutable {
                return call == QLatin1String("fstatat") && p == data && ++seen == n ? err : 0;
            };
            drive.messages.clear();
            const bool finished = finishInterruptedSaves(QStringLiteral("バックアップはしませんでした。"));
            copyShims::beforeCall = nullptr;
            if (finished) break;
            ++failedLooks;
            ASSERT_EQ(drive.messages.size(), 1);
            toldAsItsReason(drive.messages[0], err);
        }
        EXPECT_GE(failedLooks, 2);
        EXPECT_EQ(driveContents(drive.path()), before);
    }
    // The look answers again: saved.
    G().IdKojin = 6;
    EXPECT_TRUE(hozonTtid(rootFile("ttid.dat")));
    EXPECT_EQ(reasons.size(), 1);
}

// A file the start cannot read is told with its reason, once: an
// input/output error or no permission, at the look at it or at its
// opening, names the file and the system's reason, with what to do for it. A save whose own look at a file it read
// fails is refused with that look's reason. (Every such file was told as
// one the user may not read or that is no file, and such a save as over a
// file that could not be read; an unreadable ID file was told a second
// time, as a file to start again for.)
TEST_F(ShellStartup, AFileThatCannotBeReadIsToldWithItsReason)
{
    installRecordNotices();
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", zeros10);
    const QStringList ttid = {at("vorndal/ttid.dat"), QFileInfo(at("vorndal/ttid.dat")).canonicalFilePath()};
    auto isTtid = [&ttid](const QString& p) { return ttid.contains(p); };
    const struct {
        const char* call;
        int err;
    } faults[] = {{"fstatat", EIO}, {"openat", EIO}, {"openat", EACCES}};
    for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.call) + " " + std::to_string(f.err));
        QStringList told;
        const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
            told << text;
            return int(Msg::OK);
        });
        {
            FailingCalls failing(f.call, isTtid, f.err);
            EXPECT_EQ(startUp(today), StartOutcome::Stop);
        }
        setMsgBoxHandler(previous);
        // Once, with its reason and what can be done for it; never then as
        // a file that failed to open, to be started again.
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join('\n'));
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("IDファイル %1 を読み込めないため、Lumora を終了します（%2）。")
                                           .arg(QDir::toNativeSeparators(rootFile("ttid.dat")), systemReason(f.err))))
            << qPrintable(told[0]);
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(at("vorndalbu/ttid.dat")))) << qPrintable(told[0]);
        EXPECT_FALSE(told[0].contains(QStringLiteral("起動しなおして"))) << qPrintable(told[0]);
        restart();
    }
    // Read whole; then the save's look at it fails.
    G().RootFolder = kDataFolder;
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    QStringList reasons;
    recordNotices().writeFailed = [&](const QString&, const QString& reason) { reasons << reason; };
    G().IdKojin = 5;
    {
        FailingCalls failing("fstatat", isTtid, EIO);
        EXPECT_FALSE(hozonTtid(rootFile("ttid.dat")));
    }
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons[0].contains(systemReason(EIO))) << qPrintable(reasons[0]);
    EXPECT_TRUE(reasons[0].contains(QStringLiteral("確かめられなかった"))) << qPrintable(reasons[0]);
    EXPECT_FALSE(reasons[0].contains(QStringLiteral("読み込めなかった"))) << qPrintable(reasons[0]);
    EXPECT_EQ(file("vorndal/ttid.dat"), lines(zeros10));
    EXPECT_TRUE(hozonTtid(rootFile("ttid.dat")));
}

// Two drives that reach one data folder (the second's vorndal a link to the
// first's) are one data folder: one lock. A program on either refuses a
// start on the other.
TEST_F(ShellStartup, TwoDrivesReachingOneDataFolderShareOneLock)
{
    const QString a = drive.path() + "/a", b = drive.path() + "/b";
    ASSERT_TRUE(QDir().mkpath(a + "/vorndal"));
    ASSERT_TRUE(QDir().mkpath(b));
    ASSERT_EQ(::symlink("../a/vorndal", QFile::encodeName(b + "/vorndal").constData()), 0);
    const Holder other = startLockHolder(a);
    ASSERT_GT(other.pid, 0);
    ASSERT_EQ(other.said, 'L');
    DriveLock onB(b);
    EXPECT_EQ(onB.tryLock(), DriveLock::Outcome::HeldByOther);
    killHolder(other);
    EXPECT_EQ(onB.tryLock(), DriveLock::Outcome::Locked);
    DriveLock onA(a);
    EXPECT_EQ(onA.tryLock(), DriveLock::Outcome::HeldByOther);
}

// Two data folders whose links end side by side (each drive's vorndal a
// link to a folder of its own, the two folders in one folder) are two data
// folders: a lock each. (They once shared the lock file beside them, and
// the second start was told that Lumora already ran.)
TEST_F(ShellStartup, TwoDataFoldersWhoseLinksEndSideBySideHaveALockEach)
{
    const QString shelf = drive.path() + "/shelf";
    ASSERT_TRUE(QDir().mkpath(shelf + "/one"));
    ASSERT_TRUE(QDir().mkpath(shelf + "/two"));
    for (const char* d : {"a", "b"}) ASSERT_TRUE(QDir().mkpath(drive.path() + "/" + d));
    ASSERT_EQ(::symlink("../shelf/one", QFile::encodeName(drive.path() + "/a/vorndal").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(shelf + "/two").constData(),
                        QFile::encodeName(drive.path() + "/b/vorndal").constData()),
              0);
    const Holder other = startLockHolder(drive.path() + "/a");
    ASSERT_GT(other.pid, 0);
    ASSERT_EQ(other.said, 'L');
    DriveLock onB(drive.path() + "/b");
    EXPECT_EQ(onB.tryLock(), DriveLock::Outcome::Locked);
    DriveLock onA(drive.path() + "/a");
    EXPECT_EQ(onA.tryLock(), DriveLock::Outcome::HeldByOther);
    killHolder(other);
    EXPECT_EQ(QDir(shelf).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"one", "two"}));
}

// A data folder reached through a bind mount under another drive is the one
// folder: one lock. (Binding needs the right to mount: as root only.)
TEST_F(ShellStartup, ADataFolderBoundUnderAnotherDriveSharesItsLock)
{
    if (::getuid() != 0) GTEST_SKIP() << "binding a folder needs root";
    const QString a = drive.path() + "/a", c = drive.path() + "/c";
    ASSERT_TRUE(QDir().mkpath(a + "/vorndal"));
    ASSERT_TRUE(QDir().mkpath(c + "/vorndal"));
    writeBytes(a + "/vorndal/ttid.dat", "a's");
    const QByteArray from = QFile::encodeName(a + "/vorndal"), to = QFile::encodeName(c + "/vorndal");
    if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
    struct Unbind {
        QByteArray at;
        ~Unbind() { ::umount2(at.constData(), MNT_DETACH); }
    } unbind{to};
    ASSERT_EQ(readBytes(c + "/vorndal/ttid.dat"), "a's");

    const Holder other = startLockHolder(a);
    ASSERT_GT(other.pid, 0);
    ASSERT_EQ(other.said, 'L');
    DriveLock onC(c);
    EXPECT_EQ(onC.tryLock(), DriveLock::Outcome::HeldByOther);
    killHolder(other);
    EXPECT_EQ(onC.tryLock(), DriveLock::Outcome::Locked);
    DriveLock onA(a);
    EXPECT_EQ(onA.tryLock(), DriveLock::Outcome::HeldByOther);
}

// Nothing makes a start wait: a fifo or a device in the data folder's place
// is refused at once, naming the folder and the reason; a data folder that
// cannot be made names the reason of that (not of the open after it).
TEST_F(ShellStartup, ADataFolderThatIsNoFolderIsRefusedAtOnce)
{
    const QString folder = drive.path() + "/vorndal";
    const QString notADirectory = systemReason(ENOTDIR);
    for (const char* kind : {"fifo", "device"}) {
        SCOPED_TRACE(kind);
        QFile::remove(folder);
        if (std::strcmp(kind, "fifo") == 0) ASSERT_EQ(mkfifo(QFile::encodeName(folder).constData(), 0600), 0);
        else ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(folder).constData()), 0);
        QElapsedTimer t;
        t.start();
        DriveLock lock(drive.path());
        EXPECT_EQ(lock.tryLock(), DriveLock::Outcome::Failed);
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(lock.error(), notADirectory);
        const QString message = driveLockMessage(lock, DriveLock::Outcome::Failed, drive.path());
        const QString named = std::strcmp(kind, "fifo") == 0 ? folder : QStringLiteral("/dev/null");
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(named))) << qPrintable(message);
        EXPECT_TRUE(message.contains(notADirectory)) << qPrintable(message);
        EXPECT_FALSE(message.contains(QString::fromUtf8(alreadyRunningMessage)));
    }
    QFile::remove(folder);

    // A drive this user may not write, without a data folder yet: the
    // folder cannot be made (EACCES), which the message names, not the open
    // that then finds no folder (ENOENT).
    const QString tree = drive.path() + "/t", closed = tree + "/drive";
    ASSERT_TRUE(QDir().mkpath(closed));
    const QString denied = systemReason(EACCES);
    const int rc = asOrdinaryUser(tree, [&] {
        if (::chmod(QFile::encodeName(closed).constData(), 0555) != 0) return 2;
        DriveLock lock(closed);
        if (lock.tryLock() != DriveLock::Outcome::Failed) return 3;
        if (lock.error() != denied) return 4;
        // The drive's own folder cannot be made there either: its reason too.
        DriveLock inside(closed + "/new-drive");
        if (inside.tryLock() != DriveLock::Outcome::Failed) return 5;
        return inside.error() == denied ? 0 : 6;
    });
    EXPECT_EQ(rc, 0);
}

// A save of several files that a crash interrupted is finished (after its
// commit) or undone (before it) by the next start, before the start reads
// anything: the ID counters read are those of the files as the save left
// them, or as they were.
TEST_F(ShellStartup, AStartFinishesOrUndoesAnInterruptedSaveBeforeItReads)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed);
        drive.makeRoot();
        writeFile("vorndal/passw.dat", {"", "1"});
        writeFile("vorndal/ttid.dat", {"7", "3"});
        writeFile("vorndal/kanri.dat", {"0"});
        // The save's new contents, written and flushed beside their files.
        const QString root = at("vorndal");
        writeFile("vorndal/.lumora-aaaaaaaaaaa1.tmp", {"9", "4"});
        writeFile("vorndal/.lumora-aaaaaaaaaaa2.tmp", {"1", "新店長", "5"});
        auto field = [](const QString& p) { return QFile::encodeName(p).toPercentEncoding("/"); };
        writeBytes(root + "/.lumora-save",
                   "lumora-save 1\nreplace " + field(root + "/.lumora-aaaaaaaaaaa1.tmp") + " " +
                       field(root + "/ttid.dat") + " -\nreplace " + field(root + "/.lumora-aaaaaaaaaaa2.tmp") + " " +
                       field(root + "/kanri.dat") + " -\nend\n" + (committed ? "commit\n" : ""));
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        EXPECT_EQ(G().IdKojin, committed ? 9 : 7);
        EXPECT_EQ(file("vorndal/kanri.dat"), committed ? lines({"1", "新店長", "5"}) : lines({"0"}));
        EXPECT_EQ(QDir(root).entryList({".lumora-*"}, QDir::Files | QDir::Hidden), QStringList());
        restart();
    }
}

// A committed save the start cannot carry to its end (a store's folder this
// user may not write) is named, with its reason, and the start ends: nothing
// opened, every save refused, the record kept. Once the folder may be
// written again, the next start finishes it: every file new, nothing of the
// save's own left.
TEST_F(ShellStartup, AStartThatCannotFinishASaveOpensNothingUntilItCan)
{
    drive.makeRoot({"店A"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/店A/meibo.dat", {"old roster"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa1.tmp", {"9", "4"});
    writeFile("vorndal/店A/.lumora-aaaaaaaaaaa2.tmp", {"new roster"});
    const QByteArray record = "lumora-save 1\nreplace .lumora-aaaaaaaaaaa1.tmp ttid.dat -\n"
                              "replace 店A/.lumora-aaaaaaaaaaa2.tmp 店A/meibo.dat -\nend\ncommit\n";
    writeBytes(at("vorndal/.lumora-save"), record);
    const QByteArray store = QFile::encodeName(at("vorndal/店A"));
    const int rc = asOrdinaryUser(drive.path(), [&] {
        if (::chmod(store.constData(), 0555) != 0) return 2;
        if (startUp(today) != StartOutcome::Stop) return 3;
        if (drive.messages.size() != 1 || !drive.messages[0].contains(QStringLiteral("店A/meibo.dat"))
            || !drive.messages[0].contains(systemReason(EACCES))
            || !drive.messages[0].contains(QStringLiteral("Lumora を終了します。")))
            return 4;
        // Nothing is saved over the record while it waits.
        if (writeFileAtomically(at("vorndal/opt.dat"), "options\r\n") || QFileInfo::exists(at("vorndal/opt.dat")))
            return 5;
        if (readBytes(at("vorndal/.lumora-save")) != record) return 6;
        // The folder writable again: the next start finishes the save.
        if (::chmod(store.constData(), 0755) != 0) return 7;
        restart();
        drive.messages.clear();
        if (startUp(today) != StartOutcome::MainMenu || !drive.messages.isEmpty()) return 8;
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(file("vorndal/ttid.dat"), lines({"9", "4"}));
    EXPECT_EQ(file("vorndal/店A/meibo.dat"), lines({"new roster"}));
    EXPECT_EQ(QDirIterator(at("vorndal"), {".lumora-*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories)
                  .hasNext(),
              false);
}

// A record that is no plain file, is larger than any save writes, or cannot
// be read ends the start at once, named: never waited on, never read whole,
// never passed over.
TEST_F(ShellStartup, ARecordThatIsNoPlainFileOrTooLargeEndsTheStartAtOnce)
{
    const QString record = at("vorndal/.lumora-save");
    const struct {
        const char* kind;
        std::function<void()> make;
    } cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0); }},
        {"2 GB", [&] {
             QFile f(record);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("lumora-save 1\n");
             ASSERT_TRUE(f.resize(qint64(2) << 30));
         }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(record + "/x")); }},
        {"link", [&] { ASSERT_TRUE(QFile::link(at("vorndal/ttid.dat"), record)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        drive.makeRoot();
        writeFile("vorndal/passw.dat", {"", "1"});
        writeFile("vorndal/ttid.dat", {"7", "3"});
        c.make();
        drive.messages.clear();
        QElapsedTimer clock;
        clock.start();
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::Stop);
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_EQ(drive.messages.size(), 1);
        EXPECT_TRUE(drive.messages[0].contains(".lumora-save")) << qPrintable(drive.messages[0]);
        EXPECT_TRUE(QFileInfo(record).isSymLink() || QFileInfo::exists(record));
        EXPECT_FALSE(QFileInfo::exists(at("vorndal/opt.dat")));
        QDir(at("vorndal")).removeRecursively();
        restart();
    }
    // One this user may not read: the advice fits (the record made
    // readable, or set aside; not the folder made writable, which it is),
    // and following it the next start goes on.
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    writeBytes(record, "lumora-save 1\nend\n");
    ASSERT_EQ(::chmod(QFile::encodeName(record).constData(), 0), 0);
    drive.messages.clear();
    const QByteArray recordName = QFile::encodeName(record);
    const int rc = asOrdinaryUser(drive.path(), [&] {
        if (startUp(today) != StartOutcome::Stop || drive.messages.size() != 1) return 2;
        const QString& said = drive.messages[0];
        if (!said.contains(systemReason(EACCES)) || !said.contains(QStringLiteral("読めるようにしてください"))
            || !said.contains(QStringLiteral("脇に置けば")) || said.contains(QStringLiteral("書き込めるように")))
            return 3;
        if (::chmod(recordName.constData(), 0600) != 0) return 4;
        restart();
        drive.messages.clear();
        if (startUp(today) != StartOutcome::MainMenu || !drive.messages.isEmpty()) return 5;
        return QFileInfo::exists(record) ? 6 : 0;
    });
    EXPECT_EQ(rc, 0);
}

// The child: a save of a store's roster with the ID counters, as the
// program makes it, killed (strace) as it keeps the second old file, before
// its commit: the roster's temporary file and its old content kept lie in
// the store's folder.
TEST(ShellStartupCrash, Child)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    resetSharedState();
    G().Drive = dir;
    G().RootFolder = kDataFolder;
    G().IdKojin = 9;
    G().IdTenpo = 4;
    ASSERT_TRUE(failAtRename());
    childSaveEnded(saveTogether([&] {
                       EXPECT_TRUE(writeFileAtomically(dir + "/vorndal/店A/meibo.dat", "new roster\r\n"));
                       EXPECT_TRUE(hozonTtid(rootFile("ttid.dat")));
                       return true;
                   }).ok());
}

// The start after that save, by an ordinary user who may not write the
// store's folder now: it cannot remove the save's files there, so it names
// them with the reason and what to do, keeps the record and ends. With the
// folder writable again the next start ends the save: every file old,
// nothing of the save's own left.
TEST_F(ShellStartup, AStartThatCannotRemoveASavesOwnFilesKeepsItsRecordUntilItCan)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    drive.makeRoot({"店A"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    writeFile("vorndal/店A/meibo.dat", {"old roster"});
    const TreeContents before = treeContents(at("vorndal"));
    const CrashChildRun run =
        runCrashChild("ShellStartupCrash.Child", drive.path(), 2, RenameFault::Kill, {}, "link,linkat");
    ASSERT_TRUE(run.armed && run.killed && !run.ended) << qPrintable(run.output);
    QStringList inStore;
    for (const QString& f : ownSaveFiles(at("vorndal")))
        if (f.startsWith(QStringLiteral("店A/"))) inStore << QDir::toNativeSeparators(at("vorndal/" + f));
    ASSERT_EQ(inStore.size(), 2); // the roster's temporary file and its old content kept
    const QByteArray record = readBytes(at("vorndal/.lumora-save"));
    ASSERT_FALSE(record.isEmpty());
    const QByteArray store = QFile::encodeName(at("vorndal/店A"));
    const QString denied = systemReason(EACCES);
    const int rc = asOrdinaryUser(drive.path(), [&] {
        if (::chmod(store.constData(), 0555) != 0) return 2;
        if (startUp(today) != StartOutcome::Stop) return 3;
        if (drive.messages.size() != 1) return 4;
        const QString& said = drive.messages[0];
        for (const QString& f : inStore)
            if (!said.contains(f)) return 5;
        if (!said.contains(denied) || !said.contains(QStringLiteral("Lumora を終了します。"))
            || !said.contains(QStringLiteral("読み書きできるようにしてください")))
            return 6;
        if (readBytes(at("vorndal/.lumora-save")) != record) return 7;
        if (::chmod(store.constData(), 0755) != 0) return 8;
        restart();
        drive.messages.clear();
        if (startUp(today) != StartOutcome::MainMenu || !drive.messages.isEmpty()) return 9;
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(treeContents(at("vorndal")), before);
    EXPECT_EQ(ownSaveFiles(at("vorndal")), QStringList());
}

// A save killed after its commit, then a start by an ordinary user who may
// not write the store's folder now: the start cannot put the roster in
// place, and its advice names that folder (not the file, which the user
// may write). Following it, the next start finishes the save and reaches
// the main menu. (The advice was to make "the file or folder named"
// writable: the file named was.)
TEST_F(ShellStartup, AStartThatCannotFinishASaveForAFoldersPermissionNamesTheFolder)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    drive.makeRoot({"店A"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    writeFile("vorndal/店A/meibo.dat", {"old roster"});
    const CrashChildRun run = runCrashChild("ShellStartupCrash.Child", drive.path(), 1, RenameFault::Kill);
    ASSERT_TRUE(run.armed && run.killed && !run.ended) << qPrintable(run.output);
    ASSERT_TRUE(readBytes(at("vorndal/.lumora-save")).endsWith("commit\n"));
    const QByteArray store = QFile::encodeName(at("vorndal/店A"));
    const QString folder = QStringLiteral("フォルダ %1 を").arg(QDir::toNativeSeparators(at("vorndal/店A")));
    const int rc = asOrdinaryUser(drive.path(), [&] {
        if (::chmod(store.constData(), 0555) != 0) return 2;
        if (startUp(today) != StartOutcome::Stop || drive.messages.size() != 1) return 3;
        const QString& said = drive.messages[0];
        if (!said.contains(QDir::toNativeSeparators(at("vorndal/店A/meibo.dat"))) || !said.contains(systemReason(EACCES)))
            return 4;
        if (!said.contains(folder + QStringLiteral("読み書きする権限がありません"))
            || said.contains(QStringLiteral("名前を挙げたファイルやフォルダ")))
            return 5;
        // What the advice says.
        if (::chmod(store.constData(), 0755) != 0) return 6;
        restart();
        drive.messages.clear();
        if (startUp(today) != StartOutcome::MainMenu || !drive.messages.isEmpty()) return 7;
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(file("vorndal/店A/meibo.dat"), QByteArray("new roster\r\n"));
    EXPECT_EQ(ownSaveFiles(at("vorndal")), QStringList());
}

// Records no save of this data folder writes, or not as a save leaves the
// disk: a save of one file committed (over the password file, its temporary
// file there or not), a store's folder moved into another folder, into a
// missing one or into itself, a file replaced over a folder, a step outside
// naming another data folder's temporary file, a kept or temporary file
// named for two files, a name no folder takes. Each is kept aside, the
// clerk told, nothing touched, and the start reaches the main menu. (A kept
// file named twice put one file's old content into the password file; a
// name too long ended every start, blaming the disk.)
TEST_F(ShellStartup, ARecordNoSaveOfThisFolderLeavesIsSetAsideAndTheStartGoesOn)
{
    drive.makeRoot({"店A", "店B"});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    writeFile("vorndal/店A/meibo.dat", {"old roster"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa1.tmp", {"planted"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa2.tmp", {"9", "4"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa3.old", {"7", "2"});
    // Another data folder, its committed save not finished yet.
    const QString other = at("other/vorndal");
    ASSERT_TRUE(QDir().mkpath(other + "/店X"));
    writeBytes(other + "/ttid.dat", "old ids\r\n");
    writeBytes(other + "/店X/meibo.dat", "old roster\r\n");
    writeBytes(other + "/.lumora-bbbbbbbbbbb1.tmp", "new ids\r\n");
    writeBytes(other + "/店X/.lumora-bbbbbbbbbbb2.tmp", "new roster\r\n");
    writeBytes(other + "/.lumora-save", "lumora-save 1\nreplace .lumora-bbbbbbbbbbb1.tmp ttid.dat -\n"
                                        "replace 店X/.lumora-bbbbbbbbbbb2.tmp 店X/meibo.dat -\nend\ncommit\n");
    const QByteArray o = QFile::encodeName(other).toPercentEncoding("/");
    const QByteArray overPassword = "replace .lumora-aaaaaaaaaaa1.tmp passw.dat -\nend\ncommit\n";
    const QByteArray overPasswordGone = "replace .lumora-aaaaaaaaaaa9.tmp passw.dat -\nend\ncommit\n";
    const QByteArray andIds = "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat -\nend\ncommit\n";
    const struct {
        const char* what;
        QByteArray steps;
    } records[] = {
        {"one file committed, its temporary file there", overPassword},
        {"one file committed, its temporary file gone", overPasswordGone},
        {"one file undone, its temporary file there", overPassword + "undo\n"},
        {"one file undone, its temporary file gone", overPasswordGone + "undo\n"},
        {"a folder moved into another folder", "move 店A 店B/店A\n" + andIds},
        {"a folder moved into a missing folder", "move 店A nope/店A\n" + andIds},
        {"a folder moved into itself", "move 店A 店A/x\n" + andIds},
        {"a file replaced over a folder",
         "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat -\nreplace .lumora-aaaaaaaaaaa1.tmp 店B -\nend\ncommit\n"},
        {"another data folder's temporary file",
         "replace " + o + "/.lumora-bbbbbbbbbbb1.tmp " + o + "/ttid.dat -\nend\n"},
        {"one in a store of that folder",
         "replace " + o + "/店X/.lumora-bbbbbbbbbbb2.tmp " + o + "/店X/meibo.dat -\nend\n"},
        {"one kept file named for two files",
         "replace .lumora-aaaaaaaaaaa9.tmp ttid.dat .lumora-aaaaaaaaaaa3.old\n"
         "replace .lumora-aaaaaaaaaaa8.tmp passw.dat .lumora-aaaaaaaaaaa3.old\nend\ncommit\nundo\n"},
        {"one temporary file named for two files",
         "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat -\nreplace .lumora-aaaaaaaaaaa2.tmp passw.dat -\nend\ncommit\n"},
        {"a name longer than a folder takes",
         "replace " + QByteArray(300, 'x') + "/.lumora-aaaaaaaaaaa7.tmp " + QByteArray(300, 'x') + "/a.dat -\n"
             + andIds},
    };
    const TreeContents before = treeContents(drive.path());
    for (const auto& c : records) {
        SCOPED_TRACE(c.what);
        expectRecordSetAside("lumora-save 1\n" + c.steps, before);
    }
}

// A damaged record set aside where the system has no rename that keeps what
// is there: a second name is made, and the record's own name removed. When
// that removal fails, and so does taking the second name back, both are
// named with their reason and the start ends; the next start sets the
// record aside beside the name left. (The failed removal of the second name
// went unchecked and unsaid.)
TEST_F(ShellStartup, ARecordThatCannotBeSetAsideNamesTheSecondNameLeft)
{
    drive.makeRoot();
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    const QByteArray record = "lumora-save 1\nmove 店A nope/店A\nend\ncommit\n";
    writeBytes(at("vorndal/.lumora-save"), record);
    const QString data = QFileInfo(at("vorndal")).canonicalFilePath();
    copyShims::beforeRename = [](const QString&, const QString&, unsigned flags) {
        return flags & RENAME_NOREPLACE ? EINVAL : 0;
    };
    copyShims::beforeUnlink = [&data](const QString& p) { return p.startsWith(data + "/.lumora-save") ? EIO : 0; };
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::Stop);
        EXPECT_TRUE(script.unexpected.isEmpty());
    }
    copyShims::beforeRename = nullptr;
    copyShims::beforeUnlink = nullptr;
    const QStringList aside = QDir(at("vorndal")).entryList({".lumora-save.damaged-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(drive.messages.size(), 1);
    const QString& told = drive.messages[0];
    EXPECT_TRUE(told.contains(QStringLiteral("その記録を別の名前で残せませんでした（%1）").arg(systemReason(EIO))))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("記録の別の名前 %1 も、取り除けずに残っています（%2）")
                                  .arg(QDir::toNativeSeparators(at("vorndal/" + aside[0])), systemReason(EIO))))
        << qPrintable(told);
    EXPECT_EQ(readBytes(at("vorndal/.lumora-save")), record);

    restart();
    drive.messages.clear();
    {
        ModalScript script;
        EXPECT_EQ(startUp(today), StartOutcome::MainMenu);
    }
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/.lumora-save")));
    EXPECT_EQ(QDir(at("vorndal")).entryList({".lumora-save.damaged-*"}, QDir::Files | QDir::Hidden).size(), 2);
}

// A folder the program makes whose making does not end whole (its opening
// fails) and which will not go again either is named, with its reason: the
// first installation's, from the drive's folder or the data folder, and a
// new store's. (Those makers passed nothing to hear of it, and the folder
// stayed unsaid.)
TEST_F(ShellStartup, AFolderBegunThatWillNotGoAgainIsNamed)
{
    const QString real = QFileInfo(drive.path()).canonicalFilePath();
    auto stuckAt = [](const QString& folder) {
        copyShims::beforeCall = [folder](const QString& call, const QString& p) {
            return (call == QLatin1String("openat") || call == QLatin1String("unlinkat")) && p == folder ? EIO : 0;
        };
    };
    auto namedLeft = [this](const QString& text, const QString& rel) {
        EXPECT_TRUE(text.contains(QStringLiteral("作りかけのフォルダ %1 は、取り除けずに残っています（%2）")
                                      .arg(QDir::toNativeSeparators(at(rel)), systemReason(EIO))))
            << qPrintable(text);
    };
    for (const char* name : {"vorndalbu", "vorndal/sample"}) {
        SCOPED_TRACE(name);
        const QString rel = QString::fromLatin1(name);
        QDir(at("vorndal")).removeRecursively();
        QDir(at("vorndalbu")).removeRecursively();
        restart();
        QStringList told;
        const MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int, const QString&) {
            told << text;
            return int(Msg::OK);
        });
        stuckAt(real + "/" + rel);
        {
            ModalScript script;
            EXPECT_EQ(startUp(today), StartOutcome::Stop);
        }
        copyShims::beforeCall = nullptr;
        setMsgBoxHandler(previous);
        ASSERT_EQ(told.size(), 1);
        namedLeft(told[0], rel);
        EXPECT_TRUE(QFileInfo(at(rel)).isDir());
    }
    stuckAt(real + "/vorndal/B");
    QString why;
    EXPECT_FALSE(createStoreFolder("B", &why));
    copyShims::beforeCall = nullptr;
    namedLeft(why, "vorndal/B");
}

// Records that rename a store's folder to a name the store register
// refuses (a root's file or folder whatever its letter case, the shift
// plan's monthly totals, a hidden name, a line break or a tab, a trailing
// dot, a character no folder name takes), or from one no store's folder
// has (the same but a character no Windows folder name takes or a leading
// dot, which an older store's folder may hold; and one of the program's own
// names, a second leading dot), each folder there: each is set aside, the
// clerk told, nothing touched, and the start reaches the main menu. A save
// asked to make such a rename is refused, nothing touched. (The record's
// check compared the root's names exactly and carried such renames out.)
TEST_F(ShellStartup, ARecordRenamingAStoreToANameTheRegisterRefusesIsSetAside)
{
    const QStringList refused = {"KOUZA.DAT", "Passw.dat", "mt20245.dat", "MT20245.DAT", "Sample", "SIFT",
                                 ".hidden",   "a\nb",       "a\tb",        "X.",          "X:Y",    "X\\Y"};
    const QStringList ownNames = {".lumora-aaaaaaaaaaa7", ".Lumora-x", "..x", ".hidden."};
    drive.makeRoot({"店A", "X."});
    writeFile("vorndal/passw.dat", {"", "1"});
    writeFile("vorndal/ttid.dat", {"7", "3"});
    writeFile("vorndal/opt.dat", defaultOpt);
    writeFile("vorndal/店A/meibo.dat", {"old roster"});
    writeFile("vorndal/.lumora-aaaaaaaaaaa2.tmp", {"9", "4"});
    const QByteArray andIds = "replace .lumora-aaaaaaaaaaa2.tmp ttid.dat -\nend\ncommit\n";
    auto field = [](const QString& name) { return QFile::encodeName(name).toPercentEncoding("/"); };
    const TreeContents before = treeContents(drive.path());
    const QStringList olderFolders = {"X:Y", "X\\Y", ".hidden"};
    for (const QString& name : refused + ownNames) {
        for (const bool to : {true, false}) {
            if (!to && olderFolders.contains(name)) continue;
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(to ? "to" : "from", name).toStdString());
            const QByteArray text = "lumora-save 1\nmove " + (to ? "%E5%BA%97A " + field(name) : field(name) + " %E5%BA%97Z")
                                    + "\n" + andIds;
            // The folder renamed from there: only the rule refuses it.
            const bool made = !to && QDir().mkdir(at("vorndal/" + name));
            expectRecordSetAside(text, treeContents(drive.path()));
            if (made) QDir().rmdir(at("vorndal/" + name));
        }
    }
    // Asked of a save, such a rename is refused at once.
    drive.writeFailedNotices.clear();
    EXPECT_FALSE(saveTogether([&] {
                     EXPECT_TRUE(renameFolderInSave(at("vorndal/店A"), at("vorndal/Sample")).pending());
                     EXPECT_TRUE(writeFileAtomically(at("vorndal/misena.dat"), "new stores\r\n"));
                     return true;
                 }).ok());
    EXPECT_FALSE(renameFolderInSave(at("vorndal/X."), at("vorndal/店Y")).ok());
    EXPECT_EQ(drive.writeFailedNotices.size(), 2);
    EXPECT_EQ(treeContents(drive.path()), before);
}
