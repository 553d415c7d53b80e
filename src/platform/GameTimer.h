#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A timer with a period in milliseconds and an enabled flag.  Setting the
// period or enabling it starts the count afresh.  It never delivers a tick
// while its own handler is still running: a tick that waits in a box
// finishes first, and the ticks due meanwhile are dropped.
class GameTimer : public QObject {
    Q_OBJECT

public:
    GameTimer(QObject* parent, int intervalMs, bool enabled);

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    int Interval() const { return m_interval; }
    void setInterval(int intervalMs);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // One tick now, as the timer would deliver it.
    void fire();

    bool isInHandler() const { return m_inHandler; }

    // With manual ticks on, the clock delivers nothing and only fire() ticks:
    // tests drive time themselves.
    static void setManualTicks(bool manual) { s_manualTicks = manual; }

private:
    void restart();
    void expired();

    static inline bool s_manualTicks = false;

    QTimer m_timer;
    std::function<void()> m_handler;
    int m_interval;
    bool m_enabled;
    bool m_inHandler = false;
};
