// Read and write speed of every record file over a generated full-size
// store (1,000 employees, a daily-report month of 31 days x 200 attendees
// with 100 order items and full fine and sales lines, 500 payslips, a
// journal of 31 x 400 entries, salary tables of 8 x 201 rows, ...).
//
// Beside each reader runs its floor: a plain read of the same file with
// UTF-8 decoding, which no reader can beat; beside each writer a plain
// atomic save of the same bytes. The table at the end gives each reader's
// and writer's throughput as a fraction of its floor.
//
//   make bench                               all files (and the first read of
//                                            the roster in a fresh program)
//   make bench BENCH_ARGS=--benchmark_filter=meibo
//   LUMORA_BENCH_DIR=/some/disk make bench   where the files are written
#include "FileKinds.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Prepared {
    const FileKind* kind;
    QString path;    // the generated file
    QString outPath; // where the writer writes
    QByteArray bytes;
    QString check;   // round-trip result for the table
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where two files differ, or 0 when they are identical.
qsizetype firstDifferentLine(const QByteArray& a, const QByteArray& b)
{
    qsizetype line = 1;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i]) return line;
        if (a[i] == '\n') ++line;
    }
    return a.size() == b.size() ? 0 : line;
}

void floorRead(benchmark::State& st, const Prepared* p)
{
    for (auto _ : st) {
        QFile f(p->path);
        if (!f.open(QIODevice::ReadOnly)) { st.SkipWithError("cannot open"); break; }
        QString text = QString::fromUtf8(f.readAll());
        benchmark::DoNotOptimize(text);
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

void readerRead(benchmark::State& st, const Prepared* p)
{
    for (auto _ : st) {
        G().FilePath = p->path;
        if (p->kind->read() != ReadStatus::Ok) { st.SkipWithError("read failed"); break; }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

// The first read in a fresh program: the shared tables start empty, so the
// time includes taking the memory the file's tables need (for the roster:
// the wage histories of 1,000 people, sized by what each holds).
void firstRead(benchmark::State& st, const Prepared* p)
{
    for (auto _ : st) {
        st.PauseTiming();
        resetSharedState();
        st.ResumeTiming();
        G().FilePath = p->path;
        if (p->kind->read() != ReadStatus::Ok) { st.SkipWithError("read failed"); break; }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

void floorWrite(benchmark::State& st, const Prepared* p)
{
    const QString text = QString::fromUtf8(p->bytes);
    for (auto _ : st) {
        QSaveFile f(p->outPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
            st.SkipWithError("cannot write");
            break;
        }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

void writerWrite(benchmark::State& st, const Prepared* p)
{
    G().FilePath = p->path;
    if (p->kind->read() != ReadStatus::Ok) { st.SkipWithError("read failed"); return; }
    for (auto _ : st) {
        G().FilePath = p->outPath;
        if (!p->kind->write()) { st.SkipWithError("write failed"); break; }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

// Keeps the time per iteration of every run for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            std::string name = r.benchmark_name();
            const std::string suffix = "/real_time";
            if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
            seconds[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const QByteArray where = qgetenv("LUMORA_BENCH_DIR");
    QTemporaryDir dir(where.isEmpty() ? QDir::tempPath() + "/lumora-bench-XXXXXX"
                                      : QString::fromLocal8Bit(where) + "/lumora-bench-XXXXXX");
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create the folder for the generated store\n");
        return 1;
    }
    std::printf("Generated store in %s\n", qPrintable(dir.path()));

    std::vector<Prepared> files;
    files.reserve(fileKinds().size());
    for (const FileKind& k : fileKinds()) {
        Prepared p{&k, dir.filePath(k.fileName), dir.filePath(QStringLiteral("out-") + k.fileName),
                   k.generate(storegen::Size::Full), QString()};
        QFile f(p.path);
        if (!f.open(QIODevice::WriteOnly) || f.write(p.bytes) != p.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p.path));
            return 1;
        }
        f.close();
        // A reader followed by its writer must give the same file back.
        resetSharedState();
        G().FilePath = p.path;
        if (k.read() != ReadStatus::Ok) {
            p.check = QStringLiteral("READ FAILED");
        } else {
            G().FilePath = p.outPath;
            k.write();
            const qsizetype line = firstDifferentLine(p.bytes, readAll(p.outPath));
            p.check = line == 0 ? QStringLiteral("same") : QStringLiteral("differs at line %1").arg(line);
        }
        files.push_back(p);
    }

    for (const Prepared& p : files) {
        const std::string n = p.kind->name;
        benchmark::RegisterBenchmark(("floor-read/" + n).c_str(), floorRead, &p)->UseRealTime();
        benchmark::RegisterBenchmark(("read/" + n).c_str(), readerRead, &p)->UseRealTime();
        if (n == "meibo") benchmark::RegisterBenchmark(("first-read/" + n).c_str(), firstRead, &p)->UseRealTime();
        benchmark::RegisterBenchmark(("floor-write/" + n).c_str(), floorWrite, &p)->UseRealTime();
        benchmark::RegisterBenchmark(("write/" + n).c_str(), writerWrite, &p)->UseRealTime();
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-8s %10s %11s %11s %9s %11s %11s %9s  %s\n", "file", "size KB", "floor MB/s", "read MB/s",
                "of floor", "floor MB/s", "write MB/s", "of floor", "write(read(file))");
    for (const Prepared& p : files) {
        const std::string n = p.kind->name;
        auto t = [&](const std::string& what) {
            auto it = reporter.seconds.find(what + "/" + n);
            return it == reporter.seconds.end() ? 0.0 : it->second;
        };
        const double mb = p.bytes.size() / 1e6;
        auto rate = [&](double s) { return s > 0 ? mb / s : 0.0; };
        auto ratio = [](double floorS, double s) { return s > 0 && floorS > 0 ? floorS / s : 0.0; };
        if (t("read") == 0 && t("write") == 0 && t("floor-read") == 0) continue; // filtered out
        std::printf("%-8s %10.0f %11.1f %11.1f %8.2fx %11.1f %11.1f %8.2fx  %s\n", n.c_str(), p.bytes.size() / 1024.0,
                    rate(t("floor-read")), rate(t("read")), ratio(t("floor-read"), t("read")), rate(t("floor-write")),
                    rate(t("write")), ratio(t("floor-write"), t("write")), qPrintable(p.check));
    }
    std::printf("(\"of floor\": the file's throughput as a fraction of the plain read or save of the same bytes)\n");
    benchmark::Shutdown();
    return 0;
}
