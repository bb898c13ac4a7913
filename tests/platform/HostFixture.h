/*
 * Gives a test a known starting state in engine and game singletons that outlive it, and puts them
 * back or empties them afterwards. SetUp first drops what an earlier test may have left, then
 * installs the host's callbacks, and only then points the file utilities, language and download
 * link at test values. TearDown undoes this, so a test body only has to drive the host and look at
 * the result, for instance through ended().
 */
#pragma once

// The desktop host on the headless platform: a fresh director with a
// 480 x 800 frame, the host's classes installed, the game's strings files,
// a scratch writable folder and the test download link.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Data/LocalizedString.h"
#include "DialogAnswerCases.h"
#include "GameTexts.h"
#include "Model/GameConfig.h"
#include "Platform/CDialog.h"
#include "Platform/DesktopHost.h"
#include "io/FileUtils.h"
#include "jni/JniHelper.h"
#include "jni/JniHostTable.h"
#include "jni/MainThreadQueue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::JniHelper::setJavaVM(nullptr);
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(&platform);
        stage::MainThreadQueue::getInstance()->clear();
        stage::JniHostTable::getInstance()->clear();
        // The two texts are passed as callbacks, so they are looked up when called, not here,
        // where the resource root and language are not yet set.
        DesktopHost::install({.saved = [] { return gameText(game_texts::kScreenshotSaved); },
                              .missing = [] { return gameText(game_texts::kNoScreenshot); }});
        // Read before the next line replaces it; TearDown needs the old value.
        savedRoot = stage::FileUtils::getInstance()->getResourceRoot();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        localizedStrings.clear();
        language = 1;
        // Process id plus test name keeps parallel runs of the test program out of one another's
        // folders.
        folder =
            std::filesystem::temp_directory_path() / ("jni_host_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        stage::FileUtils::getInstance()->setWritablePath(folder.string());
        GameConfig::shared()->setLink(kTestDownloadLink);
    }
    void TearDown() override {
        stage::MainThreadQueue::getInstance()->clear();
        stage::JniHostTable::getInstance()->clear();
        stage::Director::getInstance()->reset();
        stage::FileUtils::getInstance()->setResourceRoot(savedRoot);
        stage::FileUtils::getInstance()->setWritablePath("");
        localizedStrings.clear();
        GameConfig::shared()->setLink("");
        std::filesystem::remove_all(folder);
    }

    bool ended() const { return stage::Director::getInstance()->isEnded(); }

    stage::HeadlessPlatform platform;
    std::string savedRoot;
    std::filesystem::path folder;
};
