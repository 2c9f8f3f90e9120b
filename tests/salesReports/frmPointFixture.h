// A store for the point-table and pick-up tests: the pay tests' store
// (roster, settings, order items, the shown and the previous month of daily
// reports written to the store folder), shown in June 2024, today 5 June.
#pragma once

#include "../payengine/PayFixture.h"
#include "FlexGrid.h"
#include "QtPrinters.h"

#include <QStringList>

class PointsTest : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        setMonth(2024, 6, 31);
        auto& g = G();
        g.TodayY = 2024;
        g.TodayM = 6;
        g.TodayD = 5;
        g.YusenTenpo = 0;
    }
    static QStringList gridRow(const FlexGrid& grid, int r)
    {
        QStringList l;
        for (int c = 0; c < grid.Cols(); ++c) l << grid.TextMatrix(r, c);
        return l;
    }
};
