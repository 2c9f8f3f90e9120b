#include "saigo.h"

#include "BackupCopy.h"
#include "BackupDrives.h"
#include "DriveLock.h"
#include "Form.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Settings.h"
#include "SharedState.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QString twips(double pixels, bool vertical)
{
    return QString::number(qRound64(vertical ? pixelsToTwipsY(pixels) : pixelsToTwipsX(pixels)));
}

void unloadOtherWindows(QWidget* mainWindow)
{
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainWindow) others << w;
    for (int i = int(others.size()) - 1; i >= 0; --i) {
        QWidget* w = others[i];
        if (!w) continue; // went with a window unloaded before it
        if (auto* f = dynamic_cast<FormBase*>(w); f && f->isLoaded()) f->Unload();
    }
}

} // namespace

void saigo(QWidget* mainWindow)
{
    SharedState& g = G();
    if (BK().DlgKekka[0] != 1) {
        // A failed write was told by the writer; the next start raises the
        // counters to the IDs in the data, so no ID is issued twice.
        [[maybe_unused]] const bool kept = hozonTtid(rootFile("ttid.dat"));
    }

    unloadOtherWindows(mainWindow);

    if (mainWindow && !mainWindow->isMinimized()) {
        const QRect frame = frameRectOf(mainWindow);
        saveSetting(QStringLiteral("MainLeft"), twips(frame.x(), false));
        saveSetting(QStringLiteral("MainTop"), twips(frame.y(), true));
        saveSetting(QStringLiteral("MainWidth"), twips(frame.width(), false));
        saveSetting(QStringLiteral("MainHeight"), twips(frame.height(), true));
    }

    const int answer = MsgBox(QString::fromUtf8(backupQuestion), Msg::YesNo | Msg::Question,
                              QString::fromUtf8(backupQuestionTitle));
    if (answer != Msg::Yes) return;
    // Data whose save is unfinished is never copied.
    if (!finishInterruptedSaves(QStringLiteral("バックアップフォルダへのコピーはしませんでした。"))) return;
    const QString backup = g.Drive + "/" + kBackupFolder;
    // The data folder is the program's, held by its lock.
    const FolderCopyResult r =
        copyFolderOver(realRootFolder(), backup, {}, {.source = DriveLock::program() != nullptr});
    if (!r.ok) qWarning("copy to the backup folder failed: %s", qUtf8Printable(r.error));
    // A copy that failed says where the backup now is; one made is said only
    // with the folders it could not remove.
    if (!r.ok || !r.leftOver.isEmpty()) MsgBox(copyOutcomeMessage(r, shutdownCopyWords()), Msg::OKOnly | Msg::Exclamation);
}

CopyOutcomeWords shutdownCopyWords()
{
    const QString failed = QString::fromUtf8(shutdownCopyFailedMessage);
    return {.done = QString::fromUtf8(shutdownCopyLeftOverMessage),
            .failed = failed,
            .putBack = failed,
            .inPlace = QString::fromUtf8(shutdownCopyInPlaceMessage),
            .missing = QString::fromUtf8(shutdownCopyUnfinishedMessage),
            .closing = {}};
}
