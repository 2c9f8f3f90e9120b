#include "Paths.h"

#include "SharedState.h"

QString dataRoot() { return G().Drive + "/" + G().RootFolder + "/"; }

QString realDataRoot() { return G().Drive + "/vorndal/"; }

QString storeFolder(int tenpoIdx)
{
    if (tenpoIdx < 0 || tenpoIdx >= static_cast<int>(G().TenpoName.size())) return QString();
    return dataRoot() + G().TenpoName[static_cast<size_t>(tenpoIdx)] + "/";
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

ReadStatus readMonthFile(ReaderFn reader, const QString& folder, const QString& prefix, int year, int month,
                         const QString& suffix)
{
    const QString plain = monthFile(folder, prefix, year, month, suffix);
    G().FilePath = plain;
    const ReadStatus first = reader();
    if (first == ReadStatus::Ok) return first;
    G().YomiErr = 1;
    G().YomiErr = 0;
    G().FilePath = folder + prefix + monthStem2(year, month) + suffix;
    const ReadStatus second = reader();
    G().FilePath = plain;
    if (second == ReadStatus::Ok) return second;
    for (ReadStatus worst : {ReadStatus::Unreadable, ReadStatus::Damaged})
        if (first == worst || second == worst) return worst;
    return ReadStatus::Missing;
}
