// The one rule for a store's name. A store's name is the name of its data
// folder directly inside a data root, so the store register takes a name,
// and a save record's folder rename is acted on, only where the name could
// be such a folder: not empty, "." or "..", no leading dot (the names the
// program keeps for itself: its commit record, its temporary files; hidden
// folders), no control character (a line break, a tab) and none of the
// characters no folder name takes on either system the data has lived on
// (/ \ : * ? " < > |), no blank or dot at the end, at most 255 bytes, and
// never one of the root's own folders or files, there yet or not, letter
// case aside (a file system that ignores case takes either for the other):
// kRootOwnFolders, kRootOwnFiles and the shift plan's monthly totals
// (isRootOwnFileName).
#pragma once

#include <QString>

// The root's own folders and files: every folder and file the program keeps
// in a data root, whether it is there yet or not.
inline constexpr const char* kRootOwnFolders[] = {"sample", "data", "sift", "siire"};
inline constexpr const char* kRootOwnFiles[] = {"passw.dat", "ttid.dat",   "opt.dat",   "misena.dat", "kanri.dat",
                                                "kouza.dat", "siire.dat",  "tekiyou.dat", "ty.dat",   "GKitem.dat",
                                                "Sitem.dat", "HMitem.dat", "msf.dat"};

// Whether `name` is one of the files the program keeps in a data root,
// there yet or not, letter case aside: kRootOwnFiles, or a month of the
// shift plan's daily totals ("mt" with the year and month, under either of
// a month file's names: "mt20245.dat", "mt 2024 5.dat").
bool isRootOwnFileName(const QString& name);
// Whether `name` is one of the root's own folders, letter case aside.
bool isRootOwnFolderName(const QString& name);

// Why a name cannot be a store's folder name.
enum class StoreNameFault {
    None,
    Empty,
    DotName,          // "." or ".."
    LeadingDot,       // hidden, or one of the program's own names
    ControlCharacter, // a line break, a tab, ...
    ForbiddenCharacter,
    TrailingBlankOrDot,
    RootFolder, // one of the root's own folders
    RootFile,   // one of the root's own files
    TooLong,    // more than 255 bytes in UTF-8
};
StoreNameFault storeNameFault(const QString& name);

// What a store of older data may keep in its name, and a new name may not
// take: the characters no Windows folder name takes but this system's do
// (those of the rule but "/"), and a blank (half- or full-width) or a dot at
// the end. The earlier Windows program took any name into its store list (a
// folder it could not make was passed over, a blank or dot at the end was
// dropped from the folder's name), and the list it left may hold such names.
inline constexpr char16_t kOlderStoreNameCharacters[] = u"\\:*?\"<>|";
inline constexpr char16_t kOlderStoreNameEndings[] = u" \u3000.";
// Whether a store already in a store list may keep `name`, so that a store
// of older data still opens: the one rule, save for what an older store may
// keep (kOlderStoreNameCharacters, kOlderStoreNameEndings), nothing looser.
// The name its folder has (olderStoreFolderName: the endings dropped as
// Windows drops them, the characters as any other) must pass the rule, so
// the root's own folders and files are refused in any letter case and with
// any such ending ("Data.", "ttid.dat "), and so are a leading dot, "/", a
// control character and a folder name of more than 255 bytes.
StoreNameFault olderStoreNameFault(const QString& name);
// The name of the folder a store's name opens: the name without the blanks
// and dots at its end ("本店." opens "本店", the folder the earlier Windows
// program's system made); a name of nothing else is kept as it is.
QString olderStoreFolderName(const QString& name);
// Whether `folderName` may be the folder of a store already in a store
// list, as its system made it: a name olderStoreNameFault takes, without an
// ending Windows drops.
StoreNameFault olderStoreFolderNameFault(const QString& folderName);
// Whether `name` is one the program keeps for itself in a data folder (its
// commit record, its temporary and kept files, a copy's mark:
// ".lumora-..."), letter case aside.
bool isProgramOwnName(const QString& name);
// Whether the folder `folderName` of a store root may be moved to a store's
// new name: a store's folder is renamed (by a save, and by a start
// finishing one) only from such a name and only to one the rule takes
// (storeNameFault), nothing looser. Such a name is one
// olderStoreFolderNameFault takes, or a hidden one (an older list's
// ".隠し店", whose system made the folder ".隠し店") that is one but for its
// dot, or is one of the root's own names after it; never "." or "..", a
// second leading dot, nor one of the program's own names
// (isProgramOwnName). The root's own folders and files never move.
bool isMovableStoreFolderName(const QString& folderName);
