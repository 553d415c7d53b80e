#pragma once

#include <QObject>

class QWidget;

// The clicks and pointer moves of one widget, taken from the mouse events
// that reach it: a click is the left button pressed on the widget and
// released over it.  The widget's own mouse handlers no longer see those
// events.
class ClickTracker : public QObject {
    Q_OBJECT

public:
    // Watches `widget`, whose child it becomes.
    explicit ClickTracker(QWidget* widget);

signals:
    void clicked();
    void mouseMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    bool m_pressed = false;
};
