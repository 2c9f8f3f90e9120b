// The month files of the loaded store: daily reports (<YM>.dat), confirmed
// payslips (<YM>.dat2), journal (<YM>u.dat), shift plan (sif<YM>.dat),
// cash-book balances (<YM>v.dat) and the profit-and-loss sheet (<YM>sk.dat).
//
// Bounds are inclusive, as declared: Arr<T, 200> holds rows 0..200. Lists
// hold rows 0 .. count-1. Every field starts at 0 / empty.
#pragma once

#include "Bounds.h"
#include "LazyArr.h"
#include <QString>

// ---- Daily-report month <YM>.dat

// Lateness, same-day absence and absence without notice of one day:
// employee ID and minutes late, day count or fine amount.
struct NippouBakkinList {
    qint32 Count = 0;
    Arr<qint32, 50> Id{};
    Arr<qint32, 50> Value{};
};

// Other fines of one day: employee ID, what it was for, amount.
struct NippouSonotaList {
    qint32 Count = 0;
    Arr<qint32, 50> Id{};
    Arr<QString, 50> Naiyou;
    Arr<qint32, 50> Bakkin{};
};

// Payout lines of the sales report: supplier ID (-1 = "その他"), amount,
// 1 = exempt from consumption tax.
struct NippouSiharaiList {
    qint16 Count = 0;
    Arr<qint32, 50> Id{};
    Arr<double, 50> Kingaku{};
    Arr<qint16, 50> Hikazei{};
};

// Bank deposits and withdrawals (bank-account ID) and credit sales
// (sub-account ID) of one day, with their amounts.
struct NippouKingakuList {
    qint16 Count = 0;
    Arr<qint32, 50> Id{};
    Arr<double, 50> Kingaku{};
};

// Try-out payments of one day: total paid and the amount after the tax
// reserve.
struct NippouTaikenList {
    qint16 Count = 0;
    Arr<double, 50> Sougaku{};
    Arr<double, 50> Zeinuki{};
};

// One day of the daily reports. Attendee rows j = 0 .. Ninzu-1 (at most
// 201); order counts are kept per item column k, whose order item is
// OrderId[k] (find a column with orderColumn(), never by position).
struct NippouDay {
    Arr<double, 40> Kingaku{}; // sales-report boxes 0..40
    qint32 HiYobi = 0;
    qint32 Tenki = 0;  // weather index
    qint32 Tantou = 0; // manager ID
    qint32 Ninzu = 0;  // attendee rows
    Arr<qint32, 200> SyukkinId{};
    Arr<QString, 200> KinmuNaiyou;
    Arr<double, 200> Jikan{};
    Arr<double, 200> Honsimei{};
    Arr<double, 200> Entyou{};
    Arr<double, 200> Jyonai{};
    Arr<double, 200> Douhan{};
    Arr<double, 200> Hibarai{};
    Arr2<qint32, 200, 4> Yobi{};     // [row][0..4] spare counts
    Arr2<float, 200, 100> OrderSu{}; // [row][column]
    Arr<qint32, 100> OrderId{};      // order-item ID of each column
    NippouBakkinList Tikoku;
    NippouBakkinList TouKekkin;
    NippouBakkinList MuKekkin;
    NippouSonotaList SonotaBakkin;
    NippouSiharaiList Siharai;
    NippouKingakuList Nyukin;
    NippouKingakuList Hikidasi;
    NippouKingakuList Urikake;
    NippouTaikenList Taiken;
    // Spare values stored beside each attendee row's order counts
    // ([row][1..100]; column 0 is never stored). Kept per day, so that a
    // save gives every day back its own values.
    Arr2<float, 200, 100> YobiS{};
};

// ---- Confirmed-payslip month <YM>.dat2

struct MeisaiRec {
    qint32 KojinId = 0;
    QString Tantou;
    qint32 Keitai = 0;
    qint32 SyogetuFlag = 0;
    qint32 TaitenFlag = 0;
    qint32 KaikinFlag = 0;
    Arr<Arr2<double, 3, 110>, 3> Koumoku{}; // [grid 0..3][period 0..3][item 0..110]
    double Yobi = 0;
    Arr2<float, 1, 6> Syogetu{};        // [half][kind] first-month figures
    Arr2<float, 3, 100> OrderBack{};    // [period][order-item position]
    Arr2<float, 3, 5> Bakkin{};         // [period][kind]
    Arr2<float, 3, 5> SimeiBackGaku{};  // [period][kind]
    Arr<float, 3> Koutuhi{};            // first half, second half, month; 3 spare
};

// ---- Journal month <YM>u.dat

struct SiwakeDay {
    qint16 Kensu = 0; // entries of the day, 0..401
    Arr<qint16, 400> ToKubun{};
    Arr<qint32, 400> ToId{};
    Arr<double, 400> Kingaku{};
    Arr<double, 400> Zei{};
    Arr<qint16, 400> Kubun{};
    Arr<qint16, 400> FromKubun{};
    Arr<qint32, 400> FromId{};
    Arr<qint32, 400> KamokuId{};
    Arr<qint32, 400> HojoId{};
    Arr<QString, 400> Bikou;
    Arr<qint16, 400> Hikazei{};
};

// ---- Shift month sif<YM>.dat: one row per employee, indexed by day 0..31.

struct SifRow {
    Arr<qint32, 31> KinmuId{};
    Arr2<qint32, 1, 31> YobiL{}; // [0..1][day]
    Arr<qint16, 31> SyukkinJi{};
    Arr<qint16, 31> TaisyutuJi{};
    Arr<qint16, 31> SyukkinFun{};
    Arr<qint16, 31> TaisyutuFun{};
    Arr2<qint16, 7, 31> YobiI{}; // [0..7][day]
};

// The large month tables (some 16 MB together) take memory only when a
// window first uses them; until then they read as empty.
struct MonthState {
    // <YM>.dat
    double NippouJikyu = 0;   // average hourly wage of the month
    double NippouKoteihi = 0; // fixed costs of the month
    LazyArr<NippouDay, 31> NippouData; // day 1..31; day 0 is never stored

    // <YM>.dat2
    qint32 MeisaiCount = 0;
    LazyArr<MeisaiRec, 500> MeisaiData;

    // <YM>u.dat
    LazyArr<SiwakeDay, 31> SiwakeData; // day 1..31

    // sif<YM>.dat
    qint16 SifCount = 0;
    Arr<qint32, 1000> SifId{}; // employee IDs, 32-bit like every person ID
    LazyArr<SifRow, 1000> SifData;

    // <YM>v.dat
    qint16 ZanCount = 0;
    Arr<qint32, 800> ZanKind{};
    Arr<qint32, 800> ZanId{};
    Arr<double, 800> ZanGaku{};

    // <YM>sk.dat
    Arr<qint32, 30> SkTxt{};
    Arr<qint32, 30> SkTxt22{};
    Arr<qint32, 30> SkTxt12{};
    Arr<qint32, 30> SkTxt13{};
};
