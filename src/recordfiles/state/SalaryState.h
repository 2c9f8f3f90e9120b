// The salary settings of the loaded store (Hkyuyo.dat, `KyuyoSettei`).
#pragma once

#include "Bounds.h"
#include "FieldRange.h"
#include "Fines.h"
#include <QString>
#include <algorithm>

// A point-rate table holds at most kKyuTblRowsMax rows.
constexpr int kKyuTblRowsMax = 201;

// A point-rate table: rows 0..Count-1 of nine columns c[0]..c[8], ascending
// by c[0] (the upper point limit of the row).
//   c[0] upper point limit
//   c[1] wage, c[2] main-nomination back %, c[3] in-house nomination back %,
//   c[4] wage premium %                          (all by total points)
//   c[5]..c[8] the same four by average points
struct KyuTblRec {
    qint32 Count = 0;
    Arr<Arr<double, kKyuTblRowsMax - 1>, 8> c{};
    bool operator==(const KyuTblRec&) const = default;
};

// The rows of a table in use: Count held to 0..kKyuTblRowsMax.
inline int rateRowCount(const KyuTblRec& t) { return std::clamp<int>(t.Count, 0, kKyuTblRowsMax); }

struct SalaryState {
    // Tables 0..3: hourly pay of regular, semi-regular, part-time A and
    // part-time C staff; 4..7 the daily pay of the same four.
    KyuTblRec KyuTbl0, KyuTbl1, KyuTbl2, KyuTbl3, KyuTbl4, KyuTbl5, KyuTbl6, KyuTbl7;
    KyuTblRec& kyuTbl(int k);
    const KyuTblRec& kyuTbl(int k) const;

    qint32 BJikyu = 0;      // part-time B hourly wage
    qint32 BJikyuBack = 0;  // part-time B hourly: back per nomination
    qint32 BNikkyu = 0;     // part-time B daily wage
    qint32 BNikkyuBack = 0; // part-time B daily: back per nomination

    // Amounts, counts, points and unit prices by slot. Slot 9 holds the
    // points per main nomination; the transport allowance per day has its
    // own value, KoutuuhiGaku.
    Arr<double, 50> KyuKingaku{};
    Arr<qint32, 20> KyuOpt{}; // option choices
    // How lateness and absences are fined (option 3).
    pay::FineMode fineMode() const { return pay::fineModeOf(KyuOpt[3]); }
    Arr<qint32, 20> KyuChk{}; // check boxes, 1 = ticked

    qint32 KihonSimei = 0; // standard nomination fee
    qint32 SimeiKijun = 0; // 0 nomination count, 1 points

    // Special hourly schemes 1..6: 0 fixed hourly wage, 1 main-nomination
    // back, 2 extension back, 3 in-house back (element 4 is not stored).
    Arr<qint32, 4> TokuJikyu1{}, TokuJikyu2{}, TokuJikyu3{}, TokuJikyu4{}, TokuJikyu5{}, TokuJikyu6{};
    Arr<qint32, 4>& tokuJikyu(int scheme); // scheme 1..6
    const Arr<qint32, 4>& tokuJikyu(int scheme) const;

    qint16 HantukiFlag = 0;  // 0 whole month, 1 two halves
    // The store pays in two halves: any flag but 0 (as every payslip, list
    // and paper of the store reads it).
    bool paidInHalves() const { return HantukiFlag != 0; }
    qint16 EntyouJyonai = 0; // 1 = extensions paid as in-house nominations
    Arr<qint16, 4> KoteiBackHon{}; // per table 0..4, percent
    Arr<qint16, 4> KoteiBackJyo{};
    double KyouekiGaku = 0; // common fee per attendance day (fixed mode)
    Arr<qint32, 5> SimeiKakaku{}; // price per nomination kind
    Arr<qint32, 5> SimeiPoint{};  // points per nomination kind, the whole copy of KyuKingaku(9 + kind)
    Arr<qint32, 5> SimeiBack{};   // fixed back per nomination kind
    qint16 KyouekiKotei = 0;      // 1 = common fee is KyouekiGaku per day

    // Guaranteed hourly wages 1..36 (elements 0..35), per store.
    Arr<double, 40> HosyouJikyu{};
    // Transport allowance per day worked for employees who need no pick-up.
    double KoutuuhiGaku = 0;

    bool operator==(const SalaryState&) const = default;
};

// The contract days of a pay class (KyuKingaku 0..2): whole days of a
// period, which is a month at most.
inline constexpr FieldRange kContractDaysField{0, 31, true};

// The range an amount slot KyuKingaku(i) takes when typed: the contract
// days (0..2); the companion visits paid at the first back (5), a count the
// pay computation takes whole; the nomination points that waive the common
// fee (8), points (kPointField); the tax reserve (18) and the
// common fee (25), percentages of the pay; the wages and fees, money from 0
// (kWageField): the first-month guarantees (3, 4), the backs per companion
// visit (6, 7), the transport per day worked (box 9, kept in KoutuuhiGaku),
// the perfect-attendance wage raise and allowance (16, 17), the
// resignation-notice wage (23); every other slot money of either sign (the
// fines 19..22 and 24).
constexpr const FieldRange& kyuKingakuField(int slot)
{
    if (slot >= 0 && slot <= 2) return kContractDaysField;
    if (slot == 5) return kCountField;
    if (slot == 8) return kPointField;
    if (slot == 18 || slot == 25) return kPercentField;
    if (slot == 3 || slot == 4 || slot == 6 || slot == 7 || slot == 9 || slot == 16 || slot == 17 || slot == 23)
        return kWageField;
    return kMoneyField;
}

// The range a column of a point-rate table (KyuTblRec::c) takes when typed:
// the upper point limit (c[0]) points (kPointField), the wages (c[1], c[5]) money from 0,
// the backs and the wage premiums (c[2]..c[4], c[6]..c[8]) percentages.
constexpr const FieldRange& rateTableField(int column)
{
    if (column == 0) return kPointField;
    if (column == 1 || column == 5) return kWageField;
    return kPercentField;
}

// The other wages and fees of the settings as typed, none below 0: the
// part-time B wages and their backs per nomination (BJikyu, BJikyuBack,
// BNikkyu, BNikkyuBack), the standard nomination fee (KihonSimei), the
// special hourly schemes' wage and backs (TokuJikyu1..6), the nomination
// prices and fixed backs (SimeiKakaku, SimeiBack), 32-bit; the guaranteed
// hourly wages (HosyouJikyu) and the common fee per day (KyouekiGaku), money.
inline constexpr const FieldRange& kSalaryWholeWageField = kWholeWageField;
inline constexpr const FieldRange& kHosyouJikyuField = kWageField;
inline constexpr const FieldRange& kKyouekiGakuField = kWageField;

// The fixed-hourly back rates (KoteiBackHon, KoteiBackJyo): whole percents.
inline constexpr const FieldRange& kFixedBackRateField = kWholePercentField;

// The settings as a whole go by this name in the office's words.
using KyuyoSettei = SalaryState;
