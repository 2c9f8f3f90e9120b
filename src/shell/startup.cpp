#include "startup.h"

#include "BackupCopy.h"
#include "BackupDrives.h"
#include "Busy.h"
#include "Drive.h"
#include "DriveLock.h"
#include "FilePlace.h"
#include "IdRecovery.h"
#include "MsgBox.h"
#include "PasswFile.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "PrinterQt.h"
#include "QtTranslation.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "Sentaku.h"
#include "SharedState.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

void installRecordNotices()
{
    recordNotices().damaged = [](const QString& path, const QString& copy) {
        MsgBox(damagedFileMessage(path, copy), Msg::OKOnly | Msg::Exclamation);
    };
    recordNotices().writeFailed = [](const QString& path, const QString& error) {
        MsgBox(writeFailedMessage(path, error), Msg::OKOnly | Msg::Critical);
    };
    recordNotices().unreadable = [](const QString& path) {
        MsgBox(unreadableFileMessage(path), Msg::OKOnly | Msg::Exclamation);
    };
    recordNotices().message = [](const QString& message) { MsgBox(message, Msg::OKOnly | Msg::Exclamation); };
    recordNotices().saveOverDamaged = [](const QString& damaged, const QString& copy, const QString& savePath) {
        return MsgBox(saveOverDamagedQuestion(damaged, copy, savePath),
                      Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2, QStringLiteral("保存確認"))
               == Msg::Yes;
    };
}

namespace {

// Finishes or undoes a copy over parent/name that a crash interrupted, and
// tells the user what was found.
InterruptedCopy finish(const QString& parent, const QString& name)
{
    const InterruptedCopy outcome = finishInterruptedCopy(parent, name);
    if (outcome != InterruptedCopy::None)
        MsgBox(interruptedCopyMessage(outcome, parent, name),
               Msg::OKOnly | (outcome == InterruptedCopy::Failed ? Msg::Critical : Msg::Exclamation));
    return outcome;
}

} // namespace

bool putBackMissingDataFolder()
{
    const QString data = fileBehindLinks(G().Drive + "/" + kDataFolder);
    if (data.isEmpty() || QFileInfo::exists(data)) return true;
    return finish(G().Drive, kDataFolder) != InterruptedCopy::Failed;
}

bool finishInterruptedCopies()
{
    bool dataThere = true;
    const QString drive = G().Drive;
    for (const QString& name : {QString(kDataFolder), QString(kBackupFolder)})
        if (finish(drive, name) == InterruptedCopy::Failed && name == QLatin1String(kDataFolder)) dataThere = false;
    // A backup to another drive that a crash interrupted: the drive holds
    // the complete copy or the previous one again.
    for (const Volume& v : backupVolumes())
        if (volumeReady(v.rootPath)) tellInterruptedBackup(v.rootPath);
    return dataThere;
}

void installPrintFileWriter()
{
    printFileWriter() = {[](const QString& path, const QByteArray& bytes) { return writeFileAtomically(path, bytes); },
                         true};
}

void installStoreNotice()
{
    storeRefusedNotice() = [](const QString& name) {
        MsgBox(storeRefusedMessage(name), Msg::OKOnly | Msg::Exclamation);
    };
}

QStringList firstInstallationFolders()
{
    const QString data = kDataFolder, sample = kSampleFolder;
    return {
        data,
        kBackupFolder,
        sample,
        sample + "/" + sampleStoreName(),
        data + "/data",
        sample + "/data",
        data + "/sift",
        data + "/sift/csv",
        data + "/siire",
        sample + "/sift",
        sample + "/sift/csv",
        sample + "/siire",
    };
}

void createFirstInstallation()
{
    SharedState& g = G();
    // A folder that is already there (the backup folder outlives the root)
    // is simply kept.
    for (const QString& f : firstInstallationFolders()) {
        const QString path = g.Drive + "/" + f;
        if (!folderExists(path)) makeFolder(path);
    }
    for (const char* root : {kDataFolder, kSampleFolder}) hozonTtid(g.Drive + "/" + root + "/ttid.dat");
}

