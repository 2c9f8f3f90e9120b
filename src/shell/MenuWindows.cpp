#include "MenuWindows.h"

#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "StoreChoice.h"
#include "frmAbout.h"
#include "frmBuckUp.h"

#include <QSet>

// One include and one entry per window.
#include "frmiin.h"
#include "frmKinmu.h"
#include "frmOptions.h"
#include "frmiinGK.h"
#include "frmtenpo.h"
#include "frmSime.h"
#include "frmiin2.h"

#include "frmFRT.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include "frmbusyo.h"
#include "frmbusyo2.h"
#include "frmMeisi.h"
#include "frmMeisai2.h"

#include "Shift.h"

#include "frmNippou.h"
#include "frmNippou2.h"

#include "frmSiire.h"
#include "sonneki.h"
#include "frmZei2.h"
#include "frmMItiran.h"
#include "frmUitiran.h"
#include "frmUriage.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"
#include "frmSougei.h"
#include "frmSeiseki.h"
#include "frmPost.h"

std::map<QString, WindowOpener>& menuWindows()
{
    static std::map<QString, WindowOpener> table = {
        // 基本設定
        {"Command1", openModal<frmtenpo>},  // store register
        {"Command4", openModal<frmiin>},    // manager list
        {"Command21", openModal<frmiinGK>}, // own bank accounts
        {"Command14", openModal<frmKinmu>}, // work kinds
        {"mnuViewOptions", openModal<frmOptions>},
        {"Command11", openModal<frmSime>},  // closing days
        {"Command15", openModal<frmiin2>},  // supplier list

        {"Command3", openModal<frmbusyo>},  // employee roster
        {"Command13", openModal<frmMeisi>}, // business cards
        {"Command26", openModal<frmbusyo2>}, // customer list (its button stays hidden)

        // 給料設定
        {"Command5", openModal<frmKyuyo>},  // salary settings
        {"Command23", openModal<frmKyuyo2>}, // nomination points
        {"Command29", openModal<frmFRT>},   // order items
        {"Command30", openModal<frmOdBk>},  // order-back table
        {"Command25", openModal<frmKyuyo3>}, // personal-sales prices (its button stays hidden)
        {"Command31", openModal<frmSMBk>},  // nomination-back table (its button stays hidden)

        // ツール
        {"Command12", openModal<Shift>},    // shift table

        // 日常データ入力
        {"Command2", openModal<frmNippou>},   // attendance daily report
        {"Command22", openModal<frmNippou2>}, // sales daily report

        {"Command10", openModal<frmSiire>}, // purchase journal
        {"Command18", openModal<sonneki>},  // profit-and-loss sheet (its button stays hidden)

        // 集計
        {"Command6", openModal<frmMeisai2>}, // personal payslip

        {"Command16", openModal<frmZei2>},  // income-tax list

        {"Command7", openModal<frmMItiran>}, // payslip list

        {"Command9", openModal<frmSeiseki>}, // rankings
        {"Command24", openModal<frmPost>},   // performance graph
        {"Command8", openModal<frmUitiran>}, // store sales list
        {"Command19", openModal<frmUriage>}, // sales trend graphs
        {"Command32", openModal<frmPoint2>}, // monthly counts table
        {"Command33", openModal<frmPoint3>}, // daily table
        {"Command27", openModal<frmSougei>}, // pick-up table
        {"Command17", openModal<frmPoint>},  // points table

        // ファイル処理: Command35 runs the recovery dialogue itself (frmMain)
        {"Command34", openModal<frmBuckUp>},
        {"mnuHelpAbout", openModal<frmAbout>},
    };
    return table;
}

bool worksOnStore(const QString& key)
{
    static const QSet<QString> keys = {
        "Command11", "Command14", "Command3",  "Command13", "Command26", // 基本設定, ツール
        "Command5",  "Command23", "Command29", "Command30", "Command25", "Command31", // 給料設定
        "Command12", "Command2",  "Command22", "Command10", "Command18", // シフト表, 日常データ入力
        "Command6",  "Command16", "Command7",  "Command9",  "Command24", "Command8", // 集計
        "Command19", "Command32", "Command33", "Command27", "Command17",
    };
    return keys.contains(key);
}

bool mayOpenMenuWindow(const QString& key)
{
    if (!worksOnStore(key) || firstUsableStore() >= 0) return true;
    // The list in memory has none: its file says what there is now.
    const ReadStatus read = yomiMisena(rootFile(QStringLiteral("misena.dat")));
    if (read == ReadStatus::Ok && firstUsableStore() >= 0) return true;
    if (read == ReadStatus::Ok || read == ReadStatus::Missing) MsgBox(noStoreMessage(), Msg::OKOnly);
    return false;
}

bool openMenuWindow(const QString& key)
{
    const auto& table = menuWindows();
    const auto it = table.find(key);
    if (it == table.end() || !it->second) return false;
    return it->second();
}
