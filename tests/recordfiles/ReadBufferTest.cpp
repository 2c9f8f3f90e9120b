// The kept read buffer: a file that grows while it is read comes back
// whole, also when the buffer cannot grow with it; in the sanitizer build a
// read past the bytes is caught.
#include "state/BlockPool.h"
#include "state/ReadBuffer.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// A file that grew after its size was taken: the first size() answers what
// it held before, every later one (as a file's own size does) what it holds.
class GrowingFile : public QBuffer {
public:
    GrowingFile(QByteArray* bytes, qint64 sizeBefore) : QBuffer(bytes), m_before(sizeBefore) {}
    qint64 size() const override { return m_asked++ == 0 ? m_before : QBuffer::size(); }

private:
    qint64 m_before;
    mutable int m_asked = 0;
};

// A buffer that can hold no more than `limit` bytes, as when the system
// gives no more memory.
class LimitedBuffer : public ReadBuffer {
public:
    explicit LimitedBuffer(std::size_t limit) { m_limit = limit; }
};

QByteArray content(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) b[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    return b;
}

} // namespace

TEST(ReadBuffer, AFileThatGrowsWhileItIsReadComesBackWhole)
{
    QByteArray bytes = content(3 * 1024 * 1024 + 77);
    const struct {
        const char* what;
        std::size_t limit;
    } cases[] = {
        {"the buffer grows with the file", std::size_t(-1)},
        {"the buffer cannot grow past what it read", blockpool::kLargePage},
        {"the buffer gives no memory at all", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LimitedBuffer buffer(c.limit);
        GrowingFile f(&bytes, 100);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray got = readWholeFile(f, &buffer);
        EXPECT_EQ(got.size(), bytes.size());
        EXPECT_TRUE(got == bytes);
    }
}

TEST(ReadBufferDeathTest, AReadPastTheBytesIsCaughtInTheSanitizerBuild)
{
    if (!LUMORA_WATCHED_MEMORY) GTEST_SKIP() << "only a sanitizer build watches the read buffer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QByteArray bytes = content(5000);
            ReadBuffer buffer;
            QBuffer f(&bytes);
            f.open(QIODevice::ReadOnly);
            const QByteArray got = readWholeFile(f, &buffer);
            const volatile char* p = got.constData();
            [[maybe_unused]] const char past = p[got.size()];
        },
        "heap-buffer-overflow");
}
