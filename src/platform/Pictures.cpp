#include "platform/Pictures.h"

#include <QFileInfo>
#include <QImageReader>

QPixmap loadPicture(const char* resource)
{
    // Decoded for the window being built and held by it alone: a picture
    // loaded by file name would also stay in Qt's pixmap cache, so that
    // every level's photos would still take memory after their screen is
    // gone.  The decoder is the one the name's suffix names, and only that
    // one: left to guess, Qt loads each of its image plugins to ask it about
    // the file before it tries its own PNG decoder.
    const QString path = QString::fromLatin1(resource);
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap AppIconPicture()
{
    return loadPicture(":/icons/AppIcon.png");
}

QIcon AppIcon()
{
    return QIcon(AppIconPicture());
}

QIcon NoIcon()
{
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

QCursor HandCursor()
{
    const QPixmap hand = loadPicture(":/cursors/HandCursor.png");
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 12, 1);
}
