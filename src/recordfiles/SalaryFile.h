// Reader and writer of a store's salary settings, Hkyuyo.dat, at the path
// they are given.
//
// The reader clears every setting before it opens the file: a missing file
// or a failed read (Damaged) leaves the store with empty settings, and a
// file written by an earlier version leaves 0 in every value it does not
// hold. After the last value of the earlier format the file carries two
// further blocks: the 36 guaranteed hourly wages (HosyouJikyu 0..35) and the
// transport allowance per day (KoutuuhiGaku).
#pragma once

#include "RecordCodec.h"

ReadStatus yomiHkyuyo(const QString& path);
[[nodiscard]] bool hozonHkyuyo(const QString& path);

// Empty settings: every table, amount, option, check and value 0.
void clearKyuyoSettei();
// The settings of a store that has none yet, as the salary settings window
// and the roster window give it: empty, and a companion visit counts as a
// main nomination (KyuChk(9) = 1).
void setKyuyoNewStoreDefaults();
