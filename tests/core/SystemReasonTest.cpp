#include "SystemReason.h"

#include <gtest/gtest.h>

#include <cerrno>

// The causes a clerk mends are told in words, the rest by number; never the
// C library's English text.
TEST(SystemReason, CommonCausesInWordsTheRestByNumber)
{
    const struct {
        int err;
        const char* expected;
    } cases[] = {
        {EACCES, "アクセスする権限がありません"},
        {EPERM, "アクセスする権限がありません"},
        {ENOSPC, "ディスクの空きがありません"},
        {EROFS, "読み取り専用のドライブです"},
        {ENOENT, "ファイルまたはフォルダがありません"},
        {EIO, "ディスクの読み書きでエラーが起きました"},
        {EPROTO, "システムエラー 71"},
    };
    for (const auto& c : cases) EXPECT_EQ(systemReason(c.err), QString::fromUtf8(c.expected)) << c.err;
}
