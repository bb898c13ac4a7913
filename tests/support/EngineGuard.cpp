#include "support/EngineGuard.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <vector>

#include "base/AutoreleasePool.h"
#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "jni/MainThreadQueue.h"
#include "render/GLState.h"

namespace apptest {

namespace {
// Lines the running test's scopes have accounted for.
int gExpectedAssertions = 0;

std::vector<void (*)()>& resetSteps() {
    static std::vector<void (*)()> steps;
    return steps;
}
}  // namespace

void resetEngine() {
    stage::MainThreadQueue::getInstance()->clear();
    stage::engine().reset();
    for (void (*step)() : resetSteps()) step();
    stage::AutoreleasePool::current().drain();
    // The driver frees a deleted program only once it is no longer in use, and
    // the software rasteriser what was deleted only once its queued work is
    // done: unbinding and finishing here keeps each test's GL work inside it.
    if (SDL_GL_GetCurrentContext()) {
        glUseProgram(0);
        stage::glstate::invalidate();
        glFinish();
    }
}

void addResetStep(void (*step)()) { resetSteps().push_back(step); }

ExpectAssertions::ExpectAssertions(int count) : _expected(count), _start(stage::assertionCount()) {}

ExpectAssertions::~ExpectAssertions() {
    const int lines = fired();
    EXPECT_EQ(lines, _expected) << "engine assertion lines written in this scope";
    gExpectedAssertions += lines;
}

int ExpectAssertions::fired() const { return stage::assertionCount() - _start; }

void EngineGuard::OnTestStart(const ::testing::TestInfo&) {
    gExpectedAssertions = 0;
    _assertionsAtStart = stage::assertionCount();
    _liveAtStart = stage::Ref::getLiveCount();
}

void EngineGuard::OnTestEnd(const ::testing::TestInfo&) {
    const int unexpected = stage::assertionCount() - _assertionsAtStart - gExpectedAssertions;
    EXPECT_EQ(unexpected, 0) << "engine assertion lines the test did not expect (the \"Assert failed\" lines above); "
                                "a test that means them says so with ExpectAssertions";
    resetEngine();
    const long outlived = stage::Ref::getLiveCount() - _liveAtStart;
    EXPECT_LE(outlived, 0) << "engine objects made by the test still alive after the engine's reset";
}

}  // namespace apptest
