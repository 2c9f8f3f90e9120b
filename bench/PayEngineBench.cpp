// Time of the pay computation of every employee of a generated full-size
// store (1,000 employees who all work: 200 attendees a day, taken in turn
// from the whole roster, with 100 order items and full fine lists, two
// months of daily reports): the payslip list, the income-tax list and the
// rankings compute all of them at once. Run five times: the median and the
// best are shown (with the mean and the spread).
//
//   make bench                                   (the goal: under 0.3 s)
//   make bench BENCH_ARGS=--benchmark_filter=pay
#include "MonthFiles.h"
#include "PayEngine.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "StoreGenerator.h"
#include "StoreSettingsFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<DayBuffer> prev = std::make_unique<DayBuffer>();
    bool ok = true;

    bool load(const char* name, QByteArray (*gen)(storegen::Size), ReadStatus (*read)(const QString&))
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(gen(storegen::Size::Full)) < 0) return false;
        f.close();
        return read(path) == ReadStatus::Ok;
    }

    Store()
    {
        ok = load("Hkyuyo.dat", storegen::hkyuyo, yomiHkyuyo) && load("meibo.dat", storegen::meibo, yomiMeibo) &&
             load("frt.dat", storegen::frt, yomiFrt) && load("odbk.dat", storegen::odbk, yomiOdbk) &&
             load("20273.dat", storegen::nippou, yomiNippou);
        *prev = G().NippouData; // the same busy month before the shown one
        G().SelYear = 2027;
        G().SelMonth = 4;
    }
};

Store& store()
{
    static Store s;
    return s;
}

void payAll(benchmark::State& st, int closingDay, int halves)
{
    Store& s = store();
    if (!s.ok) {
        st.SkipWithError("the generated store could not be read");
        return;
    }
    PayRequest rq = PayRequest::forPerson(-1, G().SelYear, G().SelMonth, s.prev.get(), &G().NippouData.data());
    rq.closingDay = closingDay;
    rq.halves = halves;
    double total = 0;
    int worked = 0;
    for (auto _ : st) {
        PayEngine engine(PayStore::of(G()));
        const std::vector<PayResult> all = engine.computeAll(rq);
        total = 0;
        worked = 0;
        for (const PayResult& r : all) {
            total += r.net;
            worked += r.daysWorked > 0;
        }
        benchmark::DoNotOptimize(total);
    }
    st.counters["employees"] = G().MeiboCount;
    st.counters["with-days"] = worked;
}

} // namespace

int main(int argc, char** argv)
{
    auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (auto* b : {benchmark::RegisterBenchmark("pay/all-employees/calendar-month", payAll, 31, 0),
                    benchmark::RegisterBenchmark("pay/all-employees/closing-20-halves", payAll, 20, 1)})
        b->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("best", best)
            ->DisplayAggregatesOnly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
