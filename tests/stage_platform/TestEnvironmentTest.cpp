#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Every test gets the whole environment its registration declares, whoever
// starts it: a plain `ctest` exports nothing, and losing any one of these
// changes what a test sees (a real display or sound card, noisy logs, the JVM's
// leaks reported).
TEST(TestEnvironment, EveryDeclaredVariableReachesTheTest) {
    const struct {
        const char* name;
        const char* mustContain;
    } cases[] = {
        {"SDL_VIDEODRIVER", "offscreen"},   {"SDL_AUDIODRIVER", "dummy"},         {"STAGE_LOG_LEVEL", "warning"},
        {"ASAN_OPTIONS", "detect_leaks=1"}, {"UBSAN_OPTIONS", "halt_on_error=1"}, {"LSAN_OPTIONS", "lsan.supp"},
    };
    for (const auto& c : cases) {
        const char* value = std::getenv(c.name);
        ASSERT_NE(value, nullptr) << c.name << " is not set";
        EXPECT_NE(std::string(value).find(c.mustContain), std::string::npos) << c.name << "=" << value;
    }
}

}  // namespace
