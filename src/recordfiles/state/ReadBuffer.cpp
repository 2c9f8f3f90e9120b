/*
 * Reads a device to its end into one block that is reused from call to call. readWholeFile() asks
 * room() for space before each read and, at the end, returns a QByteArray that points into the
 * block without owning it. room() replaces the block only when a request exceeds its size, so the
 * block stays large between reads unless fit() or release() shrinks it.
 */
#include "ReadBuffer.h"

#include "BlockPool.h"

#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <cstring>

char* ReadBuffer::room(std::size_t n, std::size_t keep)
{
    if (n <= m_size) return m_data;
#if LUMORA_WATCHED_MEMORY
    const std::size_t size = n;
#else
    // Rounded up to whole pages: with 2 MB pages a request for 3 MB maps 4 MB, and later requests
    // up to 4 MB reuse it.
    const std::size_t size = (n + blockpool::kLargePage - 1) / blockpool::kLargePage * blockpool::kLargePage;
#endif
    if (size > m_limit) return nullptr;
#if LUMORA_WATCHED_MEMORY
    auto* data = static_cast<char*>(std::malloc(size));
#else
    auto* data = static_cast<char*>(blockpool::mapLargePages(size));
#endif
    if (!data) return nullptr;
    if (keep > 0) std::memcpy(data, m_data, keep);
    // The old block goes only after the new one exists and the kept bytes are copied, so a failed
    // growth loses nothing.
    release();
    m_data = data;
    m_size = size;
    return m_data;
}

void ReadBuffer::fit(std::size_t n)
{
#if LUMORA_WATCHED_MEMORY
    if (n >= m_size) return;
    if (n == 0) {
        release();
        return;
    }
    if (auto* data = static_cast<char*>(std::realloc(m_data, n))) {
        m_data = data;
        m_size = n;
    }
#else
    (void)n;
#endif
}

void ReadBuffer::release()
{
#if LUMORA_WATCHED_MEMORY
    std::free(m_data);
#else
    blockpool::unmapLargePages(m_data, m_size);
#endif
    m_data = nullptr;
    m_size = 0;
}

ReadBuffer& readBuffer()
{
    blockpool::checkOwnerThread(); // the pool's thread reads files
    static ReadBuffer buffer;
    return buffer;
}

QByteArray readWholeFile(QIODevice& f, ReadBuffer* buffer)
{
    if (!buffer) return f.readAll();
    std::size_t used = 0;
    std::size_t want = static_cast<std::size_t>(std::max<qint64>(f.size() - f.pos(), 0)) + 1; // one more, to see the end
    for (;;) {
        char* data = buffer->room(used + want, used);
        if (!data) {
            // The buffer cannot grow: what it read and the rest, in memory
            // of their own.
            QByteArray all(buffer->data(), static_cast<qsizetype>(used));
            all += f.readAll();
            return all;
        }
        const qint64 got = f.read(data + used, static_cast<qint64>(want));
        if (got <= 0) {
            // fit() may move the block, so data() is asked again below.
            buffer->fit(used);
            return QByteArray::fromRawData(buffer->data(), static_cast<qsizetype>(used));
        }
        used += static_cast<std::size_t>(got);
        // For 10 bytes, want starts at 11; after 10 arrive it is 1, and that read finds the end
        // without growing the block.
        want = static_cast<std::size_t>(got) < want ? want - static_cast<std::size_t>(got) : 64 * 1024;
    }
}
