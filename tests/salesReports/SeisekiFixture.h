// A store for the rankings and performance-graph tests: the pay tests'
// store with June 2027 shown and the preferred store chosen.
#pragma once

#include "../payengine/PayFixture.h"
#include "FlexGrid.h"

class SeisekiTest : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 6;
        g.TodayD = 17;
        g.YusenTenpo = 0;
        setMonth(2027, 6, 31);
    }
    static QStringList column(const FlexGrid& grid, int c)
    {
        QStringList l;
        for (int r = 1; r < grid.Rows(); ++r) l << grid.TextMatrix(r, c);
        return l;
    }
};
