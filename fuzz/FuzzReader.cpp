// libFuzzer target of one record-file reader (lumoraFuzzKind names the
// file; each target's FuzzKindName.cpp gives it). Each input is written as
// that file in a temporary folder and read. The reader must not crash, hang
// or trip a sanitizer, whatever the bytes. When the read succeeds, what it
// loaded must survive its writer: writing it, reading that back and writing
// again gives the same file.
//
// The shared state is made fresh once, when the target starts (a fresh one
// per input would cost far more than the read); every reader clears what it
// fills before it reads, and the fields a reader keeps on purpose never
// decide how the next file is read.
#include "FileKinds.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern const char* const lumoraFuzzKind;

namespace {

const FileKind* kind = nullptr;
QString inDir, inPath, outPath1, outPath2;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

[[noreturn]] void fail(const char* what, const QByteArray& a = {}, const QByteArray& b = {})
{
    std::fprintf(stderr, "%s: %s\n", kind->name, what);
    if (!a.isEmpty() || !b.isEmpty()) {
        qsizetype i = 0, line = 1;
        while (i < a.size() && i < b.size() && a[i] == b[i]) line += a[i++] == '\n';
        std::fprintf(stderr, "first difference at line %lld (sizes %lld and %lld)\n", static_cast<long long>(line),
                     static_cast<long long>(a.size()), static_cast<long long>(b.size()));
    }
    std::abort();
}

void removeDamagedCopies()
{
    QDir d(inDir);
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
        if (name != QLatin1String(kind->fileName)) d.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    resetSharedState();
    kind = findFileKind(lumoraFuzzKind);
    if (!kind) {
        std::fprintf(stderr, "no reader for %s in this build\n", lumoraFuzzKind);
        std::exit(2);
    }
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    QByteArray tmpl = QByteArray(base) + "/lumora-fuzz-" + lumoraFuzzKind + "-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const QString dir = QString::fromLocal8Bit(tmpl);
    static QString removeAtExit;
    removeAtExit = dir;
    std::atexit([] { QDir(removeAtExit).removeRecursively(); });
    inDir = dir + "/in";
    QDir().mkpath(inDir);
    QDir().mkpath(dir + "/out");
    inPath = inDir + "/" + kind->fileName;
    outPath1 = dir + "/out/1-" + kind->fileName;
    outPath2 = dir + "/out/2-" + kind->fileName;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeAll(inPath, data, size);
    const ReadStatus st = kind->read(inPath);
    if (st == ReadStatus::Damaged) removeDamagedCopies();
    if (st != ReadStatus::Ok) return 0;

    if (!kind->write(outPath1)) fail("the writer failed after a good read");
    const QByteArray first = readAll(outPath1);
    if (kind->read(outPath1) != ReadStatus::Ok) fail("the reader refuses what its writer wrote");
    if (!kind->write(outPath2)) fail("the writer failed after a good read");
    const QByteArray second = readAll(outPath2);
    if (first != second) fail("writing what was read changes the file", first, second);
    return 0;
}
