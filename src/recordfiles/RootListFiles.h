// Readers and writers of the files in the data root that concern the whole
// business: ID counters, stores, managers, own bank accounts, suppliers,
// account items, sub-accounts and the options with the tax table.
// Each reader first clears the tables it fills, then reads the path given.
#pragma once

#include "RecordCodec.h"

#include <QString>
#include <functional>
#include <vector>

ReadStatus yomiTtid(const QString& path);
[[nodiscard]] bool hozonTtid(const QString& path);
ReadStatus yomiMisena(const QString& path);
[[nodiscard]] bool hozonMisena(const QString& path);
ReadStatus yomiKanri(const QString& path);
[[nodiscard]] bool hozonKanri(const QString& path);
ReadStatus yomiKouza(const QString& path);
[[nodiscard]] bool hozonKouza(const QString& path);
ReadStatus yomiSiire(const QString& path);
[[nodiscard]] bool hozonSiire(const QString& path);
ReadStatus yomiTekiyou(const QString& path);
[[nodiscard]] bool hozonTekiyou(const QString& path);
ReadStatus yomiTy(const QString& path);
[[nodiscard]] bool hozonTy(const QString& path);
// Damaged: the default tax table (setOptDefaults) is in memory.
ReadStatus yomiOpt(const QString& path);
[[nodiscard]] bool hozonOpt(const QString& path);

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
// of the current data root and each file (its path and its writer, which
// writes the path it is given), as one save (saveTogether): all of them or
// none, so that no list holds an ID its counter has not reached. The counters go first and
// the files in the order given: should a rename fail half-way, a counter
// ahead of its list is harmless, and the last file is written only when
// every other one was. Returns how the save ended (saveTogether), told
// already.
struct ListFileWrite {
    QString path;
    std::function<bool(const QString& path)> write;
};
SaveOutcome saveWithIdCounters(const std::vector<ListFileWrite>& files);
// What those files would hold once their writers wrote them, nothing
// written (recordBytesOf): what a window compares with its files as read or
// saved (KeptAsSaved).
std::vector<QByteArray> bytesOfFiles(const std::vector<ListFileWrite>& files);
