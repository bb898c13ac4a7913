#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "support/EngineGuard.h"
#include "support/LogLines.h"

namespace {

// The scope that tells the guard which assertion lines a test means: it
// counts exactly the lines written while it lives, and a wrong count fails.
TEST(EngineGuardTest, AnExpectedAssertionScopeCountsExactlyItsOwnLines) {
    LogLines quiet(stage::LogLevel::kWarning);
    {
        apptest::ExpectAssertions two(2);
        stage::assertFailed("one", __FILE__, __func__, __LINE__);
        STAGE_ASSERT(false, "two");
        STAGE_ASSERT(true, "not written");
        EXPECT_EQ(two.fired(), 2);
    }
    EXPECT_NONFATAL_FAILURE(
        {
            apptest::ExpectAssertions one(1);
            (void)one;
        },
        "engine assertion lines written in this scope");
    EXPECT_NONFATAL_FAILURE(
        {
            apptest::ExpectAssertions none(0);
            STAGE_ASSERT(false, "unexpected");
        },
        "engine assertion lines written in this scope");
}

}  // namespace
