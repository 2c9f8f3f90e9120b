// Readers and writers of the look-up files in the data root: the banks
// (GKitem.dat), the address list (Sitem.dat), the pick-up areas
// (HMitem.dat), the business-card fonts (msf.dat) and the holiday flags of a
// month (mt<YM>.dat). The caller sets G().FilePath first.
//
// None of these files has trailing blocks: any failure is Damaged.
// GKitem, Sitem, HMitem and msf: a missing file leaves the tables as they
// are; a file that is there is read into cleared tables, and after a failed
// read the entries read before the failure stay.
// mt: every flag is set to 0 before the file is opened, so a missing or
// failed month has no holidays.
#pragma once

#include "RecordCodec.h"

ReadStatus yomiGKitem();
bool hozonGKitem();
void clearGKitem();

ReadStatus yomiSitem();
bool hozonSitem();
void clearSitem();

ReadStatus yomiHMitem();
bool hozonHMitem();
void clearHMitem();

ReadStatus yomiMsf();
bool hozonMsf();

// Reads one path; month callers use readMonthFile(yomiMt, dataRoot(), "mt", y, m, ".dat").
ReadStatus yomiMt();
bool hozonMt();
