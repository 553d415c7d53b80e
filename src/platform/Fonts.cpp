/*
 * Builds layout fonts with a fixed pixel size and registers absent font families with Qt from
 * files on disk.
 */
#include "platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QtMath>

QFont layoutFont(const char* family, float points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    // Points are 1/72 inch, so 8.25 points give 8.25 * 96 / 72 = 11 pixels.
    font.setPixelSize(qRound(points * 96.0f / 72.0f));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void loadLayoutFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList families = QFontDatabase::families();
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    const auto add = [&](const char* family, std::initializer_list<const char*> files) {
        // An installed family wins, whatever the case of its name; otherwise each listed file is
        // added if it exists.
        if (families.contains(QString::fromLatin1(family), Qt::CaseInsensitive))
            return;
        for (const char* file : files) {
            const QString path = folder + QString::fromLatin1(file);
            if (QFile::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
    };
    add("Tahoma", {"tahoma.ttf", "tahomabd.ttf"});
    add("MS Sans Serif", {"ms_sans_serif.ttf"});
}
