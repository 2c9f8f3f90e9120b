/*
 * Turns one day's attendance into the rows of the pick-up table. sougeiRows first marks which
 * roster entries are present, then walks the area list and writes a block of rows for each area
 * where a present employee's need code is below 2.
 */
#include "frmSougeiList.h"

#include "Lookups.h"

#include <QHash>
#include <algorithm>

QString sougeiNeedText(qint32 need)
{
    switch (need) {
    case 0: return QStringLiteral("必要");
    case 1: return QStringLiteral("時々必要");
    case 2: return QStringLiteral("不要");
    default: return QString();
    }
}

std::vector<QStringList> sougeiRows(const NippouDay& day)
{
    const auto& g = G();
    // An attendee row is the roster entry its ID names (the first holding it).
    const QHash<qint32, int> entry = firstRosterEntries(loadedRoster());
    // One flag per roster entry: a repeated attendee only sets the same flag again, and reading
    // the flags by index gives roster order.
    std::vector<bool> present(static_cast<size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax)));
    for (int j = 0, n = std::clamp<int>(day.Ninzu, 0, kNinzuMax); j < n; ++j)
        if (const int r = entry.value(day.SyukkinId[size_t(j)], -1); r >= 0) present[size_t(r)] = true;
    std::vector<int> attending;
    for (int r = 0; r < static_cast<int>(present.size()); ++r)
        if (present[size_t(r)]) attending.push_back(r);

    std::vector<QStringList> rows;
    for (int k = 0, areas = std::clamp<int>(g.HMCount, 0, kLookupMax); k < areas; ++k) {
        bool shown = false;
        for (int r : attending) {
            const MeiboRec& p = g.MeiboData[size_t(r)];
            // Houmen counts areas from 1 and HMName from 0, hence k + 1. An area with needs 2 and
            // 1 is listed with both employees; one with only 2 is skipped.
            if (p.Houmen == k + 1 && p.Kubun[3] < 2) shown = true;
        }
        if (!shown) continue;
        bool first = true;
        for (int r : attending) {
            const MeiboRec& p = g.MeiboData[size_t(r)];
            if (p.Houmen != k + 1) continue;
            rows.push_back({first ? g.HMName[size_t(k)] : QString(), p.TennaiMei, sougeiNeedText(p.Kubun[3]),
                            p.Jyusyo[0] + p.Jyusyo[1] + p.Jyusyo[2] + p.JyusyoYobi[0]});
            first = false;
        }
    }
    return rows;
}
