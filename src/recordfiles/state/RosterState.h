// The employee roster (meibo.dat) and the customer list (meibok.dat) of the
// loaded store.
#pragma once

#include "Bounds.h"
#include "FieldRange.h"
#include "GrowArr.h"
#include <QString>

// The roster holds the records 0..1000 (MeiboData).
constexpr int kMeiboMax = 1001;
// A wage history holds the entries 0..1000.
constexpr int kRirekiMax = 1001;

// A dated wage history (hourly or daily), oldest first: entries 0..Count-1
// of 0..1000. The entries take memory only as far as a person has any.
struct RirekiRec {
    qint16 Count = 0;
    GrowArr<qint16, kRirekiMax - 1> Year, Month, Day;
    GrowArr<double, kRirekiMax - 1> Wage;
    bool operator==(const RirekiRec&) const = default;
};

// The monthly-wage history: the month from which a wage applies.
struct GekkyuRirekiRec {
    qint16 Count = 0;
    GrowArr<qint16, kRirekiMax - 1> Year, Month;
    GrowArr<double, kRirekiMax - 1> Wage;
    bool operator==(const GekkyuRirekiRec&) const = default;
};

// Dates of a record by slot: year, month and day at the same index; 0 = not set.
template <std::size_t Upper>
struct HidukeRec {
    Arr<qint32, Upper> Year{}, Month{}, Day{};
    bool operator==(const HidukeRec&) const = default;
};

// The standard work kind of a weekday on which the employee cannot work.
constexpr qint16 kCannotWork = 9999;

// One employee. Elements beyond the stored ranges (CardText 62..70,
// Sentaku 20, YoubiKinmu 7) are never read or written.
struct MeiboRec {
    QString TennaiMei;          // stage name
    qint32 Id = 0;              // person ID
    QString Syasin;             // photo file path
    Arr<QString, 70> CardText;  // free texts of the card (0..61 stored)
    qint16 Taiten = 0;          // 1 = has left the store
    Arr<QString, 2> Jyusyo;     // address levels 1..3
    Arr<QString, 4> JyusyoYobi; // spare address texts
    Arr<QString, 5> Bikou;      // 0: notes with encoded line breaks
    Arr<qint32, 20> Sentaku{};  // choices (0..19 stored); 7 = pay class
    QString UketukeText;        // who received the application
    HidukeRec<10> Hiduke;       // eleven dates by slot
    Arr<qint32, 5> Kubun{};     // 0 sex, 3 pick-up need
    Arr<qint16, 7> YoubiKinmu{}; // work-kind ID per weekday (0..6, Sunday first); kCannotWork
    RirekiRec JikyuRireki;      // hourly wages
    GekkyuRirekiRec GekkyuRireki; // monthly wages
    RirekiRec NikkyuRireki;     // daily wages
    qint16 FuyouSinkoku = 0;    // 1 = dependants declared
    double FuyouSu = 0;         // number of dependants
    Arr<double, 10> Hoken{};    // 0 health, 1 pension, 2 pension fund, 3 labour (core Insurances.h)
    qint16 HostessKazei = 0;    // 1 = hostess-style taxation
    double Ryouhi = 0;          // dormitory fee
    qint16 KyuyoHousiki = 0;    // salary system 0..4
    qint16 SiharaiHouhou = 0;   // 0 bank transfer, 1 in hand
    qint32 SyogetuKyuyo = 0;    // first-month wage
    Arr<QString, 3> Ginkou;     // 0 bank, 1 branch, 2 account kind, 3 spare
    qint32 Houmen = 0;          // pick-up area: position in HMitem.dat + 1; 0 none
    qint16 OrderBackHou = 0;    // 0 fixed amount, 1 by points
    qint16 SimeiBackHou = 0;    // 0 fixed amount, 1 by points
    qint16 JikyuSlide = 0;      // 1 = hourly wage gets the point premium
    qint16 NikkyuSlide = 0;     // 1 = the same for the daily wage
    Arr<qint16, 2> PointHeikin{}; // 0 total, 1 average: wage, nomination back, order back
    float Koutuhi = 0;          // transport cost per day worked
    bool operator==(const MeiboRec&) const = default;
};

// The ranges the card's figures take when typed (FieldRange.h), none below
// 0: a wage of the histories (JikyuRireki, NikkyuRireki, GekkyuRireki) and
// the dormitory fee (Ryouhi), money; the first-month wage (SyogetuKyuyo),
// 32 bits; the transport cost per day worked (Koutuhi), a single. A figure
// stored below 0 shows and saves as it is.
inline constexpr FieldRange kMeiboWageField = kWageField;
inline constexpr FieldRange kRyouhiField = kWageField;
inline constexpr FieldRange kSyogetuKyuyoField = kWholeWageField;
inline constexpr FieldRange kKoutuhiField = fromZero(kFloatField);

// The customer list (meibok.dat) holds the records 0..kKokyakuMax-1.
constexpr int kKokyakuMax = 50001;

// One customer.
struct KokyakuRec {
    QString Simei;            // name
    qint32 Id = 0;            // person ID
    Arr<QString, 2> Jyusyo;   // address levels 1..3
    QString JyusyoYobi;       // spare address text
    HidukeRec<2> Hiduke;      // 0 first visit, 1 birthday, 2 spare
    Arr<QString, 10> Text;    // 0 reading, 2 address reading, 3 street, 4 tel, 5 mobile, 6 notes
    Arr<qint32, 3> Sentaku{}; // 0 zodiac sign, 1 birth era
    Arr<qint32, 3> Kubun{};   // 0 sex
    bool operator==(const KokyakuRec&) const = default;
};

struct RosterState {
    qint32 MeiboCount = 0;
    Arr<MeiboRec, kMeiboMax - 1> MeiboData; // records 0..MeiboCount-1 are the roster

    qint32 KokyakuCount = 0;
    // Records 0..kKokyakuMax-1; holds the records up to the highest written
    // (a full list would take some 20 MB).
    GrowArr<KokyakuRec, kKokyakuMax - 1> KokyakuData;
};
