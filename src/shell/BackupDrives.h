// The "drives" of the backup and recovery windows and what they share.
//
// A drive is a mounted volume (its root path and name); "another drive" is
// another volume, and the backup on it lives in <volume root>/vorndal. The
// volume that holds the data drive folder is the program's own drive: the
// volume in the list whose root is the longest one containing it. The list
// comes from the platform's mounted volumes (those a user takes away or
// mounts); tests replace it with temporary folders standing for volumes. The
// windows list every volume but the program's own drive.
//
// BackupDriveForm is the window both frmBuckUp and frmRecov are: a label, the
// drive list Drive1, OK (Command1) and キャンセル (Command2), with the shared
// steps: the list starts with no entry chosen; on activation BkDrive is the
// list's current entry (empty when none); a change of the
// list takes the new entry unless the volume cannot be read
// ("デバイスが準備されていません", the previous drive stays chosen): a
// write-protected drive is taken, a restore only reads it, and the backup
// window refuses it at OK in words of its own (frmBuckUp.h); OK first
// refuses an empty choice and the program's own drive.
#pragma once

#include "BackupCopy.h"
#include "Controls.h"
#include "Drive.h"
#include "Form.h"
#include "state/Bounds.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

// Values the backup and recovery windows share with the main menu.
struct BackupState {
    QString BkDrive;           // root path of the volume chosen in the drive list
    Arr<qint16, 1> DlgKekka{}; // element 0: 1 once a recovery replaced the data folder (the program then ends), else 0
};
BackupState& BK();
void resetBackupState();

using VolumeLister = std::function<QList<Volume>()>;
// Replaces the volume list (an empty lister restores the mounted volumes);
// returns the previous lister.
VolumeLister setVolumeLister(VolumeLister lister);
// The volumes a backup can go to or come from: every volume of the list but
// the one holding the data drive.
QList<Volume> backupVolumes();

// Index in `volumes` of the volume holding `path`; -1 when none does.
int volumeIndexOf(const QList<Volume>& volumes, const QString& path);
// Whether the volume at `rootPath` is there and can be read and written.
bool volumeReady(const QString& rootPath);
// Whether the volume at `rootPath` is there and can be read (a
// write-protected one too).
bool volumeReadable(const QString& rootPath);
// The bytes free for the user on the volume at `rootPath`; none when the
// look fails.
std::optional<qint64> volumeRoom(const QString& rootPath);
// Replaces how the free room of a volume is looked at (an empty looker
// restores the system's look); returns the previous one.
using RoomLooker = std::function<std::optional<qint64>(const QString& rootPath)>;
RoomLooker setRoomLooker(RoomLooker looker);
// Whether the volume at `rootPath` is the one holding the data drive.
bool isDataVolume(const QString& rootPath);
// The backup folder on a volume: <root>/vorndal.
QString backupFolderOn(const QString& rootPath);
// The real data root without its closing '/': Drive/vorndal.
QString realRootFolder();
// How the drive list shows a volume.
QString volumeCaption(const Volume& v);
// Finishes or undoes a copy over parent/name that a crash interrupted
// (finishInterruptedCopy) and tells the user what was found, and which
// folders beside it could not be removed. A copy another program holds is
// left alone, unsaid.
InterruptedCopy tellInterruptedCopy(const QString& parent, const QString& name);
// The same for the backup on the volume at `rootPath` (its vorndal).
InterruptedCopy tellInterruptedBackup(const QString& rootPath);

inline const char deviceNotReadyMessage[] = "デバイスが準備されていません";
inline const char noFolderChosenMessage[] = "フォルダが選択されていません";

class BackupDriveForm : public Form {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    ComboBox* Drive1 = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // キャンセル

    void Drive1_Change();
    virtual void Command1_Click() = 0;
    virtual void Command2_Click();

    // Chooses the list entry of the volume at `rootPath` (as the user would).
    bool chooseDrive(const QString& rootPath);

protected:
    BackupDriveForm(const QString& caption, const QString& label, QWidget* parent);
    void Form_Load() override;
    void Form_Activate() override;
    // The shared first checks of OK. False (after the message) when the
    // window must stay open.
    bool passesFirstChecks(const char* sameDriveMessage);

private:
    QString entryRoot(int index) const;
    QList<Volume> m_volumes; // the volumes the list shows, in list order
    bool m_quiet = false;
};
