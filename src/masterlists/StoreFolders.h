// Store names as folder names. A store's name is also the name of its data
// folder directly inside the data root, so a name is refused when the one
// rule for a store's name refuses it (core StoreName.h: a name that could
// not be such a folder, could reach outside the root, would take one of the
// root's own folders or files, or a name the program keeps for itself;
// the rule a save record's folder rename is held to as well), when a file
// or link of the root holds it, or when it would share a folder with
// another store (names that differ only in letter case, or the folder an
// older store's name opens: "本店." opens "本店").
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The message refusing a name that cannot be a store's folder name.
inline const char storeFolderNameRefused[] = "その名前は店舗のフォルダ名に使えません。";

// The message that refuses `name` for the store at index `selfIdx` (-1 for a
// new store; that store's own name is not compared), or an empty text when
// the name may be used. Exact duplicates are left to the list's own test.
QString storeNameProblem(const QString& name, int selfIdx);

// The folder of a store of that name (storeFolderFor) lives with the paths
// of the record files.
#include "Paths.h"

// Creates the folder of a new store, owner-only (0700), on the data folder
// the program holds (makeFolderInDataFolder). A folder already there (left
// behind by a deleted store of the same name) is fine, a link there is not.
// False when the name cannot be a store's folder, the data folder is not
// the one the program holds, or the folder could not be made; `why` then
// gets the reason in the clerk's language (nothing is told here).
bool createStoreFolder(const QString& name, QString* why = nullptr);

// How a store's folder goes with the store's new name. The folder's change
// is a step of the store list's save (saveTogether), so that the list and
// the folders change together or not at all, across a crash too. The
// store's data is looked for where an older installation kept it: its
// folder, or for a name the rule refuses, the folder its system made of the
// name (the earlier Windows program's R & name: ".隠し店" in ".隠し店",
// "Data." in "data", "本/店" in "本/店").
// - Keep: the new name opens the folder the old one did ("本店." renamed
//   "本店": both open "本店").
// - Move: the store's folder takes the new name (renameFolderInSave): a
//   folder of the root under a name the rule takes, or as an older
//   installation made it ("本|店"; for "本店." the folder "本店"; a hidden
//   ".隠し店"): isMovableStoreFolderName.
// - Make: the store has no folder (none there, or none can be: something
//   else under its name, a name of nothing but dots): the new name's
//   folder is made.
// - CopyFiles: the store's files lie in a folder that is not its own: one of
//   the root's own folders, where an older store of that name kept them (an
//   older list's "sample" in the sample data's root, "Data." in "data"), a
//   folder under a root file's name ("Kouza.dat"), one inside another
//   ("本/店"), a link, or a folder another store of the list opens too
//   ("本店." and "本店 "). The store's own files there (isStoreFileName) are
//   written into the new name's folder, made first, in the save; that folder
//   and everything else in it are never moved or touched.
// Nothing of another store, none of the program's own names and none of
// the root's own folders and files is ever moved.
class StoreFolderRename {
public:
    enum class Way { Keep, Move, Make, CopyFiles };
    // The change for the store at `idx` of the list, named `oldName`, to be
    // named `newName` (a name the register takes: storeNameProblem).
    StoreFolderRename(int idx, const QString& oldName, const QString& newName);
    Way way() const { return m_way; }
    // Why the rename cannot be made (the message to show, which says that
    // the name stays); empty while it can.
    const QString& problem() const { return m_problem; }
    // What of the store's data does not come with the new name, which the
    // clerk is to hear before anything is done (an older name leading out of
    // the data root); empty when all of it comes.
    const QString& leftBehind() const { return m_leftBehind; }
    // Reads the files to be copied and makes the new name's folder (Make,
    // CopyFiles); false, with problem(), when it cannot.
    bool prepare();
    // Inside the store list's saveTogether: the folder's rename, or the
    // copied files' writes; whether each was taken into that save.
    [[nodiscard]] bool gather() const;
    // After the save failed: the folder prepare() made is removed when it is
    // still empty, so the store's old state is all there is. Returns why it
    // could not be removed (the message to show), empty when it went or
    // there was none.
    QString dropPrepared();

private:
    void planFrom(int idx, const QString& oldName, const std::optional<QString>& from, bool own, bool outside);
    void planTo(const QString& newName);
    bool readFiles();

    Way m_way = Way::Keep;
    QString m_from, m_to;
    std::vector<std::pair<QString, QByteArray>> m_files; // CopyFiles: name, bytes
    bool m_toThere = false; // the new name's folder is there already, empty
    bool m_made = false;    // prepare() made it
    QString m_problem, m_leftBehind;
};
