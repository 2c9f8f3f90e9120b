/*
 * Fills the shared account-item and sub-account lists with built-in defaults where their files are
 * missing, then saves those files and the ID counters in one go. The lists are filled first, as
 * the save is handed only paths and writer functions, no data.
 */
#include "DefaultLists.h"

#include "Paths.h"
#include "RootListFiles.h"
#include "SharedState.h"

const DefaultTekiyou kDefaultTekiyou[16] = {
    {"仕入", 1},     {"売上", 2},     {"現金", 3},       {"売掛金", 4},     {"買掛金", 5},   {"交通費", 6},
    {"通信費", 7},   {"給与", 8},     {"事務用品費", 9}, {"消耗品費", 10}, {"交際費", 11}, {"会議費", 12},
    {"水道光熱費", 13}, {"賃借料", 14}, {"リース料", 15}, {"雑費", 16},
};
// The last number is the ID of an item in the table above: 13 is 水道光熱費, 8 is 給与. Renumbering there
// means changing it here.
const DefaultTy kDefaultTy[4] = {
    {"電気", 1, 13},
    {"水道", 2, 13},
    {"日払い給料", 3, 8},
    {"体験入店費", 4, 8},
};

DefaultListsResult makeDefaultLists()
{
    auto& g = G();
    DefaultListsResult r;
    const bool tekiyouMissing = pathMissing(rootFile("tekiyou.dat"));
    const bool tyMissing = pathMissing(rootFile("ty.dat"));
    // Nothing to write, ttid.dat untouched: every file stands.
    if (!tekiyouMissing && !tyMissing) {
        // Success with both written flags false: nothing was needed.
        r.ok = true;
        return r;
    }
    if (tekiyouMissing) {
        clearTekiyou();
        g.TekiyouCount = 16;
        for (int i = 0; i < 16; ++i) {
            g.TekiyouName[i] = QString::fromUtf8(kDefaultTekiyou[i].name);
            g.TekiyouId[i] = kDefaultTekiyou[i].id;
        }
        // Raised, not set, so a counter already further on never falls back; from 0 it becomes 20,
        // above the highest default ID, 16.
        g.IdTekiyou += 20;
    }
    if (tyMissing) {
        clearTy();
        g.TyCount = 4;
        for (int i = 0; i < 4; ++i) {
            g.TyName[i] = QString::fromUtf8(kDefaultTy[i].name);
            g.TyId[i] = kDefaultTy[i].id;
            g.TyOya[i] = kDefaultTy[i].oya;
        }
        g.IdTy += 10;
    }
    std::vector<ListFileWrite> files;
    if (tekiyouMissing) files.push_back({rootFile("tekiyou.dat"), hozonTekiyou});
    if (tyMissing) files.push_back({rootFile("ty.dat"), hozonTy});
    // Written, or to be finished by the next start: the defaults stand.
    r.ok = saveWithIdCounters(files).newStands();
    // After a failed save both flags stay false, though the lists in memory already hold the
    // defaults.
    r.tekiyouWritten = r.ok && tekiyouMissing;
    r.tyWritten = r.ok && tyMissing;
    return r;
}
