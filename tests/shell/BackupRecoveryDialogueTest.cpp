#include "BackupTestFixture.h"
#include "BackupCopy.h"
#include "CopyShims.h"
#include "MsgBoxScript.h"
#include "PasswFile.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "frmLogin2.h"
#include "frmMain.h"
#include "saigo.h"
#include "frmRecov.h"

namespace {

class RecoveryDialogueTest : public VolumesTest {
protected:
    void SetUp() override
    {
        VolumesTest::SetUp();
        G().Password = hashPassword("himitsu");
        ASSERT_TRUE(hozonPassw(realDataRoot() + "passw.dat"));
        G().Password.clear();
        putFile(dataRoot() + "/ttid.dat", "broken counters");
        putFile(backupRoot() + "/ttid.dat", "saved counters");
    }
    void TearDown() override
    {
        dropPasswordWindow();
        VolumesTest::TearDown();
    }
    const QString warning = QString::fromUtf8(recoveryWarningMessage);
};

} // namespace

TEST_F(RecoveryDialogueTest, CancelRefusesAndTheNextAttemptShowsWhatWasTyped)
{
    const auto before = snapshot(dataRoot());
    {
        MsgBoxScript script;
        script.expect(QString::fromUtf8(passwordMismatchMessage), Msg::OK, "Lumora");
        whenModal<frmLogin2>([](frmLogin2* w) {
            w->txtPassword->setText("himi");
            w->cmdCancel_Click();
        });
        EXPECT_FALSE(runRecoveryDialogue());
    }
    ASSERT_NE(keptPasswordWindow(), nullptr);
    EXPECT_FALSE(keptPasswordWindow()->isVisible());

    // Second attempt: the text typed before is there; the right password
    // and No to the warning stop without a copy.
    QString shownText;
    {
        MsgBoxScript script;
        script.expect(warning, Msg::No, QStringLiteral("警告！！"), Msg::YesNo);
        whenModal<frmLogin2>([&](frmLogin2* w) {
            shownText = w->txtPassword->Text();
            w->txtPassword->setText("himitsu");
            w->cmdOK_Click();
        });
        EXPECT_FALSE(runRecoveryDialogue());
    }
    EXPECT_EQ(shownText, "himi");
    EXPECT_EQ(keptPasswordWindow(), nullptr); // unloaded after an accepted password
    EXPECT_EQ(BK().DlgKekka[0], 0);
    EXPECT_EQ(snapshot(dataRoot()), before);
}

TEST_F(RecoveryDialogueTest, AcceptedRecoveryRestoresTheDataAndAsksTheMainMenuToEnd)
{
    MsgBoxScript script;
    script.expect(warning, Msg::Yes, QStringLiteral("警告！！"), Msg::YesNo);
    script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
    whenModal<frmLogin2>([this](frmLogin2* w) {
        w->txtPassword->setText("himitsu");
        w->cmdOK_Click();
        whenModal<frmRecov>([this](frmRecov* r) {
            r->chooseDrive(otherRoot());
            r->Command1_Click();
        });
    });
    EXPECT_TRUE(runRecoveryDialogue());
    script.verify();
    EXPECT_EQ(BK().DlgKekka[0], 1);
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), "saved counters");
}

TEST_F(RecoveryDialogueTest, CancelledRecoveryWindowEndsNothing)
{
    MsgBoxScript script;
    script.expect(warning, Msg::Yes, QStringLiteral("警告！！"), Msg::YesNo);
    whenModal<frmLogin2>([](frmLogin2* w) {
        w->txtPassword->setText("himitsu");
        w->cmdOK_Click();
        whenModal<frmRecov>([](frmRecov* r) { r->Command2_Click(); });
    });
    EXPECT_FALSE(runRecoveryDialogue());
    EXPECT_EQ(BK().DlgKekka[0], 0);
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), "broken counters");
}

