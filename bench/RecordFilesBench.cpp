// Read and write speed of every record file over a generated full-size
// store (1,000 employees, a daily-report month of 31 days x 200 attendees
// taken in turn from the whole roster, with 100 order items and full fine
// and sales lines, 500 payslips, a journal of 31 x 400 entries, a shift
// plan of every employee, salary tables of 8 x 201 rows, ...).
//
// Every read is timed from the file (no reader keeps what it read).
// Beside it:
//   first-read   the first read in a fresh program: the shared tables empty
//                and the file dropped from the system's page cache too, so
//                that it comes from the disk;
//   floor-read   a plain read of the same file with UTF-8 decoding, which no
//                reader of the file can beat;
//   floor-write  beside each writer, a plain atomic save of the same bytes.
// Each is run five times; the tables at the end give the median of the five
// and the best, each reader's and writer's throughput as a fraction of its
// floor, and whether reading and writing a file gives it back unchanged.
// Last, the memory each month buffer takes for its file (its own size and
// what it holds on the heap), empty and after reading the generated month.
//
//   make bench                               all files
//   make bench BENCH_ARGS=--benchmark_filter=meibo
//   LUMORA_BENCH_DIR=/some/disk make bench   where the files are written
#include "FileKinds.h"
#include "PageCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Prepared {
    const FileKind* kind;
    QString path;    // the generated file
    QString outPath; // where the writer writes
    QByteArray bytes;
    QString check;   // round-trip result for the table
    std::size_t emptyBytes = 0, heldBytes = 0; // the month buffer, empty and after the read
};

// The memory of the month buffer a file is read into (0: not a month file).
std::size_t monthBufferBytes(const char* kind)
{
    const auto& g = G();
    const std::string k = kind;
    if (k == "nippou") return monthBytes(g.NippouData);
    if (k == "meisai") return monthBytes(g.MeisaiData);
    if (k == "siwake") return monthBytes(g.SiwakeData);
    if (k == "sif") return monthBytes(g.SifData);
    return 0;
}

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

