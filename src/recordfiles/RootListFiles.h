// Readers and writers of the files in the data root that concern the whole
// business: ID counters, stores, managers, own bank accounts, suppliers,
// account items, sub-accounts and the options with the tax table.
// Each reader first clears the tables it fills, then reads G().FilePath.
#pragma once

#include "RecordCodec.h"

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
