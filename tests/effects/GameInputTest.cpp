/*
 * Follows touches from the headless platform through the touch dispatcher to the GameInput layer
 * and on to its handler. The layer gathers the unclaimed fingers of a frame into one batch per
 * phase, which the first tests observe by swapping in a recording handler. The later tests keep
 * the handler the layer made itself and check what a tap does: it hides a cow from game->cowList
 * and leaves a burst on layer 1. Fingers are given in design units and converted to window pixels,
 * and nothing is delivered until a frame has run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Effect/ParticleEffect.h"
#include "EffectsFixture.h"
#include "GameInput.h"
#include "GameInputHandler.h"
#include "base/Touch.h"
#include "run/TouchDispatcher.h"

namespace effectstest {
namespace {

// Writes down every batch that reaches it: the phase and the finger ids, in order.
class RecordingHandler : public GameInputHandler {
public:
    // The log is borrowed and must outlive the handler. In the fixture it is a member, which still
    // exists when TearDown deletes the layers and the input with them.
    explicit RecordingHandler(std::vector<std::string>* log) : log(log) {}
    void touchesBegan(const stage::TouchList& touches) override { note("began", touches); }
    void touchesMoved(const stage::TouchList& touches) override { note("moved", touches); }
    void touchesEnded(const stage::TouchList& touches) override { note("ended", touches); }

private:
    // Turns a batch into one line, such as "began 0 1 2". Comparing lines therefore checks the
    // grouping, the phase and the order of the fingers at once.
    void note(const char* phase, const stage::TouchList& touches) {
        std::string line = phase;
        for (const stage::Touch* touch : touches) line += " " + std::to_string(touch->getId());
        log->push_back(line);
    }
    std::vector<std::string>* log;
};

// A screen-like receiver: claims and swallows the touches that begin in the upper half.
class UpperHalfScreen : public stage::TouchDelegate {
public:
    // The claim is decided when the finger goes down, and later moves of that finger follow it.
    // The limit is strict: a touch at exactly 400 is not claimed.
    bool onTouchBegan(stage::Touch* touch) override { return touch->getLocation().y > 400; }
};

class GameInputTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        input = GameInput::create();
        ASSERT_NE(input, nullptr);
        // Entering the scene through layer 2 is what creates the handler and registers the input
        // for touches. The layer owns the input; the global set next is a plain pointer, which
        // TearDown clears before it deletes the layers.
        layer(2)->addChild(input);
        gameInput = input;
    }

    // Replaces the handler the layer made. The new one is handed over to the input: nothing in the
    // test deletes it.
    void record() { input->setHandler(new RecordingHandler(&batches)); }

    struct Finger {
        int id;
        float x, y;  // design units
    };
    // One frame of fingers going down, one of them moving, one of them lifting.
    void touchAll(const std::vector<Finger>& fingers) {
        // Every finger of a phase is queued before the single frame that delivers them. A frame
        // per finger would give several batches of one instead of one batch of all.
        for (const Finger& f : fingers) {
            const stage::Point p = pixels({f.x, f.y});
            platform.touchDown(f.id, p.x, p.y);
        }
        frames(1);
        for (const Finger& f : fingers) {
            // Shifted by 5 units so that the finger really moves; it is later lifted at this same
            // place.
            const stage::Point p = pixels({f.x + 5, f.y});
            platform.touchMove(f.id, p.x, p.y);
        }
        frames(1);
        for (const Finger& f : fingers) {
            const stage::Point p = pixels({f.x + 5, f.y});
            platform.touchUp(f.id, p.x, p.y);
        }
        frames(1);
    }

    GameInput* input = nullptr;
    std::vector<std::string> batches;
};

TEST_F(GameInputTest, EveryUnclaimedFingerOfAFrameReachesTheHandlerAsOneBatch) {
    ASSERT_NE(input->getHandler(), nullptr) << "made on entering the scene";
    EXPECT_TRUE(director->getTouchDispatcher()->isRegistered(input));
    EXPECT_EQ(input->getContentSize(), director->getWinSize());
    record();

    UpperHalfScreen screen;
    const struct {
        const char* what;
        bool screenUp;
        std::vector<Finger> fingers;
        std::vector<std::string> expected;
    } cases[] = {
        {"one finger", false, {{0, 100, 100}}, {"began 0", "moved 0", "ended 0"}},
        {"three fingers",
         false,
         {{0, 100, 100}, {1, 300, 200}, {2, 200, 700}},
         {"began 0 1 2", "moved 0 1 2", "ended 0 1 2"}},
        {"a screen claims the upper finger",
         true,
         {{0, 100, 100}, {1, 300, 200}, {2, 200, 700}},
         {"began 0 1", "moved 0 1", "ended 0 1"}},
        {"a screen claims every finger", true, {{3, 100, 500}, {4, 300, 600}}, {}},
    };
    for (const auto& c : cases) {
        // The cases share one log, so the lines of the case before must go first.
        batches.clear();
        // Registered as swallowing, so a claimed finger never reaches the input. The finger at y =
        // 700 is in the batch when the screen is down and missing when it is up.
        if (c.screenUp) director->getTouchDispatcher()->addTargetedDelegate(&screen, 1, true);
        touchAll(c.fingers);
        // The next case may need the screen down, and the dispatcher must not keep a pointer to
        // this local object after the test.
        if (c.screenUp) director->getTouchDispatcher()->removeDelegate(&screen);
        // When the screen claims all the fingers the expected list is empty: the handler gets no
        // call at all, not a batch without touches.
        EXPECT_EQ(batches, c.expected) << c.what;
        EXPECT_EQ(director->getTouchDispatcher()->getActiveTouchCount(), 0u) << c.what;
    }
}

TEST_F(GameInputTest, OutOfTheSceneItHearsNothingAndKeepsItsHandlerForTheNextEntry) {
    record();
    GameInputHandler* handler = input->getHandler();
    // Layer 2 holds the input, so removing it could free it. This reference carries it over to the
    // next entry and is given back once the layer holds it again.
    input->retain();
    input->removeFromParent();
    EXPECT_FALSE(director->getTouchDispatcher()->isRegistered(input));
    touchAll({{0, 100, 100}});
    EXPECT_TRUE(batches.empty());

    layer(2)->addChild(input);
    input->release();
    EXPECT_TRUE(director->getTouchDispatcher()->isRegistered(input));
    EXPECT_EQ(input->getHandler(), handler) << "one handler for the layer's life";
    touchAll({{0, 100, 100}});
    EXPECT_EQ(batches, (std::vector<std::string>{"began 0", "moved 0", "ended 0"}));
}

// The rig's body covers position + (0..32, 0..32), its head position + (0..32, 40..72).
TEST_F(GameInputTest, ATapHidesTheFirstVisibleTouchedCowAndLeavesABurstOnLayerOne) {
    // Taps are read relative to the cow: (116, 156) on a cow at (100, 100) is (16, 56), inside the
    // head, while (90, 116) is 10 units left of the body. Where cows overlap, the list order
    // decides and hidden ones are passed over.
    const struct {
        const char* what;
        std::vector<stage::Point> cows;
        std::vector<bool> visible;
        stage::Point tap;
        int hidden;  // index into cows, -1: none
    } cases[] = {
        {"no cows: only the trace", {}, {}, {116, 116}, -1},
        {"a tap on the body", {{100, 100}}, {true}, {116, 116}, 0},
        {"a tap on the head", {{100, 100}}, {true}, {116, 156}, 0},
        {"a tap beside the cow", {{100, 100}}, {true}, {90, 116}, -1},
        {"overlapping: the earlier one", {{100, 100}, {100, 100}}, {true, true}, {116, 116}, 0},
        {"overlapping, the earlier hidden: the later one", {{100, 100}, {100, 100}}, {false, true}, {116, 116}, 1},
        {"a hidden cow alone is not tapped", {{100, 100}}, {false}, {116, 116}, -1},
        {"the touched one of two apart", {{100, 100}, {300, 300}}, {true, true}, {316, 316}, 1},
    };
    for (const auto& c : cases) {
        game->cowList.clear();
        // Clears away the burst of the previous case; otherwise the search by tag below could find
        // the old one.
        layer(1)->removeAllChildren();
        for (size_t i = 0; i < c.cows.size(); ++i) {
            TavAnimation* cow = makeRig(c.cows[i]);
            ASSERT_NE(cow, nullptr);
            // Hidden only after makeRig has posed and drawn it, so a hidden cow has its touchable
            // quads too, and only its visibility can keep it from being tapped.
            cow->setVisible(c.visible[i]);
            game->cowList.push_back(cow);
        }
        LogLines log;
        const stage::Point p = pixels(c.tap);
        platform.touchDown(0, p.x, p.y);
        frames(1);
        platform.touchUp(0, p.x, p.y);
        frames(1);

        char trace[64];
        // The trace is expected in design units, although the platform was given pixels, so it
        // also covers the conversion back.
        std::snprintf(trace, sizeof trace, "point.x = %g, point.y = %g", double(c.tap.x), double(c.tap.y));
        EXPECT_EQ(log.count(trace), 1) << c.what;
        for (size_t i = 0; i < c.cows.size(); ++i) {
            // A cow that began hidden stays hidden, the tapped one becomes hidden, and the others
            // must not change.
            const bool expectVisible = c.visible[i] && int(i) != c.hidden;
            EXPECT_EQ(game->cowList[i]->isVisible(), expectVisible) << c.what << " cow " << i;
        }
        stage::Node* burst = layer(1)->getChildByTag(ParticleEffect::kParticleTag);
        if (c.hidden < 0) {
            EXPECT_EQ(burst, nullptr) << c.what;
        } else {
            ASSERT_NE(burst, nullptr) << c.what;
            EXPECT_EQ(burst->getPosition(), c.tap) << c.what;
            EXPECT_EQ(layer(1)->getChildrenCount(), 1u) << c.what;
        }
    }
    // TearDown releases the held cows before the game, so the list is emptied while they are all
    // still alive.
    game->cowList.clear();
}

TEST_F(GameInputTest, OnlyTheFirstFingerOfABatchTaps) {
    TavAnimation* left = makeRig({100, 100});
    TavAnimation* right = makeRig({300, 100});
    game->cowList = {left, right};
    const stage::Point a = pixels({116, 116});
    const stage::Point b = pixels({316, 116});
    // Both fingers go down before the same frame and so share a batch. Each is on a cow of its
    // own, which means the right cow can only stay visible because the second touch was left out.
    platform.touchDown(0, a.x, a.y);
    platform.touchDown(1, b.x, b.y);
    frames(1);
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    game->cowList.clear();
}

TEST_F(GameInputTest, WithoutTheGameOrTheEffectManagerATapStillDoesNotCrash) {
    TavAnimation* cow = makeRig({100, 100});
    game->cowList = {cow};
    EffectMgr* effects = effectMgr;
    // The manager is set aside, not deleted. It has to be back before TearDown, which deletes
    // whatever the global points to.
    effectMgr = nullptr;
    const stage::Point p = pixels({116, 116});
    platform.touchDown(0, p.x, p.y);
    frames(1);
    EXPECT_FALSE(cow->isVisible()) << "hidden even without a burst";
    EXPECT_EQ(layer(1)->getChildrenCount(), 0u);
    effectMgr = effects;

    GameClient* client = game;
    game = nullptr;
    // Shown again so that the next tap would have something to hide if it still reached the cow.
    cow->setVisible(true);
    // The first finger is lifted and a second one pressed in the same frame, both while there is
    // no game.
    platform.touchUp(0, p.x, p.y);
    platform.touchDown(1, p.x, p.y);
    frames(1);
    EXPECT_TRUE(cow->isVisible());
    // Restored before the list is used again and before TearDown, which calls release() through
    // this pointer.
    game = client;
    game->cowList.clear();

    input->getHandler()->touchesBegan({});  // an empty batch is ignored
}

}  // namespace
}  // namespace effectstest
