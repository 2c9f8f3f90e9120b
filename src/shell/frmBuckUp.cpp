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
    tellInterruptedBackup(BK().BkDrive);
    setBusy(true);
    // The data folder is the program's, held by its lock.
    const FolderCopyResult r = copyFolderOver(realRootFolder(), backupFolderOn(BK().BkDrive), {},
                                              {.source = DriveLock::program() != nullptr});
    setBusy(false);
    if (!r.ok) {
        qWarning("backup failed: %s", qUtf8Printable(r.error));
        MsgBox(withCopyFailure(QString::fromUtf8(backupFailedMessage), r), Msg::OKOnly);
        return;
    }
    // A folder the backup no longer needs that could not be removed is named.
    MsgBox(withCopyLeftOver(QString::fromUtf8(backupDoneMessage), r), Msg::OKOnly);
    Unload();
}
