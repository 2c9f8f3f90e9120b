// Look-up lists of the cards (banks, addresses, pick-up areas), the
// business-card fonts and the holiday flags of a month. All of them live in
// the data root and are shared by every store.
#pragma once

#include "Bounds.h"
#include "GrowArr.h"
#include <QString>

// Banks, branches of a bank, the first two levels of the address list and
// the pick-up areas hold the entries 0..kLookupMax-1; the address list's
// third level 0..kSitemLv3Max-1.
constexpr int kLookupMax = 51;
constexpr int kSitemLv3Max = 81;

struct LookupState {
    // GKitem.dat: banks 0..50, branches 0..50 per bank, account kinds 0..3.
    qint32 GKBankCount = 0;
    qint32 GKSyubetuCount = 0;                             // at most 4
    Arr<QString, kLookupMax - 1> GKBank;                   // bank name (b)
    Arr<qint32, kLookupMax - 1> GKSitenCount{};            // branches of bank b
    Arr2<QString, kLookupMax - 1, kLookupMax - 1> GKSiten; // branch name (b, s)
    // (b, s, k): one value per account kind, carried
    Arr<Arr2<double, kLookupMax - 1, 3>, kLookupMax - 1> GKYobi{};
    Arr<QString, 3> GKSyubetu;                             // account-kind name (k)

    // Sitem.dat: level 1 0..50, level 2 0..50 per level-1 entry, level 3
    // 0..80 per level-2 entry.
    qint32 SitemCount1 = 0;
    Arr<QString, kLookupMax - 1> SitemLv1;                      // (a)
    Arr<qint32, kLookupMax - 1> SitemCount2{};                  // (a)
    Arr2<QString, kLookupMax - 1, kLookupMax - 1> SitemLv2;     // (a, c)
    Arr2<qint32, kLookupMax - 1, kLookupMax - 1> SitemCount3{}; // (a, c)
    // Level 3 (a, c, t): each level holds the entries up to the highest
    // written (all of them a full table would be some 7 MB).
    GrowArr<GrowArr<GrowArr<QString, kSitemLv3Max - 1>, kLookupMax - 1>, kLookupMax - 1> SitemLv3;
    GrowArr<GrowArr<GrowArr<double, kSitemLv3Max - 1>, kLookupMax - 1>, kLookupMax - 1> SitemYobi; // carried

    // HMitem.dat: pick-up areas 0..50. An employee refers to an area by its
    // position + 1, so the order matters.
    qint32 HMCount = 0;
    Arr<QString, kLookupMax - 1> HMName;

    // msf.dat: the fonts of the business-card texts (0..7 used, 8..10 carried).
    Arr<QString, 10> MsfText;

    // mt<YM>.dat: 1 = day d (1..31) is a holiday. Element 0 is never stored.
    Arr<qint16, 31> MtFlag{};
};
