// Saves survive a crash and a failing disk.
//
// Killed saves: a child process saves a large file over and over and is
// killed (SIGKILL) at random moments of a save. After every kill the file
// must read back as exactly the old or the new content, never a mix and
// never cut short. Run through the plain atomic write and through the real
// writers of the largest files.
//
// Failing disk: the write fails (file-size limit standing in for a full
// disk, a folder that is really a file); the old file must be untouched and
// the failure reported.
#include "../../bench/common/FileKinds.h"
#include "CrashRun.h"
#include "SharedRoutines.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// ---- The saver: a child process that saves over and over

constexpr const char* kSaverVar = "LUMORA_CRASHSAFE_SAVER";

// Tells the test through the pipe `fd` when a save begins ('S') and when it
// has ended ('E').
void signalTest(int fd, char c)
{
    if (write(fd, &c, 1) != 1) _exit(5);
}

// Saves to `target` forever: `kind` "plain" writes `bytes` with the atomic
// write; otherwise the file kind's writer saves what the shared state holds.
[[noreturn]] void runSaver(const char* kind, const QByteArray& bytes, const QString& target, int fd)
{
    const FileKind* k = std::strcmp(kind, "plain") == 0 ? nullptr : findFileKind(kind);
    for (;;) {
        signalTest(fd, 'S');
        bool ok;
        if (k) {
            ok = k->write(target);
        } else {
            ok = writeFileAtomically(target, bytes);
        }
        if (!ok) _exit(4);
        signalTest(fd, 'E');
    }
}

// This program started afresh as a saver (see startSaver()): loads the new
// content from its file first.
const bool saverStarted = [] {
    const char* kind = std::getenv(kSaverVar);
    if (!kind) return false;
    const QString source = QString::fromLocal8Bit(std::getenv("LUMORA_CRASHSAFE_SOURCE"));
    QByteArray bytes;
    if (const FileKind* k = findFileKind(kind)) {
        if (k->read(source) != ReadStatus::Ok) _exit(3);
    } else {
        bytes = readBytes(source);
    }
    runSaver(kind, bytes, QString::fromLocal8Bit(std::getenv("LUMORA_CRASHSAFE_TARGET")),
             std::atoi(std::getenv("LUMORA_CRASHSAFE_FD")));
}();

