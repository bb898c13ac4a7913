// The main of every test executable: GoogleTest with the engine guard.
#include <gtest/gtest.h>

#include "render/ShaderCache.h"
#include "support/EngineGuard.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Makes what lives for the whole run before the first count: the
    // services, and the built-in programs that a reset keeps.
    apptest::resetEngine();
    for (int i = 0; i < stage::kBuiltinShaderCount; ++i)
        stage::ShaderCache::getInstance()->getBuiltinProgram(static_cast<stage::BuiltinShader>(i));
    ::testing::UnitTest::GetInstance()->listeners().Append(new apptest::EngineGuard());
    return RUN_ALL_TESTS();
}
