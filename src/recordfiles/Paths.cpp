#include "Paths.h"

#include "SharedState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

QString dataRoot() { return G().Drive + "/" + G().RootFolder + "/"; }

QString realDataRoot() { return G().Drive + "/" + kDataFolder + "/"; }

StoreFolder storeFolderFor(const QString& name) { return storeFolderIn(dataRoot(), name); }

StoreNamePlace storeNamePlace(const QString& root, const QString& name)
{
    const QString rootPath = QDir::cleanPath(QDir(root).absolutePath());
    // A name the one rule for a store's name takes, with what a store of
    // older data may keep (StoreName.h): its folder, without the blanks and
    // dots at its end.
    if (olderStoreNameFault(name) == StoreNameFault::None) {
        const QString folder = olderStoreFolderName(name);
        return {rootPath + "/" + folder, true, isMovableStoreFolderName(folder), false};
    }
    // Otherwise the folder the earlier program's system made of R & name.
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        const QString n = olderStoreFolderName(part);
        if (n == QLatin1String(".")) continue;
        if (n == QLatin1String("..")) {
            if (parts.isEmpty()) return {.path = std::nullopt, .outside = true};
            parts.removeLast();
            continue;
        }
        // Only blanks and dots, a NUL, a name longer than a folder takes:
        // no folder of the system's is there.
        if (QStringView(kOlderStoreNameEndings).contains(n.back()) || n.contains(QChar(0)) || n.toUtf8().size() > 255)
            return {};
        parts << n;
    }
    if (parts.isEmpty()) return {};
    for (const char* own : kRootOwnFolders)
        if (parts[0].compare(QLatin1String(own), Qt::CaseInsensitive) == 0) parts[0] = QLatin1String(own);
    return {rootPath + "/" + parts.join(u'/'), false, parts.size() == 1 && isMovableStoreFolderName(parts[0]), false};
}

