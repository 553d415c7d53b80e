#pragma once

#include <QImage>

// The program's icon: a magnifying glass over a landscape photo, 32 x 32,
// 8-bit indexed with one transparent entry.
QImage appIcon();

// The pointer over clickable places: a white hand with a black outline, its
// index finger pointing up, the fingertip at pixel (12, 1).  32 x 32 ARGB.
QImage handCursor();
