/*
 * Checks the particle bursts EffectMgr makes: where they hang, how they are scaled, how long they
 * emit and when they leave the scene. Each test asks for a burst on a scene the fixture has
 * already started, then reads the resulting ParticleSystemQuad directly. Tests that watch a burst
 * end move time on by stepping the headless platform in frames of 1/60 s. The director, layerMgr
 * and the file utilities are shared by the whole process, so the fixture sets them before a test
 * and puts them back after it.
 */
#include <gtest/gtest.h>

#include "Effect/EffectMgr.h"
#include "Effect/ParticleEffect.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/Scene.h"

namespace {

constexpr const char* kBurst = "particles/Explosion.plist";

// A running scene with the layer stack, on a headless window of `frame` pixels.
class ParticleEffectTest : public ::testing::Test {
protected:
    // The platform comes first, since the design resolution is fitted to its window, and the
    // layers are added once the scene is running. With kFixedHeight the height stays at 800 design
    // units and the width follows the window's shape.
    void start(stage::Size frame) {
        platform = std::make_unique<stage::HeadlessPlatform>(frame);
        director->setPlatform(platform.get());
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        scene = stage::Scene::create();
        director->runWithScene(scene);
        layerMgr = new LayerMgr();
        layerMgr->addLayers(scene);
        parent = stage::Node::create();
        scene->addChild(parent);
    }
    void SetUp() override {
        director->reset();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        start(stage::Size(480, 800));
    }
    // The layer manager goes before the reset takes down the scene it added its layers to. The
    // pool is drained after the reset, so objects whose last release was left to it don't reach
    // the next test.
    void TearDown() override {
        delete layerMgr;
        layerMgr = nullptr;
        director->reset();
        stage::AutoreleasePool::current().drain();
        stage::FileUtils::getInstance()->setResourceRoot("");
    }

    stage::Director* director = stage::Director::getInstance();
    // Stays alive through the reset in TearDown, because members are destroyed after it; the
    // director is given a raw pointer.
    std::unique_ptr<stage::HeadlessPlatform> platform;
    stage::Scene* scene = nullptr;
    stage::Node* parent = nullptr;
    EffectMgr effects;
};

TEST_F(ParticleEffectTest, ABurstIsTaggedAdditiveFreeAndRemovesItselfWhenDone) {
    ParticleEffect* effect = effects.addParticleEffect(kBurst, parent);
    ASSERT_NE(effect, nullptr);
    // Copied out now, because effect must not be read again once a frame has run.
    stage::ParticleSystemQuad* particles = effect->particles;
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), parent);
    EXPECT_EQ(particles->getTag(), ParticleEffect::kParticleTag);
    EXPECT_EQ(particles->getPosition(), stage::Point(0, 0));
    EXPECT_TRUE(particles->isAutoRemoveOnFinish());
    EXPECT_TRUE(particles->isBlendAdditive());
    EXPECT_EQ(particles->getPositionType(), stage::ParticleSystem::PositionType::kFree);

    // The effect object goes with the frame; the system stays with its parent
    // until its last particle has died.
    particles->retain();
    platform->step(1);
    EXPECT_EQ(particles->getParent(), parent);
    EXPECT_GT(particles->getParticleCount(), 0u);
    // Two seconds, well past the emission and the life of the last particles. The reference taken
    // above keeps particles readable after the parent has dropped it.
    platform->step(120);
    EXPECT_EQ(particles->getParent(), nullptr);
    particles->release();
}

TEST_F(ParticleEffectTest, ABurstWithoutParentGoesToLayerThree) {
    ParticleEffect* effect = effects.addParticleEffect(kBurst, stage::Point(10, 20), nullptr, 0);
    ASSERT_NE(effect->particles, nullptr);
    // A null parent is allowed and picks layer 3 of the global layerMgr, so the layers must exist
    // before such a call.
    EXPECT_EQ(effect->particles->getParent(), layerMgr->getLayerByIndex(3));
    EXPECT_EQ(effect->particles->getPosition(), stage::Point(10, 20));
}

