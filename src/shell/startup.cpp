#include "startup.h"

#include "AtomicSave.h"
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
#include "SystemReason.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
// tells the user what was found (BackupDrives.h).
InterruptedCopy finish(const QString& parent, const QString& name) { return tellInterruptedCopy(parent, name); }

} // namespace

InterruptedCopy putBackMissingDataFolder()
{
    // A look that fails is no folder there, nor one missing: the finish
    // looks again, and tells why it could not.
    const ResolvedPath data = fileBehindLinks(G().Drive + "/" + kDataFolder);
    if (data.found() && QFileInfo::exists(data.path)) return InterruptedCopy::None;
    return finish(G().Drive, kDataFolder);
}

bool finishInterruptedCopies()
{
    const QString drive = G().Drive;
    const InterruptedCopy data = finish(drive, kDataFolder);
    // Another program's copy over this data folder (reached through a link):
    // that program is at work on it.
    if (data == InterruptedCopy::Held) MsgBox(heldByOtherMessage(drive), Msg::OKOnly | Msg::Exclamation);
    finish(drive, kBackupFolder);
    // A backup to another drive that a crash interrupted: the drive holds
    // the complete copy or the previous one again. One that another program
    // is writing now is left alone.
    for (const Volume& v : backupVolumes())
        if (volumeReady(v.rootPath)) tellInterruptedBackup(v.rootPath);
    return data != InterruptedCopy::Failed && data != InterruptedCopy::Held;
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

bool hasInstallation()
{
    struct stat st {};
    for (const char* file : {"passw.dat", "ttid.dat"})
        if (::lstat(QFile::encodeName(realDataRoot() + file).constData(), &st) == 0 || errno != ENOENT) return true;
    return false;
}

namespace {

QString cannotMake(const QString& path, const QString& why)
{
    return QStringLiteral("フォルダ %1 を作れません（%2）").arg(QDir::toNativeSeparators(path), why);
}

// The folders of the first installation, each made where the start holds
// it: the data folder's from the data folder held (makeFolderInDataFolder),
// the rest from the drive's folder held (`drive`). The failures, each with
// its reason.
QStringList makeFirstInstallationFolders(int drive, int driveError)
{
    const QString dataPrefix = QString::fromLatin1(kDataFolder) + "/";
    QStringList failures;
    for (const QString& f : firstInstallationFolders()) {
        const QString path = G().Drive + "/" + f;
        if (f.startsWith(dataPrefix)) {
            const FolderMade made = makeFolderInDataFolder(path, true);
            // Not the data folder held (moved away or replaced): said once.
            if (!made.elsewhere.isEmpty()) return failures << made.elsewhere;
            // A folder begun that would not go again is named with it.
            if (made.error != 0) failures << cannotMake(path, made.reason());
            continue;
        }
        // The data folder is the lock's to make: while one is held, it is
        // never made again here (moved away, the next step says so).
        if (f == QLatin1String(kDataFolder) && heldDataFolderDescriptor() >= 0) continue;
        // A backup folder there that is a link is the folder it leads to.
        FolderLeft left;
        const int err = drive < 0 ? driveError : makeFolderAt(drive, f, {.flush = true, .linkTaken = true}, &left);
        if (err == 0) continue;
        QString why = systemReason(err);
        if (const QString stays = left.told(G().Drive); !stays.isEmpty()) why += QStringLiteral("。") + stays;
        failures << cannotMake(path, why);
    }
    return failures;
}

} // namespace

bool createFirstInstallation()
{
    SharedState& g = G();
    // The drive's folder the start's lock holds, or (no lock: a tool, a
    // test) the folder opened once by its path.
    const DriveLock* lock = DriveLock::program();
    const int held = lock ? lock->driveFolder() : -1;
    const int drive =
        held >= 0 ? held : ::open(QFile::encodeName(g.Drive).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int driveError = drive < 0 ? errno : 0;
    const auto closeDrive = qScopeGuard([drive, held] {
        if (drive >= 0 && drive != held) ::close(drive);
    });
    // A folder that is already there (the backup folder outlives the root)
    // is simply kept. The new folders are on disk before the ID files that
    // mark the installation as made: each folder a new one was made in is
    // flushed, and the drive's folder too, which holds the data folder the
    // start's lock made.
    QStringList failures = makeFirstInstallationFolders(drive, driveError);
    if (const int err = drive >= 0 && ::fsync(drive) != 0 ? errno : 0; err != 0)
        failures << QStringLiteral("フォルダ %1 をディスクに書き出せません（%2）")
                        .arg(QDir::toNativeSeparators(g.Drive), systemReason(err));
    if (!failures.isEmpty()) {
        MsgBox(QStringLiteral("最初の起動の準備ができませんでした。\r%1\r"
                              "フォルダの権限とディスクの空きを確かめてから、もう一度起動してください。")
                   .arg(failures.join(QStringLiteral("\r"))),
               Msg::OKOnly | Msg::Critical);
        return false;
    }
    // A data folder that already holds data (its ID and password files
    // gone): no ID of it is issued again.
    raiseIdCountersFromData();
    // The real root's ID file last: a start that ends before it finds no
    // installation and makes it again. A failed write has been told.
    return hozonTtid(g.Drive + "/" + kSampleFolder + "/ttid.dat") && hozonTtid(realDataRoot() + "ttid.dat");
}

namespace {

// An ID file that could not be read: Lumora ends, with why and what can be
// done for it.
QString idFileUnreadableMessage(const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString why = unreadableReason(path);
    const QString backup = QDir::toNativeSeparators(G().Drive + "/" + kBackupFolder + "/"
                                                    + path.mid(realDataRoot().size()));
    return QStringLiteral("IDファイル %1 を読み込めないため、Lumora を終了します%2。\r"
                          "ファイルの権限とディスクの接続を確かめるか、バックアップの ttid.dat（%3 など）を %1 に"
                          "戻してから、もう一度起動してください。")
        .arg(file, why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why), backup);
}

} // namespace

bool readCountersAndOptions(bool toleratingMissingIds)
{
    const QString idFile = rootFile("ttid.dat");
    ReadStatus ids;
    {
        // An unreadable ID file is told once, below, with what can be done
        // for it: never as well by the reader.
        RecordNotices& notices = recordNotices();
        const auto unreadable = notices.unreadable;
        const auto restore = qScopeGuard([&] { notices.unreadable = unreadable; });
        if (!toleratingMissingIds) notices.unreadable = [](const QString&) {};
        ids = yomiTtid(idFile);
    }
    if (ids == ReadStatus::Damaged) {
        // A copy was kept and the user told; no ID may be issued twice. A
        // failed write of the counters raised has been told with its
        // reason: they stay raised in memory, written again at the end.
        raiseIdCountersFromData();
        QString told = idCountersRebuiltMessage();
        if (!hozonTtid(idFile))
            told += QStringLiteral("\rIDファイルには書き込めなかったため、Lumora の終了のときにもう一度書き込みます。");
        MsgBox(told, Msg::OKOnly | Msg::Exclamation);
    } else if (ids == ReadStatus::Unreadable && !toleratingMissingIds) {
        MsgBox(idFileUnreadableMessage(idFile), Msg::OKOnly | Msg::Critical);
        return false;
    } else if (ids != ReadStatus::Ok && !toleratingMissingIds) {
        MsgBox(QString::fromUtf8(idFileFailedMessage), Msg::OKOnly);
        return false;
    }
    switch (yomiOpt(rootFile("opt.dat"))) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: {
        setOptDefaults();
        // A failed write was told by the writer; the defaults stay in
        // memory until the options are saved.
        [[maybe_unused]] const bool kept = hozonOpt(rootFile("opt.dat"));
        break;
    }
    case ReadStatus::Damaged:    // the default row is in memory; the file
    case ReadStatus::Unreadable: // stays as it is until the options are saved
        setOptDefaults();
        break;
    }
    return true;
}

