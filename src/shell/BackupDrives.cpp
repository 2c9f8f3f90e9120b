/*
 * Decides which mounted volumes a backup may go to or come from, and runs the drive-choosing
 * window that backup and recovery share. The volume list comes from the platform or from an
 * installed lister, and is cut down by asking which volume holds the data drive. The window keeps
 * that list in the same order as its entries, so a list index leads straight to a root path. A
 * readable choice is stored in the state behind BK(), which outlives the window and is what the OK
 * checks read.
 */
#include "BackupDrives.h"

#include "BackupCopy.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SharedState.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An empty lister means the platform's mounted volumes are used.
VolumeLister& lister()
{
    static VolumeLister l;
    return l;
}

// The path with links resolved where it exists, else cleaned.
QString realPath(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so links in the existing part of
    // such a path stay unresolved.
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

bool contains(const QString& root, const QString& path)
{
    if (path == root) return true;
    // The separator makes the match stop at a folder boundary: /mnt/a does not contain /mnt/ab. A
    // root that already ends in '/', such as "/" itself, must not get a second one, or nothing
    // would match.
    return path.startsWith(root.endsWith('/') ? root : root + "/");
}

} // namespace

BackupState& BK()
{
    static BackupState s;
    return s;
}

void resetBackupState() { BK() = BackupState{}; }

VolumeLister setVolumeLister(VolumeLister l)
{
    VolumeLister previous = lister();
    lister() = std::move(l);
    return previous;
}

namespace {
// Every volume, the data drive's own included.
QList<Volume> allVolumes() { return lister() ? lister()() : mountedVolumes(); }
} // namespace

QList<Volume> backupVolumes()
{
    QList<Volume> out;
    // isDataVolume fetches the volume list again for each entry, so a lister runs once more per
    // volume.
    for (const Volume& v : allVolumes())
        if (!isDataVolume(v.rootPath)) out.append(v);
    return out;
}

