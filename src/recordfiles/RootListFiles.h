// Readers and writers of the files in the data root that concern the whole
// business: ID counters, stores, managers, own bank accounts, suppliers,
// account items, sub-accounts and the options with the tax table.
// Each reader first clears the tables it fills, then reads G().FilePath.
#pragma once

#include "RecordCodec.h"

#include <QString>
#include <functional>
#include <vector>

ReadStatus yomiTtid();
bool hozonTtid();
ReadStatus yomiMisena();
bool hozonMisena();
ReadStatus yomiKanri();
bool hozonKanri();
ReadStatus yomiKouza();
bool hozonKouza();
ReadStatus yomiSiire();
bool hozonSiire();
ReadStatus yomiTekiyou();
bool hozonTekiyou();
ReadStatus yomiTy();
bool hozonTy();
// Damaged: the default tax table (setOptDefaults) is in memory.
ReadStatus yomiOpt();
bool hozonOpt();

// Clearing, as each reader does before it reads.
void clearTtid();
void clearMisena();
void clearKanri();
void clearKouza();
void clearSiire();
void clearTekiyou();
void clearTy();
void clearOpt();
// The options of a first installation: the tax rows 2000-01-01 at 5 %,
// 2014-04-01 at 8 % and 2019-10-01 at 10 %.
void setOptDefaults();

// A list saved with the ID counters that gave its entries their IDs: ttid.dat
// of the current data root and each file (its path, its writer, which writes
// G().FilePath), as one save (saveTogether): all of them or none, so that no
// list holds an ID its counter has not reached. The counters go first and
// the files in the order given: should a rename fail half-way, a counter
// ahead of its list is harmless, and the last file is written only when
// every other one was. True when every file was written.
struct ListFileWrite {
    QString path;
    std::function<bool()> write;
};
bool saveWithIdCounters(const std::vector<ListFileWrite>& files);
