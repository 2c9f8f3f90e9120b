// <YM>.dat: the daily reports of a store's month.
//
// Layout: the two month values, then per day 1..31 the base part (sales
// boxes 0..24, day values, attendee rows, the three fine lists and the other
// fines), then the trailing blocks T1..T13, each over all 31 days: T1
// extensions, T2 work-time texts, T3 payout lines, T4 their exempt flags,
// T5 deposits, T6 withdrawals, T7 credit sales, T8 try-out rows, T9 sales
// boxes 25..40, T10 spare counts 2..4, T11 order counts of columns 0..50
// with spare values 1..50, T12 the 101 order-item IDs, T13 order counts of
// columns 51..100 with spare values 51..100, T14 the day's journal lines
// waiting to be booked, T15 the identities of the day's lines (kept whole:
// nippouGyouIdLayout), T16 what the day's 前日残現金 is (typed or carried).
#include "MonthFiles.h"

#include "ClearTables.h"
#include "Months.h"
#include "Paths.h"
#include "RecordLayout.h"
#include "SalesDayEntered.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kAttendeeUpper = kNinzuMax - 1; // attendee rows 0..200
constexpr int kListUpper = kDayListMax - 1;  // fine, payout, bank, credit and try-out rows 0..50
constexpr int kColumnUpper = 100;   // order-item columns 0..100
constexpr int kLinesMax = 4 * kDayListMax;   // the lines of the four lists a day books

// A fine list: employee ID and value.
template <class IO, class L>
void bakkinLayout(IO& io, L& l)
{
    io.list(l.Count, kListUpper, [&](int k) {
        io.field(l.Id[k]);
        io.field(l.Value[k]);
    });
}

// A bank or credit list: ID and amount.
template <class IO, class L>
void kingakuLayout(IO& io, L& l)
{
    io.list(l.Count, kListUpper, [&](int k) {
        io.field(l.Id[k]);
        io.field(l.Kingaku[k]);
    });
}

// The four lists of lines the journal is booked from, in the journal's
// order: payouts, deposits, withdrawals, credit sales.
template <class D, class F>
void eachLineList(D& d, F&& list)
{
    list(d.Siharai);
    list(d.Nyukin);
    list(d.Hikidasi);
    list(d.Urikake);
}

// Whether every line of the day has an identity of its own, none above the
// day's largest (itself within the most a day gives): what a day keeps in
// T15.
bool gyouIdsKept(const NippouDay& d)
{
    std::array<qint32, kLinesMax> seen;
    size_t n = 0;
    bool kept = d.SaidaiGyouId >= 0 && d.SaidaiGyouId <= NippouDay::kSaidaiGyouIdMax;
    eachLineList(d, [&](const auto& l) {
        forRows(l.Count, kListUpper, [&](int k) {
            const qint32 id = l.GyouId[k];
            kept = kept && id >= 1 && id <= d.SaidaiGyouId;
            seen[n++] = id;
        });
    });
    std::sort(seen.begin(), seen.begin() + n);
    return kept && std::adjacent_find(seen.begin(), seen.begin() + n) == seen.begin() + n;
}

// T15, one day: kept whole, its count the day's lines + 1, then each line's
// identity in the lists' order and the day's largest identity; a count of
// 0 keeps none (a day whose lines have none: given as it is read,
// giveGyouIds). Any other count, an identity below 1 or above the largest,
// or one given twice is damage.
template <class IO, class D>
void nippouGyouIdLayout(IO& io, D& d)
{
    std::array<decltype(&d.SaidaiGyouId), kLinesMax + 1> values;
    size_t n = 0;
    eachLineList(d, [&](auto& l) { forRows(l.Count, kListUpper, [&](int k) { values[n++] = &l.GyouId[k]; }); });
    values[n++] = &d.SaidaiGyouId;
    qint32 count = 0;
    if constexpr (!IO::reading) count = gyouIdsKept(d) ? qint32(n) : 0;
    io.whole(count, qint64(n), [&](int k) { io.field(*values[size_t(k)]); });
    if constexpr (IO::reading)
        if (count != 0 && !gyouIdsKept(d)) throw ReadFailure{};
}

// A block over all 31 days: dayPart(day record).
template <class Days, class F>
void eachDay(Days& days, F&& dayPart)
{
    for (int day = 1; day <= 31; ++day) dayPart(days[day]);
}

