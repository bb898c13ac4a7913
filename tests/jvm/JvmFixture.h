/*
 * Brings the process-wide state that JVM tests share to a known start and puts it back afterwards.
 * The template argument picks the class path; since a process holds one JVM, a test for the other
 * class path is skipped. Tests use env for raw JNI calls, platform to step frames and ended() to
 * see whether the game quit.
 */
#pragma once

#include <gtest/gtest.h>

#include "../platform/DialogAnswerCases.h"
#include "Data/LocalizedString.h"
#include "JvmSupport.h"
#include "Model/GameConfig.h"
#include "io/FileUtils.h"
#include "jni/JniHelper.h"
#include "jni/JniHostTable.h"
#include "jni/MainThreadQueue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"

// A test against the real JVM: the bridge bound by the library's JNI_OnLoad,
// no host table, a fresh director on the headless platform, the game's strings
// files and an empty call log.
template <jvmtest::ClassPath kClassPath>
class JvmTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        if (jvmtest::runsWithOther(kClassPath)) GTEST_SKIP() << "needs a process of its own (ctest runs it so)";
        std::string why;
        env = jvmtest::startJvm(kClassPath, &why);
        ASSERT_NE(env, nullptr) << why;
        ASSERT_EQ(stage::JniHelper::getJavaVM(), jvmtest::javaVM()) << "JNI_OnLoad did not bind the bridge";
        stage::JniHostTable::getInstance()->clear();
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(&platform);
        stage::MainThreadQueue::getInstance()->clear();
        savedRoot = stage::FileUtils::getInstance()->getResourceRoot();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        localizedStrings.clear();
        language = 1;
        GameConfig::shared()->setLink(kTestDownloadLink);
        // The warning count grows over the whole process, so TearDown compares against this
        // baseline: 3 before and 3 after passes.
        warningsBefore = jvmtest::jniWarnings();
        // The call log and the automatic answer are Java classes found only on the doubles' class
        // path. Both keep their state between tests, so they are set back here.
        if (kClassPath == jvmtest::ClassPath::kDoubles) {
            jvmtest::clearCalls(env);
            setAutoAnswer(-1);
        }
    }
    void TearDown() override {
        // TearDown also runs after a skip or a failed JVM start, where env is still null and
        // nothing was changed.
        if (!env) return;
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_EQ(jvmtest::jniWarnings(), warningsBefore) << "the JVM's JNI checks reported misuse";
        stage::MainThreadQueue::getInstance()->clear();
        stage::Director::getInstance()->reset();
        stage::FileUtils::getInstance()->setResourceRoot(savedRoot);
        localizedStrings.clear();
        GameConfig::shared()->setLink("");
    }

    void setAutoAnswer(int button) {
        ASSERT_TRUE(jvmtest::callStatic(env, "com/tav/tobble/UtilityHelper", "setAutoAnswer", "(I)V", button));
    }
    bool ended() const { return stage::Director::getInstance()->isEnded(); }

    JNIEnv* env = nullptr;
    int warningsBefore = 0;
    stage::HeadlessPlatform platform;
    std::string savedRoot;
};

using JvmTest = JvmTestBase<jvmtest::ClassPath::kDoubles>;