TEST_F(ParticleEffectTest, APositionedBurstIsScaledForTheWindow) {
    struct Case {
        stage::Size window;
        float scale;
    };
    // The expected values fit the larger of width / 800 and height / 480: 800 x 600 gives max(1,
    // 1.25) = 1.25, and the upright 480 x 800 gives max(0.6, 1.67).
    const Case cases[] = {{{1600, 960}, 2.0f}, {{800, 600}, 1.25f}, {{480, 800}, 800.0f / 480}, {{800, 480}, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(EffectMgr::particleScale(c.window), c.scale) << c.window.width;

    platform->setFrameSize(stage::Size(1600, 960));
    // The window has changed under the director, so the platform is handed over again before the
    // burst is made.
    director->setPlatform(platform.get());
    ParticleEffect* effect = effects.addParticleEffect(kBurst, stage::Point(0, 0), parent, 0);
    ASSERT_NE(effect->particles, nullptr);
    EXPECT_FLOAT_EQ(effect->particles->getScale(), 2.0f);
}

TEST_F(ParticleEffectTest, ADurationOfZeroKeepsTheFilesAndAnotherOneReplacesIt) {
    ParticleEffect* kept = effects.addParticleEffect(kBurst, stage::Point(0, 0), parent, 0);
    ASSERT_NE(kept->particles, nullptr);
    EXPECT_FLOAT_EQ(kept->particles->getDuration(), 0.15f);  // as the file says

    ParticleEffect* longer = effects.addParticleEffect(kBurst, stage::Point(0, 0), parent, 1.5f);
    stage::ParticleSystemQuad* particles = longer->particles;
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->getDuration(), 1.5f);
    // The system leaves its parent before the last check, so the test holds a reference until
    // then.
    particles->retain();
    // The two checks stand 0.05 s either side of the 1.5 s end: 87 frames, then 93 in all.
    platform->step(87);  // 1.45 s
    EXPECT_TRUE(particles->isActive());
    platform->step(6);  // 1.55 s
    EXPECT_FALSE(particles->isActive());
    EXPECT_EQ(particles->getParent(), parent);  // the last particles still live
    platform->step(60);
    EXPECT_EQ(particles->getParent(), nullptr);
    particles->release();
}

TEST_F(ParticleEffectTest, AMissingFileGivesAnEffectWithoutParticles) {
    ParticleEffect* effect = effects.addParticleEffect("particles/none.plist", stage::Point(5, 5), parent, 1);
    // The caller gets an object even when the file can't be loaded, so it is particles that has to
    // be tested before use.
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->particles, nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(ParticleEffectTest, FeverModePlaysThreeBurstsInOrder) {
    stage::Layer* layer = layerMgr->getLayerByIndex(4);
    effects.playFeverModeBgEffect(layer, 30, 40);
    const char* const files[] = {EffectMgr::kFeverRing, EffectMgr::kFeverFirewood, EffectMgr::kFeverMini};
    ASSERT_EQ(layer->getChildren().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* particles = dynamic_cast<stage::ParticleSystemQuad*>(layer->getChildren()[i]);
        ASSERT_NE(particles, nullptr);
        // The expected file is recognised by its numbers: a second system is loaded from it and
        // the particle total and emission rate are compared.
        stage::ParticleSystemQuad* reference = stage::ParticleSystemQuad::create(files[i]);
        ASSERT_NE(reference, nullptr) << files[i];
        EXPECT_EQ(particles->getTotalParticles(), reference->getTotalParticles()) << files[i];
        EXPECT_FLOAT_EQ(particles->getEmissionRate(), reference->getEmissionRate()) << files[i];
        EXPECT_EQ(particles->getPosition(), stage::Point(30, 40));
        EXPECT_FLOAT_EQ(particles->getScale(), EffectMgr::particleScale(director->getFrameSize()));
    }
}

}  // namespace
