// The main of every test executable: GoogleTest with the engine guard.
#include <gtest/gtest.h>

#include "support/EngineGuard.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Makes the services that live for the whole run before the first count.
    apptest::resetEngine();
    ::testing::UnitTest::GetInstance()->listeners().Append(new apptest::EngineGuard());
    return RUN_ALL_TESTS();
}
