#include "MemoryPages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace {
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
// Set for the restarted program only: what GLIBC_TUNABLES held before ("-"
// when it was not set at all).
constexpr const char* kRestarted = "LUMORA_TUNABLES_BEFORE";
} // namespace

void useLargeMemoryPages(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (const char* before = std::getenv(kRestarted)) {
        const std::string was = before;
        if (was == "-")
            unsetenv(kTunables);
        else
            setenv(kTunables, was.c_str(), 1);
        unsetenv(kRestarted);
        return;
    }
    const char* tunables = std::getenv(kTunables);
    const std::string now = tunables ? tunables : "";
    if (now.find("glibc.malloc.hugetlb") != std::string::npos) return; // the user's own choice stands
    if (argv == nullptr || argv[0] == nullptr) return;
    setenv(kRestarted, tunables ? now.c_str() : "-", 1);
    setenv(kTunables, now.empty() ? kLargePages : (now + ":" + kLargePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not restarted: go on with the ordinary pages, the environment as it was.
    if (tunables)
        setenv(kTunables, now.c_str(), 1);
    else
        unsetenv(kTunables);
    unsetenv(kRestarted);
#else
    (void)argv;
#endif
}
