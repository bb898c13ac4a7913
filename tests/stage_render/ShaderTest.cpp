/*
 * Exercises shader programs from source text to pixels, together with the warm-up that draws
 * shader, blend and texture combinations before a game needs them. Programs come from the shared
 * ShaderCache or are created from sources and files, are built on the fixture's GL context, and
 * are then judged by pixels, logs or the renderer's counters. The cache outlives a single test, so
 * tests that set the alpha threshold put it back to 0 and the one that loads a program removes it.
 * The warm-up runs either one combination per frame through step(), or on a second thread that
 * borrows the GL context and must return it.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/GLProgram.h"
#include "render/ShaderCache.h"
#include "render/ShaderWarmUp.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "support/LogLines.h"

namespace stage::test {
namespace {

using ShaderTest = RenderFixture;

constexpr Color4B kWhite{255, 255, 255, 255};

TEST_F(ShaderTest, BuiltinsBuildAndBindTheEngineSlots) {
    ShaderCache* cache = ShaderCache::getInstance();
    for (const char* key : {kShaderPositionTextureColor, kShaderPositionTextureColorAlphaTest, kShaderPositionColor}) {
        GLProgram* program = cache->getProgram(key);
        ASSERT_NE(program, nullptr) << key;
        ASSERT_TRUE(program->build()) << key << ": " << program->getLog();
        // GL reports -1 for a uniform the linked program does not use, so 0 is already a valid
        // location.
        EXPECT_GE(program->getMVPMatrixLocation(), 0) << key;
    }
    // An unknown key gives null; the cache does not fall back to another program.
    EXPECT_EQ(cache->getProgram("no such program"), nullptr);
}

TEST_F(ShaderTest, WarmUpDrawsEachCombinationInAFrameOfItsOwnAndNothingShows) {
    ShaderWarmUp warmUp;
    // Three different channel values make a swapped or overwritten channel visible: 0.25, 0.5 and
    // 0.75 of 255 are 63.75, 127.5 and 191.25, read back below as 64, 128 and 191 within 1.
    renderer->setClearColor(Color4F{0.25f, 0.5f, 0.75f, 1});
    const Rect viewport(0, 0, 8, 8);
    int steps = 0;
    // step() returns true for a frame it drew and false once nothing is left, so the loop body
    // runs once per combination.
    while (warmUp.step(*renderer, viewport, Size(8, 8))) {
        SCOPED_TRACE(steps);
        // Counted before the comparison, so the first frame is number 1 and the textured
        // combinations, which come first, end at the product inclusive.
        ++steps;
        // Textured: the square, a batch of its own, the turned square after it; plain: one call.
        const bool textured = steps <= 2 * ShaderWarmUp::kTextureKinds * ShaderWarmUp::kBlends;
        EXPECT_EQ(renderer->getLastFrameCounters().drawCalls, textured ? 3 : 1);
        uint8_t pixel[4] = {};
        // Reads the middle of the 8 x 8 viewport after the step. The clear colour must still be
        // there, though the counters prove that draw calls were made.
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], 64, 1);
        EXPECT_NEAR(pixel[1], 128, 1);
        EXPECT_NEAR(pixel[2], 191, 1);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    EXPECT_EQ(steps, ShaderWarmUp::kCombinations);
    EXPECT_TRUE(warmUp.isDone());
    EXPECT_FALSE(warmUp.step(*renderer, viewport, Size(8, 8)));
    renderer->setClearColor(Color4F{0, 0, 0, 1});
}

TEST_F(ShaderTest, WarmUpOfNamedCombinationsDrawsThoseAlone) {
    // Just the kind of sides differs from the defaults; the three draw calls expected below show
    // that the default shader is a textured one.
    ShaderWarmUp::Combination textured;
    textured.powerOfTwo = false;
    ShaderWarmUp::Combination plain;
    plain.shader = BuiltinShader::kPositionColor;
    plain.blend = BlendFunc::kAdditive;
    ShaderWarmUp warmUp({textured, plain});
    const Rect viewport(0, 0, 8, 8);
    std::vector<int> calls;
    while (warmUp.step(*renderer, viewport, Size(8, 8))) calls.push_back(renderer->getLastFrameCounters().drawCalls);
    // The combinations are drawn in the order given: three calls for the textured one, then one
    // for the plain.
    EXPECT_EQ(calls, (std::vector<int>{3, 1}));
    EXPECT_TRUE(warmUp.isDone());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // An empty list means no work, unlike the default constructor, which takes on all
    // combinations. It is done from the start and step() draws no frame.
    ShaderWarmUp nothing(std::vector<ShaderWarmUp::Combination>{});
    EXPECT_TRUE(nothing.isDone());
    EXPECT_FALSE(nothing.step(*renderer, viewport, Size(8, 8)));
}

// Lends the test's GL context to whichever thread asks, and notes the threads.
class LendingPlatform : public HeadlessPlatform {
public:
    // Captures whatever context is current, so the platform must be constructed on the thread that
    // holds the test's context.
    LendingPlatform() : HeadlessPlatform(Size(8, 8)), context(SDL_GL_GetCurrentContext()) {}
    bool releaseGraphicsContext() override {
        // A GL context can be current on one thread at a time, so the holder detaches it here
        // before the other thread can acquire it. The result is taken before the clean-up below,
        // which discards SDL's data for this thread.
        const bool released = SDL_GL_MakeCurrent(GLTestContext::window(), nullptr) == 0;
        // SDL's record of the thread's context, which it frees only on its own threads.
        if (std::this_thread::get_id() != mainThread) SDL_TLSCleanup();
        return released;
    }
    bool acquireGraphicsContext() override {
        // Acquiring happens on both threads, so the list is filled under a lock. The thread is
        // noted even if making the context current then fails.
        std::lock_guard<std::mutex> lock(mutex);
        acquiredOn.push_back(std::this_thread::get_id());
        return SDL_GL_MakeCurrent(GLTestContext::window(), context) == 0;
    }
    SDL_GLContext context;
    // Initialised during construction, so the constructing thread counts as the main one and keeps
    // its SDL data on release.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::thread::id> acquiredOn;
};

TEST_F(ShaderTest, WarmUpInBackgroundDrawsOnAThreadOfItsOwnAndHandsTheContextBack) {
    LendingPlatform platform;
    ShaderWarmUp::Combination otherSides;
    otherSides.powerOfTwo = false;
    ShaderWarmUp::Combination plain;
    plain.shader = BuiltinShader::kPositionColor;
    ShaderWarmUp warmUp({ShaderWarmUp::Combination{}, otherSides, plain});
    ASSERT_TRUE(warmUp.startInBackground(platform, Rect(0, 0, 8, 8), Size(8, 8)));
    EXPECT_TRUE(warmUp.isInBackground());
    // A second start is refused while the first is still to be finished, even with the same
    // arguments.
    EXPECT_FALSE(warmUp.startInBackground(platform, Rect(0, 0, 8, 8), Size(8, 8)));
    EXPECT_TRUE(warmUp.finishInBackground());
    EXPECT_FALSE(warmUp.isInBackground());
    EXPECT_TRUE(warmUp.isDone());
    // Two acquisitions and no more: the worker takes the context first, then finishInBackground()
    // takes it back on this thread. The list is read without the lock, which relies on that call
    // having returned.
    ASSERT_EQ(platform.acquiredOn.size(), 2u);
    EXPECT_NE(platform.acquiredOn[0], std::this_thread::get_id());
    EXPECT_EQ(platform.acquiredOn[1], std::this_thread::get_id());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), platform.context);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The frames have nothing left to draw, and drawing here is as before:
    // the thread bound programs and textures of its own.
    EXPECT_FALSE(warmUp.step(*renderer, Rect(0, 0, 8, 8), Size(8, 8)));
    Node* scene = Node::create();
    Sprite* red = Sprite::createWithTexture(makeTexture(1, 1, {Color4B{255, 0, 0, 255}}));
    // With the anchor at the origin the 1 x 1 picture scaled by 4 fills the lower left quarter of
    // the 8 x 8 target; the green layer fills the upper right.
    red->setAnchorPoint(Point());
    red->setScale(4);
    scene->addChild(red);
    LayerColor* green = LayerColor::create(Color4B{0, 255, 0, 255}, 4, 4);
    green->setPosition(Point(4, 4));
    scene->addChild(green);
    const Image picture = render(scene, 8, 8);
    // Image rows run from the top while node y runs upwards, so row 6 lies in the red lower half
    // and row 1 in the green upper half. The point (6, 6) is covered by neither and keeps the
    // clear colour.
    EXPECT_TRUE(pixelNear(picture, 1, 6, Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(picture, 6, 1, Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(picture, 6, 6, Color4B{0, 0, 0, 255}));
}

TEST_F(ShaderTest, WarmUpStaysWithTheFramesWhereTheContextCannotMove) {
    HeadlessPlatform platform(Size(8, 8));
    ShaderWarmUp warmUp({ShaderWarmUp::Combination{}});
    // The plain headless platform does not lend its context, so the start is refused and the work
    // stays with step().
    EXPECT_FALSE(warmUp.startInBackground(platform, Rect(0, 0, 8, 8), Size(8, 8)));
    EXPECT_FALSE(warmUp.isInBackground());
    // Finishing when nothing was started counts as success, but does not mark the warm-up as done.
    EXPECT_TRUE(warmUp.finishInBackground());
    EXPECT_FALSE(warmUp.isDone());
    EXPECT_TRUE(warmUp.step(*renderer, Rect(0, 0, 8, 8), Size(8, 8)));
    // Done as soon as the last combination is drawn, without a further step() that returns false.
    EXPECT_TRUE(warmUp.isDone());
}

TEST_F(ShaderTest, ProgramFromFilesDrawsWithItsOwnUniform) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto folder = std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_shader");
    std::filesystem::create_directories(folder);
    // Attribute order differs from the slots on purpose: binding is by name.
    std::ofstream(folder / "swap.vsh")
        << "attribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
           "attribute vec4 a_position;\nuniform mat4 u_mvpMatrix;\n"
           "varying vec4 v_color;\n"
           "void main() { gl_Position = u_mvpMatrix * a_position; v_color = a_color; }\n";
    // Writes blue, u_mix and red as the output channels. The red tint (1, 0, 0) with u_mix at 1
    // therefore gives (0, 1, 1), the cyan expected below, which needs both the colour attribute
    // and the uniform to arrive.
    std::ofstream(folder / "swap.fsh") << "precision mediump float;\nuniform float u_mix;\nvarying vec4 v_color;\n"
                                          "void main() { gl_FragColor = vec4(v_color.b, u_mix, v_color.r, 1.0); }\n";
    GLProgram* program = ShaderCache::getInstance()->loadProgram("test.swap", (folder / "swap.vsh").string(),
                                                                 (folder / "swap.fsh").string());
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->build()) << program->getLog();
    program->setUniform1f("u_mix", 1.0f);
    Sprite* sprite = Sprite::createWithTexture(makeTexture(1, 1, {kWhite}));
    sprite->setShaderProgram(program);
    sprite->setColor(Color3B{255, 0, 0});
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(4);
    EXPECT_TRUE(pixelNear(render(sprite, 4, 4), 1, 1, Color4B{0, 255, 255, 255}));
    // The cache is shared between tests, so the key is taken out again.
    ShaderCache::getInstance()->removeProgram("test.swap");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(GLProgram::createWithFiles("missing.vsh", "missing.fsh"), nullptr);
}

TEST_F(ShaderTest, SourcesOverTheSizeCapAreRefusedWithALogLine) {
    const std::string vertex = "void main() { gl_Position = vec4(0.0); }\n";
    const std::string body = "void main() { gl_FragColor = vec4(1.0); }\n";
    // Fills up with a comment to exactly `size` bytes; the 3 are the two slashes and the newline.
    // For 100 bytes, the 42 of the body leave 55 x's: 42 + 2 + 55 + 1. A size below 45 would wrap
    // the unsigned subtraction.
    auto padded = [&](size_t size) { return body + "//" + std::string(size - body.size() - 3, 'x') + "\n"; };
    LogLines log(LogLevel::kWarning);
    // The cap is inclusive: a source of exactly that many bytes is accepted, one more is refused.
    EXPECT_NE(GLProgram::createWithSources(vertex, padded(GLProgram::kMaxSourceBytes)), nullptr);
    EXPECT_EQ(GLProgram::createWithSources(vertex, padded(GLProgram::kMaxSourceBytes + 1)), nullptr);
    EXPECT_EQ(log.count("over the limit"), 1);

    // From files the size is checked before the file is read.
    auto folder =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_shader_cap");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "cap.vsh") << vertex;
    std::ofstream(folder / "huge.fsh") << padded(10 * 1024 * 1024);
    // Drops the line from the refusal above, so that the count below covers the file route alone.
    log.clear();
    EXPECT_EQ(GLProgram::createWithFiles((folder / "cap.vsh").string(), (folder / "huge.fsh").string()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("huge.fsh"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("over the limit"), std::string::npos) << log.lines[0];
    std::filesystem::remove_all(folder);
}

TEST_F(ShaderTest, BrokenProgramFailsOnceAndDrawsNothing) {
    // Creating the program succeeds, since the undeclared name comes to light when build()
    // compiles the source.
    GLProgram* broken = GLProgram::createWithSources("void main() { gl_Position = undefined_thing; }",
                                                     "void main() { gl_FragColor = vec4(1.0); }");
    EXPECT_FALSE(broken->build());
    EXPECT_FALSE(broken->getLog().empty());
    Sprite* sprite = Sprite::createWithTexture(makeTexture(1, 1, {kWhite}));
    sprite->setShaderProgram(broken);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(4);
    // Black is the target's clear colour; a fallback to a working program would show the white
    // texel instead.
    EXPECT_TRUE(pixelNear(render(sprite, 4, 4), 1, 1, Color4B{0, 0, 0, 255}, 0));
}

TEST_F(ShaderTest, AlphaTestDiscardsFaintTexels) {
    GLProgram* alphaTest = ShaderCache::getInstance()->getProgram(kShaderPositionTextureColorAlphaTest);
    ASSERT_TRUE(alphaTest->build());
    // The faint texel's alpha is 64/255, about 0.25 and below the threshold; the solid one's is 1.
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.5f);
    // Left texel faint white, right texel solid white.
    Texture2D* texture = makeTexture(2, 1, {Color4B{255, 255, 255, 64}, kWhite});
    // Without filtering the two texels do not blend: columns 0 to 3 show the left one and 4 to 7
    // the right.
    texture->setAliasTexParameters();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setShaderProgram(alphaTest);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(4);
    Image image = render(sprite, 8, 4, Color4F{1, 0, 0, 1});
    EXPECT_TRUE(pixelNear(image, 1, 1, Color4B{255, 0, 0, 255}, 0));  // discarded: background stays
    EXPECT_TRUE(pixelNear(image, 6, 1, kWhite, 0));
    // The program is shared through the cache and keeps its uniform values, so a threshold left at
    // 0.5 would discard texels in later tests.
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.0f);
}

TEST_F(ShaderTest, ChangingAUniformFlushesQueuedDrawsOfThatProgramOnly) {
    GLProgram* alphaTest = ShaderCache::getInstance()->getProgram(kShaderPositionTextureColorAlphaTest);
    ASSERT_TRUE(alphaTest->build());
    Texture2D* texture = makeTexture(1, 1, {kWhite});
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.0f);
    RenderTexture* target = RenderTexture::create(4, 4);
    target->begin(*renderer);
    // Reset after begin(), so that flushes made while switching to the target are not counted.
    renderer->resetCounters();
    renderer->drawQuad(Quad{}, DrawState{texture, alphaTest});
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.0f);  // the value it has: nothing happens
    EXPECT_TRUE(renderer->hasQueued());
    // The queued quad was recorded under the old threshold, and a uniform applies to whatever is
    // drawn after it is set. The queue must therefore be drawn before the new value takes effect.
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.25f);
    EXPECT_FALSE(renderer->hasQueued());
    EXPECT_EQ(renderer->getCounters().flushCount(FlushReason::kTextureChange), 1);
    // Without a program in the draw state, the quad does not use the alpha test, so changing that
    // threshold leaves it queued.
    renderer->drawQuad(Quad{}, DrawState{texture});
    alphaTest->setUniform1f(kUniformNameAlphaThreshold, 0.0f);
    EXPECT_TRUE(renderer->hasQueued());  // another program is queued
    target->end(*renderer);
}

}  // namespace
}  // namespace stage::test
