/*
 * Reads and writes the salary settings through one layout, hkyuyoLayout, which fixes the order of
 * values for both directions. A base part comes first, then trailing blocks, many of which extend
 * tables and arrays begun earlier. Therefore a table's count has to be handled before its later
 * columns. The reader clears the settings first, so values from blocks the file lacks stay 0, and
 * clears again on Damaged.
 */
#include "SalaryFile.h"

#include "ClearTables.h"
#include "RecordLayout.h"
#include "SharedState.h"

namespace {

constexpr int TblUpper = kKyuTblRowsMax - 1; // rows 0..200

// A table's count and its rows of columns c[0]..c[last].
template <class IO, class T>
void tableLayout(IO& io, T& t, int last)
{
    // Stored row by row: with last = 2, row 0 gives c[0][0], c[1][0], c[2][0], then row 1 follows.
    io.list(t.Count, TblUpper, [&](int r) {
        for (int c = 0; c <= last; ++c) io.field(t.c[c][r]);
    });
}

// Columns first..last of a table's rows (its count came before).
template <class IO, class T>
void columnsLayout(IO& io, T& t, int first, int last)
{
    // The rows come from the count already in the table; if that is 0, nothing is read or written.
    forRows(t.Count, TblUpper, [&](int r) {
        for (int c = first; c <= last; ++c) io.field(t.c[c][r]);
    });
}

// hkyuyo.dat: the base part, then each numbered item of the trailing part
// as a block of its own.
template <class IO, class S>
void hkyuyoLayout(IO& io, S& s)
{
    // Tables 0 to 3 start with columns 0 to 2. Column 3, column 4, column 5 and columns 6 to 8
    // follow in four later blocks.
    for (int k = 0; k < 4; ++k) tableLayout(io, s.kyuTbl(k), 2);
    io.field(s.BJikyu);
    io.field(s.BJikyuBack);
    for (int j = 0; j <= 30; ++j) io.field(s.KyuKingaku[j]);
    for (int k = 0; k <= 10; ++k) {
        io.field(s.KyuOpt[k]);
        io.field(s.KyuChk[k]);
    }
    io.field(s.KihonSimei);

    io.trailing();
    io.field(s.SimeiKijun);
    io.trailing();
    // The entry is the outer loop: entry 0 of schemes 1 to 6, then entry 1 of schemes 1 to 6.
    // Swapping the loops would change the format.
    for (int e = 0; e <= 3; ++e)
        for (int k = 1; k <= 6; ++k) io.field(s.tokuJikyu(k)[e]);
    io.trailing();
    io.field(s.HantukiFlag);
    io.trailing();
    // KyuKingaku is spread over three places: 0 to 30 in the base part, 31 to 35 here and 36 to 50
    // further on. They can't be joined into one loop.
    for (int j = 31; j <= 35; ++j) io.field(s.KyuKingaku[j]);
    io.trailing();
    for (int k = 0; k < 4; ++k) columnsLayout(io, s.kyuTbl(k), 3, 3);
    io.trailing();
    io.field(s.EntyouJyonai);
    io.trailing();
    for (int j = 36; j <= 50; ++j) io.field(s.KyuKingaku[j]);
    io.trailing();
    for (int k = 0; k <= 4; ++k) {
        io.field(s.KoteiBackHon[k]);
        io.field(s.KoteiBackJyo[k]);
    }
    io.trailing();
    io.field(s.KyouekiGaku);
    io.trailing();
    for (int k = 0; k <= 5; ++k) {
        io.field(s.SimeiKakaku[k]);
        io.field(s.SimeiPoint[k]);
        io.field(s.SimeiBack[k]);
    }
    io.trailing();
    // Continues the option and check pairs, whose indexes 0 to 10 are in the base part.
    for (int k = 11; k <= 20; ++k) {
        io.field(s.KyuOpt[k]);
        io.field(s.KyuChk[k]);
    }
    io.trailing();
    for (int k = 0; k < 4; ++k) columnsLayout(io, s.kyuTbl(k), 4, 4);
    // Tables 4 to 7 each form a block with a count of their own and columns 0 to 4, so a file may
    // end between two of them. The blocks over all eight tables below rely on these counts.
    for (int k = 4; k < 8; ++k) {
        io.trailing();
        tableLayout(io, s.kyuTbl(k), 4);
    }
    io.trailing();
    io.field(s.BNikkyu);
    io.field(s.BNikkyuBack);
    io.trailing();
    for (int k = 0; k < 8; ++k) columnsLayout(io, s.kyuTbl(k), 5, 5);
    io.trailing();
    for (int k = 0; k < 8; ++k) columnsLayout(io, s.kyuTbl(k), 6, 8);
    io.trailing();
    io.field(s.KyouekiKotei);
    io.trailing();
    for (int j = 0; j <= 35; ++j) io.field(s.HosyouJikyu[j]);
    io.trailing();
    io.field(s.KoutuuhiGaku);
}

} // namespace