int threadCount()
{
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Starts a saver of the new content (`bytes`, or for a file kind the shared
// state, also kept in the file `source`); `fd` receives the read end of its
// pipe. While this test program runs a single thread, the forked copy saves
// at once; otherwise it starts this program afresh in saver mode, a process
// without other threads.
pid_t startSaver(const char* kind, const QByteArray& bytes, const QString& source, const QString& target, int& fd)
{
    const QByteArray es = source.toLocal8Bit(), et = target.toLocal8Bit();
    const bool alone = threadCount() == 1;
    int p[2];
    if (pipe(p) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        if (alone) runSaver(kind, bytes, target, p[1]);
        setenv(kSaverVar, kind, 1);
        setenv("LUMORA_CRASHSAFE_SOURCE", es.constData(), 1);
        setenv("LUMORA_CRASHSAFE_TARGET", et.constData(), 1);
        setenv("LUMORA_CRASHSAFE_FD", QByteArray::number(p[1]).constData(), 1);
        // Leak reports of a killed saver mean nothing.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        char* argv[] = {const_cast<char*>("lumora-saver"), nullptr};
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    close(p[1]);
    fd = p[0];
    return pid;
}

// Waits for the saver's signal `c`; false when the saver has gone.
bool waitFor(int fd, char c)
{
    char got = 0;
    while (read(fd, &got, 1) == 1)
        if (got == c) return true;
    return false;
}

struct KillReport {
    int kills = 0;
    int midSave = 0; // kills that came before the save had ended
};

// Round after round: puts the old content in place, starts a saver of the
// new one and kills it at a random moment of its first save, until
// `wantMidSave` kills have hit a save before it ended (at most `maxRounds`
// rounds). The first round lets the save end and measures how long it took.
// After each kill the target must be exactly the old or the new content.
KillReport killSavesAtRandom(const char* kind, const QByteArray& bytes, const QString& source, const QString& target,
                             const QByteArray& oldContent, const QByteArray& newContent, int wantMidSave,
                             int maxRounds)
{
    KillReport rep;
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> within(0.0, 0.5);
    std::chrono::steady_clock::duration saveTime{};
    for (int round = 0; round < maxRounds && rep.midSave < wantMidSave; ++round) {
        writeBytes(target, oldContent);
        int fd = -1;
        const pid_t pid = startSaver(kind, bytes, source, target, fd);
        EXPECT_GT(pid, 0);
        if (pid <= 0) break;
        bool running = waitFor(fd, 'S');
        if (round == 0) {
            const auto begun = std::chrono::steady_clock::now();
            running = running && waitFor(fd, 'E');
            saveTime = std::chrono::steady_clock::now() - begun;
        } else if (running) {
            std::this_thread::sleep_for(saveTime * within(rng));
        }
        kill(pid, SIGKILL);
        // The kill hit the save unless the saver had signalled its end.
        bool ended = round == 0;
        char c;
        while (read(fd, &c, 1) == 1) ended = ended || c == 'E';
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        // A saver that ended by itself failed to start or to save.
        EXPECT_TRUE(running && WIFSIGNALED(status)) << "saver ended with status " << status;
        if (!running || !WIFSIGNALED(status)) break;
        ++rep.kills;
        if (!ended) ++rep.midSave;

        const QByteArray now = readBytes(target);
        if (now != oldContent && now != newContent)
            ADD_FAILURE() << kind << ": after kill " << round << " the file holds " << now.size()
                          << " bytes, neither the old nor the new content";
        // What the interrupted save left of its own (its temporary file, its
        // record) goes at the next start, and the file stays as it was.
        EXPECT_TRUE(finishInterruptedSaves());
        EXPECT_EQ(readBytes(target), now);
        EXPECT_EQ(ownSaveFiles(G().Drive), QStringList()) << "after kill " << round;
    }
    return rep;
}

QByteArray bigRecordFile(int values, int salt)
{
    RecordOut out;
    for (int i = 0; i < values; ++i) {
        out.i32(i * salt);
        out.text(QStringLiteral("さくら%1 Lumière").arg(i + salt));
        out.f64(i / 8.0 + salt);
    }
    return out.bytes();
}

} // namespace

// The files are saved inside the data folder, where record files live.
class CrashSafeSaveTest : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
    QString dir() const { return drive.path() + "/vorndal"; }
};

TEST_F(CrashSafeSaveTest, KilledAtomicWriteLeavesOldOrNewFile)
{
    // Two 3 MB contents of different lengths: a mix or a cut would show.
    const QByteArray oldContent = bigRecordFile(55000, 7), newContent = bigRecordFile(60000, 1);
    QDir().mkpath(dir() + "/data");
    const QString source = dir() + "/new.dat", target = dir() + "/data/big.dat";
    writeBytes(source, newContent);
    const KillReport r = killSavesAtRandom("plain", newContent, source, target, oldContent, newContent, 12, 400);
    // The kills must really have hit saves in progress.
    EXPECT_EQ(r.midSave, 12) << "too few of " << r.kills << " kills landed inside a save";
}

// The largest files through their own writers: each must save through the
// atomic write as well.
TEST_F(CrashSafeSaveTest, KilledWritersLeaveOldOrNewFile)
{
    const char* kinds[] = {"meibo", "nippou", "siwake", "hkyuyo"};
    for (const char* name : kinds) {
        const FileKind* k = findFileKind(name);
        ASSERT_NE(k, nullptr) << name;
        SCOPED_TRACE(name);
        const QString base = dir() + "/" + name;
        QDir().mkpath(base + "/data");
        // Old content: a small file as the writer writes it; new content: the
        // full-size file, loaded into the shared state.
        const QString oldPath = base + "/old-" + k->fileName, source = base + "/" + k->fileName;
        writeBytes(oldPath, k->generate(storegen::Size::Small));
        ASSERT_EQ(k->read(oldPath), ReadStatus::Ok);
        ASSERT_TRUE(k->write(oldPath));
        const QByteArray oldContent = readBytes(oldPath);
        writeBytes(source, k->generate(storegen::Size::Full));
        ASSERT_EQ(k->read(source), ReadStatus::Ok);
        ASSERT_TRUE(k->write(source));
        const QByteArray newContent = readBytes(source);
        ASSERT_NE(oldContent, newContent);

        const KillReport r = killSavesAtRandom(name, QByteArray(), source, base + "/data/" + k->fileName, oldContent,
                                               newContent, 2, 100);
        EXPECT_EQ(r.midSave, 2) << "too few of " << r.kills << " kills landed inside a save";
    }
}

// ---- Failing disk


TEST_F(CrashSafeSaveTest, DiskFullKeepsOldFileAndReportsFailure)
{
    const QString path = dir() + "/big.dat";
    const QByteArray old = bigRecordFile(100, 3);
    writeBytes(path, old);
    bool ok = true;
    {
        FileSizeLimit limit(64 * 1024);
        ok = writeRecordFile(path, [](RecordOut& out) {
            for (int i = 0; i < 50000; ++i) out.text(QStringLiteral("新しい内容%1").arg(i));
        });
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(drive.writeFailedNotices, QStringList{path});
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.dat"});
}

TEST_F(CrashSafeSaveTest, DiskFullInRealWriterKeepsOldFile)
{
    const FileKind* k = findFileKind("meibo");
    ASSERT_NE(k, nullptr);
    const QString path = dir() + "/meibo.dat";
    const QByteArray small = k->generate(storegen::Size::Small);
    writeBytes(path, small);
    ASSERT_EQ(k->read(path), ReadStatus::Ok);
    const QByteArray old = readBytes(path);
    // Load the full roster, then try to save it over the small file.
    writeBytes(dir() + "/full.dat", k->generate(storegen::Size::Full));
    ASSERT_EQ(k->read(dir() + "/full.dat"), ReadStatus::Ok);
    bool ok = true;
    {
        FileSizeLimit limit(old.size() + 4096);
        ok = k->write(path);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(drive.writeFailedNotices, QStringList{path});
}

TEST_F(CrashSafeSaveTest, FolderThatIsAFileFailsAndIsReported)
{
    // The store folder was replaced by a plain file: the save cannot even
    // begin, and the file in the way is left alone.
    const QString blocker = dir() + "/store";
    writeBytes(blocker, "not a folder\r\n");
    EXPECT_FALSE(writeRecordFile(blocker + "/meibo.dat", [](RecordOut& out) { out.i32(0); }));
    EXPECT_EQ(readBytes(blocker), QByteArray("not a folder\r\n"));
    EXPECT_EQ(drive.writeFailedNotices, QStringList{blocker + "/meibo.dat"});
}

// Small and large files alike: a full disk never leaves a cut or empty file
// behind a save reported as done. Through the record writer, the CSV export
// and the copy of a damaged file.
TEST_F(CrashSafeSaveTest, DiskFullAtAnySizeKeepsOldFileAndReportsFailure)
{
    const struct {
        int values;
        rlim_t limit;
    } cases[] = {{300, 1000}, {300, 0}, {40000, 64 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const QString path = dir() + "/ttid.dat";
        const QByteArray old = bigRecordFile(3, 5);
        writeBytes(path, old);
        bool ok = true;
        {
            FileSizeLimit limit(c.limit);
            ok = writeRecordFile(path, [&](RecordOut& out) {
                for (int i = 0; i < c.values; ++i) out.text(QStringLiteral("新しい内容%1").arg(i));
            });
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ttid.dat"});
    }
    EXPECT_EQ(drive.writeFailedNotices.size(), 3);

    // The CSV export.
    const QString csv = dir() + "/out.csv";
    writeBytes(csv, "old\r\n");
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(hozonCsv(csv, QString("a,b\r\n").repeated(600)));
    }
    EXPECT_EQ(readBytes(csv), QByteArray("old\r\n"));

    // The copy kept of a damaged file: none rather than a cut one.
    const QString bad = dir() + "/kanri.dat";
    writeBytes(bad, "x" + QByteArray(3000, 'y') + "\r\n");
    {
        FileSizeLimit limit(1000);
        EXPECT_EQ(readRecordFile(bad, [](RecordIn& in) { in.i32(); }), ReadStatus::Damaged);
    }
    EXPECT_TRUE(QDir(dir()).entryList({"kanri.dat.damaged-*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(drive.damagedNotices, QStringList{bad});
}
