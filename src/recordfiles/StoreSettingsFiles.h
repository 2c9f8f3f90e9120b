// Readers and writers of a store's settings files: work kinds (kinmu.dat),
// closing days (simebi.dat), fiscal closing date (kesan.dat), the
// nomination-back table (smbk.dat), the order-back table (odbk.dat) and the
// order items (frt.dat). The caller sets G().FilePath first.
//
// Every reader clears the tables it fills before it opens the file, so a
// missing file, and a file shorter than the current format, leave 0 / empty
// in what was not read, never another store's values. After a failed read
// (Damaged) the tables are cleared again: the store then has an empty list.
// Writers never write more rows than a table holds.
// Trailing blocks (simebi: the salary and credit days; odbk: the flag and
// the average-point rates; frt: the back modes) may be missing from older
// files; they then read as 0.
#pragma once

#include "RecordCodec.h"

ReadStatus yomiKinmu();
bool hozonKinmu();
void clearKinmu();

ReadStatus yomiSimebi();
bool hozonSimebi();

ReadStatus yomiKesan();
bool hozonKesan();
// The fiscal year a store has before kesan.dat is first written: closing on
// 31 March. The purchase journal sets it when the file is missing.
void setKesanDefaults();

ReadStatus yomiSmbk();
bool hozonSmbk();
void clearSmbk();

ReadStatus yomiOdbk();
bool hozonOdbk();
void clearOdbk();

// frt.dat holds FrtCount + 1 rows: the items 0..FrtCount-1 and one further
// row that no window shows.
ReadStatus yomiFrt();
bool hozonFrt();
void clearFrt();