// The whole file; M is MonthState (read) or const MonthState (written).
template <class IO, class M>
void nippouLayout(IO& io, M& m)
{
    auto& days = m.NippouData;
    io.field(m.NippouJikyu);
    io.field(m.NippouKoteihi);
    eachDay(days, [&](auto& d) {
        for (int i = 0; i <= 24; ++i) io.field(d.Kingaku[i]);
        io.field(d.HiYobi);
        io.field(d.Tenki);
        io.field(d.Tantou);
        io.list(d.Ninzu, kAttendeeUpper, [&](int j) {
            io.field(d.SyukkinId[j]);
            io.field(d.Jikan[j]);
            io.field(d.Honsimei[j]);
            io.field(d.Jyonai[j]);
            io.field(d.Douhan[j]);
            io.field(d.Hibarai[j]);
            io.field(d.Yobi[j][0]);
            io.field(d.Yobi[j][1]);
        });
        bakkinLayout(io, d.Tikoku);
        bakkinLayout(io, d.TouKekkin);
        bakkinLayout(io, d.MuKekkin);
        auto& s = d.SonotaBakkin;
        io.list(s.Count, kListUpper, [&](int k) {
            io.field(s.Id[k]);
            io.field(s.Naiyou[k]);
            io.field(s.Bakkin[k]);
        });
    });

    // Each attendee row of every day, in a trailing block.
    auto attendeeBlock = [&](auto&& row) {
        io.trailing();
        eachDay(days, [&](auto& d) { forRows(d.Ninzu, kAttendeeUpper, [&](int j) { row(d, j); }); });
    };
    attendeeBlock([&](auto& d, int j) { io.field(d.Entyou[j]); });      // T1
    attendeeBlock([&](auto& d, int j) { io.field(d.KinmuNaiyou[j]); }); // T2
    io.trailing();
    eachDay(days, [&](auto& d) { // T3
        io.list(d.Siharai.Count, kListUpper, [&](int k) {
            io.field(d.Siharai.Id[k]);
            io.field(d.Siharai.Kingaku[k]);
        });
    });
    io.trailing();
    eachDay(days, [&](auto& d) { // T4
        forRows(d.Siharai.Count, kListUpper, [&](int k) { io.field(d.Siharai.Hikazei[k]); });
    });
    io.trailing();
    eachDay(days, [&](auto& d) { kingakuLayout(io, d.Nyukin); }); // T5
    io.trailing();
    eachDay(days, [&](auto& d) { kingakuLayout(io, d.Hikidasi); }); // T6
    io.trailing();
    eachDay(days, [&](auto& d) { kingakuLayout(io, d.Urikake); }); // T7
    io.trailing();
    eachDay(days, [&](auto& d) { // T8
        io.list(d.Taiken.Count, kListUpper, [&](int k) {
            io.field(d.Taiken.Sougaku[k]);
            io.field(d.Taiken.Zeinuki[k]);
        });
    });
    io.trailing();
    eachDay(days, [&](auto& d) { // T9
        for (int i = 25; i <= 40; ++i) io.field(d.Kingaku[i]);
    });
    attendeeBlock([&](auto& d, int j) { // T10
        for (int k = 2; k <= 4; ++k) io.field(d.Yobi[j][k]);
    });
    attendeeBlock([&](auto& d, int j) { // T11
        io.run(d.OrderSu[j], 0, 50);
        io.run(d.YobiS[j], 1, 50);
    });
    io.trailing();
    eachDay(days, [&](auto& d) { // T12
        for (int k = 0; k <= kColumnUpper; ++k) io.field(d.OrderId[k]);
    });
    attendeeBlock([&](auto& d, int j) { // T13
        io.run(d.OrderSu[j], 51, 100);
        io.run(d.YobiS[j], 51, 100);
    });
    io.trailing();
    eachDay(days, [&](auto& d) { io.field(d.SiwakeMati); }); // T14

    // T15: the identities of the day's lines.
    io.trailing();
    eachDay(days, [&](auto& d) { nippouGyouIdLayout(io, d); });

    // T16: what each day's 前日残現金 is (NippouDay.ZanKubun), one value a
    // day. A file without it (an earlier build's) reads every day as untold;
    // a value the program never writes is damage.
    io.trailing();
    eachDay(days, [&](auto& d) {
        io.field(d.ZanKubun);
        if constexpr (IO::reading) {
            if (d.ZanKubun < kZanUntold || d.ZanKubun > kZanTyped) {
                d.ZanKubun = kZanUntold;
                throw ReadFailure{};
            }
        }
    });
}

template <class L>
void clearIdValueList(L& l)
{
    l.Count = 0;
    l.Id.clear();
    l.Value.clear();
}

void clearKingaku(NippouKingakuList& l)
{
    l.Count = 0;
    l.Id.clear();
    l.Kingaku.clear();
    l.GyouId.clear();
}

} // namespace

void clearNippouDay(NippouDay& d)
{
    d.Kingaku.fill(0);
    d.HiYobi = d.Tenki = d.Tantou = d.Ninzu = 0;
    d.SiwakeMati = 0;
    d.ZanKubun = 0;
    d.SaidaiGyouId = 0;
    clearValues(d.SyukkinId, d.KinmuNaiyou, d.Jikan, d.Honsimei, d.Entyou, d.Jyonai, d.Douhan, d.Hibarai, d.Yobi,
                d.OrderSu, d.YobiS);
    d.OrderId.fill(0);
    clearIdValueList(d.Tikoku);
    clearIdValueList(d.TouKekkin);
    clearIdValueList(d.MuKekkin);
    d.SonotaBakkin.Count = 0;
    clearValues(d.SonotaBakkin.Id, d.SonotaBakkin.Naiyou, d.SonotaBakkin.Bakkin);
    d.Siharai.Count = 0;
    clearValues(d.Siharai.Id, d.Siharai.Kingaku, d.Siharai.Hikazei, d.Siharai.GyouId);
    clearKingaku(d.Nyukin);
    clearKingaku(d.Hikidasi);
    clearKingaku(d.Urikake);
    d.Taiken.Count = 0;
    clearValues(d.Taiken.Sougaku, d.Taiken.Zeinuki);
}

