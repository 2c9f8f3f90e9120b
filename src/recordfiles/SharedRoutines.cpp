#include "SharedRoutines.h"

#include "RecordCodec.h"
#include "SharedState.h"

#include <QDate>

QString CommaKesi(const QString& text)
{
    QString r = text;
    r.remove(u',');
    return r;
}

qint32 TukiNissu(qint32 year, qint32 month)
{
    auto& g = G();
    for (g.LoopI = 1; g.LoopI <= 32; ++g.LoopI) {
        if (!QDate::isValid(year, month, g.LoopI)) break;
    }
    return g.LoopI - 1;
}

std::optional<qint16> ZeiRitu(qint32 year, qint32 month, qint32 day)
{
    const auto& g = G();
    const QDate d(static_cast<qint16>(year), static_cast<qint16>(month), static_cast<qint16>(day));
    if (!d.isValid()) return std::nullopt;
    const int n = std::min<int>(g.ZeiCount, static_cast<int>(g.ZeiYear.size()));
    for (int r = n - 1; r >= 0; --r) {
        const QDate s(g.ZeiYear[r], g.ZeiMonth[r], g.ZeiDay[r]);
        if (!s.isValid()) continue;
        if (d >= s) return g.ZeiRate[r];
    }
    return std::nullopt;
}

bool hozonCsv()
{
    return writeFileAtomically(G().FilePath, G().CsvText.toUtf8() + "\r\n");
}

int kinmuColorIndex(int kindIndex)
{
    const int k = ((kindIndex % 14) + 14) % 14;
    return k < 7 ? k : k + 1;
}
