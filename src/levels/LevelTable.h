#pragma once

#include "platform/ColourValues.h"
#include "platform/TwipGeometry.h"

#include <array>
#include <cstdint>

// What sets one level apart from another: photos, caption, constants of
// play, texts of its two boxes, the small shifts of its layout and the five
// hot spots.  Positions and sizes are twips (15 to a pixel).

struct LevelRow {
    int level;                   // 1 to 5
    const char* screenName;      // the program-wide name of the screen
    const char* caption;         // lblLivello
    const char* leftPhoto;       // resource path of the unaltered photo
    const char* rightPhoto;      // resource path of the altered photo
    ColourValue markerColour;    // the markers' border
    float designWidth, designHeight;

    int tickPeriod;              // ms
    std::int16_t missPenalty;    // ticks
    std::int16_t pointsPerFind;
    std::int16_t bonusFactor;
    int nextLevel;               // 0: the end screen follows
    const char* timeOutQuestion;
    const char* completionText;

    TwipRect picLeft, picRight;
    TwipRect lblParticolari, lblLivello, lblScore;
    TwipRect picProgress;

    std::array<TwipPoint, 5> hotSpots;       // lblFind1..5, inside PicRight
    std::array<TwipPoint, 5> markerLayout;   // shpFind1..5 as laid out (never seen)
};

constexpr float HotSpotSize = 195.0f;     // twips, 13 pixels
constexpr float MarkerSize = 405.0f;      // twips, 27 pixels
constexpr float MarkerOffset = 100.0f;    // marker corner up-left of the hot spot's
constexpr int MarkerBorderPixels = 3;

constexpr float PhotoWidthPx = 330.0f;
constexpr float PhotoHeightPx = 500.0f;

// Every level screen takes this size on activation.
constexpr float ActivatedWidth = 10110.0f;
constexpr float ActivatedHeight = 9050.0f;

const LevelRow& LevelTable(int level);   // 1 to 5
constexpr int LevelCount = 5;
