#pragma once

#include <cstdint>

// Free of the toolkit, like the layouts that use them.
//
// Colour values as the layouts give them: 0x00BBGGRR for a fixed RGB
// colour (red in the lowest byte), or 0x800000NN for the system colour of
// index NN.
using ColourValue = std::uint32_t;

constexpr ColourValue SystemColourFlag = 0x80000000u;

constexpr ColourValue SysColour(int index)
{
    return SystemColourFlag | static_cast<ColourValue>(index);
}

constexpr ColourValue Rgb(int red, int green, int blue)
{
    return static_cast<ColourValue>(red) | static_cast<ColourValue>(green) << 8 | static_cast<ColourValue>(blue) << 16;
}

// The system colours used by the layouts.
namespace SysColours {
constexpr ColourValue InactiveCaption = SysColour(3);
constexpr ColourValue WindowBackground = SysColour(5);
constexpr ColourValue WindowFrame = SysColour(6);
constexpr ColourValue MenuText = SysColour(7);
constexpr ColourValue WindowText = SysColour(8);
constexpr ColourValue CaptionText = SysColour(9);
constexpr ColourValue ActiveBorder = SysColour(10);
constexpr ColourValue Highlight = SysColour(13);
constexpr ColourValue HighlightText = SysColour(14);
constexpr ColourValue ButtonFace = SysColour(15);
constexpr ColourValue ButtonText = SysColour(18);
}  // namespace SysColours

namespace Colours {
constexpr ColourValue Black = Rgb(0, 0, 0);
constexpr ColourValue White = Rgb(255, 255, 255);
constexpr ColourValue Red = Rgb(255, 0, 0);
constexpr ColourValue Green = Rgb(0, 255, 0);
}  // namespace Colours
