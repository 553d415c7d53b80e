#pragma once

#include "platform/Colours.h"
#include "platform/Twips.h"

#include <QWidget>

// An outline shape (square or circle) with no fill.  It takes no clicks:
// they reach whatever lies under it.
class Shape : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Rectangle, Circle };

    Shape(QWidget* parent, Kind kind, Twips left, Twips top, Twips width, Twips height, int borderPixels,
          ColourValue borderColour);

    void moveTwips(Twips left, Twips top);
    ColourValue borderColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    int m_borderPixels;
    ColourValue m_colour;
};

// A straight line of a layout, from one point to another, in twips.
class Line : public QWidget {
    Q_OBJECT

public:
    Line(QWidget* parent, Twips x1, Twips y1, Twips x2, Twips y2, int widthPixels, ColourValue colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from, m_to;
    int m_widthPixels;
    ColourValue m_colour;
};
