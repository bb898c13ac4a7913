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
#include "support/GameLaunch.h"
#include "support/LogLines.h"

namespace shelltest {

using DebugLogCapture = ::LogLines;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override { launcher.prepare("shell"); }
    void TearDown() override { launcher.finish(); }

    static stage::UserDefault* settings() { return stage::UserDefault::getInstance(); }

    // Starts the app delegate on a headless window of `frame` pixels, drawing
    // with `renderer` when given. The sound service is made first, over a recorder.
    bool launch(stage::Size frame = stage::Size(480, 800), stage::Renderer* renderer = nullptr) {
        return launcher.launch(frame, renderer);
    }
    // Takes down what start-up made.
    void shutDown() { launcher.shutDown(); }

    // Whether the sound back-end was asked `line`.
    bool soundHeard(const std::string& line) const {
        for (const std::string& call : soundCalls)
            if (call == line) return true;
        return false;
    }

    apptest::GameLaunch launcher;
    std::filesystem::path& folder = launcher.folder;
    std::vector<std::string>& soundCalls = launcher.soundCalls;
    stage::HeadlessPlatform* platform = &launcher.app.platform;
    std::unique_ptr<AppDelegate>& app = launcher.delegate;
};

}  // namespace shelltest
