#include "CrashRun.h"

#include "AtomicSave.h"
#include "ProgramCallFaults.h"
#include "MsgBox.h"
#include "RecordCodec.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kDirVar[] = "LUMORA_CRASH_DIR";
constexpr char kRenameVar[] = "LUMORA_CRASH_RENAME";
constexpr char kFaultVar[] = "LUMORA_CRASH_FAULT";
constexpr char kCaseVar[] = "LUMORA_CRASH_CASE";
constexpr char kCallsVar[] = "LUMORA_CRASH_CALLS";
constexpr char kAlsoVar[] = "LUMORA_CRASH_ALSO";
constexpr char kFolderMark[] = "<folder>";
// A call held back (Delay), as strace's words say it: held until the parent
// lets it go. (The child lets strace go itself once the parent closes its
// end of the child's input, as it does when it finishes the child or when
// it ends however it ends: no child is ever left held.)
constexpr char kHoldFault[] = "delay_enter=86400s";
// What strace answers the child's call of its own (startStrace).
constexpr long kStraceAnswer = 917331;

QString markFile(const QString& dir, const char* name) { return dir + "/" + name; }

} // namespace

bool haveStrace() { return !QStandardPaths::findExecutable("strace").isEmpty(); }

std::unique_ptr<QProcess> startCrashChild(const QString& test, const QString& dir, int callNo, RenameFault fault,
                                          const QStringList& env, const QString& calls)
{
    for (const char* mark : {"armed", "ended", "held"}) QFile::remove(markFile(dir, mark));
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(kDirVar, dir);
    e.insert(kRenameVar, QString::number(callNo));
    e.insert(kCallsVar, calls.isEmpty() ? QStringLiteral("rename,renameat,renameat2") : calls);
    e.insert(kFaultVar, fault == RenameFault::Kill   ? QStringLiteral("signal=KILL")
                        : fault == RenameFault::Fail    ? QStringLiteral("error=EIO")
                        : fault == RenameFault::NoSpace ? QStringLiteral("error=ENOSPC")
                                                     : QString::fromLatin1(kHoldFault));
    // A killed child leaves what it holds; strace holds it, which the leak
    // check cannot stand.
    e.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    for (const QString& kv : env) {
        const qsizetype eq = kv.indexOf('=');
        if (eq > 0) e.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    return p;
}

CrashChildRun finishCrashChild(QProcess& p, const QString& dir)
{
    CrashChildRun run;
    const bool started = p.waitForStarted(30000);
    // Every call held back goes on, and no later one is held.
    if (started) p.closeWriteChannel();
    if (!started || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(p.readAll());
    run.killed = p.exitStatus() == QProcess::CrashExit;
    run.armed = QFileInfo::exists(markFile(dir, "armed"));
    QFile endedMark(markFile(dir, "ended"));
    const QByteArray ended = endedMark.open(QIODevice::ReadOnly) ? endedMark.readAll() : QByteArray();
    run.ended = !ended.isEmpty();
    run.saved = ended == "1";
    return run;
}

CrashChildRun runCrashChild(const QString& test, const QString& dir, int callNo, RenameFault fault,
                            const QStringList& env, const QString& calls)
{
    const std::unique_ptr<QProcess> p = startCrashChild(test, dir, callNo, fault, env, calls);
    return finishCrashChild(*p, dir);
}

void releaseCrashChild(QProcess& child)
{
    child.write("g");
    child.waitForBytesWritten(30000);
}

bool crashChildHeld(const QString& dir, int holds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        QFile f(markFile(dir, "held"));
        if (f.open(QIODevice::ReadOnly) && f.readAll().count('\n') >= holds) return true;
        QThread::msleep(10);
    }
    return false;
}

bool childHeldAtCall(const QProcess& child, long number, int waitMs)
{
    const QString file = QStringLiteral("/proc/%1/syscall").arg(child.processId());
    auto atCall = [&file, number] {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return false;
        bool ok = false;
        const long now = f.readLine().split(' ').value(0).trimmed().toLong(&ok);
        return ok && now == number;
    };
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs) {
        if (atCall()) {
            QThread::msleep(300);
            if (atCall()) return true;
        }
        QThread::msleep(20);
    }
    return false;
}

