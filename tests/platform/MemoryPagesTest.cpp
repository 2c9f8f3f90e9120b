// The program starts itself once more with the large-page setting and puts
// the environment back: it must restart exactly once and leave nothing of
// the setting to the programs it runs.
#include "MemoryPages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kProbe = "LUMORA_PAGES_PROBE";

QString shown(const char* name)
{
    const char* v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QStringLiteral("(unset)");
}

} // namespace

// Runs only inside the program started by the test below: says what it
// finds before and after the call, as one line each.
TEST(MemoryPagesTest, ProbeOfARestart)
{
    if (!std::getenv(kProbe)) GTEST_SKIP() << "run by RestartsOnceAndPutsTheEnvironmentBack";
    std::printf("start %s\n", qPrintable(shown("GLIBC_TUNABLES")));
    std::fflush(stdout);
    // The test program's own arguments have lost their filter to the test
    // framework by now: the restart is given it again.
    QList<QByteArray> args{QCoreApplication::applicationFilePath().toLocal8Bit(),
                           QByteArrayLiteral("--gtest_filter=MemoryPagesTest.ProbeOfARestart")};
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    useLargeMemoryPages(argv.data());
    std::printf("after %s %s\n", qPrintable(shown("GLIBC_TUNABLES")), qPrintable(shown("LUMORA_TUNABLES_BEFORE")));
    std::fflush(stdout);
}

TEST(MemoryPagesTest, RestartsOnceAndPutsTheEnvironmentBack)
{
    if (std::getenv(kProbe)) GTEST_SKIP();
    struct Case {
        const char* tunables; // nullptr: not set
        QString expected;
    };
    const QString self = QCoreApplication::applicationFilePath();
    for (const Case& c : {Case{nullptr, QStringLiteral("start (unset)\n"
                                                       "start glibc.malloc.hugetlb=1\n"
                                                       "after (unset) (unset)\n")},
                          Case{"glibc.malloc.arena_max=2", QStringLiteral("start glibc.malloc.arena_max=2\n"
                                                                          "start glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1\n"
                                                                          "after glibc.malloc.arena_max=2 (unset)\n")},
                          // The user's own choice: no restart.
                          Case{"glibc.malloc.hugetlb=0", QStringLiteral("start glibc.malloc.hugetlb=0\n"
                                                                        "after glibc.malloc.hugetlb=0 (unset)\n")}}) {
        SCOPED_TRACE(c.tunables ? c.tunables : "unset");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kProbe, QStringLiteral("1"));
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
        if (c.tunables) env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(c.tunables));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(self, {QStringLiteral("--gtest_filter=MemoryPagesTest.ProbeOfARestart")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        QStringList lines;
        for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n'))
            if (line.startsWith(QLatin1String("start ")) || line.startsWith(QLatin1String("after "))) lines << line;
        EXPECT_EQ(lines.join('\n') + '\n', c.expected);
    }
}
