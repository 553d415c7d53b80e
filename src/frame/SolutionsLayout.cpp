/*
 * Holds the layout of the solutions window as one constant table and hands out its entries by
 * level number, from which frmHelp builds its picture boxes and circles.
 */
#include "frame/SolutionsLayout.h"

#include <stdexcept>

namespace {

// Row order is the level and circle order the hot spot, whatever the Shape numbers say: level 1's
// second spot is Shape6.
const SolutionThumbnail Thumbnails[5] = {
    {"Picture1", ":/photos/thumb1.jpg", 0, 0, 3165, 4530, SysColours::WindowText,
     {{{"Shape2", 1200, 360}, {"Shape6", 240, 1560}, {"Shape1", 1320, 1200}, {"Shape4", 2400, 1200},
       {"Shape5", 1560, 1680}}}},
    {"Picture2", ":/photos/thumb2.jpg", 3165, 0, 3165, 4530, SysColours::WindowText,
     {{{"Shape9", 0, 3720}, {"Shape10", 0, 4200}, {"Shape7", 30, 1680}, {"Shape11", 2160, 3840},
       {"Shape8", 1560, 480}}}},
    {"Picture3", ":/photos/thumb3.jpg", 6330, 0, 3165, 4530, SysColours::CaptionText,
     {{{"Shape16", 2760, 3360}, {"Shape15", 480, 2760}, {"Shape12", 840, 2640}, {"Shape13", 720, 1560},
       {"Shape14", 1800, 1560}}}},
    {"Picture4", ":/photos/thumb4.jpg", 0, 4545, 3165, 4530, SysColours::WindowText,
     {{{"Shape17", 2760, 240}, {"Shape21", 1320, 3360}, {"Shape20", 2400, 3600}, {"Shape19", 1200, 2760},
       {"Shape18", 2450, 2500}}}},
    {"Picture5", ":/photos/thumb5.jpg", 3165, 4530, 3165, 4530, SysColours::WindowText,
     {{{"Shape26", 2640, 4200}, {"Shape23", 1440, 4080}, {"Shape25", 2640, 3600}, {"Shape22", 1200, 1440},
       {"Shape24", 2640, 2520}}}},
};

}  // namespace

const SolutionThumbnail& SolutionsLayout(int level)
{
    // Checked before the subtraction, so 0 and 6 throw instead of indexing outside the array;
    // level 3 reads entry 2.
    if (level < 1 || level > 5)
        throw std::out_of_range("no such level");
    return Thumbnails[level - 1];
}
