// Readers and writers of a store's employee roster (meibo.dat) and customer
// list (meibok.dat), each at the path it is given.
//
// Both readers clear every record before they open the file, so a missing
// file or a failed read (Damaged) gives an empty list with every record
// cleared, and a roster written by an earlier version (ending inside its
// trailing blocks, where one of them begins) leaves 0 / empty in the fields
// it does not hold. Any other failure, in the trailing blocks too (a count
// below 0 or above its bound, a garbled value, a cut inside a block), is
// Damaged and leaves the list empty.
// meibok.dat has no trailing blocks: any short file is Damaged.
#pragma once

#include "RecordCodec.h"

#include <functional>
#include <string>
#include <vector>

struct MeiboRec;
struct KokyakuRec;

ReadStatus yomiMeibo(const QString& path);
[[nodiscard]] bool hozonMeibo(const QString& path);
// One person's record as meibo.dat's writer writes it (the layout over a
// roster of her alone): what a window that changes persons of the roster
// one by one compares, person by person (RosterEdits.h).
QByteArray meiboRecordBytes(const MeiboRec& person);

// The image of what hozonMeibo writes now, made or compared by `image`
// (RecordImage, RecordLayout.h), and the bytes it writes to `path`, made
// when the function returned is called, from a copy of the roster as it is
// now (KeptAsSaved::keepLater).
class RecordImage;
void meiboImage(RecordImage& image);
std::function<std::vector<QByteArray>()> meiboBytesLater(const QString& path);

ReadStatus yomiMeibok(const QString& path);
[[nodiscard]] bool hozonMeibok(const QString& path);

// Clears one record: every text empty, every number 0, every history empty.
void clearValue(MeiboRec& r);
void clearValue(KokyakuRec& r);
void clearMeibo();   // MeiboCount 0 and every record cleared
void clearKokyaku(); // KokyakuCount 0 and every record cleared
