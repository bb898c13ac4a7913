#pragma once

// Shared set-up of the screen, button, fog and toast tests: a running
// 480 x 800 scene on the headless platform with the seven-layer stack, plus
// solid-colour pictures in a scratch folder searched before the assets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GUI/BaseBehavior.h"
#include "GUI/BaseButton.h"
#include "GUI/BaseGUI.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "ScreenUtils.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Image.h"
#include "run/Director.h"
#include "scene/Scene.h"

namespace guitest {

constexpr float kWinW = 480;
constexpr float kWinH = 800;
constexpr float kFrame = 1.0f / 60;

// <tmp>/480_800/<name>: "btn.png" 100 x 50 red, "small.png" 40 x 40 blue,
// "panel.png" 200 x 200 grey; written once per process.
inline const std::string& pictureFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/gui_screen_XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string root = made ? std::string(made) + "/" : std::string("/tmp/");
        stage::FileUtils::getInstance()->createDirectory(root + "480_800");
        struct Picture {
            const char* name;
            int width, height;
            uint8_t r, g, b;
        };
        const Picture pictures[] = {
            {"btn.png", 100, 50, 220, 60, 60}, {"small.png", 40, 40, 60, 60, 220}, {"panel.png", 200, 200, 90, 90, 90}};
        for (const Picture& p : pictures) {
            stage::Image image;
            image.initWithColor(p.width, p.height, p.r, p.g, p.b, 255);
            image.saveToPNG(root + "480_800/" + p.name);
        }
        return root;
    }();
    return folder;
}

// What the recording hooks saw, in order ("touched 2", "began 2/7" ...).
using EventLog = std::vector<std::string>;

// A behaviour that writes each call into a log as "<what> <button id>/<behaviour id>".
class RecordingBehavior : public BaseBehavior {
public:
    RecordingBehavior(EventLog* log, int behaviorId, bool* destroyed = nullptr) : log(log), destroyed(destroyed) {
        setId(behaviorId);
    }
    ~RecordingBehavior() override {
        if (destroyed) *destroyed = true;
    }
    void onTouchBegan(stage::Touch*, BaseButton* b) override { write("began", b); }
    void onTouchMoved(stage::Touch*, BaseButton* b) override { write("moved", b); }
    void onTouchEnded(stage::Touch*, BaseButton* b) override { write("ended", b); }
    void onCanceled(BaseButton* b) override { write("canceled", b); }
    void setVisible(bool visible) override { log->push_back(std::string("visible ") + (visible ? "1" : "0")); }
    void onAdd(BaseButton* b) override { write("add", b); }
    void updatePos(BaseButton* b) override { write("pos", b); }

private:
    void write(const char* what, BaseButton* b) {
        log->push_back(std::string(what) + " " + std::to_string(b ? b->getId() : -1) + "/" + std::to_string(getId()));
    }
    EventLog* log;
    bool* destroyed;
};

// A button whose own hooks are recorded.
class RecordingButton : public BaseButton {
public:
    RecordingButton(int id, Image* image, EventLog* log) : BaseButton(id, image), log(log) {}
    void onTouched() override { log->push_back("onTouched " + std::to_string(getId())); }
    void onReleased() override { log->push_back("onReleased " + std::to_string(getId())); }

private:
    EventLog* log;
};

// A screen whose button hooks and initGUI are recorded.
class RecordingScreen : public BaseGUI {
public:
    explicit RecordingScreen(EventLog* log) : log(log) {}
    void onButtonTouched(int id, stage::Touch*) override { log->push_back("touched " + std::to_string(id)); }
    void onButtonDrag(int id, stage::Touch*) override { log->push_back("drag " + std::to_string(id)); }
    void onButtonRelease(int id, stage::Touch*) override {
        log->push_back("release " + std::to_string(id));
        if (onRelease) onRelease(id);
    }
    void initGUI() override {
        ++initCount;
        if (callBaseInit) BaseGUI::initGUI();
    }
    using BaseGUI::bgImage;
    // Routes the end as the base does and keeps what it said (held meanwhile:
    // a release hook may drop the screen).
    void onTouchEnded(stage::Touch* touch) override {
        retain();
        endReleasedButton = endTouch(touch);
        release();
    }
    using BaseGUI::onTouchEnded;

    EventLog* log;
    int initCount = 0;
    bool callBaseInit = true;
    // Whether the last claimed touch to end released a button.
    bool endReleasedButton = false;
    std::function<void(int)> onRelease;
};

// An all-touches receiver after the screens: counts the touches no screen swallowed.
class FallbackReceiver : public stage::TouchDelegate {
public:
    void onTouchesBegan(const stage::TouchList& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        stage::FileUtils::getInstance()->setSearchPaths({pictureFolder()});
        director->setPlatform(&platform);
        director->setDesignResolutionSize(kWinW, kWinH, stage::ResolutionPolicy::kFixedWidth);
        ScreenUtils::share();
        scene = stage::Scene::create();
        director->runWithScene(scene);
        layerMgr = new LayerMgr();
        layerMgr->addLayers(scene);
    }
    void TearDown() override {
        delete layerMgr;
        layerMgr = nullptr;
        director->reset();
        stage::AutoreleasePool::current().drain();
        stage::FileUtils::getInstance()->setSearchPaths({});
    }

    // Scripted touches in design units (origin bottom left), each followed by
    // one frame of `dt` seconds (input comes first in a frame, then actions).
    void down(int id, float x, float y, float dt = kFrame) {
        platform.touchDown(id, x, kWinH - y);
        platform.step(1, dt);
    }
    void move(int id, float x, float y) {
        platform.touchMove(id, x, kWinH - y);
        platform.step(1);
    }
    void up(int id, float x, float y, float dt = kFrame) {
        platform.touchUp(id, x, kWinH - y);
        platform.step(1, dt);
    }
    void cancel(int id, float x, float y) {
        platform.touchCancel(id, x, kWinH - y);
        platform.step(1);
    }
    void tap(float x, float y) {
        down(0, x, y);
        up(0, x, y);
    }
    // Runs frames of `dt` seconds for `seconds` in all.
    void advance(float seconds, float dt = 0.05f) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        platform.step(frames, dt);
    }
    stage::Layer* layer(int index) { return layerMgr->getLayerByIndex(index); }

    stage::Director* director = stage::Director::getInstance();
    stage::HeadlessPlatform platform;
    stage::Scene* scene = nullptr;
};

}  // namespace guitest
