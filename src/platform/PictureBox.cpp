/*
 * Paints a back colour, a picture and a border, and keeps a child widget, the inside, fitted
 * within that border. Each resize event places the inside again, and painting takes the picture's
 * corner and clip from it, so picture and child controls share one origin.
 */
#include "platform/PictureBox.h"

#include "platform/ClickTracker.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, Twips left, Twips top, Twips width, Twips height, Border border)
    : QWidget(parent), m_inside(new QWidget(this)), m_border(border)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The inside covers the box within its border, and Qt drops moves made with no button held
    // over a widget without tracking.
    m_inside->setMouseTracking(true);
    auto* pointer = new ClickTracker(this);
    connect(pointer, &ClickTracker::clicked, this, &PictureBox::clicked);
    connect(pointer, &ClickTracker::mouseMoved, this, &PictureBox::mouseMoved);
    setGeometry(pxRect(left, top, width, height));
    // Qt holds back a hidden widget's resize event until it is shown, so the inside gets its first
    // size here.
    placeInside();
}

int PictureBox::borderWidth() const
{
    switch (m_border) {
    case Border::None:
        return 0;
    case Border::FlatSingle:
        return 1;
    case Border::Sunken3D:
        return 2;
    }
    return 0;
}

void PictureBox::placeInside()
{
    const int b = borderWidth();
    // A sunken box 100 by 60 gets an inside of 96 by 56 at 2,2; one only 3 wide would give -1,
    // which becomes 0.
    m_inside->setGeometry(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setBackColour(ColourValue colour)
{
    m_backColour = colour;
    update();
}

void PictureBox::moveTo(Twips left, Twips top, Twips width, Twips height)
{
    setGeometry(pxRect(left, top, width, height));
}

void PictureBox::setWidthTwips(Twips width)
{
    // The height stays in pixels, so it goes through no twip rounding.
    resize(px(width), height());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner = m_inside->geometry();
    // WA_OpaquePaintEvent stops Qt from erasing the background, so this must cover the whole box,
    // border included.
    painter.fillRect(rect(), toQColor(m_backColour));
    if (!m_picture.isNull()) {
        painter.setClipRect(inner);
        painter.drawPixmap(inner.topLeft(), m_picture);
        // The border lies outside the clip and would be cut off if it stayed on.
        painter.setClipping(false);
    }
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    switch (m_border) {
    case Border::None:
        break;
    case Border::FlatSingle:
        painter.setPen(toQColor(SysColours::WindowFrame));
        // A one-pixel outline reaches one pixel beyond the rectangle's width, so a box 100 wide
        // passes 99 and is framed in columns 0 to 99.
        painter.drawRect(outer);
        break;
    case Border::Sunken3D:
        painter.setPen(systemColour(16));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(systemColour(20));
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
        painter.setPen(systemColour(21));
        painter.drawLine(outer.left() + 1, outer.top() + 1, outer.right() - 1, outer.top() + 1);
        painter.drawLine(outer.left() + 1, outer.top() + 1, outer.left() + 1, outer.bottom() - 1);
        painter.setPen(systemColour(22));
        painter.drawLine(outer.left() + 1, outer.bottom() - 1, outer.right() - 1, outer.bottom() - 1);
        painter.drawLine(outer.right() - 1, outer.top() + 1, outer.right() - 1, outer.bottom() - 1);
        break;
    }
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    placeInside();
}
