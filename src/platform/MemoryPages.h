// Large memory pages for the program's heap.
//
// The month buffers of the daily reports and journals run to several
// megabytes each, and a window that opens on a year of them touches
// hundreds of megabytes of fresh memory. Taken in the system's ordinary
// 4 KB pages, the first touch of that memory costs more than the reading
// and the computing together. The C library takes large pages for its heap
// when asked at the program's start (the GLIBC_TUNABLES setting
// glibc.malloc.hugetlb=1, where the system allows them on request), and
// that can only be asked before the program is loaded: so the program
// starts itself once more with the setting, at the very beginning of main,
// before anything else is done. The started program puts the environment
// back as it found it, so that nothing it runs inherits the setting.
#pragma once

// Call first thing in main with main's own arguments. Returns only in the
// program that goes on (in the restarted one, or here when a restart is not
// possible or not needed).
void useLargeMemoryPages(char** argv);
