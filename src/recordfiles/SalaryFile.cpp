#include "SalaryFile.h"

#include "ClearTables.h"
#include "SharedState.h"

#include <algorithm>

namespace {

constexpr int TblUpper = 200; // rows 0..200

// Reads a row count and rows of columns c[0]..c[last].
void readTable(RecordIn& in, KyuTblRec& t, int last)
{
    readCountedList(in, t.Count, TblUpper, [&](int r) {
        for (int c = 0; c <= last; ++c) in.get(t.c[c][r]);
    });
}

// Rows of a table as written and as read back for its column blocks.
qint32 rowsOf(const KyuTblRec& t) { return std::min(t.Count, TblUpper + 1); }

void readColumn(RecordIn& in, KyuTblRec& t, int c)
{
    for (int r = 0; r < t.Count; ++r) {
        in.row(r, TblUpper);
        in.get(t.c[c][r]);
    }
}

void writeTable(RecordOut& out, const KyuTblRec& t, int last)
{
    const qint32 n = rowsOf(t);
    out.put(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c <= last; ++c) out.put(t.c[c][r]);
}

void writeColumn(RecordOut& out, const KyuTblRec& t, int c)
{
    for (int r = 0; r < rowsOf(t); ++r) out.put(t.c[c][r]);
}

} // namespace

KyuTblRec& SalaryState::kyuTbl(int k)
{
    KyuTblRec* t[] = {&KyuTbl0, &KyuTbl1, &KyuTbl2, &KyuTbl3, &KyuTbl4, &KyuTbl5, &KyuTbl6, &KyuTbl7};
    return *t[k];
}

const KyuTblRec& SalaryState::kyuTbl(int k) const { return const_cast<SalaryState*>(this)->kyuTbl(k); }

Arr<qint32, 4>& SalaryState::tokuJikyu(int scheme)
{
    Arr<qint32, 4>* s[] = {&TokuJikyu1, &TokuJikyu2, &TokuJikyu3, &TokuJikyu4, &TokuJikyu5, &TokuJikyu6};
    return *s[scheme - 1];
}

const Arr<qint32, 4>& SalaryState::tokuJikyu(int scheme) const
{
    return const_cast<SalaryState*>(this)->tokuJikyu(scheme);
}

void clearKyuyoSettei()
{
    SalaryState& s = G();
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
    G().KyuChk[9] = 1;
}

ReadStatus yomiHkyuyo()
{
    clearKyuyoSettei();
    const ReadStatus st = readRecordFile(G().FilePath, [](RecordIn& in) {
        SalaryState& s = G();
        for (int k = 0; k < 4; ++k) readTable(in, s.kyuTbl(k), 2);
        in.get(s.BJikyu);
        in.get(s.BJikyuBack);
        for (int j = 0; j <= 30; ++j) in.get(s.KyuKingaku[j]);
        for (int k = 0; k <= 10; ++k) {
            in.get(s.KyuOpt[k]);
            in.get(s.KyuChk[k]);
        }
        in.get(s.KihonSimei);

        // Each numbered item of the trailing part is a block of its own.
        in.trailing();
        in.get(s.SimeiKijun);
        in.trailing();
        for (int e = 0; e <= 3; ++e)
            for (int k = 1; k <= 6; ++k) in.get(s.tokuJikyu(k)[e]);
        in.trailing();
        in.get(s.HantukiFlag);
        in.trailing();
        for (int j = 31; j <= 35; ++j) in.get(s.KyuKingaku[j]);
        in.trailing();
        for (int k = 0; k < 4; ++k) readColumn(in, s.kyuTbl(k), 3);
        in.trailing();
        in.get(s.EntyouJyonai);
        in.trailing();
        for (int j = 36; j <= 50; ++j) in.get(s.KyuKingaku[j]);
        in.trailing();
        for (int k = 0; k <= 4; ++k) {
            in.get(s.KoteiBackHon[k]);
            in.get(s.KoteiBackJyo[k]);
        }
        in.trailing();
        in.get(s.KyouekiGaku);
        in.trailing();
        for (int k = 0; k <= 5; ++k) {
            in.get(s.SimeiKakaku[k]);
            in.get(s.SimeiPoint[k]);
            in.get(s.SimeiBack[k]);
        }
        in.trailing();
        for (int k = 11; k <= 20; ++k) {
            in.get(s.KyuOpt[k]);
            in.get(s.KyuChk[k]);
        }
        in.trailing();
        for (int k = 0; k < 4; ++k) readColumn(in, s.kyuTbl(k), 4);
        for (int k = 4; k < 8; ++k) {
            in.trailing();
            readTable(in, s.kyuTbl(k), 4);
        }
        in.trailing();
        in.get(s.BNikkyu);
        in.get(s.BNikkyuBack);
        in.trailing();
        for (int k = 0; k < 8; ++k) readColumn(in, s.kyuTbl(k), 5);
        in.trailing();
        for (int k = 0; k < 8; ++k) {
            KyuTblRec& t = s.kyuTbl(k);
            for (int r = 0; r < t.Count; ++r) {
                in.row(r, TblUpper);
                for (int c = 6; c <= 8; ++c) in.get(t.c[c][r]);
            }
        }
        in.trailing();
        in.get(s.KyouekiKotei);
        in.trailing();
        for (int j = 0; j <= 35; ++j) in.get(s.HosyouJikyu[j]);
        in.trailing();
        in.get(s.KoutuuhiGaku);
    });
    if (st == ReadStatus::Damaged) clearKyuyoSettei();
    return st;
}

