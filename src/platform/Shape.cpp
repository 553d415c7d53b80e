/*
 * Draws outline shapes and straight lines as widgets that let mouse events through. The
 * constructors turn layout twips into pixels and set the widget's geometry; the paint events later
 * draw in widget coordinates from the stored pixel width and colour.
 */
#include "platform/Shape.h"

#include <QPainter>

Shape::Shape(QWidget* parent, Kind kind, Twips left, Twips top, Twips width, Twips height, int borderPixels,
             ColourValue borderColour)
    : QWidget(parent), m_kind(kind), m_borderPixels(borderPixels), m_colour(borderColour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pxRect(left, top, width, height));
}

void Shape::moveTwips(Twips left, Twips top)
{
    move(px(left), px(top));
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = toQColor(m_colour);
    const int b = m_borderPixels;
    if (m_kind == Kind::Rectangle) {
        // The border lies inside the shape's rectangle.
        const QRect r = rect();
        // Four filled strips, top, bottom, left and right. QRect's bottom() is top + height - 1,
        // hence the + 1: at height 100 and border 3 the lower strip starts at 97 and covers rows
        // 97 to 99.
        painter.fillRect(QRect(r.left(), r.top(), r.width(), b), colour);
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - b, r.width(), b), colour);
        painter.fillRect(QRect(r.left(), r.top(), b, r.height()), colour);
        painter.fillRect(QRect(r.right() + 1 - b, r.top(), b, r.height()), colour);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour);
    pen.setWidth(b);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the ellipse is inset by half the pen width, 1.5 for a
    // border of 3, or its outer edge would be clipped.
    const qreal half = b / 2.0;
    painter.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
}

Line::Line(QWidget* parent, Twips x1, Twips y1, Twips x2, Twips y2, int widthPixels, ColourValue colour)
    : QWidget(parent), m_widthPixels(widthPixels), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(px(x1), px(y1));
    const QPoint to(px(x2), px(y2));
    const int pad = widthPixels / 2;
    // normalized() allows end points in either order. The padding makes room for the pen: width 3
    // adds 1 pixel before and 2 after.
    const QRect bounds = QRect(from, to).normalized().adjusted(-pad, -pad, widthPixels - pad, widthPixels - pad);
    setGeometry(bounds);
    m_from = from - bounds.topLeft();
    m_to = to - bounds.topLeft();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(toQColor(m_colour));
    pen.setWidth(m_widthPixels);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(m_from, m_to);
}