void clearNippouData(MonthState& m)
{
    for (int day = 0; day <= 31; ++day) clearNippouDay(m.NippouData[day]);
}

void clearNippouData() { clearNippouData(G()); }

int orderColumn(const NippouDay& day, qint32 orderItemId)
{
    for (int k = 0; k <= kColumnUpper; ++k)
        if (day.OrderId[k] == orderItemId) return k;
    return -1;
}

void giveGyouIds(NippouDay& d)
{
    eachLineList(d, [&](auto& l) {
        forRows(l.Count, kListUpper, [&](int k) {
            if (l.GyouId[k] == 0) l.GyouId[k] = ++d.SaidaiGyouId;
        });
    });
}

ReadStatus readNippouInto(const QString& path, MonthState& m)
{
    clearNippouData(m);
    // The month values too: a missing or damaged month never shows another
    // store's or month's values.
    m.NippouJikyu = 0;
    m.NippouKoteihi = 0;
    const ReadStatus st = readLayout(path, [&](LayoutReader& io) { nippouLayout(io, m); });
    if (st != ReadStatus::Ok) {
        m.NippouJikyu = 0;
        m.NippouKoteihi = 0;
        return st;
    }
    for (int day = 1; day <= 31; ++day) giveGyouIds(m.NippouData[day]);
    return st;
}

bool writeNippouFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { nippouLayout(io, m); });
}

namespace {

// A month holding the month values and at most one day, as the writer walks
// a month (MonthState): the day as day 1, every other day empty.
struct OneDayMonth {
    double NippouJikyu = 0;
    double NippouKoteihi = 0;
    struct Days {
        const NippouDay* day = nullptr;
        const NippouDay& operator[](int d) const
        {
            static const NippouDay empty;
            return d == 1 && day ? *day : empty;
        }
    } NippouData;
};

} // namespace

void nippouDayImage(const NippouDay& day, RecordImage& image)
{
    const OneDayMonth m{0, 0, {&day}};
    layoutImage(image, [&](LayoutImager& io) { nippouLayout(io, m); });
}

void nippouValuesImage(double jikyu, double koteihi, RecordImage& image)
{
    const OneDayMonth m{jikyu, koteihi, {}};
    layoutImage(image, [&](LayoutImager& io) { nippouLayout(io, m); });
}

KeptParts::Writers nippouMonthParts(std::function<void()> gather)
{
    KeptParts::Writers w;
    w.gather = std::move(gather);
    w.count = [](bool) { return 32; };
    w.image = [](int i, bool, RecordImage& image) {
        const auto& g = G();
        if (i == 0) nippouValuesImage(g.NippouJikyu, g.NippouKoteihi, image);
        else nippouDayImage(g.NippouData[size_t(qBound(1, i, 31))], image);
    };
    return w;
}

ReadStatus yomiNippou(const QString& path) { return readNippouInto(path, G()); }

bool hozonNippou(const QString& path) { return writeNippouFrom(path, G()); }

MonthFileNames nippouFileNames(const StoreFolder& storeFolder, int year, int month)
{
    return monthFileNames(storeFolder, QString(), year, month, QStringLiteral(".dat"));
}

MonthFileNames meisaiFileNames(const StoreFolder& storeFolder, int year, int month)
{
    return monthFileNames(storeFolder, QString(), year, month, QStringLiteral(".dat2"));
}

PayMonthFiles payMonthFiles(const StoreFolder& storeFolder, int year, int month)
{
    const auto [zy, zm] = zenMonth(year, month);
    return {nippouFileNames(storeFolder, zy, zm), nippouFileNames(storeFolder, year, month),
            meisaiFileNames(storeFolder, year, month)};
}

std::array<QString, 6> PayMonthFiles::paths() const
{
    return {before.plain, before.older, month.plain, month.older, payslips.plain, payslips.older};
}

void readPayMonth(const StoreFolder& storeFolder, int year, int month, Arr<NippouDay, 31>& before, bool payslips)
{
    auto& g = G();
    const PayMonthFiles files = payMonthFiles(storeFolder, year, month);
    const auto readDays = [&](const MonthFileNames& names) {
        if (readMonthFile(yomiNippou, names) != ReadStatus::Ok) {
            clearNippouData();
            g.NippouJikyu = 0;
            g.NippouKoteihi = 0;
        }
    };
    readDays(files.before);
    before = g.NippouData.data();
    readDays(files.month);
    if (!payslips) return;
    if (readMonthFile(yomiMeisai, files.payslips) != ReadStatus::Ok) clearMeisaiData();
}
