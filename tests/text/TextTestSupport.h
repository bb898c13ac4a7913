/*
 * Gives the text tests a known starting state by redirecting process-wide singletons and globals
 * before each test and resetting them afterwards. Derived fixtures that override SetUp or TearDown
 * must still call these.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Data/LocalizedString.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"

// Resource root on tests/fixtures/text (its common/ holds the strings files),
// an empty string table, language 1 and a settings store of its own.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before useFixtureRoot replaces the root, or TearDown would restore the
        // wrong folder.
        savedRoot = stage::FileUtils::getInstance()->getResourceRoot();
        useFixtureRoot();
        localizedStrings.clear();
        language = 1;
        // The process id keeps test processes running at the same time off each other's settings.
        settingsFile =
            std::filesystem::temp_directory_path() / ("text_test_settings_" + std::to_string(::getpid()) + ".xml");
        // A file left by an aborted run with the same process id would otherwise bring in old
        // settings.
        std::filesystem::remove(settingsFile);
        stage::UserDefault::getInstance()->setFilePath(settingsFile.string());
    }
    void TearDown() override {
        localizedStrings.clear();
        language = 1;
        stage::FileUtils::getInstance()->setResourceRoot(savedRoot);
        stage::UserDefault::getInstance()->setFilePath("");
        std::filesystem::remove(settingsFile);
    }
    static void useFixtureRoot() { stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_TEST_FIXTURES "/text"); }
    static void useEmptyRoot() { stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_TEST_FIXTURES "/text/none"); }

    std::string savedRoot;
    std::filesystem::path settingsFile;
};
