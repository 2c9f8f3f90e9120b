// <YM>.dat2: the confirmed payslips of a store's month, one record per
// employee, records 0 .. MeisaiCount-1 (at most kMeisaiMax; the last is an
// ordinary record like any other).
//
// Layout: the count; per record the head values and items 1..10 of periods
// 1 and 2 of the four grids; then the trailing blocks, each over all
// records: T1 spare, T2 items 11..15 of periods 1 and 2, T3 period 3 items
// 1..15, T4 first-month points and hours, T5 first-month counts, T6 grid 0
// items 16..110 of periods 1..3, T7 first-month days, T8 first-half order
// backs and fines, T9 first-half nomination backs, T10 order backs and
// fines of periods 2 and 3, T11 nomination backs of periods 2 and 3, T12
// the three transport amounts, T13 the order items of the order slots (a
// count and that many order-item IDs; a file without it holds its order
// figures by the place of the items in the order list), T14 the monthly
// insurances the payslip was saved with (a count, 4, and the four amounts;
// a file without it, or a count of 0, keeps none: such a payslip deducts
// the roster's insurances as they stand), T15 what its income tax was
// worked out with (a count, 3, then the hostess rule, the dependants'
// declaration and their number; a file without it, or a count of 0, keeps
// none: such a payslip's tax follows the roster's declaration as it
// stands), T16 what it was paid under and how it showed (a count, 4, then
// the pay cycle, the salary closing day and whether the wage cell of each
// half showed a wage; a file without it, or a count of 0, keeps none: its
// month is read under the pay cycle and closing day as they stand,
// pay::paidCycle). T14, T15 and T16 are each kept
// whole: a count other than 0 and the block's size is damage (io.whole),
// never a shorter list, and so is anything after T16 (io.end: a value gone
// from them leaves the rest over).
#include "MonthFiles.h"

#include "RecordLayout.h"

