// The game's core on a real X server (and sound server), started as the
// game's main() starts it and timed from outside its windows: a QApplication
// whose notify() sees every event, paint counters on the windows, clicks
// delivered to the windows as the player's are (QTest), a round trip to the
// X server after each repaint, and a wave player that stamps each cue before
// handing it to the game's real one while the null sink's monitor is
// recorded.  No hook is added to the game.
//
//   talpi_probe splash   the splash's click to the main window on the
//                        screen with level screen 1 painted (one cold run)
//   talpi_probe play     the same, then finds, misses and ticks of a level
//                        with their repaints and their cues' sound
//   talpi_probe tick-parts        a tick's repaints and an X round trip,
//                                 spaced as ticks are and back to back
//   talpi_probe cues TAG ROUNDS FILE...   the game's wave player alone
#include "BenchSupport.h"

#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "levels/frmLevel.h"
#include "platform/AppPath.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/Shape.h"
#include "program/Forms.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

using bench::nowMs;
using bench::threadCpuMs;

namespace {

// A round trip to the X server: every request sent before it, the window
// contents Qt flushed included, has been carried out when it returns.
void xSync()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double maximum(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

// How long a wave file runs before its first sample above 1 % of full
// scale, in ms (16-bit PCM; 0 for anything else): what the recorder hears
// is the sound's own beginning, which may come a little after the start of
// its file.
double leadInMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return 0;
    int channels = 0, rate = 0, bits = 0;
    for (qsizetype at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= data.size()) {
            channels = u16(body + 2);
            rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
        } else if (id == "data" && bits == 16 && channels > 0 && rate > 0) {
            const qsizetype end = std::min(data.size(), body + size);
            for (qsizetype i = body; i + 2 <= end; i += 2) {
                if (std::abs(static_cast<int>(static_cast<qint16>(u16(i)))) > 328)
                    return static_cast<double>((i - body) / 2 / channels) / rate * 1e3;
            }
            return 0;
        }
        at = body + size + (size & 1);
    }
    return 0;
}

void result(const char* name, double value)
{
    std::printf("RESULT probe.%s=%.3f\n", name, value);
    std::fflush(stdout);
}

// Sees every event the game gets.  Times the level clock's ticks (the
// timer event of a precise timer with the level's period, handler and
// immediate repaints included) and notes the paints of level screens.
class ProbeApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth == 0 && event->type() == QEvent::Timer && isLevelClock(receiver)) {
            ++m_depth;
            const double c0 = threadCpuMs();
            const double t0 = nowMs();
            const bool handled = QApplication::notify(receiver, event);
            tickWallMs.push_back(nowMs() - t0);
            tickCpuMs.push_back(threadCpuMs() - c0);
            --m_depth;
            return handled;
        }
        if (event->type() == QEvent::Paint && qobject_cast<frmLevel*>(receiver) && onLevelPaint)
            onLevelPaint(static_cast<frmLevel*>(receiver));
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        return handled;
    }

    std::function<void(frmLevel*)> onLevelPaint;
    std::vector<double> tickWallMs;
    std::vector<double> tickCpuMs;
    bool timeTicks = false;

private:
    bool isLevelClock(QObject* receiver) const
    {
        if (!timeTicks)
            return false;
        const auto* timer = qobject_cast<QTimer*>(receiver);
        return timer && timer->timerType() == Qt::PreciseTimer && timer->isActive() &&
               (timer->interval() == 100 || timer->interval() >= 200);
    }
    int m_depth = 0;
};

// The null sink's monitor, read as it arrives: 48 kHz mono 16-bit, in
// fragments of about 5 ms.  A cue's onset is the first sample above 1 % of
// full scale after the cue was asked for; it is dated by its arrival here
// (an upper bound) and by the recording's own sample clock counted back from
// that arrival.
class Recorder {
public:
    static constexpr double Rate = 48000.0;

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execlp("parecord", "parecord", "--raw", "--format=s16le", "--rate=48000", "--channels=1", "-d",
                   "nullsink.monitor", "--latency-msec=5", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return false;
        }
        m_fd = fds[0];
        m_thread = std::thread([this] { run(); });
        // Wait for the first data: the recording is running.
        for (int i = 0; i < 300 && m_frames.load() == 0; ++i)
            usleep(10000);
        return m_frames.load() > 0;
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    double silenceMs()
    {
        const std::lock_guard lock(m_mutex);
        return static_cast<double>(m_frames.load() - m_lastLoud) / Rate * 1e3;
    }

