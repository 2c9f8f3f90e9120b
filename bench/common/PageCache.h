// The operating system's page cache, for the benchmarks that time a first
// read from the disk: a file's pages are written out and dropped, and how
// much of a file the cache holds can be asked.
//
// Header-only, as the rest of bench/common.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace pagecache {

// Writes the file's pages out and asks the system to drop them from its
// cache, so that the next read comes from the disk. False when the system
// refused.
inline bool drop(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fdatasync(fd); // dirty pages cannot be dropped
    const bool ok = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

// The part of the file (0..1) the cache holds, or -1 when it cannot be told.
inline double resident(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    double part = -1;
    if (size > 0) {
        void* map = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> in(static_cast<size_t>((size + page - 1) / page));
            if (::mincore(map, static_cast<size_t>(size), in.data()) == 0) {
                size_t held = 0;
                for (unsigned char c : in) held += c & 1;
                part = static_cast<double>(held) / static_cast<double>(in.size());
            }
            ::munmap(map, static_cast<size_t>(size));
        }
    }
    ::close(fd);
    return part;
}

// Drops the file from the cache and tells whether it is gone (at most a
// tenth of it still held).
inline bool dropAndCheck(const QString& path)
{
    if (!drop(path)) return false;
    const double part = resident(path);
    return part >= 0 && part <= 0.1;
}

} // namespace pagecache
