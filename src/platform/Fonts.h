#pragma once

#include <QFont>

// The layouts assume 96 dots per inch (15 twips to a pixel), so a font is
// sized in pixels from its points, whatever the display's own resolution.
QFont layoutFont(const char* family, float points, bool bold);

inline QFont tahoma(float points, bool bold = true)
{
    return layoutFont("Tahoma", points, bold);
}

inline QFont msSansSerif()
{
    return layoutFont("MS Sans Serif", 8.25f, false);
}

// Makes Tahoma and MS Sans Serif available where the system lacks them,
// from the faces that Wine's font package installs.
void loadLayoutFonts();
