// The system's reason for a failure, in the clerk's language.
//
// The messages the program shows are Japanese; the C library's own texts
// (strerror) are English. The causes a clerk can do something about are
// told in words (no permission, no room, a read-only drive, a missing file or
// folder, a disk that fails to read or write, ...); any other is told by
// its number, so it can still be looked up.
#pragma once

#include <QString>

// The reason for the system's error number `err` (errno), Japanese.
QString systemReason(int err);
