// A store for the income-tax list tests: the pay tests' store (settings,
// roster, order items, two months of daily reports) plus confirmed
// payslips and further months written to the store folder.
#pragma once

#include "../payengine/PayFixture.h"
#include "TaxList.h"

class TaxTest : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        g.KyuKingaku[18] = 10; // tax reserve 10 %
    }

    // A confirmed payslip of `month` for the person: pay, reserve and days
    // per period 1..3.
    static void confirm(MeisaiRec& r, qint32 id, std::array<double, 4> pay, std::array<double, 4> reserve,
                        std::array<double, 4> days)
    {
        r.KojinId = id;
        for (std::size_t p = 1; p <= 3; ++p) {
            r.Koumoku[2][p][8] = pay[p];
            r.Koumoku[3][p][4] = reserve[p];
            r.Koumoku[1][p][1] = days[p];
        }
    }
    static void writeMeisai(int y, int m, const std::vector<MeisaiRec>& recs)
    {
        auto& g = G();
        clearMeisaiData();
        for (const MeisaiRec& r : recs) g.MeisaiData[static_cast<std::size_t>(g.MeisaiCount++)] = r;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", y, m, ".dat2")));
        clearMeisaiData();
    }
    // Try-out rows of a day: (total fee, net fee) pairs.
    static void tryOut(NippouDay& day, std::initializer_list<std::pair<double, double>> rows)
    {
        for (const auto& [fee, net] : rows) {
            const auto k = static_cast<std::size_t>(day.Taiken.Count++);
            day.Taiken.Sougaku[k] = fee;
            day.Taiken.Zeinuki[k] = net;
        }
    }
    // Twenty days of six hours from the 1st of the shown month.
    void twentyDays(qint32 id)
    {
        for (int d = 1; d <= 20; ++d) attend(dayOf(d), id, 6);
    }

    TaxList computeSpan(const TaxSpan& span)
    {
        TaxListComputer c;
        G().YomiYear = 0;
        G().YomiMonth = 0;
        return c.compute(span, storeFolder(0).value());
    }
};
