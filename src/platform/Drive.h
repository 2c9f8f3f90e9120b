// The data drive and folder operations.
//
// driveFolder(): $LUMORA_DRIVE when set, else the user's data folder
// (~/.local/share/lumora). Folders this program creates are owner-only
// (0700). copyFolder copies a folder tree over another, overwriting files,
// and never follows a symbolic link: links in the source are skipped, links
// in the way in the destination are replaced by the copied entry (nothing is
// written through them). Each file is written whole and flushed before it
// takes its name, so a full disk fails the copy of that file and leaves the
// file it would have replaced as it was. Failures are reported with a text, never hidden.
// Volumes stand for the "other drives" of the backup: only volumes a user
// takes away or mounts (under /media, /run/media, /mnt), never "/" nor the
// system's own mounts.
#pragma once

#include <QList>
#include <QString>

QString driveFolder();

// Creates the folder and any missing parents (new ones owner-only).
bool makeFolder(const QString& path);
bool folderExists(const QString& path);
bool fileExists(const QString& path);
// Renames a folder; false when the source is missing or the target exists.
bool renameFolder(const QString& from, const QString& to);

// Copies every file and folder inside `from` into `to` (made when missing),
// overwriting files of the same name; files only in `to` stay. Symbolic links
// in `from` are skipped. Goes on after a failure; returns false when anything
// failed, with the first failure (and the number of failures) in `error`.
bool copyFolder(const QString& from, const QString& to, QString* error = nullptr);

struct Volume {
    QString rootPath, name;
};
// Whether a volume mounted at `rootPath` is one a user takes away or mounts.
bool isUserVolume(const QString& rootPath);
// The mounted volumes that are valid, ready and a user's (isUserVolume).
QList<Volume> mountedVolumes();
// Whether two paths (existing or not: their nearest existing parent counts)
// lie on the same volume.
bool sameVolume(const QString& pathA, const QString& pathB);
