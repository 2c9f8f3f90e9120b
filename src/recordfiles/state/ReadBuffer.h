// The memory record files are read into, kept from one read to the next:
// month files of several MB are read one after another, and fresh memory
// costs a fault to the system for every 4 KB page touched. It is asked for
// in large pages (2 MB) where the system gives them on request. One read at
// a time uses it (inUse); a read within a read (none is known) reads into
// memory of its own. It belongs to the block pool's thread (BlockPool.h):
// readBuffer() on another thread stops a build with checks.
//
// In a sanitizer build (LUMORA_WATCHED_MEMORY, BlockPool.h) the memory
// comes from the allocator the sanitizer watches, exactly as large as asked,
// and the read's bytes are cut to their length; the reader gives it back
// when the read ends, so a read past a file's bytes is caught.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <limits>

class QIODevice;

class ReadBuffer {
public:
    ReadBuffer() = default;
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;
    ~ReadBuffer() { release(); }

    // Room for n bytes, the first `keep` of what it holds kept; nullptr
    // when it cannot grow (no memory from the system, or its limit): what it
    // holds then stays where data() shows it.
    char* room(std::size_t n, std::size_t keep);
    char* data() const { return m_data; }
    // Holds exactly n bytes of what it holds (a sanitizer build cuts the
    // read's bytes to their length; elsewhere nothing changes).
    void fit(std::size_t n);
    // Gives its memory back.
    void release();

    bool inUse = false;

protected:
    // The most it may hold, as when the system gives no more.
    std::size_t m_limit = std::numeric_limits<std::size_t>::max();

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

// The buffer the record reader uses.
ReadBuffer& readBuffer();

// The whole of an open device from where it stands, however it grows while
// it is read: in `buffer` (the bytes stay valid until the buffer's next
// read or release), or, without one, in memory of its own. When the buffer
// cannot grow, what it read and the rest go to memory of their own: nothing
// read is ever dropped.
QByteArray readWholeFile(QIODevice& f, ReadBuffer* buffer);
