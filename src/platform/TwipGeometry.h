#pragma once

// Places in a layout, in twips.  Free of the toolkit, so that tools outside
// the game can read the layouts too.
struct TwipRect {
    float left, top, width, height;
};

struct TwipPoint {
    float left, top;
};
