#include "frmPointCount.h"

#include "MonthFiles.h"
#include "Months.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedState.h"
#include "WorkPeriod.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace {

using pay::fin;

struct Sums {
    qint32 kaisu = 0;
    qint32 hon = 0, ext = 0, jyo = 0, dou = 0;
    pay::ItemCounts order{};
};

struct CountedDays {
    std::vector<const NippouDay*> records;
    QString period; // the period text without the store name
};

int itemCount() { return std::clamp<int>(G().FrtCount, 0, pay::kItems); }

void clearBuffer(DayBuffer& b)
{
    for (NippouDay& d : b) clearNippouDay(d);
}

QString ymText(int y, int m) { return Str(y) + QStringLiteral("年") + Str(m) + QStringLiteral("月"); }

// The first day of a period text: a calendar month (in which the chosen day
// y/m lies) starts on "1日", a closing period on its first day.
QString periodStart(int c, int y, int m, const QDate& first)
{
    if (!closesInsideMonth(c) || !first.isValid()) return ymText(y, m) + QStringLiteral("1日から");
    return ymText(first.year(), first.month()) + Str(first.day()) + QStringLiteral("日から");
}

} // namespace

double PointTable::data(int r, int c) const
{
    if (r < 0 || r >= int(HyouData.size())) return 0;
    const auto& row = HyouData[size_t(r)];
    return c >= 0 && c < int(row.size()) ? row[size_t(c)] : 0;
}

double PointTable::total(int c) const { return c >= 0 && c < int(HyouGoukei.size()) ? HyouGoukei[size_t(c)] : 0; }

QString pointCellText(double v, int significantDigits)
{
    QString t = significantDigits <= 7 ? Str(float(v)) : Str(v);
    if (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    // A leading zero before the decimal point: 0.5, -0.5.
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QStringLiteral("-."))) t.insert(1, QLatin1Char('0'));
    return t;
}

bool readPointMonth(const QString& folder, int year, int month, DayBuffer& out)
{
    auto& g = G();
    const double jikyu = g.NippouJikyu, koteihi = g.NippouKoteihi;
    const QString path = g.FilePath;
    std::swap(g.NippouData.data(), out);
    bool ok = false;
    if (!folder.isEmpty() && month >= 1 && month <= 12)
        ok = readMonthFile(yomiNippou, folder, QString(), year, month, QStringLiteral(".dat")) == ReadStatus::Ok;
    if (!ok) clearNippouData();
    g.YomiErr = 0;
    std::swap(g.NippouData.data(), out);
    g.NippouJikyu = jikyu;
    g.NippouKoteihi = koteihi;
    g.FilePath = path;
    return ok;
}

PointTableCounter::PointTableCounter() : m_zen(std::make_unique<DayBuffer>()), m_kon(std::make_unique<DayBuffer>()) {}

PointTableCounter::~PointTableCounter() = default;

void PointTableCounter::forget()
{
    m_loaded = false;
    m_folder.clear();
    m_year = m_month = 0;
}

void PointTableCounter::load(const QString& folder, int year, int month, bool withPrevious)
{
    const auto [zy, zm] = zenMonth(year, month);
    if (withPrevious) {
        readPointMonth(folder, zy, zm, *m_zen);
        ++m_reads;
    } else {
        clearBuffer(*m_zen);
    }
    readPointMonth(folder, year, month, *m_kon);
    ++m_reads;
    m_folder = folder;
    m_year = year;
    m_month = month;
    m_loaded = true;
}

