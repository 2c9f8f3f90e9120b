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

#if defined(LUMORA_HAVE_SALARYSETTINGS)
#include "frmFRT.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmOdBk.h"
#include "frmSMBk.h"
#endif

#if defined(LUMORA_HAVE_REGISTRIES)
#include "frmbusyo.h"
#include "frmbusyo2.h"
#include "frmMeisi.h"
#endif
#if defined(LUMORA_HAVE_PAYSLIP)
#include "frmMeisai2.h"
#endif

#if defined(LUMORA_HAVE_SHIFT)
#include "Shift.h"
#endif

#if defined(LUMORA_HAVE_DAILYREPORTS)
#include "frmNippou.h"
#include "frmNippou2.h"
#endif

#if defined(LUMORA_HAVE_ACCOUNTING)
#include "frmSiire.h"
#include "sonneki.h"
#endif
#if defined(LUMORA_HAVE_TAXLIST)
#include "frmZei2.h"
#endif
#if defined(LUMORA_HAVE_PAYSLIPLIST)
#include "frmMItiran.h"
#endif
#if defined(LUMORA_HAVE_SALESREPORTS)
#include "frmUitiran.h"
#include "frmUriage.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"
#include "frmSougei.h"
#include "frmSeiseki.h"
#include "frmPost.h"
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
        {"Command26", openModal<frmbusyo2>}, // customer list (its button stays hidden)
#endif

        // 給料設定
#if defined(LUMORA_HAVE_SALARYSETTINGS)
        {"Command5", openModal<frmKyuyo>},  // salary settings
        {"Command23", openModal<frmKyuyo2>}, // nomination points
        {"Command29", openModal<frmFRT>},   // order items
        {"Command30", openModal<frmOdBk>},  // order-back table
        {"Command25", openModal<frmKyuyo3>}, // personal-sales prices (its button stays hidden)
        {"Command31", openModal<frmSMBk>},  // nomination-back table (its button stays hidden)
#endif

        // ツール
#if defined(LUMORA_HAVE_SHIFT)
        {"Command12", openModal<Shift>},    // shift table
#endif

        // 日常データ入力
#if defined(LUMORA_HAVE_DAILYREPORTS)
        {"Command2", openModal<frmNippou>},   // attendance daily report
        {"Command22", openModal<frmNippou2>}, // sales daily report
#endif

#if defined(LUMORA_HAVE_ACCOUNTING)
        {"Command10", openModal<frmSiire>}, // purchase journal
        {"Command18", openModal<sonneki>},  // profit-and-loss sheet (its button stays hidden)
#endif

        // 集計
#if defined(LUMORA_HAVE_PAYSLIP)
        {"Command6", openModal<frmMeisai2>}, // personal payslip
#endif

#if defined(LUMORA_HAVE_TAXLIST)
        {"Command16", openModal<frmZei2>},  // income-tax list
#endif

#if defined(LUMORA_HAVE_PAYSLIPLIST)
        {"Command7", openModal<frmMItiran>}, // payslip list
#endif

#if defined(LUMORA_HAVE_SALESREPORTS)
        {"Command9", openModal<frmSeiseki>}, // rankings
        {"Command24", openModal<frmPost>},   // performance graph
        {"Command8", openModal<frmUitiran>}, // store sales list
        {"Command19", openModal<frmUriage>}, // sales trend graphs
        {"Command32", openModal<frmPoint2>}, // monthly counts table
        {"Command33", openModal<frmPoint3>}, // daily table
        {"Command27", openModal<frmSougei>}, // pick-up table
        {"Command17", openModal<frmPoint>},  // points table
#endif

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
