// Where a path leads, as the system takes it.
//
// Qt's own link handling (QFileInfo::symLinkTarget, and QSaveFile, which
// writes to the file a link names) joins a link's target to the link's path
// as text: "alias/out.csv" whose link says "../target.csv" becomes the
// "target.csv" beside "alias". The system enters the folder "alias" leads to
// first and takes ".." from there. These functions follow every step as the
// system does, so that a writer replaces the file the system would open.
#pragma once

#include <QByteArray>
#include <QString>

// What a look at where a path leads found: the path, or the system's reason
// the look could not end. A failure is never an empty path: `path` is what
// was found only when `error` is 0.
struct ResolvedPath {
    QString path;  // the path found (empty while `error` is set)
    int error = 0; // the system's error that kept the look from ending; 0: found
    bool found() const { return error == 0; }
};

// The path with its folder resolved by the system (links, "." and ".."), its
// last name kept as it is (a link under that name is not followed). The
// error where the folder cannot be resolved (ENOENT: missing; ENOTDIR: not
// a folder; EACCES: no search permission; EIO: a failing disk; ...), and
// EINVAL where the path names no file (empty, ending in "/", "." or "..").
ResolvedPath placeOf(const QString& path);

// The file `path` names as the system resolves it: placeOf, then a link
// under the last name followed (its target read from the folder the link
// lies in) until a name that is no link; that file may be missing. The
// error of placeOf at any step, of a look at a name or of the reading of a
// link (EIO: a failing disk), ENAMETOOLONG for a link's text longer than
// any path, ELOOP when the links do not end within 40 steps (the system's
// own limit).
ResolvedPath fileBehindLinks(const QString& path);

// Whether `path` is `folder` or lies below it, compared as text (pass paths
// resolved alike).
bool liesInside(const QString& path, const QString& folder);

// How makeFolderAt makes a folder.
struct FolderMaking {
    // Every folder a new folder was made in is flushed to disk, so that the
    // new folder's name is there after a power cut.
    bool flush = false;
    // The last name may be a link to a folder already there (taken as that
    // folder, as the system resolves it); otherwise a link there is refused.
    bool linkTaken = false;
};
// A folder makeFolderAt made and then could not make whole, which it could
// not remove again either: it stays, empty.
struct FolderLeft {
    QString relative; // its path inside `base`; empty when none stays
    int error = 0;    // why it could not go
    // What the clerk is told of it, the folder named by its path inside
    // `basePath` (the path of the folder `base` holds); empty when none
    // stays.
    QString told(const QString& basePath) const;
};
// Makes the folder `relative` (names joined by "/", none of them "." or
// "..") inside the folder open as `base`, name by name from it: each folder
// on the way is opened from the one before by its name, never through a
// link, and made owner-only (0700) when missing; the last one, already
// there, is kept when it is a folder. A folder made here whose making does
// not end whole (its opening, its permissions, the flush of the folder it
// was made in, the last look at it) goes again, and its error is returned;
// one that will not go is named in `left`. So nothing is made anywhere but
// below the folder `base` holds, whatever takes its path meanwhile, and a
// folder begun is never left unsaid by a caller that gives `left` and tells
// it (FolderLeft::told); one that gives none (a folder inside a copy being
// built, which goes whole with that copy or is named as left with it)
// hears of it only through the error. Returns 0, or the system's error
// (EEXIST: something that is no folder is there).
int makeFolderAt(int base, const QString& relative, FolderMaking how = {}, FolderLeft* left = nullptr);
// Removes the empty folder `relative` (names as makeFolderAt takes them)
// inside the folder open as `base`: each folder on the way opened from the
// one before by its name, never through a link, and the last one removed
// from the folder it lies in. Returns 0, or the system's error (ENOTEMPTY:
// something is in it; ENOENT: it is not there).
int removeFolderAt(int base, const QString& relative);
