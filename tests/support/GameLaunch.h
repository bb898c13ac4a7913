#pragma once

// The real app delegate launched headless, for the shell, play-screen and
// effect tests: a scratch writable folder with its own settings store, the
// game's assets as the resource root, and a sound service over a recording
// back-end. Header only: it needs the system library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Sound/CSound.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "sound/RecordingSound.h"
#include "support/AppTeardown.h"
#include "support/EngineGuard.h"
#include "support/HeadlessApp.h"

namespace apptest {

class GameLaunch {
public:
    // The engine back at its start (resetEngine), then the scratch folder
    // "<name>_<pid>" under the test temp folder, the assets, the settings file
    // in it; no sound service yet.
    void prepare(const std::string& name) {
        resetEngine();
        folder = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setWritablePath(folder.string() + "/");
        files->setResourceRoot(TOBBLE_ASSET_DIR);
        stage::UserDefault::getInstance()->setFilePath((folder / "settings.xml").string());
        CSound::purge();
    }

    // Starts the app delegate on a headless window of `frame` pixels, drawing
    // with `renderer` when given. The sound service is made first, over a
    // recorder of its calls.
    bool launch(stage::Size frame = stage::Size(480, 800), stage::Renderer* renderer = nullptr) {
        soundCalls.clear();
        CSound::shared()->setPlayer(new RecordingSound(&soundCalls));
        app.start(frame);
        delegate = std::make_unique<AppDelegate>(renderer);
        return delegate->applicationDidFinishLaunching();
    }

    // Takes down what the launch made, leaving the settings file in place.
    void shutDown() {
        releaseAppGlobals();
        delegate.reset();
        app.stop();
        releaseAppServices();
    }

    // shutDown, then cleanUp.
    void finish() {
        shutDown();
        cleanUp();
    }
    // The scratch folder and the paths go.
    void cleanUp() {
        stage::UserDefault::getInstance()->setFilePath("");
        stage::FileUtils::getInstance()->setWritablePath("");
        stage::FileUtils::getInstance()->setResourceRoot("");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::string> soundCalls;
    HeadlessApp app;
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace apptest
