#include "frmBuckUp.h"

#include "BackupCopy.h"
#include "Busy.h"
#include "DriveLock.h"
#include "MsgBox.h"
#include "RecordCodec.h"
#include "SystemReason.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <cerrno>
#include <unistd.h>

frmBuckUp::frmBuckUp(QWidget* parent)
    : BackupDriveForm(QStringLiteral("データのバックアップ"),
                      QStringLiteral("バックアップ先のドライブを指定してください。"), parent)
{
}

void frmBuckUp::Command1_Click()
{
    if (!passesFirstChecks(backupSameDriveMessage)) return;
    if (const QString refused = backupDriveRefusal(BK().BkDrive); !refused.isEmpty()) {
        MsgBox(refused, Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // A save of the data that a crash interrupted is finished first; data
    // whose save is unfinished is never copied.
    if (!finishInterruptedSaves(QStringLiteral("バックアップはしませんでした。"))) return;
    // A backup on the drive that a crash left other than whole and that
    // could not be made whole again (told why) is not written over.
    if (tellInterruptedBackup(BK().BkDrive) == InterruptedCopy::Failed) return;
    setBusy(true);
    // The data folder is the program's, held by its lock.
    const FolderCopyResult r = copyFolderOver(realRootFolder(), backupFolderOn(BK().BkDrive), {},
                                              {.source = DriveLock::program() != nullptr});
    setBusy(false);
    if (!r.ok) qWarning("backup failed: %s", qUtf8Printable(r.error));
    // Where the backup now stands, and a folder the backup no longer needs
    // that could not be removed, are named.
    MsgBox(copyOutcomeMessage(r, backupWords()), Msg::OKOnly);
    if (r.ok) Unload();
}

CopyOutcomeWords backupWords()
{
    const QString unfinished = QString::fromUtf8(backupUnfinishedMessage);
    return {.done = QString::fromUtf8(backupDoneMessage),
            .failed = QString::fromUtf8(backupFailedMessage),
            .putBack = unfinished,
            .inPlace = QString::fromUtf8(backupInPlaceFailedMessage),
            .missing = unfinished,
            .closing = {}};
}

namespace {

// The bytes of the files in `folder` and every folder inside it (links not
// followed), as a copy of it writes them anew.
qint64 bytesIn(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QString sizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

} // namespace

QString backupDriveRefusal(const QString& rootPath)
{
    const QString drive = QDir::toNativeSeparators(rootPath);
    // The backup is built beside its folder (the one a link there leads
    // to) and swapped in: the folder it lies in takes the writing.
    const QFileInfo backup(backupFolderOn(rootPath));
    const QString madeIn = backup.exists() ? QFileInfo(backup.canonicalFilePath()).path() : rootPath;
    int err = ::access(QFile::encodeName(madeIn).constData(), W_OK) == 0 ? 0 : errno;
    if (err == 0 && QStorageInfo(madeIn).isReadOnly()) err = EROFS;
    if (err == EROFS || err == EACCES || err == EPERM)
        return QString::fromUtf8(backupWriteProtectedMessage).arg(drive, systemReason(err));
    const std::optional<qint64> room = volumeRoom(rootPath);
    if (!room) return QString();
    // Every file of the data is written anew: less room than they take
    // can never hold the backup.
    const qint64 data = bytesIn(realRootFolder());
    if (*room < data) return QString::fromUtf8(backupDriveFullMessage).arg(drive, sizeText(*room), sizeText(data));
    return QString();
}
