#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The program's own pictures, compiled in as resources.
QPixmap AppIconPicture();
QIcon AppIcon();
// For a window without an icon of its own, in place of the program's.
QIcon NoIcon();
// The hand-shaped pointer over the clickable labels, hot spot at 12,1.
QCursor HandCursor();
// A picture of a layout, decoded when the window that shows it is built.
QPixmap loadPicture(const char* resource);