namespace {

constexpr int kRecordUpper = kMeisaiMax - 1;

// A record's values in the file's order, each handed to v in turn.
template <class Rec, class V>
void visitBase(Rec& r, V&& v)
{
    v(r.KojinId);
    v(r.Tantou);
    v(r.Keitai);
    v(r.SyogetuFlag);
    v(r.TaitenFlag);
    v(r.KaikinFlag);
    for (int g = 0; g <= 3; ++g)
        for (int p = 1; p <= 2; ++p)
            for (int i = 1; i <= 10; ++i) v(r.Koumoku[g][p][i]);
}

// Trailing block t (1..12) of one record.
template <class Rec, class V>
void visitBlock(int t, Rec& r, V&& v)
{
    switch (t) {
    case 1:
        v(r.Yobi);
        break;
    case 2:
        for (int g = 0; g <= 3; ++g)
            for (int p = 1; p <= 2; ++p)
                for (int i = 11; i <= 15; ++i) v(r.Koumoku[g][p][i]);
        break;
    case 3:
        for (int g = 0; g <= 3; ++g)
            for (int i = 1; i <= 15; ++i) v(r.Koumoku[g][3][i]);
        break;
    case 4:
        for (int k = 0; k <= 1; ++k)
            for (int h = 0; h <= 1; ++h) v(r.Syogetu[h][k]);
        break;
    case 5:
        for (int k = 3; k <= 6; ++k)
            for (int h = 0; h <= 1; ++h) v(r.Syogetu[h][k]);
        break;
    case 6:
        for (int p = 1; p <= 3; ++p)
            for (int i = 16; i <= kSlipItemMax; ++i) v(r.Koumoku[0][p][i]);
        break;
    case 7:
        v(r.Syogetu[0][2]);
        v(r.Syogetu[1][2]);
        break;
    case 8:
        for (int m = 0; m <= kFrtMax; ++m) v(r.OrderBack[1][m]);
        for (int k = 0; k <= 5; ++k) v(r.Bakkin[1][k]);
        break;
    case 9:
        for (int k = 0; k <= 5; ++k) v(r.SimeiBackGaku[1][k]);
        break;
    case 10:
        for (int p = 2; p <= 3; ++p) {
            for (int m = 0; m <= kFrtMax; ++m) v(r.OrderBack[p][m]);
            for (int k = 0; k <= 5; ++k) v(r.Bakkin[p][k]);
        }
        break;
    case 11:
        for (int p = 2; p <= 3; ++p)
            for (int k = 0; k <= 5; ++k) v(r.SimeiBackGaku[p][k]);
        break;
    case 12:
        for (int i = 0; i <= 2; ++i) v(r.Koutuhi[i]);
        break;
    }
}

constexpr int kLastBlock = 12; // T1..T12 hold values of a record; T13..T16 are lists of their own

template <class IO, class M>
void meisaiLayout(IO& io, M& m)
{
    auto field = [&](auto& x) { io.field(x); };
    io.list(m.MeisaiCount, kRecordUpper, [&](int r) { visitBase(m.MeisaiData[r], field); });
    for (int t = 1; t <= kLastBlock; ++t) {
        io.trailing();
        forRows(m.MeisaiCount, kRecordUpper, [&](int r) { visitBlock(t, m.MeisaiData[r], field); });
    }
    io.trailing(); // T13
    forRows(m.MeisaiCount, kRecordUpper, [&](int r) {
        auto& rec = m.MeisaiData[r];
        io.list(rec.OrderItemCount, kFrtMax, [&](int k) { io.field(rec.OrderItemId[k]); });
    });
    io.trailing(); // T14
    forRows(m.MeisaiCount, kRecordUpper, [&](int r) {
        auto& rec = m.MeisaiData[r];
        io.whole(rec.HokenCount, MeisaiRec::kHokenKept, [&](int k) { io.field(rec.Hoken[k]); });
    });
    io.trailing(); // T15
    forRows(m.MeisaiCount, kRecordUpper, [&](int r) {
        auto& rec = m.MeisaiData[r];
        io.whole(rec.KazeiCount, MeisaiRec::kKazeiKept, [&](int k) {
            if (k == 0) io.field(rec.HostessKazei);
            else if (k == 1) io.field(rec.FuyouSinkoku);
            else io.field(rec.FuyouSu);
        });
    });
    io.trailing(); // T16
    forRows(m.MeisaiCount, kRecordUpper, [&](int r) {
        auto& rec = m.MeisaiData[r];
        io.whole(rec.KikanCount, MeisaiRec::kKikanKept, [&](int k) {
            if (k == 0) io.field(rec.HantukiFlag);
            else if (k == 1) io.field(rec.SimeKyuyo);
            else io.field(rec.JikyuHyouji[static_cast<std::size_t>(k - 2)]);
        });
    });
    io.end();
}

} // namespace

void clearMeisaiData(MonthState& m)
{
    m.MeisaiCount = 0;
    m.MeisaiData.clear();
}

void clearMeisaiData() { clearMeisaiData(G()); }

int findMeisai(qint32 kojinId)
{
    const auto& g = G();
    for (int r = 0, n = rowsOf(g.MeisaiCount, kRecordUpper); r < n; ++r)
        if (g.MeisaiData[r].KojinId == kojinId) return r;
    return -1;
}

ReadStatus readMeisaiInto(const QString& path, MonthState& m)
{
    clearMeisaiData(m);
    return readLayout(path, [&](LayoutReader& io) { meisaiLayout(io, m); });
}

bool writeMeisaiFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { meisaiLayout(io, m); });
}

namespace {

// A month holding one payslip alone, as the writer walks a month.
struct OneRecordMonth {
    qint32 MeisaiCount = 1;
    struct Records {
        const MeisaiRec* rec;
        const MeisaiRec& operator[](int) const { return *rec; }
    } MeisaiData;
};

} // namespace

void meisaiRecordImage(const MeisaiRec& r, RecordImage& image)
{
    const OneRecordMonth m{1, {&r}};
    layoutImage(image, [&](LayoutImager& io) { meisaiLayout(io, m); });
}

ReadStatus yomiMeisai(const QString& path) { return readMeisaiInto(path, G()); }

bool hozonMeisai(const QString& path) { return writeMeisaiFrom(path, G()); }
