/*
 * Runs a handler from a QTimer: a timeout reaches fire() through expired(), and each change of
 * period or flag goes through restart().
 */
#include "platform/GameTimer.h"

#include <QPointer>

GameTimer::GameTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GameTimer::expired);
    restart();
}

void GameTimer::setInterval(int intervalMs)
{
    m_interval = intervalMs;
    restart();
}

void GameTimer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void GameTimer::restart()
{
    // A period of zero or less stops the clock but leaves the enabled flag set.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void GameTimer::expired()
{
    if (!s_manualTicks)
        fire();
}

void GameTimer::fire()
{
    if (!m_enabled || m_inHandler || !m_handler)
        return;
    // The handler may delete this timer, so m_inHandler is cleared only if the object survived.
    const QPointer<GameTimer> self(this);
    m_inHandler = true;
    m_handler();
    if (self)
        m_inHandler = false;
}
