// The settings files of a store: work kinds, closing days, fiscal closing
// date, back tables and order items.
#pragma once

#include "Bounds.h"
#include "FieldRange.h"
#include <QString>
#include <algorithm>

// One order item of frt.dat.
struct FrtItem {
    QString Name;       // item name
    qint32 Id = 0;      // order-item ID (counter IdFrt)
    qint16 Point = 0;   // points per order (kFrtPointField)
    qint32 Kakaku = 0;  // price in yen; negative = an expense (諸経費) (kFrtPriceField)
    float KoteiBack = 0; // fixed back per order, yen (back mode 1) (kFrtBackField)
    qint16 BackHou = 0; // 0 follow the salary settings, 1 fixed, 2 variable
    bool operator==(const FrtItem&) const = default;
    // An expense (諸経費): priced below 0, deducted from pay.
    bool isExpense() const { return Kakaku < 0; }
    // An item sold at a price (1 yen or more): it earns an order back.
    bool isPriced() const { return Kakaku >= 1; }
};
// What an order item's number fields take when typed (the ranges of the
// order-item window's spin bars); a value an earlier version stored beyond
// them is shown and kept as it is.
inline constexpr FieldRange kFrtPointField{0, 1000, true};
inline constexpr FieldRange kFrtPriceField{-100000, 100000, true};
inline constexpr FieldRange kFrtBackField{0, 100000, false};

// A back table (smbk.dat, odbk.dat) holds the rows 0..1000.
constexpr int kBackRowsMax = 1001;
// kinmu.dat holds the work kinds 0..kKinmuMax-1.
constexpr int kKinmuMax = 101;
// frt.dat holds at most kFrtMax order items (and the spare row after them):
// the tables by order item hold the rows 0..kFrtMax.
constexpr int kFrtMax = 100;

// A time of work as typed: its hour (0..24, 24 being hour 0 of the next day)
// and its minute (0..60, 60 being minute 0 of the next hour), whole numbers.
// A work kind's start and end (KinmuTime) take them; the minutes of the
// attendance report's bulk input too (its hours run on past midnight).
inline constexpr FieldRange kWorkHourField{0, 24, true};
inline constexpr FieldRange kWorkMinuteField{0, 60, true};

struct StoreSettingsState {
    // kinmu.dat: work kinds 0..100.
    qint16 KinmuCount = 0;
    Arr<qint32, kKinmuMax - 1> KinmuId{};
    Arr<QString, kKinmuMax - 1> KinmuName;
    Arr<QString, kKinmuMax - 1> KinmuMark;
    // (r, k): 0 start hour, 1 start minute, 2 end hour, 3 end minute, 4 spare
    // (typed: kWorkHourField, kWorkMinuteField).
    Arr2<qint16, kKinmuMax - 1, 4> KinmuTime{};

    // simebi.dat: closing days; 0 and 31 mean the end of the month
    // (kClosingDayField).
    Arr<qint16, 1> SimeBi{}; // 0 work period, 1 cash purchases
    qint16 SimeKyuyo = 0;    // salaries
    qint16 SimeCredit = 0;   // credit-card sales

    // kesan.dat: fiscal closing month and day (kMonthField, kClosingDayField).
    qint16 KesanTuki = 0;
    qint16 KesanBi = 0;

    // smbk.dat: nomination-back steps 0..1000.
    qint16 SmbkCount = 0;
    Arr<qint16, kBackRowsMax - 1> SmbkPoint{}; // upper point limit (typed: kWholePointField)
    Arr<float, kBackRowsMax - 1> SmbkRitu{};   // back rate, percent
    qint16 SmbkFlag = 0;           // 1 = order points count for the salary slide

    // odbk.dat: order-back steps 0..1000, ascending by upper limit.
    qint16 OdbkCount = 0;
    Arr<qint16, kBackRowsMax - 1> OdbkPoint{};     // upper point limit (typed: kWholePointField)
    Arr<float, kBackRowsMax - 1> OdbkRitu{};       // back rate by total points, percent
    qint16 OdbkFlag = 0;                           // 1 = nomination points are added
    Arr<float, kBackRowsMax - 1> OdbkRituHeikin{}; // back rate by average points, percent

    // frt.dat: order items 0..FrtCount-1 plus one further row FrtCount
    // (the file stores FrtCount + 1 rows), so at most kFrtMax items.
    qint16 FrtCount = 0;
    Arr<FrtItem, kFrtMax> FrtData{};

    bool operator==(const StoreSettingsState&) const = default;
};

// A back rate of the nomination-back and order-back steps (SmbkRitu,
// OdbkRitu, OdbkRituHeikin) as typed: a percentage, a fraction allowed.
inline constexpr const FieldRange& kBackRateField = kPercentField;

// The order items in use: FrtCount held to 0..kFrtMax (the rows FrtData
// 0..count-1; the spare row after them is no item).
inline int orderItemCount(const StoreSettingsState& s) { return std::clamp<int>(s.FrtCount, 0, kFrtMax); }
