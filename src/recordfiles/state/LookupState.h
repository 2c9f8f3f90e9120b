// Look-up lists of the cards (banks, addresses, pick-up areas), the
// business-card fonts and the holiday flags of a month. All of them live in
// the data root and are shared by every store.
#pragma once

#include "Bounds.h"
#include "GrowArr.h"
#include <QString>

struct LookupState {
    // GKitem.dat: banks 0..50, branches 0..50 per bank, account kinds 0..3.
    qint32 GKBankCount = 0;
    qint32 GKSyubetuCount = 0;          // at most 4
    Arr<QString, 50> GKBank;            // bank name (b)
    Arr<qint32, 50> GKSitenCount{};     // branches of bank b
    Arr2<QString, 50, 50> GKSiten;      // branch name (b, s)
    Arr<Arr2<double, 50, 3>, 50> GKYobi{}; // (b, s, k): one value per account kind, carried
    Arr<QString, 3> GKSyubetu;          // account-kind name (k)

    // Sitem.dat: level 1 0..50, level 2 0..50 per level-1 entry, level 3
    // 0..80 per level-2 entry.
    qint32 SitemCount1 = 0;
    Arr<QString, 50> SitemLv1;                    // (a)
    Arr<qint32, 50> SitemCount2{};                // (a)
    Arr2<QString, 50, 50> SitemLv2;               // (a, c)
    Arr2<qint32, 50, 50> SitemCount3{};           // (a, c)
    // Level 3 (a, c, t): each level holds the entries up to the highest
    // written (all of them a full table would be some 7 MB).
    GrowArr<GrowArr<GrowArr<QString, 80>, 50>, 50> SitemLv3;
    GrowArr<GrowArr<GrowArr<double, 80>, 50>, 50> SitemYobi; // carried

    // HMitem.dat: pick-up areas 0..50. An employee refers to an area by its
    // position + 1, so the order matters.
    qint32 HMCount = 0;
    Arr<QString, 50> HMName;

    // msf.dat: the fonts of the business-card texts (0..7 used, 8..10 carried).
    Arr<QString, 10> MsfText;

    // mt<YM>.dat: 1 = day d (1..31) is a holiday. Element 0 is never stored.
    Arr<qint16, 31> MtFlag{};
};
