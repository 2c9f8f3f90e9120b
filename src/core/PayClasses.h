// Pay classes of the roster (Sentaku(7)): which wage scheme a class is.
//
// Classes 0..4 are hourly, 5..9 daily, 10..15 special hourly, 16..51
// guaranteed hourly; -1 means none chosen. Classes 3 and 8 are part-time B
// (hourly and daily). A class with a rate table (0, 1, 2, 4 and 5, 6, 7, 9)
// takes its wage by points from that table; every other class has a fixed
// wage of its own (3, 8 and 10 on) and cannot use the fixed salary of the
// salary settings.
#pragma once

namespace pay {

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

} // namespace pay
