// Store names as folder names. A store's name is also the name of its data
// folder directly inside the data root, so a name is refused when the one
// rule for a store's name refuses it (core StoreName.h: a name that could
// not be such a folder, could reach outside the root, would take one of the
// root's own folders or files, or a name the program keeps for itself;
// the rule a save record's folder rename is held to as well), when a file
// or link of the root holds it, or when it would share a folder with
// another store (names that differ only in letter case).
#pragma once

#include <QString>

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

// Why the folder of the store `oldName` cannot take the name `newName`
// (the message to show, which says that the name stays), or an empty text
// when it can. A folder whose present name the store-name rule refuses (a
// store of older data) keeps it. The rename itself is a step of the store list's save
// (renameFolderInSave), so that list and folders never disagree.
QString storeFolderRenameProblem(const QString& oldName, const QString& newName);