// A read from the file.
void readerRead(benchmark::State& st, const Prepared* p)
{
    for (auto _ : st) {
        if (p->kind->read(p->path) != ReadStatus::Ok) { st.SkipWithError("read failed"); break; }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

// The first read in a fresh program: the shared tables start empty, so the
// time includes taking the memory the file's tables need (for the roster:
// the wage histories of 1,000 people, sized by what each holds), and the
// file is dropped from the system's page cache, so that its bytes come from
// the disk.
void firstRead(benchmark::State& st, const Prepared* p)
{
    bool fromDisk = true;
    for (auto _ : st) {
        st.PauseTiming();
        resetSharedState();
        fromDisk = pagecache::dropAndCheck(p->path) && fromDisk;
        st.ResumeTiming();
        if (p->kind->read(p->path) != ReadStatus::Ok) { st.SkipWithError("read failed"); break; }
    }
    st.counters["from-disk"] = fromDisk ? 1 : 0;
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
    if (p->kind->read(p->path) != ReadStatus::Ok) { st.SkipWithError("read failed"); return; }
    for (auto _ : st) {
        if (!p->kind->write(p->outPath)) { st.SkipWithError("write failed"); break; }
    }
    st.SetBytesProcessed(st.iterations() * p->bytes.size());
}

constexpr int kRuns = 5;

// Keeps the time per iteration of every run for the tables at the end, and
// shows the median and the best of each benchmark's runs (and any error).
class TableReporter : public benchmark::ConsoleReporter {
public:
    TableReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") shown.push_back(r);
                if (r.aggregate_name == "best") {
                    // The best run's throughput is the highest, not the lowest.
                    shown.push_back(r);
                    for (auto& [counter, value] : shown.back().counters)
                        if (value.flags & benchmark::Counter::kIsRate) value.value = highestRate[name][counter];
                }
                continue;
            }
            if (r.error_occurred) shown.push_back(r);
            if (r.error_occurred || r.iterations == 0) continue;
            seconds[name].push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
            for (const auto& [counter, value] : r.counters)
                highestRate[name][counter] = std::max(highestRate[name][counter], value.value);
            const auto c = r.counters.find("from-disk");
            if (c != r.counters.end() && c->second.value < 1) notFromDisk.insert(name);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // The median and the best time (s) of a benchmark's runs; 0 when it did
    // not run.
    std::pair<double, double> time(const std::string& name) const
    {
        const auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) return {0, 0};
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front()};
    }

    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, std::map<std::string, double>> highestRate;
    std::set<std::string> notFromDisk;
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
        // A file at rest (changed an hour ago), as a store's month files are.
        if (!f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime)) {
            std::fprintf(stderr, "cannot set the time of %s\n", qPrintable(p.path));
            return 1;
        }
        f.close();
        // A reader followed by its writer must give the same file back.
        resetSharedState();
        p.emptyBytes = monthBufferBytes(k.name);
        const ReadStatus st = k.read(p.path);
        p.heldBytes = monthBufferBytes(k.name);
        if (st != ReadStatus::Ok) {
            p.check = QStringLiteral("READ FAILED");
        } else {
            k.write(p.outPath);
            const qsizetype line = firstDifferentLine(p.bytes, readAll(p.outPath));
            p.check = line == 0 ? QStringLiteral("same") : QStringLiteral("differs at line %1").arg(line);
        }
        files.push_back(p);
    }

    auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (const Prepared& p : files) {
        const std::string n = p.kind->name;
        auto add = [&](const std::string& what, auto fn) {
            return benchmark::RegisterBenchmark((what + "/" + n).c_str(), fn, &p)
                ->UseRealTime()
                ->Repetitions(kRuns)
                ->ComputeStatistics("best", best);
        };
        add("floor-read", floorRead)->MinTime(0.1);
        add("read", readerRead)->MinTime(0.1);
        add("first-read", firstRead)->Iterations(10);
        add("floor-write", floorWrite)->MinTime(0.1);
        add("write", writerWrite)->MinTime(0.1);
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto figures = [&](const Prepared& p, const std::string& what) { return reporter.time(what + "/" + p.kind->name); };
    auto rate = [](const Prepared& p, double s) { return s > 0 ? p.bytes.size() / 1e6 / s : 0.0; };
    auto ratio = [](double floorS, double s) { return s > 0 && floorS > 0 ? floorS / s : 0.0; };

    std::printf("\nReading, from the file (median of %d runs, best beside it)\n", kRuns);
    std::printf("%-8s %9s %11s %11s %11s %9s %10s %10s\n", "file", "size KB", "floor MB/s", "read MB/s",
                "best MB/s", "of floor", "first ms", "best ms");
    for (const Prepared& p : files) {
        const auto floor = figures(p, "floor-read"), read = figures(p, "read"), first = figures(p, "first-read");
        if (floor.first == 0 && read.first == 0 && first.first == 0) continue; // filtered out
        const bool disk = !reporter.notFromDisk.contains("first-read/" + std::string(p.kind->name));
        std::printf("%-8s %9.0f %11.1f %11.1f %11.1f %8.2fx %10.2f %10.2f%s\n", p.kind->name,
                    p.bytes.size() / 1024.0, rate(p, floor.first), rate(p, read.first), rate(p, read.second),
                    ratio(floor.first, read.first), first.first * 1e3, first.second * 1e3,
                    disk ? "" : "  (first read: the system kept the file in its cache)");
    }
    std::printf("(read: from the file, its bytes in the system's cache;\n"
                " first: a fresh program, the file dropped from the system's cache as well, so read from the disk;\n"
                " \"of floor\": the read's throughput as a fraction of a plain read of the same bytes)\n");

    std::printf("\nWriting (median of %d runs, best beside it)\n", kRuns);
    std::printf("%-8s %11s %11s %11s %9s  %s\n", "file", "floor MB/s", "write MB/s", "best MB/s", "of floor",
                "write(read(file))");
    for (const Prepared& p : files) {
        const auto floor = figures(p, "floor-write"), write = figures(p, "write");
        if (floor.first == 0 && write.first == 0) continue; // filtered out
        std::printf("%-8s %11.1f %11.1f %11.1f %8.2fx  %s\n", p.kind->name, rate(p, floor.first),
                    rate(p, write.first), rate(p, write.second), ratio(floor.first, write.first),
                    qPrintable(p.check));
    }
    std::printf("(\"of floor\": the write's throughput as a fraction of a plain atomic save of the same bytes)\n");

    std::printf("\nMonth buffers (own size and heap, KB)\n%-8s %9s %9s %9s\n", "file", "file KB", "empty", "read");
    for (const Prepared& p : files)
        if (p.heldBytes > 0)
            std::printf("%-8s %9.0f %9.1f %9.1f\n", p.kind->name, p.bytes.size() / 1024.0, p.emptyBytes / 1024.0,
                        p.heldBytes / 1024.0);
    benchmark::Shutdown();
    return 0;
}
