// Opening a store: the one sequence by which every window reads the tables
// of a store of the store list into the shared state.
//
// The files asked for are read in this order, each from the store's folder:
//   simebi.dat  the four closing days; a day that is 0 (also after a missing
//               file) becomes 31, the end of the month;
//   meibo.dat   the roster;
//   kinmu.dat   the work kinds;
//   Hkyuyo.dat  the salary settings;
//   frt.dat     the order items;
//   odbk.dat    the order-back table;
//   kesan.dat   the fiscal closing date.
// A file that is missing, damaged or unreadable, and every file of a store
// without a usable folder, leaves its table empty (its reader clears it and
// reports a damaged or unreadable file itself), with two exceptions: the
// salary settings take the new-store defaults when the window asks for them
// (salaryDefaults), and the fiscal closing date takes 31 March
// (setKesanDefaults). No other message is shown.
#pragma once

#include "RecordCodec.h"

struct StoreFiles {
    bool closingDays = false; // simebi.dat
    bool roster = false;      // meibo.dat
    bool workKinds = false;   // kinmu.dat
    bool salary = false;      // Hkyuyo.dat
    bool orderItems = false;  // frt.dat
    bool orderBacks = false;  // odbk.dat
    bool fiscalDate = false;  // kesan.dat
    // Salary settings that cannot be read are the new-store defaults
    // (setKyuyoNewStoreDefaults) instead of empty.
    bool salaryDefaults = false;

    // What the pay computation reads: closing days, roster, salary settings,
    // order items and the order-back table.
    static StoreFiles payTables()
    {
        StoreFiles f;
        f.closingDays = f.roster = f.salary = f.orderItems = f.orderBacks = true;
        return f;
    }
};

struct OpenedStore {
    // What reading meibo.dat gave (Missing when it was not asked for). A
    // window that writes the roster back never writes over a Damaged one.
    ReadStatus roster = ReadStatus::Missing;
};

OpenedStore openStore(int tenpoIdx, const StoreFiles& files);