PointTable PointTableCounter::compute(PointTableKind kind, const QString& folder, const QString& storeName, int y,
                                      int m, int d)
{
    const auto& g = G();
    if (kind == PointTableKind::Daily) {
        load(folder, y, m, false); // the daily table reads its month on every run
        m_loaded = false;
    } else if (!m_loaded || folder != m_folder || y != m_year || m != m_month) {
        load(folder, y, m, true);
    }
    const auto [zy, zm] = zenMonth(y, m);
    const int c = g.SimeKyuyo;

    // The counted days, in order, and the period text.
    CountedDays counted;
    auto recordOf = [&](const PeriodDay& p) -> const NippouDay* {
        if (p.day < 1 || p.day > 31) return nullptr;
        if (p.year == y && p.month == m) return &(*m_kon)[size_t(p.day)];
        if (p.year == zy && p.month == zm) return &(*m_zen)[size_t(p.day)];
        return nullptr;
    };
    switch (kind) {
    case PointTableKind::Points: {
        // The period holding the chosen day, up to that day.
        const auto days = workPeriodDaysUpTo(c, y, m, d, true);
        for (const PeriodDay& p : days)
            if (const NippouDay* r = recordOf(p)) counted.records.push_back(r);
        counted.period = periodStart(c, y, m, days.empty() ? QDate() : days.front().date()) + ymText(y, m) +
                         Str(d) + QStringLiteral("日までの集計です。　");
        break;
    }
    case PointTableKind::MonthlyCounts: {
        for (const PeriodDay& p : workPeriodDays(c, y, m))
            if (const NippouDay* r = recordOf(p)) counted.records.push_back(r);
        counted.period = periodStart(c, y, m, workPeriodStart(c, y, m)) + ymText(y, m) +
                         Str(workPeriodEnd(c, y, m).day()) + QStringLiteral("日までの集計です。　");
        break;
    }
    case PointTableKind::Daily:
        if (d >= 1 && d <= 31) counted.records.push_back(&(*m_kon)[size_t(d)]);
        counted.period = ymText(y, m) + Str(d) + QStringLiteral("日の集計です。　");
        break;
    }

    // Sum every counted attendee row into its employee's sums.
    const int people = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    const int n = itemCount();
    // A row counts for the first roster entry of its ID, as the pay counts it.
    const QHash<qint32, int> byId = PayStore::of(g).firstEntries();
    std::vector<Sums> sums(static_cast<size_t>(people));
    std::vector<int> cols(static_cast<size_t>(n));
    for (const NippouDay* day : counted.records) {
        for (int k = 0; k < n; ++k) cols[size_t(k)] = orderColumn(*day, g.FrtData[size_t(k)].Id);
        const int rows = std::clamp<int>(day->Ninzu, 0, 201);
        for (int a = 0; a < rows; ++a) {
            const auto it = byId.constFind(day->SyukkinId[size_t(a)]);
            if (it == byId.constEnd()) continue;
            Sums& s = sums[size_t(*it)];
            ++s.kaisu;
            s.hon = CLng(double(s.hon) + fin(day->Honsimei[size_t(a)]));
            s.ext = CLng(double(s.ext) + fin(day->Entyou[size_t(a)]));
            s.jyo = CLng(double(s.jyo) + fin(day->Jyonai[size_t(a)]));
            s.dou = CLng(double(s.dou) + fin(day->Douhan[size_t(a)]));
            for (int k = 0; k < n; ++k) {
                const int col = cols[size_t(k)];
                if (col < 0) continue;
                s.order[size_t(k)] = float(s.order[size_t(k)] + fin(day->OrderSu[size_t(a)][size_t(col)]));
            }
        }
    }

    // The rows.
    PointTable t;
    t.items = n;
    t.SyukeiKikan = counted.period + storeName;
    const int cols_ = t.lastCol() + 1;
    t.HyouKaisu.assign(size_t(people), 0);
    t.HyouData.assign(size_t(people), std::vector<double>(size_t(cols_), 0.0));
    t.HyouGoukei.assign(size_t(cols_), 0.0);
    for (int r = 0; r < people; ++r) {
        const Sums& s = sums[size_t(r)];
        t.HyouKaisu[size_t(r)] = qint16(std::min<qint32>(s.kaisu, 32767));
        if (s.kaisu == 0) continue;
        t.listed.push_back(r);
        QStringList row;
        row << QString::number(t.listed.size()) << g.MeiboData[size_t(r)].TennaiMei;
        auto put = [&](double value, const QString& text) {
            const int col = int(row.size());
            row << text;
            t.HyouGoukei[size_t(col)] += value;
            t.HyouData[size_t(r)][size_t(col)] = Val(text);
        };
        for (qint32 v : {s.hon, s.ext, s.jyo, s.dou}) put(double(v), QString::number(v));
        for (int k = 0; k < n; ++k) put(double(s.order[size_t(k)]), pointCellText(s.order[size_t(k)], 7));
        float last = 0;
        if (kind == PointTableKind::Points) {
            last = pay::Rules(g, g).pointsTableTotal({double(s.hon), double(s.ext), double(s.jyo), double(s.dou)}, s.order);
        } else {
            const auto& price = g.SimeiKakaku;
            const double nominations = double(price[1]) * s.ext + double(s.hon) * price[0] +
                                       double(price[2]) * s.jyo + double(price[3]) * s.dou;
            last = float(nominations);
            for (int k = 0; k < n; ++k)
                last = float(double(s.order[size_t(k)]) * double(g.FrtData[size_t(k)].Kakaku) + double(last));
        }
        put(double(last), pointCellText(last, 7));
        t.cells.push_back(row);
    }
    return t;
}
