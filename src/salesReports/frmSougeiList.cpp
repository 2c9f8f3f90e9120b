#include "frmSougeiList.h"

#include <QSet>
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
    QSet<qint32> present;
    for (int j = 0, n = std::clamp<int>(day.Ninzu, 0, kNinzuMax); j < n; ++j) present.insert(day.SyukkinId[size_t(j)]);
    const int people = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    std::vector<int> attending;
    for (int r = 0; r < people; ++r)
        if (present.contains(g.MeiboData[size_t(r)].Id)) attending.push_back(r);

    std::vector<QStringList> rows;
    for (int k = 0, areas = std::clamp<int>(g.HMCount, 0, kLookupMax); k < areas; ++k) {
        bool shown = false;
        for (int r : attending) {
            const MeiboRec& p = g.MeiboData[size_t(r)];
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