    void arm(double askedAt)
    {
        const std::lock_guard lock(m_mutex);
        m_askedAt = askedAt;
        m_armed = true;
        m_onsetArrival = m_onsetClock = -1;
    }

    // The armed cue's onset after it was asked for, in ms: {by arrival, by
    // sample clock}, or -1s while none has come.
    std::pair<double, double> onset()
    {
        const std::lock_guard lock(m_mutex);
        if (m_onsetArrival < 0)
            return {-1, -1};
        return {m_onsetArrival - m_askedAt, m_onsetClock - m_askedAt};
    }

    // Every start of a sound after at least 30 ms of silence, since `t`:
    // {by arrival, by sample clock}, in ms after `t`.
    std::vector<std::pair<double, double>> onsetsSince(double t)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<std::pair<double, double>> found;
        for (const auto& [arrival, clock] : m_onsets) {
            if (arrival >= t)
                found.push_back({arrival - t, clock - t});
        }
        return found;
    }

private:
    void run()
    {
        const int fd = m_fd;
        std::vector<std::int16_t> buffer(4096);
        std::size_t carry = 0;
        auto* bytes = reinterpret_cast<char*>(buffer.data());
        for (;;) {
            const ssize_t n = read(fd, bytes + carry, buffer.size() * 2 - carry);
            if (n <= 0)
                break;
            const double arrival = nowMs();
            const std::size_t total = carry + static_cast<std::size_t>(n);
            const std::size_t samples = total / 2;
            const std::lock_guard lock(m_mutex);
            const long long first = m_frames.load();
            for (std::size_t i = 0; i < samples; ++i) {
                if (std::abs(static_cast<int>(buffer[i])) > 328) {
                    const long long frame = first + static_cast<long long>(i);
                    if (frame - m_lastLoud > static_cast<long long>(Rate * 0.03))
                        m_onsets.push_back({arrival, arrival - static_cast<double>(samples - i) / Rate * 1e3});
                    m_lastLoud = frame;
                    if (m_armed) {
                        m_armed = false;
                        m_onsetArrival = arrival;
                        m_onsetClock = arrival - static_cast<double>(samples - i) / Rate * 1e3;
                    }
                }
            }
            m_frames = first + static_cast<long long>(samples);
            carry = total % 2;
            if (carry)
                bytes[0] = bytes[total - 1];
        }
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<long long> m_frames{0};
    std::mutex m_mutex;
    long long m_lastLoud = -1000000;
    std::vector<std::pair<double, double>> m_onsets;
    bool m_armed = false;
    double m_askedAt = 0;
    double m_onsetArrival = -1;
    double m_onsetClock = -1;
};

// Stamps each cue and hands it to the game's own player.
class StampingWavePlayer final : public WavePlayer {
public:
    explicit StampingWavePlayer(WavePlayer& real) : m_real(real) {}
    void play(const QString& path) override
    {
        const double t = nowMs();
        lastAskedAt = t;
        lastPath = path;
        if (beforePlay)
            beforePlay(t);
        m_real.play(path);
        callMs.push_back(nowMs() - t);
    }
    std::function<void(double)> beforePlay;
    double lastAskedAt = -1;
    QString lastPath;
    std::vector<double> callMs;

private:
    WavePlayer& m_real;
};

ProbeApplication* app()
{
    return static_cast<ProbeApplication*>(qApp);
}

// Waits, with the event loop running, until a paint has been flushed and
// the X server has it; returns the time then.
double flushedOnServer()
{
    bool flushed = false;
    // Queued behind the repaint that is under way (paint and flush are one
    // event), so it runs once the window's contents have been sent.
    QTimer::singleShot(0, [&] { flushed = true; });
    bench::waitUntil([&] { return flushed; }, 2000);
    xSync();
    return nowMs();
}