TEST_F(RecoveryDialogueTest, RecoveryFromTheMainMenuEndsTheProgramAndKeepsTheRestoredCounters)
{
    const QByteArray restored = lines({"900", "30", "0", "0", "0", "0", "0", "0", "0", "0"});
    putFile(backupRoot() + "/ttid.dat", restored);
    G().IdKojin = 5; // the counters in memory are older than the restored ones
    frmMain m;
    ASSERT_TRUE(m.showMain());

    MsgBoxScript script;
    script.expect(warning, Msg::Yes, QStringLiteral("警告！！"), Msg::YesNo);
    script.expect(QString::fromUtf8(recoveryDoneMessage), Msg::OK);
    // The shutdown asks its question once more; Yes backs up the restored data.
    script.expect(QString::fromUtf8(backupQuestion), Msg::Yes);
    whenModal<frmLogin2>([this](frmLogin2* w) {
        w->txtPassword->setText("himitsu");
        w->cmdOK_Click();
        whenModal<frmRecov>([this](frmRecov* r) {
            r->chooseDrive(otherRoot());
            r->Command1_Click();
        });
    });
    m.Command[35]->click();
    script.verify();
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), restored);
    EXPECT_EQ(readBytes(drive.path() + "/vorndalbu/ttid.dat"), restored);
}

// A recovery from the main menu whose swap cannot be flushed to disk, nor
// taken back: the data folder holds the backup's data. The clerk is told
// so, with where the previous data is, and the program ends as after a
// recovery: the counters in memory are not written over the restored ones,
// and the next start finds the restored data in place and says so. (The
// clerk was told only that the recovery failed, the window stayed open, and
// the program went on with its old data over the restored folder, its
// counters written over the restored ones as it ended.)
TEST_F(RecoveryDialogueTest, ARecoveryThatCannotBeTakenBackEndsTheProgramOnTheRestoredData)
{
    const QByteArray restored = lines({"900", "30", "0", "0", "0", "0", "0", "0", "0", "0"});
    putFile(backupRoot() + "/ttid.dat", restored);
    G().IdKojin = 5; // the counters in memory
    frmMain m;
    ASSERT_TRUE(m.showMain());

    QStringList told;
    const MsgBoxHandler previous = setMsgBoxHandler([&told, this](const QString& text, int, const QString&) {
        told << text;
        return int(text == warning ? Msg::Yes : text == QString::fromUtf8(backupQuestion) ? Msg::No : Msg::OK);
    });
    int exchanges = 0;
    copyShims::beforeRename = [&exchanges](const QString&, const QString&, unsigned flags) {
        return (flags & RENAME_EXCHANGE) && ++exchanges == 2 ? EIO : 0; // the way back
    };
    {
        FailingFlushes failing(drive.path(), {2}); // the swap's
        whenModal<frmLogin2>([this](frmLogin2* w) {
            w->txtPassword->setText("himitsu");
            w->cmdOK_Click();
            whenModal<frmRecov>([this](frmRecov* r) {
                r->chooseDrive(otherRoot());
                r->Command1_Click();
            });
        });
        m.Command[35]->click();
    }
    copyShims::beforeRename = nullptr;
    setMsgBoxHandler(previous);

    ASSERT_EQ(told.size(), 3) << qPrintable(told.join('\n'));
    EXPECT_EQ(told[0], warning);
    const QString data = QFileInfo(dataRoot()).canonicalFilePath();
    EXPECT_TRUE(told[1].startsWith(QString::fromUtf8(recoveryInPlaceFailedMessage))) << qPrintable(told[1]);
    EXPECT_TRUE(told[1].contains(QStringLiteral("%1 はコピーした内容になっています").arg(data))) << qPrintable(told[1]);
    EXPECT_TRUE(told[1].endsWith(QString::fromUtf8(recoveryEndsMessage))) << qPrintable(told[1]);
    EXPECT_EQ(told[2], QString::fromUtf8(backupQuestion));
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), restored);

    const CopyFinish next = finishInterruptedCopy(drive.path(), "vorndal");
    EXPECT_EQ(next.outcome, InterruptedCopy::InPlace);
    EXPECT_EQ(next.leftOver, QStringList());
    EXPECT_EQ(readBytes(dataRoot() + "/ttid.dat"), restored);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vorndal"});
}
