// Readers and writers of the look-up files in the data root: the banks
// (GKitem.dat), the address list (Sitem.dat), the pick-up areas
// (HMitem.dat), the business-card fonts (msf.dat) and the holiday flags of a
// month (mt<YM>.dat), each at the path it is given.
//
// None of these files has trailing blocks: any failure is Damaged.
// GKitem, Sitem, HMitem and msf: a missing file leaves the tables as they
// are; a file that is there is read into cleared tables, and after a failed
// read the entries read before the failure stay.
// mt: every flag is set to 0 before the file is opened, so a missing or
// failed month has no holidays.
#pragma once

#include "RecordCodec.h"

ReadStatus yomiGKitem(const QString& path);
[[nodiscard]] bool hozonGKitem(const QString& path);
void clearGKitem();

ReadStatus yomiSitem(const QString& path);
[[nodiscard]] bool hozonSitem(const QString& path);
void clearSitem();

ReadStatus yomiHMitem(const QString& path);
[[nodiscard]] bool hozonHMitem(const QString& path);
void clearHMitem();

ReadStatus yomiMsf(const QString& path);
[[nodiscard]] bool hozonMsf(const QString& path);

// Reads one path; month callers use readMonthFile(yomiMt, dataRoot(), "mt", y, m, ".dat").
ReadStatus yomiMt(const QString& path);
[[nodiscard]] bool hozonMt(const QString& path);
