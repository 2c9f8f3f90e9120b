// What a Tab key costs in the largest windows (the employee card, the salary
// settings, the sales report) and in a window of 600 boxes, over the
// demonstration store: the key as the clerk presses it, the focus going
// round the window stop by stop (out of a grid by Ctrl+Tab, as from any of
// its cells), a box opened over its label and put away as Tab goes on; and
// the window's order alone, as a key asks for it (`tabStops`).
//
//   make bench                                   (the goal: well under 1 ms a key)
//   make bench BENCH_ARGS=--benchmark_filter=tab
#include "CellEditor.h"
#include "Form.h"
#include "GridTab.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "TabChain.h"
#include "TextBox.h"
#include "frmKyuyo.h"
#include "frmNippou2.h"
#include "frmpers.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A window of 600 boxes at places of their own: six frames of ten rows of
// ten boxes.
class HundredsOfBoxes : public Form {
public:
    HundredsOfBoxes()
    {
        for (int f = 0; f < 6; ++f) {
            auto* frame = new QGroupBox(QStringLiteral("枠%1").arg(f + 1), this);
            frame->setGeometry(8 + (f % 2) * 620, 8 + (f / 2) * 250, 610, 240);
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 10; ++c) (new TextBox(frame))->setGeometry(8 + 60 * c, 20 + 22 * r, 56, 20);
        }
        resize(1240, 760);
    }
};

// The demonstration store, opened as the program opens its data.
bool openDemonstrationStore(const QString& drive)
{
    auto& g = G();
    g.Drive = drive;
    g.TodayY = 2026;
    g.TodayM = 4;
    g.TodayD = 15;
    QDir().mkpath(drive + "/vorndal");
    if (!sampleSakusei()) return false;
    g.RootFolder = QStringLiteral("vorndal/sample");
    return yomiMisena(rootFile(QStringLiteral("misena.dat"))) == ReadStatus::Ok;
}

// The window shown and active, the clerk on its first stop.
template <class W>
std::unique_ptr<Form> opened()
{
    auto w = std::make_unique<W>();
    if (!w->showModeless()) return nullptr;
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    return w;
}

// One Tab as the clerk presses it where the focus is; out of a grid whose
// cells are typed into by Ctrl+Tab.
void tabKey()
{
    QWidget* at = QApplication::focusWidget();
    if (!at) return;
    const bool inGrid = hasGridRule(at) || (isCellEditor(at) && hasGridRule(editorCell(at).sheet));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, inGrid ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(at, &tab);
}

void tabKeys(benchmark::State& st, const std::function<std::unique_ptr<Form>()>& open)
{
    const std::unique_ptr<Form> w = open();
    if (!w) {
        st.SkipWithError("the window did not open");
        return;
    }
    const QList<QWidget*> stops = tabStops(w.get());
    for (auto _ : st) tabKey();
    st.counters["stops"] = double(stops.size());
    w->hide();
}

void orderAlone(benchmark::State& st, const std::function<std::unique_ptr<Form>()>& open)
{
    const std::unique_ptr<Form> w = open();
    if (!w) {
        st.SkipWithError("the window did not open");
        return;
    }
    qsizetype n = 0;
    for (auto _ : st) {
        n = tabStops(w.get()).size();
        benchmark::DoNotOptimize(n);
    }
    st.counters["stops"] = double(n);
    w->hide();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir drive;
    if (!drive.isValid() || !openDemonstrationStore(drive.path())) {
        std::fprintf(stderr, "cannot make the demonstration store\n");
        return 1;
    }
    // A message box would wait for the clerk: answered at once.
    setMsgBoxHandler([](const QString&, int flags, const QString&) {
        switch (flags & 7) {
        case Msg::YesNo:
        case Msg::YesNoCancel: return int(Msg::No);
        case Msg::OKCancel: return int(Msg::Cancel);
        default: return int(Msg::OK);
        }
    });
    const std::pair<const char*, std::function<std::unique_ptr<Form>()>> windows[] = {
        {"employee card", opened<frmpers>},
        {"salary settings", opened<frmKyuyo>},
        {"sales report", opened<frmNippou2>},
        {"600 boxes", opened<HundredsOfBoxes>},
    };
    const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (const auto& [name, open] : windows) {
        for (auto* b : {benchmark::RegisterBenchmark((std::string("tab/key/") + name).c_str(), tabKeys, open),
                        benchmark::RegisterBenchmark((std::string("tab/order/") + name).c_str(), orderAlone, open)})
            b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("best", best)->DisplayAggregatesOnly();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