bool hozonHkyuyo()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SalaryState& s = G();
        for (int k = 0; k < 4; ++k) writeTable(out, s.kyuTbl(k), 2);
        out.put(s.BJikyu);
        out.put(s.BJikyuBack);
        for (int j = 0; j <= 30; ++j) out.put(s.KyuKingaku[j]);
        for (int k = 0; k <= 10; ++k) {
            out.put(s.KyuOpt[k]);
            out.put(s.KyuChk[k]);
        }
        out.put(s.KihonSimei);

        out.put(s.SimeiKijun);
        for (int e = 0; e <= 3; ++e)
            for (int k = 1; k <= 6; ++k) out.put(s.tokuJikyu(k)[e]);
        out.put(s.HantukiFlag);
        for (int j = 31; j <= 35; ++j) out.put(s.KyuKingaku[j]);
        for (int k = 0; k < 4; ++k) writeColumn(out, s.kyuTbl(k), 3);
        out.put(s.EntyouJyonai);
        for (int j = 36; j <= 50; ++j) out.put(s.KyuKingaku[j]);
        for (int k = 0; k <= 4; ++k) {
            out.put(s.KoteiBackHon[k]);
            out.put(s.KoteiBackJyo[k]);
        }
        out.put(s.KyouekiGaku);
        for (int k = 0; k <= 5; ++k) {
            out.put(s.SimeiKakaku[k]);
            out.put(s.SimeiPoint[k]);
            out.put(s.SimeiBack[k]);
        }
        for (int k = 11; k <= 20; ++k) {
            out.put(s.KyuOpt[k]);
            out.put(s.KyuChk[k]);
        }
        for (int k = 0; k < 4; ++k) writeColumn(out, s.kyuTbl(k), 4);
        for (int k = 4; k < 8; ++k) writeTable(out, s.kyuTbl(k), 4);
        out.put(s.BNikkyu);
        out.put(s.BNikkyuBack);
        for (int k = 0; k < 8; ++k) writeColumn(out, s.kyuTbl(k), 5);
        for (int k = 0; k < 8; ++k) {
            const KyuTblRec& t = s.kyuTbl(k);
            for (int r = 0; r < rowsOf(t); ++r)
                for (int c = 6; c <= 8; ++c) out.put(t.c[c][r]);
        }
        out.put(s.KyouekiKotei);
        for (int j = 0; j <= 35; ++j) out.put(s.HosyouJikyu[j]);
        out.put(s.KoutuuhiGaku);
    });
}