int volumeIndexOf(const QList<Volume>& volumes, const QString& path)
{
    const QString p = realPath(path);
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = realPath(volumes[i].rootPath);
        // With the roots "/" and "/media/usb", the path /media/usb/x matches both; length 10 beats
        // length 1, so the inner volume wins. Between equal lengths the first one stays.
        if (contains(root, p) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

bool volumeReady(const QString& rootPath) { return volumeReadable(rootPath) && QFileInfo(rootPath).isWritable(); }

bool volumeReadable(const QString& rootPath)
{
    if (rootPath.isEmpty()) return false;
    const QFileInfo fi(rootPath);
    // Listing a folder takes the read permission, and reaching what is in it the execute
    // permission.
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

namespace {
RoomLooker& roomLooker()
{
    static RoomLooker l;
    return l;
}
} // namespace

RoomLooker setRoomLooker(RoomLooker l)
{
    RoomLooker previous = roomLooker();
    roomLooker() = std::move(l);
    return previous;
}

std::optional<qint64> volumeRoom(const QString& rootPath)
{
    if (roomLooker()) return roomLooker()(rootPath);
    const QStorageInfo volume(rootPath);
    // A failed look gives no value rather than 0, which would read as a full volume.
    if (!volume.isValid() || !volume.isReady()) return std::nullopt;
    return volume.bytesAvailable();
}

bool isDataVolume(const QString& rootPath)
{
    const QList<Volume> volumes = allVolumes();
    const int own = volumeIndexOf(volumes, G().Drive);
    // When no listed volume contains the data drive, the two paths are compared directly instead.
    if (own < 0) return sameVolume(rootPath, G().Drive);
    return realPath(volumes[own].rootPath) == realPath(rootPath);
}

QString backupFolderOn(const QString& rootPath)
{
    return rootPath.endsWith('/') ? rootPath + kDataFolder : rootPath + "/" + kDataFolder;
}

QString realRootFolder() { return G().Drive + "/" + kDataFolder; }

InterruptedCopy tellInterruptedCopy(const QString& parent, const QString& name)
{
    const CopyFinish finish = finishInterruptedCopy(parent, name);
    // A copy another program is making now is left alone, unsaid.
    const QString told = interruptedCopyMessage(parent, name, finish);
    if (!told.isEmpty())
        MsgBox(told, Msg::OKOnly | (finish.outcome == InterruptedCopy::Failed ? Msg::Critical : Msg::Exclamation));
    return finish.outcome;
}

InterruptedCopy tellInterruptedBackup(const QString& rootPath)
{
    // Taking the parent of the backup folder gives the same result for a root with or without a
    // closing '/'.
    return tellInterruptedCopy(QFileInfo(backupFolderOn(rootPath)).path(), kDataFolder);
}

QString volumeCaption(const Volume& v)
{
    const QString root = QDir::toNativeSeparators(v.rootPath);
    return v.name.isEmpty() ? root : root + "  [" + v.name + "]";
}

BackupDriveForm::BackupDriveForm(const QString& caption, const QString& label, QWidget* parent) : Form(parent)
{
    setWindowTitle(caption);
    Label1 = new QLabel(label, this);
    Drive1 = new ComboBox(this);
    Drive1->setMinimumWidth(320);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Drive1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    v->addLayout(buttons);

    Drive1->onClick = [this] { Drive1_Change(); };
    // Command1_Click is pure virtual here; the lambda calls it only at a click, when the derived
    // window is complete.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    setCancelButton(Command2); // Escape presses キャンセル
}

void BackupDriveForm::Form_Load()
{
    // The drive the program runs on is not in the list: nothing is chosen
    // until the user picks a drive.
    m_volumes = backupVolumes();
    // Drive1_Change returns at once while this is set. Otherwise index -1 would give an empty root
    // and bring up the not-ready message.
    m_quiet = true;
    Drive1->Clear();
    for (const Volume& v : m_volumes) Drive1->AddItem(volumeCaption(v));
    Drive1->setListIndex(-1);
    m_quiet = false;
}

// Overwrites a choice left by an earlier window; with no entry chosen, BkDrive becomes empty.
void BackupDriveForm::Form_Activate() { BK().BkDrive = entryRoot(Drive1->ListIndex()); }

QString BackupDriveForm::entryRoot(int index) const
{
    return index >= 0 && index < m_volumes.size() ? m_volumes[index].rootPath : QString();
}

bool BackupDriveForm::chooseDrive(const QString& rootPath)
{
    for (int i = 0; i < m_volumes.size(); ++i) {
        // The root path must match the listed text exactly; links are not resolved here.
        if (m_volumes[i].rootPath == rootPath) {
            Drive1->setListIndex(i);
            return true;
        }
    }
    return false;
}

void BackupDriveForm::Drive1_Change()
{
    if (m_quiet) return;
    const QString chosen = entryRoot(Drive1->ListIndex());
    // A drive that can be read is taken, a write-protected one too: a
    // restore only reads it, and a backup refuses it in its own words.
    if (volumeReadable(chosen)) {
        BK().BkDrive = chosen;
        return;
    }
    MsgBox(QString::fromUtf8(deviceNotReadyMessage), Msg::OKOnly);
    // The list shows the drive that stays chosen.
    m_quiet = true;
    // Stays -1, no entry chosen, when BkDrive is empty or no longer matches an entry.
    int previous = -1;
    for (int i = 0; i < m_volumes.size(); ++i)
        if (m_volumes[i].rootPath == BK().BkDrive) previous = i;
    Drive1->setListIndex(previous);
    m_quiet = false;
}

bool BackupDriveForm::passesFirstChecks(const char* sameDriveMessage)
{
    const QString chosen = BK().BkDrive;
    if (chosen.isEmpty()) {
        MsgBox(QString::fromUtf8(noFolderChosenMessage), Msg::OKOnly);
        return false;
    }
    // Asked again at OK because the volumes may have changed since the list was filled.
    if (isDataVolume(chosen)) {
        MsgBox(QString::fromUtf8(sameDriveMessage), Msg::OKOnly);
        return false;
    }
    return true;
}

void BackupDriveForm::Command2_Click() { Unload(); }
