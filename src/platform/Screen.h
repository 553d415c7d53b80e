#pragma once

#include "platform/Twips.h"

#include <QSize>

// The size of the screen the windows are centred on.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize pixels() = 0;
};

Screen& screen();
void installScreen(Screen* standIn);

inline Twips ScreenWidth()
{
    return twips(screen().pixels().width());
}

inline Twips ScreenHeight()
{
    return twips(screen().pixels().height());
}
