#pragma once

#include "support/GameTest.h"

// A test of windows on the desktop's real screen: placements use its size,
// not the fake screen of the other tests.
class RealScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        installScreen(nullptr);
    }
    void TearDown() override
    {
        GameTest::TearDown();
        installScreen(&fakes().screen);
    }
};
