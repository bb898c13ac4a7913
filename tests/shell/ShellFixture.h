#pragma once

// Shared set-up of the shell tests: a scratch writable folder with its own
// empty settings store, the game's assets as the resource root, the headless
// platform, and a sound service over a recording back-end. `launch` starts the
// real app delegate; `shutDown` takes everything it made down again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Animation/Config.h"
#include "AppDelegate.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "GUI/GUIMgr.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"
#include "LayerMgr.h"
#include "Model/PlayerInfo.h"
#include "Sound/CSound.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/ShaderCache.h"
#include "run/Director.h"
#include "sound/RecordingSound.h"
#include "support/AppTeardown.h"
#include "support/LogLines.h"

namespace shelltest {

using DebugLogCapture = ::LogLines;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) / ("shell_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setWritablePath(folder.string() + "/");
        files->setResourceRoot(TOBBLE_ASSET_DIR);
        settings()->setFilePath((folder / "settings.xml").string());
        stage::Director::getInstance()->reset();
        CSound::purge();
    }

    void TearDown() override {
        shutDown();
        settings()->setFilePath("");
        stage::FileUtils::getInstance()->setWritablePath("");
        stage::FileUtils::getInstance()->setResourceRoot("");
        std::filesystem::remove_all(folder);
    }

    static stage::UserDefault* settings() { return stage::UserDefault::getInstance(); }

    // Starts the app delegate on a headless window of `frame` pixels, drawing
    // with `renderer` when given. The sound service is made first, over a recorder.
    bool launch(stage::Size frame = stage::Size(480, 800), stage::Renderer* renderer = nullptr) {
        soundCalls.clear();
        CSound::shared()->setPlayer(new RecordingSound(&soundCalls));
        platform = std::make_unique<stage::HeadlessPlatform>(frame);
        app = std::make_unique<AppDelegate>(renderer);
        stage::Director::getInstance()->setPlatform(platform.get());
        return app->applicationDidFinishLaunching();
    }

    // What start-up made, in an order that never leaves a dangling parent: the
    // screens and the overlay let go while the scene still lives.
    void shutDown() {
        apptest::releaseAppGlobals();
        app.reset();
        platform.reset();
        apptest::releaseAppServices();
    }

    // Whether the sound back-end was asked `line`.
    bool soundHeard(const std::string& line) const {
        for (const std::string& call : soundCalls)
            if (call == line) return true;
        return false;
    }

    std::filesystem::path folder;
    std::vector<std::string> soundCalls;
    std::unique_ptr<stage::HeadlessPlatform> platform;
    std::unique_ptr<AppDelegate> app;
};

}  // namespace shelltest
