/*
 * Makes chosen write calls of one thread fail or kill the process. armProgramCallFault parses a
 * spec into the fault table and then publishes the calling thread's id; the wrappers ask faultFor
 * on each call and either fail with its error or pass the call on to the real function. Until a
 * thread is armed, every call goes straight through.
 */
#include "ProgramCallFaults.h"

#include <QList>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

extern "C" {
ssize_t __real_write(int fd, const void* buf, size_t n);
ssize_t __real_pwrite(int fd, const void* buf, size_t n, off_t at);
ssize_t __real_pwrite64(int fd, const void* buf, size_t n, off_t at);
}

namespace {

// Separate bits, so that one fault can count both kinds together: "write,pwrite64" gives 3.
enum Call : unsigned { Write = 1, PositionalWrite = 2 };

struct Fault {
    unsigned calls = 0; // the Call kinds counted
    int first = 0, last = 0;
    int error = 0; // 0: SIGKILL
    int seen = 0;
};

// At most two faults at once (CrashRun's fault and its second one), armed
// once in a child before its save; read by every wrapped call.
std::array<Fault, 2> faults;
int armedCount = 0;
std::atomic<pid_t> armedThread{0};

unsigned callOf(const QByteArray& name)
{
    if (name == "write") return Write;
    // The wrappers of pwrite and pwrite64 both count as this kind, though "pwrite" itself is not
    // an accepted name.
    if (name == "pwrite64") return PositionalWrite;
    return 0;
}

// The error the call of kind `call` is to fail with (-1: none); a kill ends
// the process here, before the call is made.
int faultFor(Call call)
{
    const pid_t thread = armedThread.load(std::memory_order_acquire);
    // Other threads leave here before touching the counters, which is why seen needs no atomic.
    if (thread == 0 || ::gettid() != thread) return -1;
    for (int i = 0; i < armedCount; ++i) {
        Fault& f = faults[size_t(i)];
        if (!(f.calls & call)) continue;
        // Counted before the range test, so with 2..3 the first call passes and the next two take
        // the fault. A call that takes the first fault returns before the second fault counts it,
        // so the second one's numbering skips that call.
        const int n = ++f.seen;
        if (n < f.first || n > f.last) continue;
        if (f.error == 0) {
            ::kill(::getpid(), SIGKILL);
            // Keeps this thread from going on to the write while the kill is being delivered.
            for (;;) ::pause();
        }
        return f.error;
    }
    return -1;
}

ssize_t failed(int error)
{
    errno = error;
    return -1;
}

} // namespace

bool isProgramCallFaultName(const QByteArray& name) { return callOf(name) != 0; }

bool armProgramCallFault(const QByteArray& spec)
{
    const QList<QByteArray> parts = spec.split(':');
    if (parts.size() != 3 || !parts[2].startsWith("when=") || armedCount == int(faults.size())) return false;
    Fault f;
    for (const QByteArray& name : parts[0].split(',')) {
        const unsigned call = callOf(name);
        if (call == 0) return false;
        f.calls |= call;
    }
    if (parts[1] == "error=EIO") f.error = EIO;
    else if (parts[1] == "error=ENOSPC") f.error = ENOSPC;
    else if (parts[1] != "signal=KILL") return false;
    // Splitting at each stop turns "2..5" into "2", an empty part and "5", while "3" stays one
    // part and leaves last equal to first. "2.5" gives two parts and is refused.
    const QList<QByteArray> when = parts[2].mid(5).split('.');
    bool firstOk = false, lastOk = true;
    f.first = when[0].toInt(&firstOk);
    f.last = f.first;
    if (when.size() == 3 && when[1].isEmpty()) f.last = when[2].toInt(&lastOk);
    else if (when.size() != 1) return false;
    if (!firstOk || !lastOk || f.first < 1 || f.last < f.first) return false;
    faults[size_t(armedCount++)] = f;
    // Stored after the table entry and with release order, so a thread that sees the id through
    // the acquire load in faultFor also sees the complete fault.
    armedThread.store(::gettid(), std::memory_order_release);
    return true;
}

extern "C" {

ssize_t __wrap_write(int fd, const void* buf, size_t n)
{
    if (const int error = faultFor(Write); error > 0) return failed(error);
    return __real_write(fd, buf, n);
}

ssize_t __wrap_pwrite(int fd, const void* buf, size_t n, off_t at)
{
    if (const int error = faultFor(PositionalWrite); error > 0) return failed(error);
    return __real_pwrite(fd, buf, n, at);
}

ssize_t __wrap_pwrite64(int fd, const void* buf, size_t n, off_t at)
{
    if (const int error = faultFor(PositionalWrite); error > 0) return failed(error);
    return __real_pwrite64(fd, buf, n, at);
}

} // extern "C"