bool readCountersAndOptions(bool toleratingMissingIds)
{
    const ReadStatus ids = yomiTtid(rootFile("ttid.dat"));
    if (ids == ReadStatus::Damaged) {
        // A copy was kept and the user told; no ID may be issued twice.
        raiseIdCountersFromData();
        hozonTtid(rootFile("ttid.dat"));
        MsgBox(idCountersRebuiltMessage(), Msg::OKOnly | Msg::Exclamation);
    } else if (ids != ReadStatus::Ok && !toleratingMissingIds) {
        MsgBox(QString::fromUtf8(idFileFailedMessage), Msg::OKOnly);
        return false;
    }
    switch (yomiOpt(rootFile("opt.dat"))) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
        setOptDefaults();
        hozonOpt(rootFile("opt.dat"));
        break;
    case ReadStatus::Damaged:    // the default row is in memory; the file
    case ReadStatus::Unreadable: // stays as it is until the options are saved
        setOptDefaults();
        break;
    }
    return true;
}

StartOutcome startUp(const QDate& today, bool dataFolderMade)
{
    SharedState& g = G();
    g.TodayY = static_cast<qint16>(today.year());
    g.TodayM = static_cast<qint16>(today.month());
    g.TodayD = static_cast<qint16>(today.day());
    g.RootFolder = kDataFolder;

    // A copy over the data folder that a crash interrupted is finished or
    // undone before anything looks at the folder.
    // Never a fresh installation beside data that could not be put back.
    if (!finishInterruptedCopies()) return StartOutcome::Stop;
    // So is a save of several files: every file of it old or every file new,
    // and nothing of the program's own left behind. One that cannot be
    // finished yet is kept for the next start: nothing is opened or written
    // meanwhile.
    if (!finishInterruptedSaves(QStringLiteral("Lumora を終了します。"))) return StartOutcome::Stop;
    removeLeftPrintFiles();

    // First installation: the real root cannot be entered, or the lock has
    // just made it.
    const QFileInfo root(realDataRoot());
    if (dataFolderMade || !root.isDir() || !root.isExecutable()) createFirstInstallation();

    // Password file, always in the real root: a missing one means the first
    // start; a damaged or unreadable one lets nobody in (its message shown).
    const PasswordAccess access = readPasswordAccess(realDataRoot() + "passw.dat");
    if (access == PasswordAccess::Refused) return StartOutcome::Stop;
    const bool firstStart = access == PasswordAccess::SetNew;

    if (!g.Password.isEmpty() || firstStart) {
        setBusy(true);
        frmLogin login;
        login.showModal();
        if (!login.OK) return StartOutcome::Stop;
        login.Unload();
    }

    if (g.DataSentaku[0] == 0) {
        {
            Sentaku choice;
            choice.showModal();
        }
        hozonPassw(realDataRoot() + "passw.dat");
    }

    if (g.DataSentaku[1] != 0) {
        sampleSakusei();
        g.RootFolder = kSampleFolder;
    } else {
        g.RootFolder = kDataFolder;
    }

    if (!readCountersAndOptions(firstStart)) return StartOutcome::Stop;
    return StartOutcome::MainMenu;
}

int runLumora(QApplication& app)
{
    installQtJapanese(app);
    ensureSodium();
    installRecordNotices();
    installPrintFileWriter();
    installStoreNotice();

    // A second program on the same data folder ends before it touches a
    // file. The lock is taken on the data folder itself: a data folder that
    // a crash left aside in the middle of a copy over it comes back first
    // (a fresh folder made and locked in its place would hide it); one that
    // cannot come back stops the start.
    G().Drive = driveFolder();
    if (!putBackMissingDataFolder()) return 0;
    DriveLock lock(G().Drive);
    if (const DriveLock::Outcome taken = lock.tryLock(); taken != DriveLock::Outcome::Locked) {
        MsgBox(driveLockMessage(lock, taken, G().Drive),
               Msg::OKOnly | (taken == DriveLock::Outcome::HeldByOther ? Msg::Exclamation : Msg::Critical));
        return taken == DriveLock::Outcome::HeldByOther ? 0 : 1;
    }
    DriveLock::setProgram(&lock);

    auto splash = std::make_unique<frmSplash>();
    splash->showModeless();
    QApplication::processEvents();
    auto mainMenu = std::make_unique<frmMain>();

    if (startUp(QDate::currentDate(), lock.madeDataFolder()) == StartOutcome::Stop) return 0;

    // The main menu is shown before the splash goes, so that the program
    // never has no window open on the way.
    setBusy(true);
    if (!mainMenu->showMain()) return 0;
    splash->Unload();
    splash.reset();
    return app.exec();
}
