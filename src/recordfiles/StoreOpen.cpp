#include "StoreOpen.h"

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
    const auto read = [&](const char* name, ReadStatus (*reader)(const QString&)) {
        return reader(storeFile(tenpoIdx, QString::fromLatin1(name)));
    };
    if (files.closingDays) {
        read("simebi.dat", yomiSimebi);
        for (qint16* day : {&g.SimeBi[0], &g.SimeBi[1], &g.SimeKyuyo, &g.SimeCredit})
            *day = qint16(monthEndAs31(*day));
    }
    if (files.roster) opened.roster = read("meibo.dat", yomiMeibo);
    if (files.workKinds) read("kinmu.dat", yomiKinmu);
    if (files.salary && read("Hkyuyo.dat", yomiHkyuyo) != ReadStatus::Ok && files.salaryDefaults)
        setKyuyoNewStoreDefaults();
    if (files.orderItems) read("frt.dat", yomiFrt);
    if (files.orderBacks) read("odbk.dat", yomiOdbk);
    if (files.fiscalDate && read("kesan.dat", yomiKesan) != ReadStatus::Ok) setKesanDefaults();
    return opened;
}
