// Helpers of the purchase-journal tests: stores with journal month files,
// opening the window offscreen, reading a month file back.
#pragma once

#include "MonthFiles.h"
#include "QtPrinters.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "TestSupport.h"
#include "frmSiire.h"

#include <QDate>
#include <QFileInfo>
#include <functional>
#include <memory>

// Gives each test two stores, A and B, and moves journal months between test data and disk through
// the program's own save and load routines. Those routines work on the global G().SiwakeData, so
// the month helpers borrow that buffer and put its contents back afterwards. A test typically
// writes suppliers and months first, then opens the window, then compares grid text or reads the
// month back.
class JournalTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        // Read once per test, so dates derived from it agree even if midnight passes meanwhile.
        today = QDate::currentDate();
        G().YusenTenpo = 0;
    }

    // Writes the journal month of a store: fill() sets G().SiwakeData.
    static void writeMonth(int store, int y, int m, const std::function<void(Arr<SiwakeDay, 31>&)>& fill,
                           bool blankName = false)
    {
        auto saved = std::make_unique<Arr<SiwakeDay, 31>>(G().SiwakeData);
        // Cleared first, so days that fill() leaves alone don't carry over entries from the
        // buffer's earlier contents.
        clearSiwakeData();
        fill(G().SiwakeData);
        EXPECT_TRUE(hozonSiwake(blankName ? storeFolder(store).value() + monthStem2(y, m) + "u.dat"
                                 : monthFile(storeFolder(store).value(), QString(), y, m, "u.dat")));
        G().SiwakeData = *saved;
    }
    // Reads a store's journal month file into a copy.
    static std::unique_ptr<Arr<SiwakeDay, 31>> readMonth(int store, int y, int m)
    {
        auto saved = std::make_unique<Arr<SiwakeDay, 31>>(G().SiwakeData);
        const bool ok = yomiSiwake(monthFile(storeFolder(store).value(), QString(), y, m, "u.dat")) == ReadStatus::Ok;
        auto r = std::make_unique<Arr<SiwakeDay, 31>>(G().SiwakeData);
        // The result is copied out before this restore, which also runs when the read failed; the
        // caller then gets null.
        G().SiwakeData = *saved;
        return ok ? std::move(r) : nullptr;
    }
    static QString monthPath(int store, int y, int m)
    {
        return monthFile(storeFolder(store).value(), QString(), y, m, "u.dat");
    }
    // Appends an entry to a day record.
    static int entry(SiwakeDay& d, double amount, int toKubun = 1, qint32 toId = 1, int fromKubun = 2,
                     qint32 fromId = 0, qint32 kamoku = 0)
    {
        // The old count is the new entry's index: on an empty day k is 0 and Kensu becomes 1.
        const size_t k = size_t(d.Kensu++);
        d.Kingaku[k] = amount;
        d.ToKubun[k] = qint16(toKubun);
        d.ToId[k] = toId;
        d.FromKubun[k] = qint16(fromKubun);
        d.FromId[k] = fromId;
        d.KamokuId[k] = kamoku;
        return int(k);
    }
    static void suppliers(std::initializer_list<std::pair<QString, qint32>> list, qint32 tenpo = 0)
    {
        auto& g = G();
        // Replaces the list rather than adding to it; the new one stays in the globals as well as
        // going to siire.dat.
        g.SiireCount = 0;
        for (const auto& [name, id] : list) {
            g.SiireName[size_t(g.SiireCount)] = name;
            g.SiireId[size_t(g.SiireCount)] = id;
            g.SiireTenpo[size_t(g.SiireCount)] = tenpo;
            ++g.SiireCount;
        }
        EXPECT_TRUE(hozonSiire(rootFile("siire.dat")));
    }

    std::unique_ptr<frmSiire> open()
    {
        auto f = std::make_unique<frmSiire>();
        EXPECT_TRUE(f->showModeless());
        return f;
    }
    static QStringList column(const FlexGrid* g, int c)
    {
        QStringList r;
        // Starts below row 0, so list index 0 is grid row 1; row() below keeps grid column
        // numbers.
        for (int i = 1; i < g->Rows(); ++i) r << g->TextMatrix(i, c);
        return r;
    }
    static QStringList row(const FlexGrid* g, int r)
    {
        QStringList l;
        for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
        return l;
    }

    QDate today;
};
