// The data drive and folder operations.
//
// driveFolder(): $LUMORA_DRIVE when set, else the user's data folder
// (~/.local/share/lumora). Folders this program creates are owner-only
// (0700). Volumes stand for the "other drives" of the backup: only volumes a user
// takes away or mounts (under /media, /run/media, /mnt), never "/" nor the
// system's own mounts.
#pragma once

#include <QList>
#include <QString>

QString driveFolder();

// Creates the folder and any missing parents (new ones owner-only), from the
// nearest folder there, name by name (makeFolderAt, FilePlace.h). On
// failure `error`, when given, gets the system's error number.
bool makeFolder(const QString& path, int* error = nullptr);
bool folderExists(const QString& path);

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
