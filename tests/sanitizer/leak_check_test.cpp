// The sanitizer build's leak check, shown to work: this test leaks one block
// on purpose, and CTest passes it only when LeakSanitizer reports that block
// as the process ends.  A run whose runtime options switched leak checking
// off, or whose leak checker died, fails it.
#include <gtest/gtest.h>

namespace {
char* volatile planted = nullptr;
}

TEST(LeakCheck, APlantedLeakIsReportedAtTheEnd)
{
    planted = new char[4321];
    planted[0] = 1;
    planted = nullptr;
}
