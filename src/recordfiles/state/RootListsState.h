// ID counters (ttid.dat), the store list (misena.dat) and the root lists:
// managers, own bank accounts, suppliers, account items, sub-accounts and
// the consumption-tax table with the options (opt.dat).
#pragma once

#include "Bounds.h"
#include <QString>

struct RootListsState {
    // ttid.dat: the last ID issued of each kind.
    qint32 IdKojin = 0, IdTenpo = 0, IdKanri = 0, IdKinmu = 0, IdSiire = 0;
    qint32 IdTekiyou = 0, IdTy = 0, IdYobi = 0, IdKouza = 0, IdFrt = 0;

    // misena.dat
    qint32 TenpoCount = 0;
    Arr<QString, 300> TenpoName;
    Arr<qint32, 300> TenpoId{};
    Arr<QString, 300> TenpoAdr1, TenpoAdr2, TenpoAdr3, TenpoBanti, TenpoTel, TenpoFax, TenpoYubin;
};
