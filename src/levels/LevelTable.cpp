/*
 * Holds the constants of the five levels and hands out one row by level number. The rows are
 * static, so a caller may keep the reference for the whole run, as frmLevel does. The initialisers
 * are positional and must follow the field order of LevelRow. The nextLevel values lead from 1 to
 * 5 and end with 0.
 */
#include "levels/LevelTable.h"

#include "platform/ColourValues.h"

#include <stdexcept>

namespace {

// Levels 3 to 5 share one layout of the labels and photos.
constexpr TwipRect PicLeft3to5{45, 255, 4950, 7500};
// The left photo ends at 45 + 4950 = 4995 twips, which leaves a gap of 45 twips, 3 pixels.
constexpr TwipRect PicRight3to5{5040, 255, 4950, 7500};
constexpr TwipRect Particolari3to5{45, 0, 240, 210};
constexpr TwipRect Livello3to5{4795, 0, 360, 210};
constexpr TwipRect Score3to5{9205, 0, 720, 210};
constexpr TwipRect Progress3to5{0, 7785, 10000, 405};
constexpr std::array<TwipPoint, 5> MarkerLayout3to5{{{4320, 720}, {4320, 1200}, {4320, 2160}, {4320, 1680}, {4320, 2640}}};

// Level 1 ticks every 300 ms, so without misses its 101 ticks to time-out last about 30 s; level
// 5, at 220 ms, takes about 22 s. Keep missPenalty at 10 or less: a miss at tick 90 that added 11
// would carry the count past the 101 that frmLevel tests for.
const LevelRow Rows[LevelCount] = {
    {1, "frmLevel1", "LuCeRNoVa - Livello 1", ":/photos/level1-left.jpg", ":/photos/level1-right.jpg",
     SysColours::MenuText, 10020, 8250,
     300, 3, 200, 2, 2, "Vuoi RiCoMiNCiaRe iL LiVeLLo 1 ?!?", "LiVeLLo 1 CoMPLeTaTO!!",
     {50, 270, 4950, 7500}, {5040, 270, 4950, 7500},
     {0, 15, 240, 210}, {4755, 0, 360, 210}, {9210, 0, 720, 210},
     {50, 7800, 9945, 405},
     {{{1920, 720}, {360, 2640}, {2250, 1950}, {3960, 2040}, {2570, 3000}}},
     {{{120, 3480}, {120, 3960}, {120, 4920}, {120, 4440}, {120, 5400}}}},
    {2, "FrmLevel2", "LuCeRNoVa - Livello 2", ":/photos/level2-left.jpg", ":/photos/level2-right.jpg",
     SysColours::MenuText, 10035, 8220,
     280, 4, 250, 3, 3, "Vuoi RiCoMiNCiaRe iL LiVeLLo 2 ?!?", "LiVeLLo 2 CoMPLeTaTO!!",
     {50, 255, 4950, 7500}, {5045, 255, 4950, 7500},
     {50, 0, 240, 210}, {4800, 0, 360, 210}, {9210, 0, 720, 210},
     {5, 7785, 10000, 405},
     {{{120, 6240}, {120, 7120}, {200, 2880}, {3480, 6480}, {2520, 900}}},
     {{{4320, 3360}, {4320, 3840}, {4320, 4800}, {4320, 4320}, {4320, 5280}}}},
    {3, "frmLevel3", "LuCeRNoVa - Livello 3", ":/photos/level3-left.jpg", ":/photos/level3-right.jpg",
     SysColours::WindowBackground, 10020, 8220,
     260, 5, 300, 4, 4, "Vuoi RiCoMiNCiaRe iL LiVeLLo 3 ?!?", "LiVeLLo 3 CoMPLeTaTO!!",
     PicLeft3to5, PicRight3to5, Particolari3to5, Livello3to5, Score3to5, Progress3to5,
     {{{4680, 5700}, {720, 4800}, {1440, 4440}, {1320, 2820}, {2950, 2850}}},
     MarkerLayout3to5},
    {4, "frmLevel4", "LuCeRNoVa - Livello 4", ":/photos/level4-left.jpg", ":/photos/level4-right.jpg",
     SysColours::WindowFrame, 10035, 8220,
     240, 6, 350, 5, 5, "Vuoi RiCoMiNCiaRe iL LiVeLLo 4 ?!?", "LiVeLLo 4 CoMPLeTaTO!!",
     PicLeft3to5, PicRight3to5, Particolari3to5, Livello3to5, Score3to5, Progress3to5,
     {{{4530, 330}, {2160, 5520}, {3840, 6100}, {1920, 4650}, {3960, 4230}}},
     MarkerLayout3to5},
    {5, "frmLevel5", "LuCeRNoVa - Livello 5", ":/photos/level5-left.jpg", ":/photos/level5-right.jpg",
     SysColours::WindowFrame, 10035, 8220,
     220, 7, 400, 6, 0, "Vuoi RiCoMiNCiaRe iL LiVeLLo 5 ?!?", "LiVeLLo 5 CoMPLeTaTO!!",
     PicLeft3to5, PicRight3to5, Particolari3to5, Livello3to5, Score3to5, Progress3to5,
     {{{4300, 7180}, {2320, 6960}, {4200, 6200}, {2020, 2520}, {4180, 4380}}},
     MarkerLayout3to5},
};

}  // namespace

// Level n is at index n - 1, so 5 gives Rows[4]. Numbers such as 0 and 6 throw before the array is
// read.
const LevelRow& LevelTable(int level)
{
    if (level < 1 || level > LevelCount)
        throw std::out_of_range("no such level");
    return Rows[level - 1];
}
