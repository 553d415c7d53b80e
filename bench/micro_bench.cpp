// In-process micro-benchmarks (Google Benchmark) on Qt's offscreen platform:
// the work the game does for one find and for one tick of a level's clock,
// each with the repaint it causes, measured on level screen 1 as the game
// opens it.  The sound and the boxes are silent stand-ins, so what is timed
// is the game's own code and Qt's painting.
#include "BenchSupport.h"

#include "frame/frmMDIMain.h"
#include "levels/frmLevel.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

bench::SilentWavePlayer g_waves;
bench::AnsweringBoxes g_boxes;
bench::KeptAlive g_termination;

frmLevel& levelScreen1()
{
    static frmLevel* screen = nullptr;
    if (!screen) {
        forms::frmMDIMain->Show();
        screen = &*forms::frmLevel1;
        if (!QTest::qWaitForWindowExposed(forms::frmMDIMain->windowHandle()))
            std::fprintf(stderr, "micro_bench: the main window was not exposed\n");
        bench::drainEvents();
    }
    return *screen;
}

// Back to the state of a level just loaded: no marker, nothing found.
void resetLevel(frmLevel& s)
{
    s.ResettaCerchietti();
    s.TrovatoFalse();
    s.Missing = 5;
    s.Score = 0;
    s.Ticks = 0;
    bench::drainEvents();
}

// Figures of one benchmark's iterations, as counters in microseconds.
void setCounters(benchmark::State& state, std::vector<double>& wallUs, double cpuUsTotal)
{
    if (wallUs.empty())
        return;
    std::sort(wallUs.begin(), wallUs.end());
    const auto at = [&](double q) { return wallUs[std::min(wallUs.size() - 1, static_cast<std::size_t>(q * static_cast<double>(wallUs.size())))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = wallUs.back();
    state.counters["cpu_us"] = cpuUsTotal / static_cast<double>(wallUs.size());
}

// One find: the click on a hot spot not yet found (press and release
// delivered to the window as the player's are), its handler, and the event
// loop until the marker has been painted and the window flushed.
void BM_Find(benchmark::State& state)
{
    frmLevel& s = levelScreen1();
    resetLevel(s);
    std::array<std::unique_ptr<bench::PaintCounter>, 5> painted;
    std::array<QPoint, 5> at;
    QWindow* window = s.window()->windowHandle();
    for (std::size_t i = 0; i < 5; ++i) {
        painted[i] = std::make_unique<bench::PaintCounter>(s.shpFind[i]);
        Label* spot = s.lblFind[i];
        at[i] = spot->mapTo(s.window(), spot->rect().center());
    }
    std::vector<double> wall;
    double cpu = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == 5) {
            resetLevel(s);
            i = 0;
        }
        const int before = painted[i]->paints;
        const double c0 = bench::threadCpuMs();
        const double t0 = bench::nowMs();
        QTest::mouseClick(window, Qt::LeftButton, {}, at[i]);
        for (int guard = 0; painted[i]->paints == before && guard < 1000; ++guard)
            QCoreApplication::processEvents();
        const double t1 = bench::nowMs();
        cpu += (bench::threadCpuMs() - c0) * 1e3;
        state.SetIterationTime((t1 - t0) / 1e3);
        wall.push_back((t1 - t0) * 1e3);
        if (s.Found[i] != -1 || painted[i]->paints == before) {
            state.SkipWithError("the click did not find the detail or its marker was not painted");
            break;
        }
        ++i;
    }
    resetLevel(s);
    setCounters(state, wall, cpu);
}

// One tick of the level's clock, as the timer delivers it: the handler,
// with the two immediate repaints of the time bar it asks for, and the
// event loop until no repaint is left.  The count is kept below the
// time-out.
void BM_Tick(benchmark::State& state)
{
    frmLevel& s = levelScreen1();
    resetLevel(s);
    std::vector<double> wall;
    double cpu = 0;
    for (auto _ : state) {
        if (s.Ticks >= 99)
            s.Ticks = 0;
        const double c0 = bench::threadCpuMs();
        const double t0 = bench::nowMs();
        s.tmrUpdate->fire();
        QCoreApplication::processEvents();
        const double t1 = bench::nowMs();
        cpu += (bench::threadCpuMs() - c0) * 1e3;
        state.SetIterationTime((t1 - t0) / 1e3);
        wall.push_back((t1 - t0) * 1e3);
    }
    resetLevel(s);
    setCounters(state, wall, cpu);
}

BENCHMARK(BM_Tick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Find)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The console report, and afterwards one RESULT line per figure for
// bench/run.sh.
class Reporter final : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const std::string benchmarkName = run.benchmark_name();
            const std::string base = benchmarkName.substr(0, benchmarkName.find('/'));
            for (const auto& [name, counter] : run.counters)
                results[base + "." + name] = counter.value;
        }
    }
    std::map<std::string, double> results;
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    loadLayoutFonts();
    installWavePlayer(&g_waves);
    installMessageBoxes(&g_boxes);
    installTermination(&g_termination);
    // Only the benchmark ticks the clocks.
    GameTimer::setManualTicks(true);

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, value] : reporter.results)
        std::printf("RESULT micro.%s=%.3f\n", name.c_str(), value);
    std::fflush(stdout);
    return reporter.failed ? 1 : 0;
}
