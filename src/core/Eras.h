// Japanese eras of the cards: 0 昭和 (昭和1 is 1926) and 1 平成 (平成1 is
// 1989), and the years written without an era.
//
// A bare year reads as the cards always have: 0..29 -> 2000..2029, 30..99 ->
// 1930..1999, 100..9999 as it is. The zodiac sign of a year counts from
// ねずみ (0) to いのしし (11); 1924 (昭和 -1) is a year of the rat.
#pragma once

#include <QStringList>

// The names of the eras in their order: 昭和, 平成.
QStringList eraNames();
// The western year a bare year stands for; -1 outside 0..9999.
int bareWesternYear(int y);
// The western year of year y of an era (0 昭和: 1925 + y, 1 平成: 1988 + y);
// any other era reads the year bare. -1 for a negative year.
int eraWesternYear(int era, int y);
// The year of an era (0 昭和, 1 平成) that a western year is.
int eraYear(int era, int western);

struct EraYear {
    int era = 0;
    int year = 0;
};
// A western year as the cards write a birth year: in 昭和 while that is
// below 昭和64, else in 平成.
EraYear showaOrHeisei(int western);

// Zodiac sign (0 ねずみ .. 11 いのしし) of year y of an era (0 昭和,
// 1 平成); any other era gives 0. A year with a fraction (a typed 3.5)
// gives its sign rounded to the nearest, halves to even.
int zodiacSign(int era, double y);
// The names of the signs in their order: ねずみ, うし, とら, うさぎ, たつ,
// へび, うま, ひつじ, さる, とり, いぬ, いのしし.
QStringList zodiacNames();
