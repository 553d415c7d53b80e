/*
 * Turns the mouse events of one widget into clicked and mouseMoved through an event filter.
 * Returning true consumes an event, so it does not go on to the parent widget as well; other kinds
 * of event pass through.
 */
#include "platform/ClickTracker.h"

#include <QMouseEvent>
#include <QWidget>

ClickTracker::ClickTracker(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
}

bool ClickTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click is a press like the first.
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        mouse->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click =
            m_pressed && mouse->button() == Qt::LeftButton && m_widget->rect().contains(mouse->position().toPoint());
        // Cleared before the signal, because a handler may open a modal window whose event loop
        // brings new mouse events here.
        m_pressed = false;
        mouse->accept();
        if (click)
            emit clicked();
        return true;
    }
    case QEvent::MouseMove:
        event->accept();
        emit mouseMoved();
        return true;
    default:
        return false;
    }
}