// The splash, as the game starts it (the steps of src/main.cpp); returns
// once it is on the screen.
frmIntro& startAsTheGame()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    loadLayoutFonts();
    forms::frmIntro->Show();
    frmIntro& splash = *forms::frmIntro;
    if (!QTest::qWaitForWindowExposed(splash.windowHandle(), 5000)) {
        std::printf("probe: the splash was not shown\n");
        std::_Exit(2);
    }
    bench::runFor(300);
    return splash;
}

// The splash's click, to the main window mapped with level screen 1 painted
// and on the X server.
void splashToMain(frmIntro& splash)
{
    bool levelPainted = false;
    double paintedAt = -1;
    app()->onLevelPaint = [&](frmLevel* level) {
        if (!levelPainted && level == forms::frmLevel1.loaded()) {
            levelPainted = true;
            paintedAt = nowMs();
        }
    };
    Label* play = splash.Label5;
    const QPoint at = play->mapTo(&splash, play->rect().center());
    QWindow* window = splash.windowHandle();
    const double c0 = threadCpuMs();
    const double t0 = nowMs();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    const double handled = nowMs();
    const bool ok = bench::waitUntil(
        [&] {
            frmMDIMain* main = forms::frmMDIMain.loaded();
            return levelPainted && main && main->windowHandle() && main->windowHandle()->isExposed();
        },
        5000);
    const double onServer = flushedOnServer();
    const double cpu = threadCpuMs() - c0;
    app()->onLevelPaint = nullptr;
    if (!ok) {
        std::printf("probe: the main window with level screen 1 did not show\n");
        std::_Exit(2);
    }
    std::printf("probe: splash click handled in %.1f ms; level screen 1 painted at %.1f ms, on the X server at "
                "%.1f ms (%.1f ms of CPU)\n",
                handled - t0, paintedAt - t0, onServer - t0, cpu);
    result("splash_handler_ms", handled - t0);
    result("splash_to_main_ms", onServer - t0);
    result("splash_to_main_cpu_ms", cpu);
}

struct FindTiming {
    double handlerMs, paintedMs, onServerMs, cpuMs;
};

// A click at a point of a level screen's control, delivered to its window;
// returns when the given widget has been painted, flushed and carried out
// by the X server.
FindTiming clickUntilPainted(QWidget* control, QPoint point, QWidget* painted)
{
    bench::PaintCounter counter(painted);
    double paintedAt = -1;
    counter.onPaint = [&] {
        if (paintedAt < 0)
            paintedAt = nowMs();
    };
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, point);
    const double c0 = threadCpuMs();
    const double t0 = nowMs();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    const double handled = nowMs();
    bench::waitUntil([&] { return counter.paints > 0; }, 2000);
    const double onServer = flushedOnServer();
    const double cpu = threadCpuMs() - c0;
    return {handled - t0, paintedAt - t0, onServer - t0, cpu};
}

struct Cues {
    std::vector<double> byArrival, byClock;
    double first = -1;
    int unmeasured = 0;
};

// Waits for the sound of the last cue asked for, if it could be timed.
void collectCue(Recorder& recorder, StampingWavePlayer& waves, bool armed, Cues& cues)
{
    const QString name = waves.lastPath.section(QLatin1Char('/'), -1);
    if (!armed) {
        std::printf("probe: cue %s started while another still sounded: not timed\n", qPrintable(name));
        ++cues.unmeasured;
        return;
    }
    bench::waitUntil([&] { return recorder.onset().first >= 0; }, 1500);
    const auto [heard, heardByClock] = recorder.onset();
    if (heard < 0) {
        std::printf("probe: cue %s: no sound reached the null sink within 1.5 s\n", qPrintable(name));
        ++cues.unmeasured;
        return;
    }
    const double lead = leadInMs(waves.lastPath);
    const double arrival = heard - lead, clock = heardByClock - lead;
    const bool first = cues.first < 0 && cues.byArrival.empty();
    std::printf("probe: cue %s%s: on the sound server %.1f ms after PlayWave (by its arrival at the recorder; "
                "%.1f ms by the recording's sample clock)\n",
                qPrintable(name), first ? " (the game's first)" : "", arrival, clock);
    if (first) {
        cues.first = arrival;
        return;
    }
    cues.byArrival.push_back(arrival);
    cues.byClock.push_back(clock);
}

