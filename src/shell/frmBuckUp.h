// The backup window: copies the real data root (with the sample data inside
// it) to <volume root>/vorndal on another drive. The copy is built aside and
// swapped in only when complete, so a copy that fails before its swap leaves
// the earlier backup on that drive as it was; one that fails after it says
// where the backup now is (copyOutcomeMessage), in these words.
#pragma once

#include "BackupDrives.h"

class frmBuckUp : public BackupDriveForm {
    Q_OBJECT
public:
    explicit frmBuckUp(QWidget* parent = nullptr);
    void Command1_Click() override;
};

inline const char backupSameDriveMessage[] = "同じドライブには処理できません。";
inline const char backupDoneMessage[] = "バックアップが正常に終了しました";
inline const char backupFailedMessage[] =
    "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない可能性があります。"
    "その場合は別のデバイス(MOなど)をご用意ください。";
// A backup that failed after its swap: the new backup stands in the earlier
// one's place, or the earlier one was put back, or neither stands there
// until the next start (where it is said after the reason).
inline const char backupInPlaceFailedMessage[] = "新しいバックアップに入れ替えましたが、最後まで済みませんでした。";
inline const char backupUnfinishedMessage[] = "バックアップは最後まで済みませんでした。";
// The words of every outcome of the backup's copy.
CopyOutcomeWords backupWords();

// A drive the backup cannot be written to, refused at OK before anything is
// done: write-protected (a read-only volume, or the folder the backup is
// made in takes no writing: %1 the drive, %2 the system's reason), or with
// less room free than the data folder's files take (%1 the drive, %2 the
// room, %3 the data). A full drive found so only while the copy writes is
// told by the copy's failure, its reason the full disk.
inline const char backupWriteProtectedMessage[] =
    "%1 には書き込めないため（%2）、バックアップできません。書込み保護を外すか、別のドライブを指定してください。";
inline const char backupDriveFullMessage[] =
    "%1 の空きが足りないため、バックアップできません（空き %2、データ %3）。空きを作るか、別のドライブを指定してください。";
// Why the backup cannot go to the volume at `rootPath`, in the words above;
// empty when nothing is known against it.
QString backupDriveRefusal(const QString& rootPath);
