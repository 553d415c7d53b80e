#include "platform/Colours.h"

#include <QWidget>
#include <array>

QColor systemColour(int index)
{
    // The classic scheme, indices 0 to 24.
    static constexpr std::array<QRgb, 25> Scheme{
        0xC0C0C0,  // 0 scroll bar
        0x008080,  // 1 desktop
        0x000080,  // 2 active caption
        0x808080,  // 3 inactive caption
        0xC0C0C0,  // 4 menu
        0xFFFFFF,  // 5 window background
        0x000000,  // 6 window frame
        0x000000,  // 7 menu text
        0x000000,  // 8 window text
        0xFFFFFF,  // 9 caption text
        0xC0C0C0,  // 10 active border
        0xC0C0C0,  // 11 inactive border
        0x808080,  // 12 application workspace
        0x000080,  // 13 highlight
        0xFFFFFF,  // 14 highlight text
        0xC0C0C0,  // 15 button face
        0x808080,  // 16 button shadow
        0x808080,  // 17 grey text
        0x000000,  // 18 button text
        0xC0C0C0,  // 19 inactive caption text
        0xFFFFFF,  // 20 button highlight
        0x000000,  // 21 3-D dark shadow
        0xC0C0C0,  // 22 3-D light
        0x000000,  // 23 tooltip text
        0xFFFFE1,  // 24 tooltip background
    };
    if (index < 0 || index >= static_cast<int>(Scheme.size()))
        return QColor(Qt::black);
    return QColor::fromRgb(Scheme[static_cast<std::size_t>(index)]);
}

QColor toQColor(ColourValue value)
{
    if (value & SystemColourFlag)
        return systemColour(static_cast<int>(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>(value >> 8 & 0xFFu),
                  static_cast<int>(value >> 16 & 0xFFu));
}

void setBackgroundColour(QWidget* widget, ColourValue colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, ColourValue colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    widget->setPalette(p);
}
