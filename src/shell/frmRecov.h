// Recovery from another drive: the main menu's "リカバリー" runs
// runRecoveryDialogue(): the password (frmLogin2), the warning, then the
// recovery window frmRecov, which copies <volume root>/vorndal back over the
// real data root. The copy is built aside and swapped in only when complete,
// so a recovery that fails before the swap leaves the data root as it was.
// One that fails after it (the restored copy stands in the data folder, or
// the data folder is missing until the next start puts it back) says where
// the data now is and ends the program as a recovery does: the old data in
// memory is never written over the folder.
#pragma once

#include "BackupDrives.h"

class frmLogin2;

class frmRecov : public BackupDriveForm {
    Q_OBJECT
public:
    explicit frmRecov(QWidget* parent = nullptr);
    void Command1_Click() override;
    void Command2_Click() override;
};

// The whole recovery dialogue. True when the data was recovered: the caller
// (the main menu) then unloads itself, which ends the program.
bool runRecoveryDialogue(QWidget* owner = nullptr);
// The password window kept (hidden) after a Cancel, so the next attempt
// shows what was typed; null when none is kept.
frmLogin2* keptPasswordWindow();
// Forgets the kept password window (tests, and the main menu's end).
void dropPasswordWindow();

inline const char recoverySameDriveMessage[] = "同じドライブから処理できません。";
inline const char noBackupOnDriveMessage[] = "そのドライブにバックアップデータはありません";
inline const char recoveryDoneMessage[] =
    "リカバリーが正常に終了しました。リカバリーしたデータを利用するためにソフトを終了しますので、もう一度起動してください。";
inline const char recoveryFailedMessage[] = "リカバリー失敗しました。";
// A recovery that failed once the data folder was replaced: the restored
// copy stands in it, or the data folder is missing until the next start.
inline const char recoveryInPlaceFailedMessage[] = "リカバリーしたデータに入れ替えましたが、最後まで済みませんでした。";
inline const char recoveryEndsMessage[] =
    "データのフォルダが読み込んだときのものではなくなったため、ソフトを終了しますので、もう一度起動してください。";
// The words of every outcome of the recovery's copy.
CopyOutcomeWords recoveryWords();
inline const char passwordMismatchMessage[] = "パスワードが一致しないのでこの処理は出来ません。";
inline const char recoveryWarningMessage[] =
    "データのリカバリーは本体の勤務データを全て破棄する行為ですので、本体のデータが壊れたためにリカバリーするとき以外は"
    "使用しないで下さい。リカバリーしますか？";
