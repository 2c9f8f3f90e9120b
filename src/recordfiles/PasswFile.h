// passw.dat: the login password, the do-not-show flag of the data choice and
// a spare text. The path given is always in the real data root.
//
// The reader clears the three values first.
// Layout: text Password; int16 DataSentaku[0]; trailing: text PasswYobi.
// The password value is stored as the shell hands it over (the shell keeps a
// hash there, never the typed text); this pair only moves the values.
#pragma once

#include "RecordCodec.h"

ReadStatus yomiPassw(const QString& path);
[[nodiscard]] bool hozonPassw(const QString& path);
