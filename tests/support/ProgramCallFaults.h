// Faults on the program's own writes, for the crash tests (CrashRun.h).
//
// Every test program is linked with the system's write and positional write
// wrapped (the linker's --wrap): a call that the program's own code makes
// passes through here, while the calls that Qt, the C library and the
// sanitizers make for themselves (a thread's wake-up, a message, the
// sanitizer's probe of memory) never do. strace cannot tell them apart: it
// counts every write of a thread, so a fault meant for the n-th write of a
// save fell, on some runs, on a probe of the sanitizer's instead.
//
// Armed, the n-th of the program's own calls of the named kinds, in the
// thread that armed it, takes the fault; the calls of other threads are
// never counted.
#pragma once

#include <QByteArray>

// Whether the system call `name` ("write", "pwrite64") is counted here
// rather than by strace.
bool isProgramCallFaultName(const QByteArray& name);
// Arms a fault in strace's own form, "<calls>:<fault>:when=<n>[..<m>]": the
// calls all of those above, the fault "signal=KILL" or "error=<ERRNO>"
// (EIO, ENOSPC). False when the form is not one of these.
bool armProgramCallFault(const QByteArray& spec);