void play(frmIntro& splash)
{
    Recorder recorder;
    const bool recording = recorder.start();
    if (!recording)
        std::printf("probe: the null sink's monitor cannot be recorded: no cue figures\n");

    StampingWavePlayer waves(wavePlayer());
    installWavePlayer(&waves);
    // The boxes answer at once, so that the level goes on to the next.
    static bench::AnsweringBoxes boxes;
    installMessageBoxes(&boxes);

    bool armed = false;
    waves.beforePlay = [&](double t) {
        // Only a cue that starts in silence can be timed.
        armed = recording && recorder.silenceMs() >= 250;
        if (armed)
            recorder.arm(t);
    };
    const auto waitForSilence = [&] {
        if (recording)
            bench::waitUntil([&] { return recorder.silenceMs() >= 400; }, 5000);
    };

    app()->timeTicks = true;
    splashToMain(splash);
    bench::runFor(600);

    frmLevel& level1 = *forms::frmLevel1;
    std::printf("probe: level photos %s\n", level1.PicRight->picture().isNull()
                                                ? "missing (no picture in the resources): empty boxes painted"
                                                : "present");
    Cues cues;
    std::vector<double> handler, painted, onServer, cpu;
    for (std::size_t i = 0; i < 5; ++i) {
        waitForSilence();
        Label* spot = level1.lblFind[i];
        const FindTiming t = clickUntilPainted(spot, spot->rect().center(), level1.shpFind[i]);
        std::printf("probe: find %zu: handler %.2f ms, marker painted %.2f ms, on the X server %.2f ms, %.2f ms of "
                    "CPU\n",
                    i + 1, t.handlerMs, t.paintedMs, t.onServerMs, t.cpuMs);
        handler.push_back(t.handlerMs);
        painted.push_back(t.paintedMs);
        onServer.push_back(t.onServerMs);
        cpu.push_back(t.cpuMs);
        collectCue(recorder, waves, armed, cues);
    }
    // The next tick completes level 1 (the clap plays) and level 2 opens.
    bench::waitUntil([] { return forms::FrmLevel2.loaded() != nullptr; }, 3000);
    bench::runFor(400);
    if (frmLevel* level2 = forms::FrmLevel2.loaded()) {
        // Misses on the altered photo, away from its hot spots.
        PictureBox* photo = level2->PicRight;
        const QPoint miss(photo->width() - 8, photo->height() - 8);
        for (int k = 0; k < 8; ++k) {
            waitForSilence();
            clickUntilPainted(photo, miss, level2->picProgressSlide);
            collectCue(recorder, waves, armed, cues);
        }
    }
    app()->timeTicks = false;
    if (recording)
        recorder.stop();

    result("find_handler_median_ms", median(handler));
    result("find_painted_median_ms", median(painted));
    result("find_on_server_median_ms", median(onServer));
    result("find_on_server_max_ms", maximum(onServer));
    result("find_cpu_median_ms", median(cpu));
    result("find_cpu_max_ms", maximum(cpu));
    result("playwave_call_median_ms", median(waves.callMs));
    result("playwave_call_max_ms", maximum(waves.callMs));
    if (cues.first >= 0)
        result("cue_first_ms", cues.first);
    if (!cues.byArrival.empty()) {
        result("cue_median_ms", median(cues.byArrival));
        result("cue_max_ms", maximum(cues.byArrival));
        result("cue_clock_median_ms", median(cues.byClock));
    }
    result("cue_count", static_cast<double>(cues.byArrival.size()) + (cues.first >= 0 ? 1 : 0));
    result("cue_untimed", cues.unmeasured);
    result("tick_count", static_cast<double>(app()->tickWallMs.size()));
    result("tick_wall_median_ms", median(app()->tickWallMs));
    result("tick_wall_max_ms", maximum(app()->tickWallMs));
    result("tick_cpu_median_ms", median(app()->tickCpuMs));
}

