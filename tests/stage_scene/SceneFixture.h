#pragma once

#include <gtest/gtest.h>

#include "support/HeadlessApp.h"

// A running 480 x 800 scene on the headless platform; the director is reset
// before and after each test.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { scene = app.startWithScene(); }
    void TearDown() override { app.stop(); }

    apptest::HeadlessApp app;
    stage::Director* director = stage::Director::getInstance();
    stage::HeadlessPlatform& platform = app.platform;
    stage::Scene* scene = nullptr;
};
