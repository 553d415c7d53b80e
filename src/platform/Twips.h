#pragma once

#include <QRect>
#include <QtGlobal>

// The layouts measure everything in twips, held as single-precision values,
// at 15 twips to a screen pixel.
using Twips = float;

constexpr float TwipsPerPixel = 15.0f;

inline int px(Twips t)
{
    return qRound(t / TwipsPerPixel);
}

inline Twips twips(int pixels)
{
    return static_cast<Twips>(pixels) * TwipsPerPixel;
}

inline QRect pxRect(Twips left, Twips top, Twips width, Twips height)
{
    return {px(left), px(top), px(width), px(height)};
}
