// A data drive with two stores (A, B), suppliers, own bank accounts, a
// manager, credit customers and a roster, and helpers to open the sales
// daily report on 10 April 2024 and to write or read month files.
#pragma once

#include "FlexGridColor.h"
#include "MonthFiles.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "QtPrinters.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "TestSupport.h"
#include "frmNippou2.h"

#include <functional>
#include <memory>

// Drives a real frmNippou2 against files on a test drive. SetUp fills the shared G() tables and
// writes the list files from them. A test then writes month files, opens the window, works its
// controls, closes it and reads the saved files back. The month helpers load into the same G()
// arrays the window works on, so write before open() and read only once the window is closed.
class SalesReport : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        auto& g = G();
        g.TodayY = 2024;
        g.TodayM = 4;
        g.TodayD = 10;
        g.YusenTenpo = 0;
        g.SiireCount = 3;
        const char* sn[] = {"酒屋", "花屋", "酒屋2"};
        // ID 10 appears twice with different kinds (0, then 1), so a lookup by ID has to settle on
        // the first entry; the whole-day test expects ID 10 booked as kind 0.
        const qint32 si[] = {10, 20, 10};
        const qint16 sk[] = {0, 1, 1};
        for (size_t i = 0; i < 3; ++i) {
            g.SiireName[i] = QString::fromUtf8(sn[i]);
            g.SiireId[i] = si[i];
            g.SiireKubun[i] = sk[i];
        }
        EXPECT_TRUE(hozonSiire(rootFile("siire.dat")));
        g.KouzaCount = 2;
        g.KouzaName[0] = "銀行A";
        g.KouzaId[0] = 3;
        g.KouzaName[1] = "銀行B";
        g.KouzaId[1] = 4;
        EXPECT_TRUE(hozonKouza(rootFile("kouza.dat")));
        g.KanriCount = 1;
        g.KanriName[0] = "山田";
        g.KanriId[0] = 7;
        EXPECT_TRUE(hozonKanri(rootFile("kanri.dat")));
        g.TyCount = 3;
        const char* tn[] = {"電気", "お客様X", "お客様Y"};
        const qint32 ti[] = {1, 21, 22};
        // Only the entries under parent 4 reach the credit customer picker, hence the expected
        // UrikakeIdx {1, 2}.
        const qint32 to[] = {13, 4, 4};
        for (size_t i = 0; i < 3; ++i) {
            g.TyName[i] = QString::fromUtf8(tn[i]);
            g.TyId[i] = ti[i];
            g.TyOya[i] = to[i];
        }
        EXPECT_TRUE(hozonTy(rootFile("ty.dat")));
        g.MeiboCount = 2;
        g.MeiboData[0].Id = 11;
        g.MeiboData[0].TennaiMei = "ゆか";
        g.MeiboData[1].Id = 12;
        g.MeiboData[1].TennaiMei = "みか";
        // The roster belongs to store 0's folder, unlike the lists above, which sit in the root.
        EXPECT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    }
    void TearDown() override
    {
        if (win) {
            closeDropping(win.get());
        }
    }
    frmNippou2& open()
    {
        // Replaces any window still held, so references from an earlier open() end here; tests
        // that reopen reset win first.
        win = std::make_unique<frmNippou2>();
        EXPECT_TRUE(win->showModeless());
        return *win;
    }
    static QString month(int store, int y, int m, const QString& suffix = ".dat")
    {
        // The month is not padded: April 2024 with suffix "u.dat" gives 20244u.dat, the journal.
        return monthFile(storeFolder(store).value(), QString(), y, m, suffix);
    }
    static void writeMonth(int store, int y, int m, const std::function<void(Arr<NippouDay, 31>&)>& fill,
                           double koteihi = 0, double jikyu = 0)
    {
        auto& g = G();
        // Cleared first so days that fill leaves alone carry nothing over, and again after saving
        // so figures seen later come from the file.
        clearNippouData();
        fill(g.NippouData);
        g.NippouKoteihi = koteihi;
        g.NippouJikyu = jikyu;
        EXPECT_TRUE(hozonNippou(month(store, y, m)));
        clearNippouData();
    }
    // Reads a month file into NippouData (the window must be done with it).
    static ReadStatus readMonth(int store, int y, int m)
    {
        return yomiNippou(month(store, y, m));
    }
    static ReadStatus readJournal(int store, int y, int m)
    {
        return yomiSiwake(month(store, y, m, "u.dat"));
    }
    static QStringList column(const FlexGrid* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->Rows(); ++i) r << g->TextMatrix(i, c);
        return r;
    }

    std::unique_ptr<frmNippou2> win;
};

inline const QString kSave = QStringLiteral("データを保存しますか");
inline const QString kSaveTitle = QStringLiteral("確認");
