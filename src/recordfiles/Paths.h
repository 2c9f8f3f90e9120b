// Where the data files lie: the data root R, a store's folder S, the month
// stems, and the month-file read that tries the second (older) name.
//
// R = Drive/RootFolder/; S = R/<store name>/. Month stem: the year's digits
// followed by the month's without a leading zero (January 2008 -> "20081",
// November -> "200811"); the second form puts a blank before each
// (" 2008 1"). Writers always use the plain form.
#pragma once

#include "RecordCodec.h"
#include <QString>

QString dataRoot();                // R, ending in '/'
QString realDataRoot();            // Drive/vorndal/, whatever RootFolder holds
QString storeFolder(int tenpoIdx); // S of the store at that index, ending in '/'
QString rootFile(const QString& name);
QString storeFile(int tenpoIdx, const QString& name);

QString monthStem(int year, int month);
QString monthStem2(int year, int month);
// Full month-file name in `folder`: prefix + stem + suffix ("sif", "", ".dat").
QString monthFile(const QString& folder, const QString& prefix, int year, int month, const QString& suffix);

// Reads a month file: the plain name first; when that read fails, the second
// name form (YomiErr is set meanwhile, as the callers expect). Returns Ok when
// either read succeeded; otherwise Unreadable when either name could not be
// read at all, Damaged when a file there was damaged, else Missing. FilePath is left at the plain name, so a later save
// writes the plain form.
using ReaderFn = ReadStatus (*)();
ReadStatus readMonthFile(ReaderFn reader, const QString& folder, const QString& prefix, int year, int month,
                         const QString& suffix);
