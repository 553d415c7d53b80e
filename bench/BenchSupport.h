#pragma once

// What the benchmark programs share: small stand-ins for the game's outside
// effects, a clock, and waits that run the event loop until something has
// happened.  Nothing here reaches into the game beyond its public seams and
// the controls its windows expose.
#include "platform/MessageBoxes.h"
#include "platform/Termination.h"
#include "platform/WavePlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>
#include <time.h>

namespace bench {

// Monotonic time in milliseconds, as a double.
inline double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread in milliseconds.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the event loop, as the game's own loop runs, until `done` holds or
// `timeoutMs` pass; true if done.  The loop wakes for every event as it
// comes (a 1 ms timer looks at `done`), unlike QTest::qWait, which sleeps
// in steps of 10 ms.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return ok;
}

// Runs the event loop for `ms` milliseconds.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Delivers every event already posted (repaints included) and returns.
inline void drainEvents()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Silence, with nothing loaded.
class SilentWavePlayer final : public WavePlayer {
public:
    void play(const QString&) override { ++played; }
    int played = 0;
};

// Every box answered at once: Yes (restart the level) or OK.
class AnsweringBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString&, BoxButtons buttons, BoxIcon, const QString&) override
    {
        ++shown;
        return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::OK;
    }
    int shown = 0;
};

// The process is not ended by the game while it is being measured.
class KeptAlive final : public Termination {
public:
    void terminate() override { ++ended; }
    void lastWindowGone() override { ++ended; }
    int ended = 0;
};

// Counts the paint events that reach one widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (onPaint)
                onPaint();
        }
        return false;
    }
    int paints = 0;
    std::function<void()> onPaint;
};

}  // namespace bench
