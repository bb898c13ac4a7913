// Movement playback on the made-up rig (frame rate 10): entering and playing
// phases, tween timing across frames, looping passes, the completion event,
// movement-level jumps, depth changes from key frames and stepped poses.
// Frames are 0.125 s, exact in binary, so phase ends fall on whole steps.

#include "ArmatureTestSupport.h"
#include "support/EngineGuard.h"

namespace {

constexpr float kStep = 0.125f;

class PlaybackTest : public skeltest::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        loadRig();
        node = makeNode("rig");
        ASSERT_NE(node, nullptr);
        animation = node->getArmature()->getAnimation();
        body = node->getBone("body");
        head = node->getBone("head");
    }
    void TearDown() override {
        if (node) node->release();
        SkeletonTest::TearDown();
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) node->update(kStep);
    }

    TavAnimation* node = nullptr;
    Animation* animation = nullptr;
    Bone* body = nullptr;
    Bone* head = nullptr;
    skeltest::RecordingListener listener;
};

TEST_F(PlaybackTest, GotoAndPlayTakesTheMovementsOwnValuesForNegativeArguments) {
    // "slide": to 0.5 s, tween 2 s, once. "spin": to 0, tween 2 s, loops.
    // "pose": a single frame.
    const struct {
        const char* what;
        bool afterAnother;  // a movement was started before
        const char* movement;
        float durationTo, durationTween;
        int loop;
        float totalTime, tweenTime;
        int loopState, loopValue;
    } cases[] = {
        {"first play enters at once", false, "slide", -1, -1, -1, 0, 2, Animation::kEnterOnce, 0},
        {"later plays take the movement's entering time", true, "slide", -1, -1, -1, 0.5f, 2, Animation::kEnterOnce, 0},
        {"explicit values win", true, "slide", 0.25f, 3, 1, 0.25f, 3, Animation::kEnterLoop, 1},
        {"loop flag from the movement", false, "spin", -1, -1, -1, 0, 2, Animation::kEnterLoop, 1},
        {"play once a looping movement", false, "spin", -1, -1, 0, 0, 2, Animation::kEnterOnce, 0},
        {"single pose", false, "pose", 0.5f, -1, -1, 0.5f, 0.1f, Animation::kSinglePose, 0},
    };
    for (const auto& c : cases) {
        TavAnimation* fresh = makeNode("rig");
        Animation* a = fresh->getArmature()->getAnimation();
        if (c.afterAnother) a->gotoAndPlay("spin");
        a->gotoAndPlay(c.movement, c.durationTo, c.durationTween, c.loop);
        EXPECT_EQ(a->getMovementID(), c.movement) << c.what;
        EXPECT_FLOAT_EQ(a->getTotalTime(), c.totalTime) << c.what;
        EXPECT_FLOAT_EQ(a->getDurationTween(), c.tweenTime) << c.what;
        EXPECT_EQ(a->getLoopState(), c.loopState) << c.what;
        EXPECT_EQ(a->getLoop(), c.loopValue) << c.what;
        EXPECT_TRUE(a->getIsPlaying()) << c.what;
        EXPECT_FALSE(a->getIsComplete()) << c.what;
        fresh->release();
    }
}

TEST_F(PlaybackTest, PlayOnceEntersHoldsTweensAcrossFramesAndCompletesOnce) {
    // Body key frames: x 0 for 1 s, then x 100 for 1 s; played over 2 s after
    // holding the first frame for 0.5 s.
    animation->setAnimationListener(&listener);
    animation->gotoAndPlay("slide", 0.5f, -1, 0);
    const struct {
        float at;  // seconds since the play
        int loopState;
        float x;
        size_t events;
    } timeline[] = {
        {0.25f, Animation::kEnterOnce, 0, 0},  // entering: the first frame held
        {0.5f, Animation::kPlayOnce, 0, 0},    // entering over, playing from 0
        {1.0f, Animation::kPlayOnce, 50, 0},   // a quarter through: half way across frame 0
        {1.25f, Animation::kPlayOnce, 75, 0},
        {1.5f, Animation::kPlayOnce, 100, 0},  // frame 1 reached: the last, held
        {2.375f, Animation::kPlayOnce, 100, 0},
        {2.5f, Animation::kPlayOnce, 100, 1},  // two seconds of play: complete
        {4.0f, Animation::kPlayOnce, 100, 1},  // told once only
    };
    float now = 0;
    for (const auto& row : timeline) {
        steps(int((row.at - now) / kStep + 0.5f));
        now = row.at;
        EXPECT_EQ(animation->getLoopState(), row.loopState) << row.at;
        EXPECT_NEAR(body->globalNode.x, row.x, 1e-3) << row.at;
        EXPECT_EQ(listener.events.size(), row.events) << row.at;
    }
    EXPECT_EQ(listener.events, (std::vector<std::string>{"0 slide"}));
    EXPECT_TRUE(animation->getIsPlaying()) << "the clock stops, the flag stays";
    EXPECT_FLOAT_EQ(animation->getCurrentTime(), 2);
}

