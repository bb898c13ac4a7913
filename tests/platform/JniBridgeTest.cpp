/*
 * Exercises the native side of the Java bridge with no Java VM set, so calls land in the host
 * table instead. A test registers a recording method through serve(), looks it up with
 * getStaticMethodInfo, calls through the JniMethodInfo it got back and then inspects `calls`. The
 * table is a singleton shared by the whole process, so the fixture empties it on both sides of
 * each test. Signature matching is also checked on its own, without the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jni/JniHelper.h"
#include "jni/JniHostTable.h"
#include "jni/JniSignature.h"
#include "support/LogLines.h"

using stage::JniArg;
using stage::JniHelper;
using stage::JniHostTable;
using stage::JniMethodInfo;
using stage::JniResult;

namespace {

constexpr const char* kClass = "com/example/Host";

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JniHelper::setJavaVM(nullptr);
        JniHostTable::getInstance()->clear();
    }
    void TearDown() override { JniHostTable::getInstance()->clear(); }

    // A host method that records its arguments as text and answers `answer`.
    void serve(const char* method, const char* signature, std::string answer = {}) {
        // The stored callback keeps `this`, so it must not outlive the fixture; the clear in
        // TearDown sees to that. `answer` is captured by value because the parameter is gone by
        // the time of the call.
        JniHostTable::getInstance()->add(kClass, method, signature, [this, answer](std::span<const JniArg> args) {
            std::vector<std::string> call;
            for (const JniArg& a : args) {
                // Everything that is not a string is recorded from its number, so a boolean true
                // shows up as "1".
                call.push_back(a.kind == JniArg::Kind::kString ? std::string(a.textOrEmpty())
                                                               : std::to_string(a.number));
            }
            calls.push_back(call);
            return answer;
        });
    }

    std::vector<std::vector<std::string>> calls;
};

}  // namespace

// A signature fits only if the argument count, each argument's type and the result type all agree.
// There is no widening: an int32 does not fill J, nor an int64 I. Text that does not parse, such
// as a class name without its semicolon or anything after the return type, must give false and not
// a partial match.
TEST(JniSignature, FitsOnlyWhatTheArgumentsCanFill) {
    const JniArg s = JniArg::string("x"), i = JniArg::int32(1), j = JniArg::int64(1), z = JniArg::boolean(true);
    struct Case {
        const char* signature;
        std::vector<JniArg> args;
        JniResult result;
        bool fits;
    };
    const Case cases[] = {
        {"()V", {}, JniResult::kVoid, true},
        {"()Ljava/lang/String;", {}, JniResult::kString, true},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
         {s, s, s, s, j},
         JniResult::kVoid,
         true},
        {"(IZJ)V", {i, z, j}, JniResult::kVoid, true},
        {"()V", {}, JniResult::kString, false},
        {"()Ljava/lang/String;", {}, JniResult::kVoid, false},
        {"(J)V", {i}, JniResult::kVoid, false},  // an int where a long goes
        {"(I)V", {j}, JniResult::kVoid, false},
        {"(Ljava/lang/String;)V", {}, JniResult::kVoid, false},
        {"()V", {s}, JniResult::kVoid, false},
        {"(Ljava/lang/Object;)V", {s}, JniResult::kVoid, false},
        {"([B)V", {s}, JniResult::kVoid, false},
        {"(D)V", {j}, JniResult::kVoid, false},
        {"(Ljava/lang/String", {s}, JniResult::kVoid, false},
        {"V", {}, JniResult::kVoid, false},
        {"", {}, JniResult::kVoid, false},
        {"()VV", {}, JniResult::kVoid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(stage::JniSignature::fits(c.signature, c.args, c.result), c.fits);
    }
}

TEST_F(BridgeTest, HostMethodIsFoundByClassNameAndSignatureAndCalled) {
    serve("greet", "(Ljava/lang/String;IJZ)V");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "greet", "(Ljava/lang/String;IJZ)V"));
    // The values are picked to show damage on the way: accented text and an emoji for encoding, a
    // negative int for sign, and 1 << 40 (1099511627776), which would not survive being cut to 32
    // bits.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(
        info, {JniArg::string("héllo 🎾"), JniArg::int32(-7), JniArg::int64(1LL << 40), JniArg::boolean(true)}));
    JniHelper::deleteLocalRef(info);
    EXPECT_EQ(info.host, nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"héllo 🎾", "-7", "1099511627776", "1"}));
}

TEST_F(BridgeTest, StringMethodAnswersItsText) {
    serve("name", "()Ljava/lang/String;", "Ngọc 𝄞");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "name", "()Ljava/lang/String;"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(info), "Ngọc 𝄞");
}

TEST_F(BridgeTest, NullStringArgumentArrivesEmpty) {
    serve("show", "(Ljava/lang/String;)V");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "show", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(info, {JniArg::string(nullptr)}));
    // One call holding one empty string, which is different from no call and from a call without
    // arguments.
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{""}}));
}

// The rows change one thing at a time: an unknown class, an unknown method, a signature that
// differs from the registered one, then a null in each of the three places. Each must fail with
// exactly one log line and leave info.host null.
TEST_F(BridgeTest, LookUpThatFailsLogsOneLineAndLeavesNothing) {
    serve("show", "(Ljava/lang/String;)V");
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {{"com/example/Other", "show", "(Ljava/lang/String;)V"},
                          {kClass, "hide", "(Ljava/lang/String;)V"},
                          {kClass, "show", "(Ljava/lang/String;J)V"},
                          {nullptr, "show", "()V"},
                          {kClass, nullptr, "()V"},
                          {kClass, "show", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method ? c.method : "(null)");
        // A new capture for each row, so the count of one line belongs to that look-up alone.
        LogLines log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        EXPECT_EQ(info.host, nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, ArgumentsThatDoNotFitTheSignatureAreNotPassed) {
    serve("show", "(Ljava/lang/String;J)V");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "show", "(Ljava/lang/String;J)V"));
    LogLines log;
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(info, {JniArg::string("a"), JniArg::int32(3)}));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(info, {JniArg::string("a")}));
    // Here the arguments do fit. What fails is the result: the method is declared V but is called
    // for a string, so the answer is empty and the host method is not run.
    EXPECT_EQ(JniHelper::callStaticStringMethod(info, {JniArg::string("a"), JniArg::int64(3)}), "");
    EXPECT_TRUE(calls.empty());
    // One line for each of the three refused calls above.
    EXPECT_EQ(log.count("do not fit the signature"), 3);
}

// A JniMethodInfo stays usable after the table is emptied, so a method found earlier can still be
// called. Only a new look-up notices that the entry is gone.
TEST_F(BridgeTest, CallKeepsItsMethodWhenTheTableChanges) {
    serve("show", "()V");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "show", "()V"));
    JniHostTable::getInstance()->clear();
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(info));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "show", "()V"));
}
