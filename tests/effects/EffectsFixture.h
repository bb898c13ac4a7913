#pragma once

// Shared set-up of the effect and touch-input tests: a running 480 x 800 scene
// on the headless platform with the layer stack, the effect manager and the
// game client in their globals, the game's assets as the resource root, and
// the made-up test rig (tests/fixtures/skeleton: armature "rig" with a 32 x 32
// body at its origin and a head 40 above it) loaded into the factory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Effect/EffectMgr.h"
#include "GameClient.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/factory/BaseFactory.h"
#include "ScreenUtils.h"
#include "action/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "run/Scheduler.h"
#include "scene/Scene.h"
#include "support/LogLines.h"

namespace effectstest {

constexpr float kFrame = 1.0f / 60;

class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        director->setPlatform(&platform);
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        scene = stage::Scene::create();
        director->runWithScene(scene);
        mainScene = scene;
        layerMgr = new LayerMgr();
        layerMgr->addLayers(scene);
        effectMgr = new EffectMgr();
        game = new GameClient();
        ScreenUtils::share();
        const std::string rig = std::string(TOBBLE_TEST_FIXTURES) + "/skeleton/";
        ASSERT_TRUE(BaseFactory::shared()->addArmaturesFromFile(rig + "common/rig.xml", rig + "480_800/rig.png",
                                                                rig + "480_800/rig.plist", 1.0f));
    }

    void TearDown() override {
        for (TavAnimation* node : held) node->release();
        held.clear();
        game->release();
        game = nullptr;
        delete effectMgr;
        effectMgr = nullptr;
        gameInput = nullptr;
        delete layerMgr;
        layerMgr = nullptr;
        director->reset();
        mainScene = nullptr;
        stage::AutoreleasePool::current().drain();
        BaseFactory::purgeShared();
        stage::FileUtils::getInstance()->setResourceRoot("");
    }

    static Layer* layer(int index) { return layerMgr->getLayerByIndex(index); }

    // A rig node at `position` posed and drawn once, so its bones have quads to
    // touch (the body covers position + (0..32, 0..32)). Held by the test.
    TavAnimation* makeRig(const stage::Point& position) {
        TavAnimation* node = TavAnimation::create("rig");
        if (!node) return nullptr;
        node->retain();
        held.push_back(node);
        node->setPosition(position);
        node->play("pose");
        node->update(0.1f);
        node->getArmature()->draw(node);
        return node;
    }

    // Whole frames of the engine: input, timers, actions, pool.
    void frames(int count) { platform.step(count, kFrame); }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // Only the engine's actions, by `dt`.
    void actions(float dt) { director->getActionManager()->update(dt); }

    // Window pixels of a point in design units.
    stage::Point pixels(const stage::Point& design) const { return director->convertToUI(design); }

    stage::Director* director = stage::Director::getInstance();
    stage::HeadlessPlatform platform;
    stage::Scene* scene = nullptr;
    std::vector<TavAnimation*> held;
};

}  // namespace effectstest
