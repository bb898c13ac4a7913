// The system's share of the reset between tests, linked into every test
// executable that links the system: its caches and pools go back to their
// start with the engine's, and its process-wide services are made once before
// the first test (they live until the process ends, so they are no test's leak).
#include <gtest/gtest.h>

#include "BaseEntity.h"
#include "GUI/LabelBM.h"
#include "ScreenUtils.h"
#include "support/EngineGuard.h"

namespace {

void resetSystem() {
    BaseEntity::emptyImagePool();
    LabelBM::purge();
    // The bucket chosen again for the director's window, now at its start.
    ScreenUtils::init();
}

class SystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ScreenUtils::share(); }
};

const bool kRegistered = [] {
    apptest::addResetStep(&resetSystem);
    ::testing::AddGlobalTestEnvironment(new SystemEnvironment());
    return true;
}();

}  // namespace
