#include "frmRecov.h"

#include "BackupCopy.h"
#include "CopyFolders.h"
#include "Busy.h"
#include "DriveLock.h"
#include "MsgBox.h"
#include "RecordCodec.h"
#include "PasswFile.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "SharedState.h"
#include "frmLogin2.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QPointer<frmLogin2>& kept()
{
    static QPointer<frmLogin2> w;
    return w;
}

// Why the backup folder `from` cannot be recovered from, as the clerk is
// told: there is none, or a look at it failed (its reason given, never
// taken for no backup); empty when it is a folder that may be entered.
QString backupFolderRefusal(const QString& from)
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(from);
    int err = ::fstatat(AT_FDCWD, path.constData(), &st, 0) == 0 ? 0 : errno;
    if (err == ENOENT || err == ENOTDIR || (err == 0 && !S_ISDIR(st.st_mode)))
        return QString::fromUtf8(noBackupOnDriveMessage);
    if (err == 0 && ::faccessat(AT_FDCWD, path.constData(), X_OK, 0) != 0) err = errno;
    if (err == 0) return QString();
    return QString::fromUtf8(recoveryFailedMessage) + QStringLiteral("\r原因：") + copyFolders::lookFailed(from, err);
}
} // namespace

frmRecov::frmRecov(QWidget* parent)
    : BackupDriveForm(QStringLiteral("データのリカバリー"),
                      QStringLiteral("バックアップの保存してあるドライブを指定してください。"), parent)
{
}

void frmRecov::Command1_Click()
{
    if (!passesFirstChecks(recoverySameDriveMessage)) return;
    // A backup to that drive that a crash interrupted is finished (or the
    // previous one put back) first: the drive then holds a whole backup.
    // A save of the data that a crash interrupted is finished first; while
    // one is unfinished nothing is put back.
    if (!finishInterruptedSaves(QStringLiteral("リカバリーはしませんでした。"))) return;
    // A backup the drive holds not whole, or not known to (told why): nothing
    // is put back.
    if (tellInterruptedBackup(BK().BkDrive) == InterruptedCopy::Failed) return;
    const QString from = backupFolderOn(BK().BkDrive);
    if (const QString refused = backupFolderRefusal(from); !refused.isEmpty()) {
        MsgBox(refused, Msg::OKOnly);
        return;
    }
    setBusy(true);
    // The program keeps its lock on the data folder: the restored copy is
    // held (by its own lock, a duplicate of which the program keeps) while
    // it still lies aside, and the old folder's lock goes only once the copy
    // has taken its place, whichever way it is swapped in. The backup read
    // is held too: no other program replaces it meanwhile.
    DriveLock* held = DriveLock::program();
    const FolderCopyResult r = copyFolderOver(
        from, realRootFolder(),
        [held](const QString& copy, int copyFolder) {
            if (!held) return QString();
            const QString refused = held->holdSuccessor(copyFolder);
            return refused.isEmpty() ? QString()
                                     : QStringLiteral("復元したデータ %1 をロックできません（%2）")
                                           .arg(QDir::toNativeSeparators(copy), refused);
        },
        {.source = false, .destination = held != nullptr});
    if (held) {
        if (r.inPlace) held->takeSuccessor();
        else held->dropSuccessor();
    }
    setBusy(false);
    if (!r.ok) qWarning("recovery failed: %s", qUtf8Printable(r.error));
    MsgBox(copyOutcomeMessage(r, recoveryWords()), r.ok || r.asItWas ? Msg::OKOnly : Msg::OKOnly | Msg::Exclamation);
    // A recovery that failed before its swap, or whose data folder was put
    // back as it was, leaves the window open. One that leaves the data
    // folder other than the program read it (the restored copy stands in
    // it, or it is missing until the next start puts it back) ends the
    // program, as a recovery does, without writing its old data over it:
    // the next start reads the data as it stands.
    if (!r.ok && r.asItWas) return;
    BK().DlgKekka[0] = 1;
    Unload();
}

CopyOutcomeWords recoveryWords()
{
    const QString failed = QString::fromUtf8(recoveryFailedMessage);
    return {.done = QString::fromUtf8(recoveryDoneMessage),
            .failed = failed,
            .putBack = failed,
            .inPlace = QString::fromUtf8(recoveryInPlaceFailedMessage),
            .missing = failed,
            .closing = QString::fromUtf8(recoveryEndsMessage)};
}

void frmRecov::Command2_Click()
{
    BK().DlgKekka[0] = 0;
    Unload();
}

frmLogin2* keptPasswordWindow() { return kept().data(); }

void dropPasswordWindow() { delete kept().data(); }

bool runRecoveryDialogue(QWidget* owner)
{
    // The password by the start-up's rule: a damaged or unreadable file
    // lets nobody recover (its message shown).
    if (readPasswordAccess(realDataRoot() + "passw.dat") == PasswordAccess::Refused) return false;

    // After a Cancel the same window comes back with what was typed.
    if (!kept()) kept() = new frmLogin2(owner);
    frmLogin2* login = kept();
    login->OK = false;
    login->showModal();
    if (!login->OK) {
        MsgBox(QString::fromUtf8(passwordMismatchMessage), Msg::OKOnly);
        return false;
    }
    dropPasswordWindow();

    if (MsgBox(QString::fromUtf8(recoveryWarningMessage), Msg::YesNo, QStringLiteral("警告！！")) != Msg::Yes)
        return false;
    BK().DlgKekka[0] = 0;
    frmRecov w(owner);
    w.showModal();
    return BK().DlgKekka[0] == 1;
}
