// Fixtures of the salary settings tests: two stores "A" and "B" on a
// temporary drive, store A with a settings file.
#pragma once

#include "Paths.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QDir>
#include <QScreen>
#include <QWidget>

class SalaryStores : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        G().YusenTenpo = 0;
    }
    // Writes Hkyuyo.dat of store i from the settings `fill` sets up.
    template <class F>
    void writeSettings(int i, F fill)
    {
        clearKyuyoSettei();
        fill(G());
        ASSERT_TRUE(hozonHkyuyo(storeFile(i, "Hkyuyo.dat").value()));
        clearKyuyoSettei();
    }
    // Reads Hkyuyo.dat of store i into the shared settings.
    static ReadStatus readSettings(int i)
    {
        return yomiHkyuyo(storeFile(i, "Hkyuyo.dat").value());
    }
    static QString settingsFile(int i) { return storeFile(i, "Hkyuyo.dat").value(); }
    static void removeStoreFolder(int i) { QDir(storeFolder(i).value()).removeRecursively(); }
};

// A window fits a 1366 x 768 screen.
inline void expectFitsScreen(QWidget& w)
{
    const QSize s = w.minimumSizeHint().expandedTo(w.minimumSize());
    EXPECT_LE(s.width(), 1366);
    EXPECT_LE(s.height(), 768);
    EXPECT_LE(w.size().width(), 1366);
    EXPECT_LE(w.size().height(), 768);
}
