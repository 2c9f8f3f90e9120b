// Where the data files lie: the data root R, a store's folder S, the month
// stems, and the month-file read that tries the second (older) name.
//
// R = Drive/RootFolder/; S = R/<store name>/. Month stem: the year's digits
// followed by the month's without a leading zero (January 2008 -> "20081",
// November -> "200811"); the second form puts a blank before each
// (" 2008 1"). Writers always use the plain form.
#pragma once

#include "RecordCodec.h"
#include "StoreName.h"
#include <QString>

#include <functional>
#include <optional>

// The folders on the data drive: the data root (RootFolder is the one or
// the other of the first two), the sample data's root inside it and the
// backup beside it. The root's own folders and files, which no store folder
// may take, are the store-name rule's (StoreName.h: kRootOwnFolders,
// kRootOwnFiles, isRootOwnFileName).
inline constexpr char kDataFolder[] = "vorndal";
inline constexpr char kSampleFolder[] = "vorndal/sample";
inline constexpr char kBackupFolder[] = "vorndalbu";

QString dataRoot();                // R, ending in '/'
QString realDataRoot();            // Drive/vorndal/, whatever RootFolder holds
QString rootFile(const QString& name);

// A store's folder, or none. A store whose name cannot be its folder has
// none, and "none" is this value of its own: never an empty text a reader
// could take for a name relative to the working folder. A folder given is an
// absolute path.
using StoreFolder = std::optional<QString>;

// Store folders. A store's name is the name of its folder directly inside
// R, but for the blanks and dots at its end, which an older store's name
// may hold and its folder does not (olderStoreFolderName, StoreName.h:
// "本店." opens the folder "本店", as the earlier Windows program's system
// made it). A name the one rule for a store's name refuses, but for what a
// store of older data may keep (olderStoreNameFault, StoreName.h: empty,
// "." or "..", a leading dot, a "/" or a control character, a folder name
// longer than 255 bytes in UTF-8, one of the root's own folders or files in
// any letter case, there yet or not), or one a file of R holds, would reach
// elsewhere or take what is not a store's, so such a store counts as no
// store: it has no folder and no files, and readers and writers are never
// given a path for it. Every path of a store's folder comes from here.

// Where a store's name leads in the data root `root`: the one place that
// says which folder a name opens, for the store's own folder and for the
// folder an older installation's system made of a name the rule refuses
// (the earlier Windows program's R & name: a "/" ends a folder's name,
// "本/店" in R/本/店; each name without the blanks and dots at its end; "."
// and ".." as the system takes them; one of the root's own folders in any
// letter case the one the root has, "Data." in "data"; ".隠し店" in
// ".隠し店").
struct StoreNamePlace {
    // The folder (absolute, no '/' at its end); none where no folder of the
    // system's can be (a name of nothing but blanks and dots, a NUL, a name
    // longer than a folder takes, one leading out of the root).
    std::optional<QString> path;
    // The rule takes the name: `path` is the store's own folder (which
    // storeFolderIn gives, unless a file of the root holds the name).
    bool storeOwn = false;
    // A folder directly in the root under a name a store's folder may be
    // renamed from (isMovableStoreFolderName).
    bool movable = false;
    // The name leads out of the root ("../店").
    bool outside = false;
};
StoreNamePlace storeNamePlace(const QString& root, const QString& name);

// storeFolderFor(name): R followed by the folder's name (no trailing '/'),
// or none when the name cannot be a store folder; storeFolderIn the same in
// the data root `root` (the sample data's, whatever RootFolder holds).
StoreFolder storeFolderFor(const QString& name);
StoreFolder storeFolderIn(const QString& root, const QString& name);
// Whether `fileName` is one a store's folder holds: its settings and lists
// (simebi.dat, kinmu.dat, Hkyuyo.dat, meibo.dat, ...), its month files under
// either name (sif, <YM>.dat, .dat2, u.dat, sk.dat, v.dat), or a damaged
// one's kept copy (<name>.damaged-<date-time>). Never one of the root's own
// files (isRootOwnFileName).
bool isStoreFileName(const QString& fileName);
// Whether the store at that index has a usable folder. The first time a
// refused name is met (per data root and name), storeRefusedNotice() is
// told, so the user hears once which store is left out.
bool storeUsable(int tenpoIdx);
// S of the store at that index, ending in '/'; none when !storeUsable.
StoreFolder storeFolder(int tenpoIdx);
// S & name; none when !storeUsable.
std::optional<QString> storeFile(int tenpoIdx, const QString& name);
// Where the user hears of a refused store name (the application installs a
// message box; without a handler the notice is dropped).
std::function<void(const QString& name)>& storeRefusedNotice();
QString storeRefusedMessage(const QString& name);

QString monthStem(int year, int month);
QString monthStem2(int year, int month);
// Full month-file name in `folder` (a folder of the data, ending in '/'):
// prefix + stem + suffix ("sif", "", ".dat"). No folder (an empty text)
// gives an empty text: never a bare name the working folder would hold.
QString monthFile(const QString& folder, const QString& prefix, int year, int month, const QString& suffix);
// The month file of a store's folder; none without a folder.
std::optional<QString> monthFile(const StoreFolder& folder, const QString& prefix, int year, int month,
                                 const QString& suffix);
// A month file's two names: the plain one (monthFile) and the older second
// form; none (both empty) without a folder (none, or an empty text).
struct MonthFileNames {
    QString plain, older;
    bool operator==(const MonthFileNames&) const = default;
};
MonthFileNames monthFileNames(const StoreFolder& folder, const QString& prefix, int year, int month,
                              const QString& suffix);

// Reads a month file: the plain name first; only when nothing is there
// (Missing) the second name form (YomiErr is set meanwhile, as the callers
// expect). A damaged or unreadable plain file is the month's answer, whatever
// stands under the second name: the status is returned as it is and the
// second name is never read. An unreadable plain file refuses writes until a
// later read of it succeeds; a damaged one (kept aside, see readRecordFile),
// or a damaged file under the second name with the plain one missing, makes
// the month's next save ask first (markDamagedMonth). Otherwise the second
// name's status is returned. A later save writes the plain name (monthFile).
using ReaderFn = ReadStatus (*)(const QString& path);
ReadStatus readMonthFile(ReaderFn reader, const StoreFolder& folder, const QString& prefix, int year, int month,
                         const QString& suffix);

// The same with a reader of a given path into a buffer of the caller's own:
// no shared value (YomiErr, the shared month buffers) changes.
using PathReaderFn = std::function<ReadStatus(const QString& path)>;
ReadStatus readMonthFileAt(const PathReaderFn& reader, const StoreFolder& folder, const QString& prefix, int year,
                           int month, const QString& suffix);
// The same by the file's names (Missing when there are none).
ReadStatus readMonthFileAt(const PathReaderFn& reader, const MonthFileNames& names);
ReadStatus readMonthFile(ReaderFn reader, const MonthFileNames& names);
