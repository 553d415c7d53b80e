/*
 * Pins down the two conversions the screens rest on: colour values to QColor, for fixed and system
 * colours, and twips to whole pixels.
 */
#include "platform/Colours.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

TEST(Colours, SystemColoursResolveToTheClassicScheme)
{
    struct Case {
        int index;
        QRgb rgb;
    };
    const Case cases[] = {{3, 0x808080}, {5, 0xFFFFFF}, {6, 0x000000}, {7, 0x000000}, {8, 0x000000}, {9, 0xFFFFFF},
                          {10, 0xC0C0C0}, {13, 0x000080}, {14, 0xFFFFFF}, {15, 0xC0C0C0}, {18, 0x000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(systemColour(c.index).rgb() & 0xFFFFFF, c.rgb) << "system colour " << c.index;
        // A system colour passed as a colour value must be resolved by its index, not read as red,
        // green and blue.
        EXPECT_EQ(toQColor(SysColour(c.index)), systemColour(c.index)) << "system colour " << c.index;
    }
}

TEST(Colours, FixedColoursKeepRedInTheLowestByte)
{
    EXPECT_EQ(Colours::Red, 0xFFu);
    EXPECT_EQ(Colours::Green, 0xFF00u);
    EXPECT_EQ(Colours::White, 0xFFFFFFu);
    EXPECT_EQ(Rgb(192, 0, 192), 0xC000C0u);
    EXPECT_EQ(toQColor(0xC000C0u), QColor(192, 0, 192));
    // Three different channels reveal a swap of red and blue, which 0xC000C0 would hide because
    // those two are equal.
    EXPECT_EQ(toQColor(Rgb(1, 2, 3)), QColor(1, 2, 3));
}

TEST(Twips, FifteenToAPixel)
{
    EXPECT_EQ(px(4950), 330);
    EXPECT_EQ(px(7500), 500);
    EXPECT_EQ(px(195), 13);
    EXPECT_EQ(px(2570), 171);  // 171.33 pixels
    EXPECT_EQ(px(-150), -10);
    EXPECT_FLOAT_EQ(twips(668), 10020.0f);
    // Position and size are converted alike: 5040 / 15 is 336 and 270 / 15 is 18.
    EXPECT_EQ(pxRect(5040, 270, 4950, 7500), QRect(336, 18, 330, 500));
}
