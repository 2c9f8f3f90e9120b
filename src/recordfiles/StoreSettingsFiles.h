// Readers and writers of a store's settings files: work kinds (kinmu.dat),
// closing days (simebi.dat), fiscal closing date (kesan.dat), the
// nomination-back table (smbk.dat), the order-back table (odbk.dat) and the
// order items (frt.dat), each at the path it is given.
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

ReadStatus yomiKinmu(const QString& path);
[[nodiscard]] bool hozonKinmu(const QString& path);
void clearKinmu();

ReadStatus yomiSimebi(const QString& path);
[[nodiscard]] bool hozonSimebi(const QString& path);

ReadStatus yomiKesan(const QString& path);
[[nodiscard]] bool hozonKesan(const QString& path);
// The fiscal year a store has before kesan.dat is first written: closing on
// 31 March. The purchase journal sets it when the file is missing.
void setKesanDefaults();

ReadStatus yomiSmbk(const QString& path);
[[nodiscard]] bool hozonSmbk(const QString& path);
void clearSmbk();

ReadStatus yomiOdbk(const QString& path);
[[nodiscard]] bool hozonOdbk(const QString& path);
void clearOdbk();

// frt.dat holds FrtCount + 1 rows: the items 0..FrtCount-1 and one further
// row that no window shows.
ReadStatus yomiFrt(const QString& path);
[[nodiscard]] bool hozonFrt(const QString& path);
void clearFrt();