TEST_F(PlaybackTest, LoopingCountsPassesAndHandsTheTweensTheFraction) {
    // Body key frames: x 0 for 0.5 s then x 100 for 0.5 s; each pass takes 2 s.
    animation->setAnimationListener(&listener);
    animation->gotoAndPlay("spin");
    steps(1);  // the entering phase of 0 s ends on the first step
    ASSERT_EQ(animation->getLoopState(), Animation::kLooping);
    ASSERT_FLOAT_EQ(animation->getCurrentTime(), 0);
    const struct {
        float currentTime;
        int loop;
        float x;
    } rows[] = {
        {0.5f, 0, 50},   // progress 0.25
        {4.5f, 2, 50},   // progress 2.25: third pass, a quarter in
        {5.0f, 2, 100},  // progress 2.5: the second frame
        {6.25f, 3, 25},  // progress 3.125
        {10.0f, 5, 0},   // a pass starts again at frame 0
    };
    float now = 0;
    for (const auto& row : rows) {
        steps(int((row.currentTime - now) / kStep + 0.5f));
        now = row.currentTime;
        EXPECT_FLOAT_EQ(animation->getCurrentTime(), row.currentTime);
        EXPECT_EQ(animation->getLoop(), row.loop) << row.currentTime;
        EXPECT_NEAR(body->globalNode.x, row.x, 1e-3) << row.currentTime;
    }
    EXPECT_TRUE(listener.events.empty()) << "a looping movement never completes";
}

TEST_F(PlaybackTest, SinglePoseCompletesOnceEvenWhenAskedToLoop) {
    animation->setAnimationListener(&listener);
    for (int loop : {0, 1}) {
        listener.events.clear();
        animation->gotoAndPlay("pose", 0, -1, loop);
        steps(20);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"0 pose"})) << "loop " << loop;
        EXPECT_TRUE(body->displayShown);
    }
}

TEST_F(PlaybackTest, TimeScaleStopAndPlay) {
    animation->gotoAndPlay("slide", 0, -1, 0);
    steps(2);
    const float before = animation->getCurrentTime();
    ASSERT_GT(before, 0);

    animation->setTimeScale(-3);
    EXPECT_EQ(animation->getTimeScale(), 0);
    steps(4);
    EXPECT_EQ(animation->getCurrentTime(), before);
    EXPECT_TRUE(animation->getIsPlaying());

    animation->setTimeScale(2);
    steps(1);
    EXPECT_FLOAT_EQ(animation->getCurrentTime(), before + 2 * kStep);

    node->stop();
    EXPECT_TRUE(animation->getIsPause());
    steps(4);
    EXPECT_FLOAT_EQ(animation->getCurrentTime(), before + 2 * kStep);
    animation->play();
    steps(1);
    EXPECT_FLOAT_EQ(animation->getCurrentTime(), before + 4 * kStep);

    // With nothing started, play() starts the first movement in file order.
    TavAnimation* fresh = makeNode("rig");
    fresh->getArmature()->getAnimation()->play();
    EXPECT_EQ(fresh->getCurrentAnimationId(), "slide");
    EXPECT_EQ(fresh->getArmature()->getAnimation()->getMovementList(),
              (std::vector<std::string>{"slide", "spin", "jump", "sink", "pose"}));
    fresh->release();
}

TEST_F(PlaybackTest, UnknownMovementLogsAndKeepsPlaying) {
    animation->gotoAndPlay("spin");
    steps(3);
    skeltest::LogCapture log;
    apptest::ExpectAssertions noMovement(1);
    node->play("no such movement");
    EXPECT_EQ(log.count("no amation"), 1);
    EXPECT_EQ(node->getCurrentAnimationId(), "spin");
    EXPECT_EQ(animation->getLoopState(), Animation::kLooping);
    EXPECT_TRUE(animation->getIsPlaying());
}

TEST_F(PlaybackTest, MovementFrameNamingAMovementSwitchesToIt) {
    // "jump": body frames of 0.5 s each, the second naming "slide"; the head
    // has no timeline there and is hidden while it plays.
    animation->gotoAndPlay("jump");
    EXPECT_FALSE(head->displayShown);
    steps(4);  // 0.375 s into the playing phase
    EXPECT_EQ(node->getCurrentAnimationId(), "jump");
    steps(1);  // 0.5 s: the second frame is reached
    EXPECT_EQ(node->getCurrentAnimationId(), "slide");
    EXPECT_EQ(animation->getLoopState(), Animation::kEnterOnce);
    EXPECT_FLOAT_EQ(animation->getTotalTime(), 0.5f) << "slide's own entering time";
    EXPECT_TRUE(head->displayShown) << "slide has a head timeline";
}

TEST_F(PlaybackTest, KeyFrameDepthReordersTheBonesAtTheNextUpdate) {
    // "sink": the body (z 5) drops to z 2 at its second frame, below the head (z 3).
    const auto order = [this] {
        std::vector<std::string> names;
        for (const Bone* bone : node->getArmature()->topBones) names.push_back(bone->name);
        return names;
    };
    animation->gotoAndPlay("sink");
    steps(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"head", "body"}));
    steps(4);  // 0.5 s into the playing phase
    EXPECT_EQ(body->globalNode.z, 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"body", "head"}));
}

TEST_F(PlaybackTest, NoTweenArmaturesStepFromFrameToFrame) {
    for (bool noTween : {false, true}) {
        Armature* armature = BaseFactory::shared()->createArmature("rig", "rig", noTween);
        ASSERT_NE(armature, nullptr);
        Bone* bone = armature->getBone("body");
        armature->getAnimation()->gotoAndPlay("slide", 0, -1, 0);
        for (int i = 0; i < 5; ++i) armature->advanceTime(kStep);  // 0.5 s of play: progress 0.25
        EXPECT_NEAR(bone->globalNode.x, noTween ? 0 : 50, 1e-3) << noTween;
        for (int i = 0; i < 4; ++i) armature->advanceTime(kStep);  // frame 1 reached
        EXPECT_NEAR(bone->globalNode.x, 100, 1e-3) << noTween;
        delete armature;
    }
}

}  // namespace
