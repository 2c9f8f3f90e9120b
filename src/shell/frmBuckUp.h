// The backup window: copies the real data root (with the sample data inside
// it) to <volume root>/vorndal on another drive. The copy is built aside and
// swapped in only when complete, so a failed copy leaves the earlier backup
// on that drive as it was.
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
