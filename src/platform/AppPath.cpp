/*
 * Asks Qt for the folder, so the application object must exist first.
 */
#include "platform/AppPath.h"

#include <QCoreApplication>

QString AppPath()
{
    return QCoreApplication::applicationDirPath();
}