StartOutcome startUp(const QDate& today)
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
    // A print's document file left that cannot go is named, and the start
    // goes on: the next start tries again.
    if (const QStringList left = removeLeftPrintFiles(); !left.isEmpty())
        MsgBox(left.join(QStringLiteral("\r")), Msg::OKOnly | Msg::Exclamation);

    // First installation: decided by what is on disk, under the program's
    // lock. A data folder without a password file and without an ID file
    // gets it, whichever start made the folder (two first starts at once: the
    // one that holds the lock).
    if (!hasInstallation() && !createFirstInstallation()) return StartOutcome::Stop;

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
        // The choice is kept with the password; a failed write was told by
        // the writer, and the next start asks for the choice again.
        [[maybe_unused]] const bool kept = hozonPassw(realDataRoot() + "passw.dat");
    }

    // The sample data only when its rebuild stands; otherwise (told) the
    // real data, read into tables the rebuild has left empty.
    g.RootFolder = kDataFolder;
    if (g.DataSentaku[1] != 0) {
        if (sampleSakusei())
            g.RootFolder = kSampleFolder;
        else
            dropSampleLists();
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

    // A second program on the same drive or data folder ends before it
    // touches a file. The drive is taken first: under its lock, a data
    // folder that a crash left aside in the middle of a copy over it comes
    // back (a fresh folder made and locked in its place would hide it; one
    // that cannot come back stops the start), and only then is the data
    // folder made when missing and locked itself.
    G().Drive = driveFolder();
    DriveLock lock(G().Drive);
    DriveLock::Outcome taken = DriveLock::Outcome::Failed;
    for (int round = 0; round < 2; ++round) {
        taken = lock.lockDrive();
        if (taken != DriveLock::Outcome::Locked) break;
        const InterruptedCopy back = putBackMissingDataFolder();
        if (back == InterruptedCopy::Failed) return 0; // told
        // Another program's copy over the data folder, under way: that
        // program is at work on it.
        if (back == InterruptedCopy::Held) {
            taken = DriveLock::Outcome::HeldByOther;
            break;
        }
        taken = lock.lockDataFolder();
        // A data folder reached through a link, which another program's
        // copy moved aside in the instant between: looked at once more.
        if (taken != DriveLock::Outcome::Failed) break;
    }
    if (taken != DriveLock::Outcome::Locked) {
        MsgBox(driveLockMessage(lock, taken, G().Drive),
               Msg::OKOnly | (taken == DriveLock::Outcome::HeldByOther ? Msg::Exclamation : Msg::Critical));
        return taken == DriveLock::Outcome::HeldByOther ? 0 : 1;
    }
    DriveLock::setProgram(&lock);

    auto splash = std::make_unique<frmSplash>();
    splash->showModeless();
    QApplication::processEvents();
    auto mainMenu = std::make_unique<frmMain>();

    if (startUp(QDate::currentDate()) == StartOutcome::Stop) return 0;

    // The main menu is shown before the splash goes, so that the program
    // never has no window open on the way.
    setBusy(true);
    if (!mainMenu->showMain()) return 0;
    splash->Unload();
    splash.reset();
    return app.exec();
}
