/*
 * Each table asked for goes through the local `read`, which runs the file's reader on a path in
 * the store's folder or, when there is no folder, only the matching clear function. The results
 * land in the shared state of G(), so opening another store replaces them, while a table not asked
 * for keeps what it held. Only the roster's status is handed back.
 */
#include "StoreOpen.h"

#include "ClearTables.h"
#include "Paths.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"
#include "WorkPeriod.h"

OpenedStore openStore(int tenpoIdx, const StoreFiles& files)
{
    auto& g = G();
    OpenedStore opened;
    // A store without a folder has no file: each table is left as its
    // reader leaves it for a missing file.
    const StoreFolder folder = storeFolder(tenpoIdx);
    const auto read = [&](const char* name, ReadStatus (*reader)(const QString&), void (*clear)()) {
        if (!folder) {
            clear();
            return ReadStatus::Missing;
        }
        return reader(*folder + QString::fromLatin1(name));
    };
    const auto clearSimebi = [] {
        auto& s = G();
        clearValues(s.SimeBi, s.SimeKyuyo, s.SimeCredit);
    };
    const auto clearKesan = [] {
        auto& s = G();
        clearValues(s.KesanTuki, s.KesanBi);
    };
    if (files.closingDays) {
        read("simebi.dat", yomiSimebi, clearSimebi);
        // Runs whatever the read gave: after a missing file all four days are 0 and become 31,
        // while a stored 20 stays 20.
        for (qint16* day : {&g.SimeBi[0], &g.SimeBi[1], &g.SimeKyuyo, &g.SimeCredit})
            *day = qint16(monthEndAs31(*day));
    }
    if (files.roster) opened.roster = read("meibo.dat", yomiMeibo, clearMeibo);
    if (files.workKinds) read("kinmu.dat", yomiKinmu, clearKinmu);
    // The read stands second in the condition, so salaryDefaults has no effect unless salary is
    // asked for too.
    if (files.salary && read("Hkyuyo.dat", yomiHkyuyo, clearKyuyoSettei) != ReadStatus::Ok && files.salaryDefaults)
        setKyuyoNewStoreDefaults();
    if (files.orderItems) read("frt.dat", yomiFrt, clearFrt);
    if (files.orderBacks) read("odbk.dat", yomiOdbk, clearOdbk);
    if (files.fiscalDate && read("kesan.dat", yomiKesan, clearKesan) != ReadStatus::Ok) setKesanDefaults();
    return opened;
}
