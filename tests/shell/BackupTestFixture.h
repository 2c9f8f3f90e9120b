// Shared by the shutdown, backup and recovery tests: a data drive that is
// a volume of its own, another volume, a volume that is not there, folder
// snapshots, and a way to act inside a modal window's loop.
#pragma once

#include "BackupDrives.h"
#include "TempSettings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

// Everything under `root`: relative path -> contents ("<dir>" for folders).
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(root).relativeFilePath(fi.filePath());
        m[rel] = fi.isSymLink() ? "-> " + QFile::encodeName(fi.symLinkTarget())
                 : fi.isDir()   ? QByteArray("<dir>")
                                : readBytes(fi.filePath());
    }
    return m;
}

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
}

// Runs `act` on the modal window of class W as soon as it is shown; fails
// the test when no such window comes within two seconds.
template <class W>
void whenModal(std::function<void(W*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 400) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal window did not open";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start(5);
}

// The data drive is the root of volume "SYSTEM"; "USB" is another volume,
// "CD" a volume whose root is not there (no medium).
class VolumesTest : public ::testing::Test {
protected:
    TempDrive drive;
    TempSettings settings;
    QTemporaryDir other;
    QTemporaryDir gone;
    VolumeLister previousLister;

    QString dataRoot() const { return drive.path() + "/vorndal"; }
    QString otherRoot() const { return other.path(); }
    QString missingRoot() const { return gone.path() + "/no-medium"; }
    QString backupRoot() const { return other.path() + "/vorndal"; }

    void SetUp() override
    {
        resetBackupState();
        drive.makeRoot();
        previousLister = setVolumeLister([this] {
            return QList<Volume>{{drive.path(), "SYSTEM"}, {otherRoot(), "USB"}, {missingRoot(), "CD"}};
        });
    }
    void TearDown() override
    {
        setVolumeLister(previousLister);
        resetBackupState();
    }
};
