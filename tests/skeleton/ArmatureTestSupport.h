#pragma once

// Shared set-up of the armature, animation, catalogue and playback tests: a
// running 480 x 800 scene on the headless platform, the file utilities rooted
// at tests/fixtures/skeleton/ (common/rig.xml, 480_800/rig.png and .plist), a
// fixed random seed, and a factory that is dropped after every test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/factory/BaseFactory.h"
#include "ScreenUtils.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessApp.h"
#include "support/LogLines.h"

namespace skeltest {

inline std::string fixtureRoot() { return std::string(TOBBLE_TEST_FIXTURES) + "/skeleton/"; }

using LogCapture = ::LogLines;

// Records every completion event.
class RecordingListener : public AnimationListener {
public:
    void onAnimationEvent(int eventType, const std::string& movementId) override {
        events.push_back(std::to_string(eventType) + " " + movementId);
    }
    std::vector<std::string> events;
};

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = app.startWithScene();
        files->setResourceRoot(fixtureRoot());
        files->setSearchPaths({});
        ScreenUtils::share();
        srand48(7);
    }
    void TearDown() override {
        app.stop();
        BaseFactory::purgeShared();
        files->setResourceRoot("");
    }

    // Files the made-up rig (skeleton "rig": armatures "rig" and "grid") at texture ratio 1.
    void loadRig() {
        ASSERT_TRUE(BaseFactory::shared()->addArmaturesFromFile(fixtureRoot() + "common/rig.xml", "480_800/rig.png",
                                                                "480_800/rig.plist", 1.0f));
    }
    // A node of that armature, retained by the test (release it before the end).
    TavAnimation* makeNode(const std::string& armatureName) {
        TavAnimation* node = TavAnimation::create(armatureName);
        if (node) node->retain();
        return node;
    }

    stage::Director* director = stage::Director::getInstance();
    stage::FileUtils* files = stage::FileUtils::getInstance();
    apptest::HeadlessApp app;
    stage::HeadlessPlatform& platform = app.platform;
    stage::Scene* scene = nullptr;
};

}  // namespace skeltest