// The game's wave player alone: each cue named on the command line, played
// in turn, each in silence, ROUNDS times, and every onset heard within the
// next 1.2 s.  A cue that sounds twice, late or not at all shows here.
void cues(const QString& tag, const QStringList& names, int rounds)
{
    Recorder recorder;
    if (!recorder.start()) {
        std::printf("probe: the null sink's monitor cannot be recorded\n");
        return;
    }
    // As a player would, some time after the splash has shown.
    bench::runFor(800);
    std::vector<double> first, later;
    int silent = 0, doubled = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& name : names) {
            bench::waitUntil([&] { return recorder.silenceMs() >= 400; }, 5000);
            const double t = nowMs();
            wavePlayer().play(AppPath() + QStringLiteral("/X/") + name);
            bench::runFor(1200);
            const auto onsets = recorder.onsetsSince(t);
            const double lead = leadInMs(AppPath() + QStringLiteral("/X/") + name);
            std::printf("probe: %s (its sound begins %.1f ms into the file):", qPrintable(name), lead);
            for (const auto& [arrival, clock] : onsets)
                std::printf(" heard %.1f ms after PlayWave (%.1f by the recording's clock);", arrival - lead,
                            clock - lead);
            std::printf("%s\n", onsets.empty() ? " silence" : "");
            if (onsets.empty())
                ++silent;
            else
                (first.empty() && later.empty() ? first : later).push_back(onsets.front().first - lead);
            if (onsets.size() > 1)
                ++doubled;
        }
    }
    recorder.stop();
    result(qPrintable(tag + QStringLiteral("_cues_first_ms")), first.empty() ? -1 : first.front());
    result(qPrintable(tag + QStringLiteral("_cues_median_ms")), median(later));
    result(qPrintable(tag + QStringLiteral("_cues_max_ms")), maximum(later));
    result(qPrintable(tag + QStringLiteral("_cues_silent")), silent);
    result(qPrintable(tag + QStringLiteral("_cues_doubled")), doubled);
}

// Where a tick's time goes on a real X server: the tick as the timer
// delivers it, and its repaints alone, spaced as the level spaces its ticks
// (caches cold) and back to back (caches warm).
void tickParts(frmIntro& splash)
{
    static bench::AnsweringBoxes boxes;
    installMessageBoxes(&boxes);
    static bench::SilentWavePlayer waves;
    installWavePlayer(&waves);
    splashToMain(splash);
    GameTimer::setManualTicks(true);
    bench::runFor(500);
    frmLevel& s = *forms::frmLevel1;
    const auto timeIt = [&](const char* what, const std::function<void()>& step, int spacingMs) {
        std::vector<double> wall, cpu;
        for (int i = 0; i < 40; ++i) {
            if (s.Ticks >= 95)
                s.Ticks = 0;
            if (spacingMs > 0)
                bench::runFor(spacingMs);
            const double c0 = threadCpuMs();
            const double t0 = nowMs();
            step();
            wall.push_back(nowMs() - t0);
            cpu.push_back(threadCpuMs() - c0);
        }
        std::printf("probe: %-34s spaced %3d ms: wall %.3f ms, CPU %.3f ms (medians)\n", what, spacingMs,
                    median(wall), median(cpu));
    };
    for (int spacing : {300, 0}) {
        timeIt("tick (handler and its repaints)", [&] { s.tmrUpdate->fire(); }, spacing);
        timeIt("the frame's repaint alone", [&] { s.picProgress->repaint(); }, spacing);
        timeIt("the slide's repaint alone", [&] { s.picProgressSlide->repaint(); }, spacing);
        timeIt("an empty round trip to X", [&] { xSync(); }, spacing);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    ProbeApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash");
    static bench::KeptAlive termination;
    installTermination(&termination);
    if (mode == QLatin1String("cues")) {
        const QString tag = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("mixed");
        const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
        QStringList names;
        for (int i = 4; i < argc; ++i)
            names << QString::fromLocal8Bit(argv[i]);
        if (names.isEmpty())
            names << QStringLiteral("false.wav");
        cues(tag, names, rounds);
        std::fflush(stdout);
        std::_Exit(0);
    }
    frmIntro& splash = startAsTheGame();
    if (mode == QLatin1String("play"))
        play(splash);
    else if (mode == QLatin1String("tick-parts"))
        tickParts(splash);
    else
        splashToMain(splash);
    std::fflush(stdout);
    // The game's windows are left as they are: the process simply ends.
    std::_Exit(0);
}
