/*
 * Reads month files through a scratch MonthState made for each read, so the readers that fill a
 * MonthState work on buffers the caller owns. The caller's storage is swapped in, filled by
 * readMonthFileAt, cleared if the status is not Ok, and swapped back. WorkMonths builds on this
 * for walks over months: it remembers the file names it read last and can hand that month on as
 * the next one's month before. readPayMonthInto adds the payslips.
 */
#include "OwnMonthRead.h"

#include "MonthFiles.h"
#include "Months.h"
#include "Paths.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Reads one month file of a store into `m`, a month buffer of the reader's
// own; the shared state is never touched.
ReadStatus readOwnMonth(ReadStatus (*readInto)(const QString&, MonthState&), MonthState& m,
                        const StoreFolder& folder, int year, int month, const QString& suffix)
{
    return readMonthFileAt([&](const QString& path) { return readInto(path, m); }, folder, QString(), year, month,
                           suffix);
}

} // namespace

bool readJournalMonth(int tenpoIdx, int year, int month, SiwakeMonth& out)
{
    return readJournalMonthIn(storeFolder(tenpoIdx), year, month, out);
}

bool readJournalMonthIn(const StoreFolder& folder, int year, int month, SiwakeMonth& out)
{
    auto m = std::make_unique<MonthState>();
    std::swap(m->SiwakeData.data(), out); // the caller's storage is filled again
    const bool ok = readOwnMonth(readSiwakeInto, *m, folder, year, month, QStringLiteral("u.dat")) == ReadStatus::Ok;
    // A read that fails midway may have filled some days already; clearing before the swap back
    // keeps them from the caller.
    if (!ok) clearSiwakeData(*m);
    std::swap(m->SiwakeData.data(), out);
    return ok;
}

NippouMonthRead readNippouMonth(const StoreFolder& storeFolder, int year, int month)
{
    NippouMonthRead r;
    auto own = std::make_unique<OwnNippouMonth>();
    r.ok = readNippouMonthInto(storeFolder, year, month, *own) == ReadStatus::Ok;
    r.jikyu = own->jikyu;
    r.koteihi = own->koteihi;
    std::swap(own->days.data(), *r.days);
    return r;
}

int OwnMeisaiMonth::find(qint32 kojinId) const
{
    // The count is held to the buffer's size before it bounds the loop: -1 becomes 0 and finds
    // nothing, and one above the size stops at the last record.
    const int n = std::clamp<int>(count, 0, static_cast<int>(recs.size()));
    for (int r = 0; r < n; ++r)
        if (recs[static_cast<std::size_t>(r)].KojinId == kojinId) return r;
    return -1;
}

ReadStatus readNippouMonthInto(const StoreFolder& storeFolder, int year, int month, OwnNippouMonth& out)
{
    return readNippouMonthInto(nippouFileNames(storeFolder, year, month), out);
}

ReadStatus readMeisaiMonthInto(const StoreFolder& storeFolder, int year, int month, OwnMeisaiMonth& out)
{
    return readMeisaiMonthInto(meisaiFileNames(storeFolder, year, month), out);
}

ReadStatus readNippouMonthInto(const MonthFileNames& names, OwnNippouMonth& out)
{
    auto m = std::make_unique<MonthState>();
    std::swap(m->NippouData, out.days); // the caller's storage is filled again
    const ReadStatus st = readMonthFileAt([&](const QString& path) { return readNippouInto(path, *m); }, names);
    if (st == ReadStatus::Ok) {
        out.jikyu = m->NippouJikyu;
        out.koteihi = m->NippouKoteihi;
    } else {
        clearNippouData(*m);
        // The two head values are not part of the swapped buffer, so a failed read must reset them
        // here or the previous month's would stay.
        out.jikyu = out.koteihi = 0;
    }
    std::swap(m->NippouData, out.days);
    return st;
}

ReadStatus readMeisaiMonthInto(const MonthFileNames& names, OwnMeisaiMonth& out)
{
    auto m = std::make_unique<MonthState>();
    std::swap(m->MeisaiData, out.recs); // the caller's storage is filled again
    const ReadStatus st = readMonthFileAt([&](const QString& path) { return readMeisaiInto(path, *m); }, names);
    if (st != ReadStatus::Ok) clearMeisaiData(*m);
    // Taken after the clear, so a failed read does not hand out a count it left half done.
    out.count = m->MeisaiCount;
    std::swap(m->MeisaiData, out.recs);
    return st;
}

void WorkMonths::read(const StoreFolder& storeFolder, int year, int month, bool withBefore, bool takeLast)
{
    const PayMonthFiles files = payMonthFiles(storeFolder, year, month);
    read(withBefore ? &files.before : nullptr, files.month, takeLast);
}

void WorkMonths::read(const MonthFileNames* beforeNames, const MonthFileNames& monthNames, bool takeLast)
{
    if (!beforeNames) {
        for (NippouDay& d : before->days) clearNippouDay(d);
        before->jikyu = before->koteihi = 0;
        beforeStatus = ReadStatus::Missing;
    } else if (takeLast && m_last == *beforeNames) {
        // After January, a read of February finds January's names in m_last: its days and status
        // move over, and the old buffer is free for February. This must come before the read
        // below, which overwrites `month`.
        std::swap(before, this->month);
        beforeStatus = monthStatus;
    } else {
        beforeStatus = readNippouMonthInto(*beforeNames, *before);
    }
    monthStatus = readNippouMonthInto(monthNames, *this->month);
    m_last = monthNames;
}

bool WorkMonths::holds(const StoreFolder& storeFolder, int year, int month) const
{
    // True also after a failed read, since the names are kept whatever the status; monthStatus
    // tells whether the days are there.
    return m_last == nippouFileNames(storeFolder, year, month);
}

void WorkMonths::forget() { m_last.reset(); }

bool readPayMonthInto(const PayMonthFiles& files, WorkMonths& days, OwnMeisaiMonth& payslips)
{
    // Missing counts as whole: a month without a file is empty, not a failure.
    const auto whole = [](ReadStatus st) { return st == ReadStatus::Ok || st == ReadStatus::Missing; };
    days.read(&files.before, files.month, true);
    // Read before the statuses are joined, because && would skip it after damaged days and leave
    // the last month's payslips in the buffer.
    const bool payslipsWhole = whole(readMeisaiMonthInto(files.payslips, payslips));
    return whole(days.beforeStatus) && whole(days.monthStatus) && payslipsWhole;
}