StoreFolder storeFolderIn(const QString& root, const QString& name)
{
    const StoreNamePlace place = storeNamePlace(root, name);
    if (!place.storeOwn) return std::nullopt;
    // One look at what stands under the name: a file of the root's is no
    // store's. Nothing there yet, or a look that fails (a failing disk),
    // gives the folder, whose reads and writes then tell their own reason.
    struct stat st {};
    if (::stat(QFile::encodeName(*place.path).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) return std::nullopt;
    return place.path;
}

bool isStoreFileName(const QString& fileName)
{
    static const QRegularExpression files(
        QStringLiteral("^((simebi|kinmu|kesan|smbk|odbk|frt|Hkyuyo|meibo|meibok)\\.dat"
                       "|sif([0-9]+| [0-9]+ [0-9]+)\\.dat"
                       "|([0-9]+| [0-9]+ [0-9]+)(\\.dat2?|u\\.dat|sk\\.dat|v\\.dat)"
                       ")(\\.damaged-.+)?$"));
    return files.match(fileName).hasMatch();
}

std::function<void(const QString&)>& storeRefusedNotice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

QString storeRefusedMessage(const QString& name)
{
    QString shown = name;
    if (shown.size() > 40) shown = shown.left(40) + QStringLiteral("…");
    return QStringLiteral("店舗「%1」の名前はデータのフォルダ名として使えないため、この店舗は使用できません。"
                          "店舗登録で名前を変更してください。")
        .arg(shown);
}

namespace {

// The folder of the store at that index (no '/' at its end), or none: from
// one look at the store's folder, so that whether the store may be used and
// the folder it uses can never disagree (a folder replaced by a file between
// two looks). The first refused name is told (storeUsable).
StoreFolder usableStoreFolder(int tenpoIdx)
{
    const auto& g = G();
    if (tenpoIdx < 0 || tenpoIdx >= static_cast<int>(g.TenpoName.size())) return std::nullopt;
    const QString& name = g.TenpoName[static_cast<size_t>(tenpoIdx)];
    StoreFolder folder = storeFolderFor(name);
    if (folder) return folder;
    static QSet<QString> told;
    const QString key = dataRoot() + QChar(0) + name;
    if (!name.isEmpty() && !told.contains(key)) {
        told.insert(key);
        if (storeRefusedNotice()) storeRefusedNotice()(name);
    }
    return std::nullopt;
}

} // namespace

bool storeUsable(int tenpoIdx) { return usableStoreFolder(tenpoIdx).has_value(); }

StoreFolder storeFolder(int tenpoIdx)
{
    const StoreFolder folder = usableStoreFolder(tenpoIdx);
    if (!folder) return std::nullopt;
    return *folder + "/";
}

QString rootFile(const QString& name) { return dataRoot() + name; }

std::optional<QString> storeFile(int tenpoIdx, const QString& name)
{
    const StoreFolder s = storeFolder(tenpoIdx);
    if (!s) return std::nullopt;
    return *s + name;
}

QString monthStem(int year, int month) { return QString::number(year) + QString::number(month); }

QString monthStem2(int year, int month) { return " " + QString::number(year) + " " + QString::number(month); }

namespace {

// No folder (none, or an empty text) names no file: never a bare name the
// working folder would hold.
bool isFolder(const StoreFolder& folder) { return folder && !folder->isEmpty(); }

MonthFileNames namesOf(const QString& folder, const QString& prefix, int year, int month, const QString& suffix)
{
    return {folder + prefix + monthStem(year, month) + suffix, folder + prefix + monthStem2(year, month) + suffix};
}

} // namespace

QString monthFile(const QString& folder, const QString& prefix, int year, int month, const QString& suffix)
{
    return folder.isEmpty() ? QString() : namesOf(folder, prefix, year, month, suffix).plain;
}

std::optional<QString> monthFile(const StoreFolder& folder, const QString& prefix, int year, int month,
                                 const QString& suffix)
{
    if (!isFolder(folder)) return std::nullopt;
    return monthFile(*folder, prefix, year, month, suffix);
}

MonthFileNames monthFileNames(const StoreFolder& folder, const QString& prefix, int year, int month,
                              const QString& suffix)
{
    return isFolder(folder) ? namesOf(*folder, prefix, year, month, suffix) : MonthFileNames{};
}

ReadStatus readMonthFileAt(const PathReaderFn& reader, const StoreFolder& folder, const QString& prefix, int year,
                           int month, const QString& suffix)
{
    return readMonthFileAt(reader, monthFileNames(folder, prefix, year, month, suffix));
}

ReadStatus readMonthFileAt(const PathReaderFn& reader, const MonthFileNames& names)
{
    const QString& plain = names.plain;
    if (plain.isEmpty()) return ReadStatus::Missing;
    const ReadStatus first = reader(plain);
    // A damaged month is kept as it is (readRecordFile made its copy) and
    // its next save asks first; so does a month found damaged under the
    // older name while the plain one is missing: a save writes the plain
    // name, and the older file would never be read again.
    if (first == ReadStatus::Damaged) markDamagedMonth(plain, plain);
    // Only a month missing under its plain name may come from the older one:
    // a damaged or unreadable plain file is that month, whatever stands beside it.
    if (first != ReadStatus::Missing) {
        if (first != ReadStatus::Damaged) clearDamagedMonth(plain);
        return first;
    }
    const QString& older = names.older;
    const ReadStatus second = reader(older);
    if (second == ReadStatus::Damaged)
        markDamagedMonth(plain, older);
    else
        clearDamagedMonth(plain);
    return second;
}

ReadStatus readMonthFile(ReaderFn reader, const StoreFolder& folder, const QString& prefix, int year, int month,
                         const QString& suffix)
{
    return readMonthFile(reader, monthFileNames(folder, prefix, year, month, suffix));
}

ReadStatus readMonthFile(ReaderFn reader, const MonthFileNames& names)
{
    const QString& plain = names.plain;
    if (plain.isEmpty()) return ReadStatus::Missing;
    const ReadStatus st = readMonthFileAt(
        [&](const QString& path) {
            if (path != plain) G().YomiErr = 0; // the plain name is missing
            return reader(path);
        },
        names);
    return st;
}
