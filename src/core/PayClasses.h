// Pay classes of the roster (Sentaku(7)): which wage scheme a class is.
//
// Classes 0..4 are hourly, 5..9 daily, 10..15 special hourly 1..6, 16..51
// guaranteed hourly 1..36; -1 means none chosen. Classes 3 and 8 are
// part-time B (hourly and daily). A class with a rate table (0, 1, 2, 4 and
// 5, 6, 7, 9) takes its wage by points from that table; every other class
// has a fixed wage of its own (3, 8 and 10 on) and cannot use the fixed
// salary of the salary settings.
#pragma once

#include <QString>

namespace pay {

// The classes 0..51.
constexpr int kPayClasses = 52;

// Contract group of a class: 0 for classes 0 and 5, 1 for 1 and 6, else 2.
// It indexes the contract days KyuKingaku(0..2).
int contractGroup(int payClass);
// The class's rate table 0..7 (classes 0,1,2,4 -> 0..3; 5,6,7,9 -> 4..7),
// or -1 for the fixed-wage classes and none.
int rateTableOf(int payClass);
// Daily classes 5..9: the wage is a day's, the card and the payslip say 日給.
bool isDailyClass(int payClass);
// Part-time B, hourly (3) or daily (8).
bool isPartTimeB(int payClass);
// A chosen class (0 on) without a rate table: 3, 8 and 10 on.
bool isFixedWageClass(int payClass);
// The hourly and daily classes 0..9 (レギュラー .. アルバイトC).
bool isHourlyOrDailyClass(int payClass);
// Special hourly 1..6 (classes 10..15): its number, else 0.
int specialHourlyNo(int payClass);
// Guaranteed hourly 1..36 (classes 16..51): its number, else 0.
int guaranteedHourlyNo(int payClass);

// The name of a class as every list shows it: "レギュラー時給" ..
// "アルバイトC日給" for 0..9, "特別時給1" .. "特別時給6", "保障時給1" ..
// "保障時給36"; empty for any other value.
QString payClassName(int payClass);

} // namespace pay