QString childTold(const QString& dir)
{
    QFile f(markFile(dir, "told"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void keepChildTold(const QString& dir)
{
    QFile::remove(markFile(dir, "told"));
    auto tell = [dir](const QString& text) {
        QFile f(markFile(dir, "told"));
        if (f.open(QIODevice::Append)) f.write(text.toUtf8() + "\n");
    };
    recordNotices().message = tell;
    recordNotices().writeFailed = [tell](const QString& path, const QString& error) { tell(path + ": " + error); };
    setMsgBoxHandler([tell](const QString& text, int, const QString&) {
        tell(text);
        return int(Msg::OK);
    });
}

QString crashChildDir() { return qEnvironmentVariable(kDirVar); }
QString crashChildCase() { return qEnvironmentVariable(kCaseVar); }

namespace {

// Starts strace on this thread alone (never the program's other threads, a
// wake-up of which would take the fault) with the injections `injects`, and
// returns once it traces: strace is named the tracer as it seizes the
// thread, a moment before it watches its calls, so a call of its own, one
// that nothing else makes, is made until strace answers it.
pid_t startStrace(const QByteArray& trace, const QList<QByteArray>& injects)
{
    const QByteArray strace = QFile::encodeName(QStandardPaths::findExecutable("strace"));
    if (strace.isEmpty()) return -1;
    const long own = ::syscall(SYS_getpgid, 0);
    const long answer = own == kStraceAnswer ? kStraceAnswer + 1 : kStraceAnswer;
    const QByteArray thread = QByteArray::number(::gettid());
    const QByteArray traced = "trace=" + trace + ",getpgid";
    const QByteArray answered = "inject=getpgid:retval=" + QByteArray::number(answer) + ":when=1";
    QList<QByteArray> args = {"-qq", "-o", "/dev/null", "-e", traced, "-e", answered};
    for (const QByteArray& inject : injects) args << "-e" << "inject=" + inject;
    args << "-p" << thread;
    // Everything the new process needs is made before it is forked.
    std::vector<const char*> argv = {strace.constData()};
    for (const QByteArray& a : args) argv.push_back(a.constData());
    argv.push_back(nullptr);
    const pid_t tracer = ::fork();
    if (tracer == 0) {
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    if (tracer < 0) return -1;
    QElapsedTimer waited;
    waited.start();
    while (::syscall(SYS_getpgid, 0) != answer) {
        int status = 0;
        if (::waitpid(tracer, &status, WNOHANG) == tracer || waited.elapsed() > 120000) return -1;
        QThread::msleep(5);
    }
    return tracer;
}

// Reads the child's input (the parent's end of it) on a thread of its own,
// which strace never watches: at the parent's word (releaseCrashChild), or
// once the parent has closed it (finishCrashChild, or the parent gone),
// strace is let go, and every call it holds back goes on.
void releaseStraceAtTheParentsWord(pid_t tracer)
{
    std::thread([tracer] {
        char c;
        while (::read(0, &c, 1) < 0 && errno == EINTR) {
        }
        ::kill(tracer, SIGTERM);
    }).detach();
}

} // namespace

bool failAtRename()
{
    // A call's number, or a range of them ("1..2").
    const QByteArray when = qgetenv(kRenameVar);
    const QByteArray fault = qgetenv(kFaultVar);
    const QByteArray calls = qgetenv(kCallsVar);
    if (when.isEmpty() || when[0] < '1' || when[0] > '9' || fault.isEmpty() || calls.isEmpty()) return false;
    // The fault, and a second one on other calls: "<calls>:<fault>:when=<n>".
    QList<QByteArray> injects = {calls + ":" + fault + ":when=" + when};
    if (const QByteArray also = qgetenv(kAlsoVar); !also.isEmpty()) injects << also;
    // The program's own writes are faulted by the program's own count;
    // every other call by strace, on this thread alone.
    QList<QByteArray> ownWrites, straced;
    QByteArray trace;
    for (const QByteArray& inject : injects) {
        const QList<QByteArray> names = inject.left(inject.indexOf(':')).split(',');
        const qsizetype own = std::count_if(names.begin(), names.end(), isProgramCallFaultName);
        if (own == names.size()) {
            ownWrites << inject;
        } else if (own == 0) {
            straced << inject;
            trace += (trace.isEmpty() ? "" : ",") + inject.left(inject.indexOf(':'));
        } else {
            return false; // one count cannot cover both
        }
    }
    // The mark is made before strace watches (none of the test's own calls
    // is counted), and goes again when the fault cannot be armed.
    const QString armed = markFile(crashChildDir(), "armed");
    if (!QFile(armed).open(QIODevice::WriteOnly)) return false;
    bool ok = true;
    if (!straced.isEmpty()) {
        const pid_t tracer = startStrace(trace, straced);
        ok = tracer > 0;
        // A call held back is let go by the parent, however long it takes
        // to act: never raced against a time.
        if (ok && std::any_of(straced.begin(), straced.end(),
                              [](const QByteArray& inject) { return inject.contains(":delay_enter="); }))
            releaseStraceAtTheParentsWord(tracer);
    }
    for (const QByteArray& inject : ownWrites) ok = ok && armProgramCallFault(inject);
    if (!ok) QFile::remove(armed);
    return ok;
}

void holdUntilReleased()
{
    // Once the parent has closed its end, no call is held any more.
    static bool letGo = false;
    // Told to the parent first, one line a hold (crashChildHeld).
    const QByteArray held = QFile::encodeName(markFile(crashChildDir(), "held"));
    const int fd = ::open(held.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (::write(fd, "held\n", 5) != 5) letGo = true; // the parent could not know
        ::close(fd);
    }
    if (letGo) return;
    char c;
    ssize_t n;
    do {
        n = ::read(0, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) letGo = true;
}

void childSaveEnded(bool saved)
{
    QFile f(markFile(crashChildDir(), "ended"));
    if (f.open(QIODevice::WriteOnly)) f.write(saved ? "1" : "0");
}

TreeContents treeContents(const QString& root)
{
    TreeContents t;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink()) continue;
        const QString rel = base.relativeFilePath(path);
        if (fi.isDir()) {
            t.insert(rel, kFolderMark);
        } else if (fi.isFile()) {
            QFile f(path);
            t.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return t;
}

void putTree(const QString& root, const TreeContents& tree)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = root + "/" + it.key();
        if (it.value() == kFolderMark) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
}

void keepTree(const QString& file, const TreeContents& tree)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    QDataStream out(&f);
    out << tree;
}

TreeContents keptTree(const QString& file)
{
    TreeContents t;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return t;
    QDataStream in(&f);
    in >> t;
    return t;
}

QStringList ownSaveFiles(const QString& root)
{
    QStringList own;
    const TreeContents t = treeContents(root);
    for (auto it = t.begin(); it != t.end(); ++it)
        if (isOwnSaveFileName(QFileInfo(it.key()).fileName())) own << it.key();
    return own;
}
