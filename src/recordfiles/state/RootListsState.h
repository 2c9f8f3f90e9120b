// ID counters (ttid.dat), the store list (misena.dat) and the root lists:
// managers, own bank accounts, suppliers, account items, sub-accounts and
// the consumption-tax table with the options (opt.dat).
#pragma once

#include "Bounds.h"
#include "FieldRange.h"
#include <QString>

// The lists hold the entries 0..kTenpoMax-1 and so on.
constexpr int kTenpoMax = 301;   // stores
constexpr int kKanriMax = 301;   // managers
constexpr int kKouzaMax = 301;   // own bank accounts
constexpr int kSiireMax = 501;   // suppliers
constexpr int kTekiyouMax = 2001; // account items
constexpr int kTyMax = 2001;     // sub-accounts
constexpr int kZeiMax = 1001;    // consumption-tax rows
// A supplier's months to the payment as typed (its closing day: kClosingDayField).
inline constexpr FieldRange kSiireTukiField{0, 31, true};
// A consumption-tax rate (ZeiRate) as typed: a whole percentage.
inline constexpr const FieldRange& kZeiRateField = kWholePercentField;

struct RootListsState {
    // ttid.dat: the last ID issued of each kind.
    qint32 IdKojin = 0, IdTenpo = 0, IdKanri = 0, IdKinmu = 0, IdSiire = 0;
    qint32 IdTekiyou = 0, IdTy = 0, IdYobi = 0, IdKouza = 0, IdFrt = 0;

    // misena.dat: stores.
    qint32 TenpoCount = 0;
    Arr<QString, kTenpoMax - 1> TenpoName;
    Arr<qint32, kTenpoMax - 1> TenpoId{};
    Arr<QString, kTenpoMax - 1> TenpoAdr1, TenpoAdr2, TenpoAdr3, TenpoBanti, TenpoTel, TenpoFax, TenpoYubin;

    // kanri.dat: managers.
    qint32 KanriCount = 0;
    Arr<QString, kKanriMax - 1> KanriName;
    Arr<qint32, kKanriMax - 1> KanriId{};

    // kouza.dat: the business's own bank accounts.
    qint32 KouzaCount = 0;
    Arr<QString, kKouzaMax - 1> KouzaName;
    Arr<qint32, kKouzaMax - 1> KouzaId{};

    // siire.dat: suppliers. SiireTenpo 0 means all stores.
    qint16 SiireCount = 0;
    Arr<QString, kSiireMax - 1> SiireName;
    Arr<qint32, kSiireMax - 1> SiireId{};
    Arr<qint16, kSiireMax - 1> SiireKubun{};  // 0 買い掛け, 1 現金仕入れ
    Arr<qint16, kSiireMax - 1> SiireSimebi{}; // closing day 0..31 (kClosingDayField)
    Arr<qint32, 2000> SiireTenpo{};
    Arr<qint16, kSiireMax - 1> SiireTuki{};   // payment month offset (kSiireTukiField)

    // tekiyou.dat: account items.
    qint16 TekiyouCount = 0;
    Arr<QString, kTekiyouMax - 1> TekiyouName;
    Arr<qint32, kTekiyouMax - 1> TekiyouId{};

    // ty.dat: sub-accounts, each under the account item TyOya.
    qint16 TyCount = 0;
    Arr<QString, kTyMax - 1> TyName;
    Arr<qint32, kTyMax - 1> TyId{};
    Arr<qint32, kTyMax - 1> TyOya{};

    // opt.dat: consumption-tax rows in ascending date order, then the options.
    qint16 ZeiCount = 0;
    Arr<qint16, kZeiMax - 1> ZeiYear{}, ZeiMonth{}, ZeiDay{}, ZeiRate{};
    qint16 ZeiHasuu = 0;     // 0 切り捨て, 1 切り上げ
    qint16 UriageKijun = 0;  // 0 when a credit sale arises, 1 when collected
};