KyuTblRec& SalaryState::kyuTbl(int k)
{
    // The order of the pointers ties k to its table. k must be 0 to 7; it isn't checked.
    KyuTblRec* t[] = {&KyuTbl0, &KyuTbl1, &KyuTbl2, &KyuTbl3, &KyuTbl4, &KyuTbl5, &KyuTbl6, &KyuTbl7};
    return *t[k];
}

// Casting const away is only for picking the member; the result is handed out as const again.
const KyuTblRec& SalaryState::kyuTbl(int k) const { return const_cast<SalaryState*>(this)->kyuTbl(k); }

Arr<qint32, 4>& SalaryState::tokuJikyu(int scheme)
{
    Arr<qint32, 4>* s[] = {&TokuJikyu1, &TokuJikyu2, &TokuJikyu3, &TokuJikyu4, &TokuJikyu5, &TokuJikyu6};
    // Schemes are numbered from 1, so scheme 1 is s[0] and scheme 6 is s[5].
    return *s[scheme - 1];
}

const Arr<qint32, 4>& SalaryState::tokuJikyu(int scheme) const
{
    return const_cast<SalaryState*>(this)->tokuJikyu(scheme);
}

void clearKyuyoSettei()
{
    SalaryState& s = G();
    // Unlike the base part, this covers all eight tables, since the later four may have no block
    // in the file.
    for (int k = 0; k < 8; ++k) {
        KyuTblRec& t = s.kyuTbl(k);
        t.Count = 0;
        clearValue(t.c);
    }
    for (int k = 1; k <= 6; ++k) clearValue(s.tokuJikyu(k));
    clearValues(s.BJikyu, s.BJikyuBack, s.BNikkyu, s.BNikkyuBack, s.KyuKingaku, s.KyuOpt, s.KyuChk, s.KihonSimei,
                s.SimeiKijun, s.HantukiFlag, s.EntyouJyonai, s.KoteiBackHon, s.KoteiBackJyo, s.KyouekiGaku,
                s.SimeiKakaku, s.SimeiPoint, s.SimeiBack, s.KyouekiKotei, s.HosyouJikyu, s.KoutuuhiGaku);
}

void setKyuyoNewStoreDefaults()
{
    clearKyuyoSettei();
    // Set after the clearing, which would otherwise wipe it. yomiHkyuyo doesn't set it, so a
    // caller wanting these defaults has to ask for them.
    G().KyuChk[9] = 1;
}

ReadStatus yomiHkyuyo(const QString& path)
{
    clearKyuyoSettei();
    SalaryState& s = G();
    const ReadStatus st = readLayout(path, [&](LayoutReader& io) { hkyuyoLayout(io, s); });
    if (st == ReadStatus::Damaged) clearKyuyoSettei();
    return st;
}

bool hozonHkyuyo(const QString& path)
{
    const SalaryState& s = G();
    return writeLayout(path, [&](LayoutWriter& io) { hkyuyoLayout(io, s); });
}
