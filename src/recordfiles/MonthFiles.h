// Readers and writers of a store's month files, each read through
// readMonthFile() (the plain name; the older second name only when the plain
// one is missing):
//
//   <YM>.dat      yomiNippou / hozonNippou   NippouJikyu, NippouKoteihi, NippouData
//   <YM>.dat2     yomiMeisai / hozonMeisai   MeisaiCount, MeisaiData
//   <YM>u.dat     yomiSiwake / hozonSiwake   SiwakeData
//   sif<YM>.dat   yomiSif / hozonSif         SifCount, SifId, SifData
//   <YM>v.dat     yomiVdat / hozonVdat       ZanCount, ZanKind, ZanId, ZanGaku
//   <YM>sk.dat    yomiSk / hozonSk           SkTxt, SkTxt22, SkTxt12, SkTxt13
//
// Each reads or writes the path it is given. Before opening its file each
// reader clears: yomiNippou every day record and the two month values,
// yomiMeisai the records and the count, yomiSiwake every day, yomiSif the
// shift rows, SifCount and SifId, yomiVdat and yomiSk all their tables. A
// file that ends where one of its trailing blocks begins is the older,
// shorter form (Ok); any other failure reports Damaged, and the caller
// clears what the file would have filled. After a missing or damaged month
// file NippouJikyu, NippouKoteihi, SifCount and SifId are 0.
//
// A list whose count lies above its table's bound reads the rows that fit,
// keeps the count at the rows read and fails the read at the next row, so
// no count in memory ever exceeds its table or the rows behind it. Writers
// likewise never write more rows (nor a larger count) than the table holds.
//
// Each file's layout is described once and walked by its reader and its
// writer alike (RecordLayout.h). The read*Into / write*From functions do the
// same on a month buffer of the caller's own (a MonthState), with its path
// given: a read clears that buffer's tables of the file as above; yomi* and
// hozon* are these over the shared state.
#pragma once

#include "KeptAsSaved.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

ReadStatus yomiNippou(const QString& path);
[[nodiscard]] bool hozonNippou(const QString& path);
ReadStatus yomiMeisai(const QString& path);
[[nodiscard]] bool hozonMeisai(const QString& path);
ReadStatus yomiSiwake(const QString& path);
[[nodiscard]] bool hozonSiwake(const QString& path);
ReadStatus yomiSif(const QString& path);
[[nodiscard]] bool hozonSif(const QString& path);
ReadStatus yomiVdat(const QString& path);
[[nodiscard]] bool hozonVdat(const QString& path);
ReadStatus yomiSk(const QString& path);
[[nodiscard]] bool hozonSk(const QString& path);

ReadStatus readNippouInto(const QString& path, MonthState& m);
bool writeNippouFrom(const QString& path, const MonthState& m);
// The month's daily reports in the shared state part by part, as
// KeptParts compares them: part 0 the month values, part d (1..31) day d;
// `gather` puts what the window shows into the month as its save does.
KeptParts::Writers nippouMonthParts(std::function<void()> gather);
// The parts of a month's daily reports (<YM>.dat) and confirmed payslips
// (<YM>.dat2), as the file's writer walks them, into a RecordImage
// (RecordLayout.h) that makes or compares their image: the walk over the
// file of a month holding that day alone (as its first day, the month
// values 0), that payslip alone, or the month values alone (every day
// empty). Every value of a record file is one line and each list's count
// comes before its rows, so two months write equal files exactly when they
// hold equal month values and equal days, or as many payslips and equal
// ones, each written alone (KeptParts, KeptAsSaved.h).
void nippouDayImage(const NippouDay& day, RecordImage& image);
void nippouValuesImage(double jikyu, double koteihi, RecordImage& image);
void meisaiRecordImage(const MeisaiRec& r, RecordImage& image);
ReadStatus readMeisaiInto(const QString& path, MonthState& m);
bool writeMeisaiFrom(const QString& path, const MonthState& m);
ReadStatus readSiwakeInto(const QString& path, MonthState& m);
bool writeSiwakeFrom(const QString& path, const MonthState& m);
ReadStatus readSifInto(const QString& path, MonthState& m);
bool writeSifFrom(const QString& path, const MonthState& m);
ReadStatus readVdatInto(const QString& path, MonthState& m);
bool writeVdatFrom(const QString& path, const MonthState& m);
ReadStatus readSkInto(const QString& path, MonthState& m);
bool writeSkFrom(const QString& path, const MonthState& m);

// Clearing, as each reader does before it opens its file (of the shared
// state, or of the month buffer given).
void clearNippouDay(NippouDay& day);
void clearNippouData();            // days 0..31
void clearNippouData(MonthState& m);
void clearMeisaiData();            // records 0..kMeisaiMax-1 and MeisaiCount
void clearMeisaiData(MonthState& m);
void clearSiwakeDay(SiwakeDay& day);
// Takes entry `pos` out of a day holding `count` entries: the later ones
// move up with all their fields, the position freed at the end is cleared
// (the day's Kensu is the caller's).
void removeSiwakeEntry(SiwakeDay& day, int pos, int count);
void clearSiwakeData();            // days 0..31
void clearSiwakeData(MonthState& m);
void clearSifData();               // SifData rows 0..1000
void clearSifData(MonthState& m);
void clearVdat();                  // ZanCount, ZanKind, ZanId, ZanGaku
void clearVdat(MonthState& m);
void clearSk();                    // the four arrays
void clearSk(MonthState& m);

// The names of a store's daily reports (<YM>.dat) and confirmed payslips
// (<YM>.dat2) of a month; none without a store folder.
MonthFileNames nippouFileNames(const StoreFolder& storeFolder, int year, int month);
MonthFileNames meisaiFileNames(const StoreFolder& storeFolder, int year, int month);

// The files the pay of a month is computed from: the daily reports of the
// month before and of the month (a work period takes days of both) and the
// month's confirmed payslips, each under its two names (none without a
// store folder). Every read of a month's pay reads exactly these
// (readPayMonth; readPayMonthInto, OwnMonthRead.h), and what keeps a month's
// pay between reads (the income-tax list) knows the month by them.
struct PayMonthFiles {
    MonthFileNames before, month, payslips;
    // Every name, for a key: the month before's two, the month's, the payslips'.
    std::array<QString, 6> paths() const;
};
PayMonthFiles payMonthFiles(const StoreFolder& storeFolder, int year, int month);

// The month a window works on with the month before it (a pay period, the
// sales report's running totals), read into the shared month buffers
// (payMonthFiles): the daily reports of the month before into `before`,
// those of the month into NippouData (NippouJikyu, NippouKoteihi), and, with
// payslips, the month's confirmed payslips into MeisaiData. A month that
// cannot be read (or no store folder) leaves its tables empty and its head
// values 0.
void readPayMonth(const StoreFolder& storeFolder, int year, int month, Arr<NippouDay, 31>& before, bool payslips = true);

// Gives each line of a day's four lists the journal is booked from that has
// no identity (GyouId 0: a day of a file that kept none) the next one of
// the day (NippouDay.SaidaiGyouId), in the lists' order (payouts,
// deposits, withdrawals, credit sales): a day of such a file is given the
// same identities at every read. Every read of the month file gives them.
void giveGyouIds(NippouDay& day);

// The item column of an order item on a day: the first column k (0..100)
// whose OrderId is orderItemId, or -1 when the item has no column that day.
int orderColumn(const NippouDay& day, qint32 orderItemId);

// The confirmed payslip of an employee: the first record r < MeisaiCount
// whose KojinId is kojinId, or -1.
int findMeisai(qint32 kojinId);
