// A store with daily-report months for the sales list and graph tests.
#pragma once

#include "MonthFiles.h"
#include "Paths.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <memory>

class UriageTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 2;
        g.TodayD = 10;
        g.YusenTenpo = 0;
    }
    // A month with nothing in it, days 0..31.
    static std::unique_ptr<Arr<NippouDay, 31>> emptyMonth() { return std::make_unique<Arr<NippouDay, 31>>(); }
    // Writes the month to store `store` under the plain name.
    static void writeMonth(int store, int y, int m, const Arr<NippouDay, 31>& days, double jikyu = 0)
    {
        auto& g = G();
        g.NippouData.data() = days;
        g.NippouJikyu = jikyu;
        g.NippouKoteihi = 0;
        ASSERT_TRUE(hozonNippou(monthFile(storeFolder(store).value(), "", y, m, ".dat")));
        clearNippouData();
        g.NippouJikyu = 0;
    }
    // Sales, groups, guests, casts of a day (and its derived ratios as the
    // sales daily report stores them), with `attendees` attendee rows.
    static void sales(NippouDay& d, double uri, double kumi, double kyaku, double hosu, int attendees = 1)
    {
        d.Kingaku[5] = d.Kingaku[7] = uri; // in cash
        d.Kingaku[12] = kumi;
        d.Kingaku[13] = kyaku;
        d.Kingaku[17] = hosu;
        d.Kingaku[16] = kumi > 0 ? uri / kumi : 0;
        d.Kingaku[15] = kyaku > 0 ? uri / kyaku : 0;
        d.Ninzu = attendees;
    }
};
