#pragma once

#include "platform/Colours.h"
#include "platform/Twips.h"

#include <QPixmap>
#include <QWidget>

// A picture box: a picture drawn unscaled from the top-left corner of its
// inside over its back colour, an optional border, clicks and pointer
// moves.  Child controls belong in inside(), which clips them at the
// border, and are placed from the inside's corner.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Border { None, FlatSingle, Sunken3D };

    PictureBox(QWidget* parent, Twips left, Twips top, Twips width, Twips height, Border border = Border::None);

    QWidget* inside() const { return m_inside; }

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    void setBackColour(ColourValue colour);
    ColourValue backColour() const { return m_backColour; }
    void setForeColour(ColourValue colour) { m_foreColour = colour; }
    ColourValue foreColour() const { return m_foreColour; }

    // The size of the inside, in twips.
    Twips scaleWidth() const { return twips(m_inside->width()); }
    Twips scaleHeight() const { return twips(m_inside->height()); }

    // Moves the box within its container, in twips.
    void moveTo(Twips left, Twips top, Twips width, Twips height);
    void setWidthTwips(Twips width);

    // Erases what was drawn into the box, back to its back colour.  Nothing
    // draws into a box but its picture, so this only schedules a repaint.
    void cls() { update(); }
    // Repaints the box on the screen at once.
    void refresh() { repaint(); }

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int borderWidth() const;
    void placeInside();

    QWidget* m_inside;
    QPixmap m_picture;
    Border m_border;
    ColourValue m_backColour = SysColours::ButtonFace;
    ColourValue m_foreColour = SysColours::WindowText;
};
