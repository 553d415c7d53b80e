#include "platform/Pictures.h"

#include "platform/PictureNames.h"

#include <QFileInfo>
#include <QImageReader>

QPixmap loadPicture(const char* resource)
{
    // A picture that cannot be loaded leaves an empty box in the window; its
    // name and the cause go to the log.
    const QString path = QString::fromLatin1(resource);
    if (!QFileInfo::exists(path)) {
        qWarning("The picture %s does not exist", resource);
        return {};
    }
    // Decoded for the window being built and held by it alone: a picture
    // loaded by file name would also stay in Qt's pixmap cache, so that
    // every level's photos would still take memory after their screen is
    // gone.  The decoder is the one the name's suffix names, and only that
    // one: left to guess, Qt loads each of its image plugins to ask it about
    // the file before it tries its own PNG decoder.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("The picture %s cannot be loaded: %s", resource, qPrintable(reader.errorString()));
    return QPixmap::fromImage(image);
}

QPixmap AppIconPicture()
{
    return loadPicture(PictureNames::AppIcon);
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
    const QPixmap hand = loadPicture(PictureNames::HandPointer);
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 12, 1);
}
