#include "frmBuckUp.h"

#include "BackupCopy.h"
#include "Busy.h"
#include "DriveLock.h"
#include "MsgBox.h"
#include "RecordCodec.h"

frmBuckUp::frmBuckUp(QWidget* parent)
    : BackupDriveForm(QStringLiteral("データのバックアップ"),
                      QStringLiteral("バックアップ先のドライブを指定してください。"), parent)
{
}

void frmBuckUp::Command1_Click()
{
    if (!passesFirstChecks(backupSameDriveMessage)) return;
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
