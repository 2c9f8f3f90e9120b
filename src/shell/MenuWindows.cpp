#include "MenuWindows.h"

#include "frmAbout.h"
#include "frmBuckUp.h"

// One include and one entry per window. The feature folders are linked to
// the shell when they are built (LUMORA_HAVE_<FOLDER>).
#if defined(LUMORA_HAVE_MASTERLISTS)
#include "frmiin.h"
#include "frmKinmu.h"
#include "frmOptions.h"
#include "frmiinGK.h"
#include "frmtenpo.h"
#include "frmSime.h"
#include "frmiin2.h"
#endif
#if defined(LUMORA_HAVE_REGISTRIES)
#include "frmbusyo.h"
#include "frmMeisi.h"
#endif
#if defined(LUMORA_HAVE_DAILYREPORTS)
#include "frmNippou.h"
#endif
#if defined(LUMORA_HAVE_PAYSLIP)
#include "frmMeisai2.h"
#endif

std::map<QString, WindowOpener>& menuWindows()
{
    static std::map<QString, WindowOpener> table = {
        // 基本設定
#if defined(LUMORA_HAVE_MASTERLISTS)
        {"Command1", openModal<frmtenpo>},  // store register
        {"Command4", openModal<frmiin>},    // manager list
        {"Command21", openModal<frmiinGK>}, // own bank accounts
        {"Command14", openModal<frmKinmu>}, // work kinds
        {"mnuViewOptions", openModal<frmOptions>},
        {"Command11", openModal<frmSime>},  // closing days
        {"Command15", openModal<frmiin2>},  // supplier list
#endif
#if defined(LUMORA_HAVE_REGISTRIES)
        {"Command3", openModal<frmbusyo>},  // employee roster
        {"Command13", openModal<frmMeisi>}, // business cards
#endif
#if defined(LUMORA_HAVE_DAILYREPORTS)
        {"Command2", openModal<frmNippou>}, // attendance daily report
#endif
#if defined(LUMORA_HAVE_PAYSLIP)
        {"Command6", openModal<frmMeisai2>}, // 個人給料明細
#endif
        // 給料設定: Command5 frmKyuyo, Command23 frmKyuyo2, Command29 frmFRT, Command30 frmOdBk
        // ツール: Command12 Shift
        // 日常データ入力: Command22 frmNippou2, Command10 frmSiire
        // 集計: Command6 frmMeisai2, Command7 frmMItiran, Command8 frmUitiran,
        //       Command19 frmUriage, Command32 frmPoint2, Command33 frmPoint3,
        //       Command9 frmSeiseki, Command16 frmZei2, Command24 frmPost,
        //       Command27 frmSougei, Command17 frmPoint
        // ファイル処理: Command35 runs the recovery dialogue itself (frmMain)
        {"Command34", openModal<frmBuckUp>},
        {"mnuHelpAbout", openModal<frmAbout>},
    };
    return table;
}

bool openMenuWindow(const QString& key)
{
    const auto& table = menuWindows();
    const auto it = table.find(key);
    if (it == table.end() || !it->second) return false;
    return it->second();
}
