#include "Paths.h"

#include "SharedState.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

QString dataRoot() { return G().Drive + "/" + G().RootFolder + "/"; }

QString realDataRoot() { return G().Drive + "/" + kDataFolder + "/"; }

QString storeFolderFor(const QString& name) { return storeFolderIn(dataRoot(), name); }

QString storeFolderIn(const QString& root, const QString& name)
{
    // The one rule for a store's name, with what a store of older data may
    // keep (StoreName.h).
    if (olderStoreNameFault(name) != StoreNameFault::None) return QString();
    const QString path = QDir::cleanPath(QDir(root).absolutePath()) + "/" + olderStoreFolderName(name);
    const QFileInfo fi(path);
    if (fi.exists() && !fi.isDir()) return QString(); // a file of the root's that is no store's
    return path;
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

bool storeUsable(int tenpoIdx)
{
    const auto& g = G();
    if (tenpoIdx < 0 || tenpoIdx >= static_cast<int>(g.TenpoName.size())) return false;
    const QString& name = g.TenpoName[static_cast<size_t>(tenpoIdx)];
    if (!storeFolderFor(name).isEmpty()) return true;
    static QSet<QString> told;
    const QString key = dataRoot() + QChar(0) + name;
    if (!name.isEmpty() && !told.contains(key)) {
        told.insert(key);
        if (storeRefusedNotice()) storeRefusedNotice()(name);
    }
    return false;
}

QString storeFolder(int tenpoIdx)
{
    if (!storeUsable(tenpoIdx)) return QString();
    return storeFolderFor(G().TenpoName[static_cast<size_t>(tenpoIdx)]) + "/";
}

QString rootFile(const QString& name) { return dataRoot() + name; }

QString storeFile(int tenpoIdx, const QString& name)
{
    const QString s = storeFolder(tenpoIdx);
    return s.isEmpty() ? QString() : s + name;
}

QString monthStem(int year, int month) { return QString::number(year) + QString::number(month); }

QString monthStem2(int year, int month) { return " " + QString::number(year) + " " + QString::number(month); }

QString monthFile(const QString& folder, const QString& prefix, int year, int month, const QString& suffix)
{
    return folder + prefix + monthStem(year, month) + suffix;
}

namespace {

MonthFileNames namesOf(const QString& folder, const QString& prefix, int year, int month, const QString& suffix)
{
    return {monthFile(folder, prefix, year, month, suffix), folder + prefix + monthStem2(year, month) + suffix};
}

} // namespace

MonthFileNames monthFileNames(const QString& folder, const QString& prefix, int year, int month,
                              const QString& suffix)
{
    return folder.isEmpty() ? MonthFileNames{} : namesOf(folder, prefix, year, month, suffix);
}

ReadStatus readMonthFileAt(const PathReaderFn& reader, const QString& folder, const QString& prefix, int year,
                           int month, const QString& suffix)
{
    return readMonthFileAt(reader, namesOf(folder, prefix, year, month, suffix));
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

ReadStatus readMonthFile(ReaderFn reader, const QString& folder, const QString& prefix, int year, int month,
                         const QString& suffix)
{
    return readMonthFile(reader, namesOf(folder, prefix, year, month, suffix));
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
