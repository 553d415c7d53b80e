#pragma once

#include "support/StandIns.h"

#include <gtest/gtest.h>

// A test of the program's windows: every outside effect goes to the
// stand-ins, and whatever windows a test left open are unloaded and every
// program-wide name released afterwards.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    StandIns& fakes() { return standIns(); }
};

// Unloads every window of the program and releases every program-wide name.
void resetProgram();
