#pragma once

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "scene/Scene.h"

// A running 480 x 800 scene on the headless platform; the director is reset
// before and after each test.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setPlatform(&platform);
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        scene = stage::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        director->reset();
        stage::AutoreleasePool::current().drain();
    }

    stage::Director* director = stage::Director::getInstance();
    stage::HeadlessPlatform platform;
    stage::Scene* scene = nullptr;
};
