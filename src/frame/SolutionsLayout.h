#pragma once

#include "platform/Colours.h"

#include <array>

// Where the solutions window puts its five thumbnails and the circles over
// each level's five altered details.  Twips; a circle's corner is inside
// its thumbnail's border.
struct SolutionCircle {
    const char* name;  // the circle's control name
    float left, top;
};

struct SolutionThumbnail {
    const char* name;       // the picture box's control name
    const char* picture;    // resource path of the thumbnail
    float left, top, width, height;
    ColourValue circleColour;
    std::array<SolutionCircle, 5> circles;  // over hot spots 1 to 5
};

constexpr float SolutionCircleSize = 255.0f;  // twips, 17 pixels
constexpr int SolutionCircleBorderPixels = 2;
constexpr int ThumbnailWidthPx = 209;
constexpr int ThumbnailHeightPx = 300;

const SolutionThumbnail& SolutionsLayout(int level);  // 1 to 5
