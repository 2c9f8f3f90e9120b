#include "CrashRun.h"

#include "AtomicSave.h"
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

#include <csignal>
#include <sys/wait.h>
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

QString markFile(const QString& dir, const char* name) { return dir + "/" + name; }

bool tracedNow()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    return false;
}

} // namespace

bool haveStrace() { return !QStandardPaths::findExecutable("strace").isEmpty(); }

std::unique_ptr<QProcess> startCrashChild(const QString& test, const QString& dir, int callNo, RenameFault fault,
                                          const QStringList& env, const QString& calls)
{
    for (const char* mark : {"armed", "ended"}) QFile::remove(markFile(dir, mark));
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(kDirVar, dir);
    e.insert(kRenameVar, QString::number(callNo));
    e.insert(kCallsVar, calls.isEmpty() ? QStringLiteral("rename,renameat,renameat2") : calls);
    e.insert(kFaultVar, fault == RenameFault::Kill   ? QStringLiteral("signal=KILL")
                        : fault == RenameFault::Fail    ? QStringLiteral("error=EIO")
                        : fault == RenameFault::NoSpace ? QStringLiteral("error=ENOSPC")
                                                     : QStringLiteral("delay_enter=%1").arg(kCrashDelaySeconds * 1000000));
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
    if (!p.waitForStarted(30000) || !p.waitForFinished(120000)) {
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

bool failAtRename()
{
    // A call's number, or a range of them ("1..2").
    const QByteArray when = qgetenv(kRenameVar);
    const QByteArray fault = qgetenv(kFaultVar);
    const QByteArray calls = qgetenv(kCallsVar);
    if (when.isEmpty() || when[0] < '1' || when[0] > '9' || fault.isEmpty() || calls.isEmpty()) return false;
    const QByteArray pid = QByteArray::number(::getpid());
    // A second fault on other calls: "<calls>:<fault>:when=<n>".
    const QByteArray also = qgetenv(kAlsoVar);
    const QByteArray trace = "trace=" + calls + (also.isEmpty() ? QByteArray() : "," + also.left(also.indexOf(':')));
    const QByteArray inject = "inject=" + calls + ":" + fault + ":when=" + when;
    const QByteArray injectAlso = "inject=" + also;
    const QByteArray strace = QFile::encodeName(QStandardPaths::findExecutable("strace"));
    if (strace.isEmpty()) return false;
    // Everything the new process needs is made before it is forked.
    std::vector<const char*> argv = {strace.constData(), "-qq", "-f", "-o", "/dev/null", "-e", trace.constData(),
                                     "-e", inject.constData()};
    if (!also.isEmpty()) argv.insert(argv.end(), {"-e", injectAlso.constData()});
    argv.insert(argv.end(), {"-p", pid.constData(), nullptr});
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    if (child < 0) return false;
    for (int i = 0; i < 2000 && !tracedNow(); ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return false;
        QThread::msleep(10);
    }
    if (!tracedNow()) return false;
    // strace is named the tracer as it seizes the process, a moment before
    // it stops it and starts watching its calls: the first calls after that
    // would pass unseen.
    QThread::msleep(100);
    QFile armed(markFile(crashChildDir(), "armed"));
    return armed.open(QIODevice::WriteOnly);
}

void childSaveEnded(bool saved)
{
    // A fault meant for the save's own writes may fall on this one: it is
    // made again (a fault comes once).
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile f(markFile(crashChildDir(), "ended"));
        if (f.open(QIODevice::WriteOnly) && f.write(saved ? "1" : "0") == 1 && f.flush()) return;
    }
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
