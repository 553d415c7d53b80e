#pragma once

#include <QMouseEvent>
#include <QRect>

// A control's click: the left button pressed on it and released over it.
class ClickTracker {
public:
    void press(QMouseEvent* event)
    {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }

    // True when this release completes a click on the control's area.
    bool release(QMouseEvent* event, const QRect& area)
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        return click;
    }

private:
    bool m_pressed = false;
};
