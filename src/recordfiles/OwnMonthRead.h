// Reading a store's month into a window's or a computation's own buffers
// (for lists, reports and graphs that look at other months). The shared
// state (the month buffers SiwakeData, NippouData with NippouJikyu and
// NippouKoteihi, MeisaiData with MeisaiCount, and YomiErr)
// holds afterwards exactly what it held before, so the month another window
// shows is never replaced by a list's reads. The plain file name is tried
// first, the second form only when nothing is there; a month that cannot be
// read comes back empty (head values 0), and a damaged file is reported and
// kept aside as every read does.
#pragma once

#include "MonthFiles.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <memory>
#include <optional>

using SiwakeMonth = Arr<SiwakeDay, 31>;
using NippouMonth = Arr<NippouDay, 31>;

// False when no file could be read (the buffer is then empty).
bool readJournalMonth(int tenpoIdx, int year, int month, SiwakeMonth& out);
// The same from a store folder (storeFolder / storeFolderFor; none: nothing read).
bool readJournalMonthIn(const StoreFolder& storeFolder, int year, int month, SiwakeMonth& out);

// A daily-report month as readNippouMonthInto below reads it, in a plain
// month array.
struct NippouMonthRead {
    std::unique_ptr<NippouMonth> days = std::make_unique<NippouMonth>();
    double jikyu = 0, koteihi = 0;
    bool ok = false;
};
NippouMonthRead readNippouMonth(const StoreFolder& storeFolder, int year, int month);

// A daily-report month and a confirmed-payslip month in buffers of the same
// kind as the shared ones, for a computation that walks many months: a read
// takes the buffer's memory over (no copy), and a buffer read into again
// reuses its memory.
struct OwnNippouMonth {
    double jikyu = 0, koteihi = 0;
    decltype(MonthState::NippouData) days;
};
struct OwnMeisaiMonth {
    qint32 count = 0;
    decltype(MonthState::MeisaiData) recs;

    // The confirmed payslip of an employee: the first record below the
    // count whose KojinId is kojinId, or -1 (as findMeisai).
    int find(qint32 kojinId) const;
};
// The read's status (Ok, Missing, Damaged, Unreadable); the buffer is empty
// unless it is Ok.
ReadStatus readNippouMonthInto(const StoreFolder& storeFolder, int year, int month, OwnNippouMonth& out);
ReadStatus readMeisaiMonthInto(const StoreFolder& storeFolder, int year, int month, OwnMeisaiMonth& out);
// The same by the file's names (nippouFileNames, meisaiFileNames).
ReadStatus readNippouMonthInto(const MonthFileNames& names, OwnNippouMonth& out);
ReadStatus readMeisaiMonthInto(const MonthFileNames& names, OwnMeisaiMonth& out);

// The daily reports a work period of a month may take: those of the month
// and of the month before it, in buffers of the reader's own.
struct WorkMonths {
    std::unique_ptr<OwnNippouMonth> before = std::make_unique<OwnNippouMonth>();
    std::unique_ptr<OwnNippouMonth> month = std::make_unique<OwnNippouMonth>();
    ReadStatus beforeStatus = ReadStatus::Missing, monthStatus = ReadStatus::Missing;

    // Reads the month year/month of the store folder and the month before it
    // (readNippouMonthInto); without `withBefore` the month before is left
    // empty. With `takeLast`, when the month read last (from the same
    // folder) is the month before, its days become `before` without a second
    // read, as a walk over consecutive months wants.
    void read(const StoreFolder& storeFolder, int year, int month, bool withBefore = true, bool takeLast = false);
    // The same by the files' names (no month before when `before` is none).
    void read(const MonthFileNames* before, const MonthFileNames& month, bool takeLast);
    // The month and folder read last (none after forget()).
    bool holds(const StoreFolder& storeFolder, int year, int month) const;
    void forget();

private:
    std::optional<MonthFileNames> m_last; // the names of the month read last
};

// A month's pay files (payMonthFiles) read into buffers of the reader's own,
// as a walk over consecutive months wants: the daily reports of the month and
// of the month before into `days` (the month read last taken over as the
// month before when it is that month), the confirmed payslips into
// `payslips`. False when a file was there and could not be read whole
// (damaged, unreadable).
bool readPayMonthInto(const PayMonthFiles& files, WorkMonths& days, OwnMeisaiMonth& payslips);

