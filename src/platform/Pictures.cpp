#include "platform/Pictures.h"

QPixmap loadPicture(const char* resource)
{
    return QPixmap(QString::fromLatin1(resource));
}

QPixmap AppIconPicture()
{
    return loadPicture(":/icons/AppIcon.png");
}

QIcon AppIcon()
{
    return QIcon(AppIconPicture());
}

QCursor HandCursor()
{
    const QPixmap hand = loadPicture(":/cursors/HandCursor.png");
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 12, 1);
}
