/*
 * Checks that a saved setting reads back through getSetting and from the store itself, and that
 * busy is a flag with one wait cursor.
 */
#include "Busy.h"
#include "QtPrinters.h"
#include "Settings.h"
#include "TempSettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSettings>
#include <gtest/gtest.h>

TEST(Settings, ValuesLiveInTheSettingsGroupOfLumora)
{
    TempSettings clean;
    EXPECT_EQ(getSetting("MainLeft", "100"), "100");
    saveSetting("MainLeft", "250");
    EXPECT_EQ(getSetting("MainLeft"), "250");
    // Reads past getSetting, so a wrong group name shared by both helpers would still show.
    QSettings raw("Lumora", "Lumora");
    EXPECT_EQ(raw.value("Settings/MainLeft").toString(), "250");
}

TEST(Settings, EachTestStartsClean)
{
    {
        TempSettings clean;
        saveSetting("MainTop", "5");
    }
    // The first TempSettings ended with its block; the 5 saved under it must not show here.
    TempSettings clean;
    EXPECT_EQ(getSetting("MainTop"), "");
}

TEST(Busy, OneStateNotAStack)
{
    ASSERT_FALSE(isBusy());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    setBusy(true);
    setBusy(true);
    EXPECT_TRUE(isBusy());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setBusy(false); // one call ends it however often it was set
    EXPECT_FALSE(isBusy());
    // Qt stacks override cursors, so one pushed by the second setBusy(true) would still be here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    setBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
