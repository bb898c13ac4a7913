/*
 * Feeds batches of touch inputs to a TouchDispatcher and checks which receivers hear about them
 * and in what order. Targeted receivers are asked one touch at a time and may claim it by
 * returning true from onTouchBegan; standard receivers get the remaining touches of a batch as one
 * list. A claim decides where the later moves, end or cancel of that touch go, and a swallowing
 * claim hides it from receivers further back. Hooks change the registrations in the middle of a
 * dispatch, and the last test follows the lifetime of the Touch objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Touch.h"
#include "run/TouchDispatcher.h"

using namespace stage;

namespace {

// A receiver that claims touches left of `claimBelowX` and logs every call as
// "<name>:<call>:<touch ids>".
class Receiver : public TouchDelegate {
public:
    Receiver(std::string name, std::vector<std::string>* log, float claimBelowX = 1e9f)
        : name(std::move(name)), log(log), claimBelowX(claimBelowX) {}

    bool onTouchBegan(Touch* t) override {
        // The answer is fixed before the hook runs, so a hook that alters the registrations cannot
        // change the claim. The test is strict: with a limit of 100, x = 100 is declined.
        const bool claim = t->getLocation().x < claimBelowX;
        note(claim ? "began" : "declined", t);
        if (hook) hook();
        return claim;
    }
    void onTouchMoved(Touch* t) override {
        note("moved", t);
        if (hook) hook();
    }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void onTouchesBegan(const TouchList& ts) override { noteAll("all-began", ts); }
    void onTouchesMoved(const TouchList& ts) override { noteAll("all-moved", ts); }
    void onTouchesEnded(const TouchList& ts) override { noteAll("all-ended", ts); }
    void onTouchesCancelled(const TouchList& ts) override { noteAll("all-cancelled", ts); }

    void note(const char* what, Touch* t) { log->push_back(name + ":" + what + ":" + std::to_string(t->getId())); }
    void noteAll(const char* what, const TouchList& ts) {
        std::string ids;
        // Ids are joined without a separator in list order, so "23" means touch 2 and then touch
        // 3. This stays readable while the tests use single-digit ids.
        for (Touch* t : ts) ids += std::to_string(t->getId());
        log->push_back(name + ":" + what + ":" + ids);
    }

    std::string name;
    std::vector<std::string>* log;
    float claimBelowX;
    std::function<void()> hook;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    // Releases whatever a test left in the autorelease pool, so that it does not reach into the
    // next test.
    void TearDown() override { AutoreleasePool::current().drain(); }

    void send(TouchPhase phase, std::vector<TouchInput> inputs) {
        // All inputs go in as one batch. The vector is a by-value parameter, so the array behind
        // the pointer lives until the call returns.
        dispatcher.handleTouches(phase, inputs.data(), inputs.size());
    }
    // The second point has y mirrored in a height of 800: at(1, 50) gives (50, 0) and (50, 800).
    static TouchInput at(int id, float x, float y = 0) { return TouchInput{id, {x, y}, {x, 800 - y}}; }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping also empties the log, so each check covers just the calls made since the
        // previous take().
        out.swap(log);
        return out;
    }

    TouchDispatcher dispatcher;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatcherTest, PriorityOrderSwallowingAndClaimedTouchRouting) {
    Receiver low("low", &log, 100);  // priority 0, swallows, claims x < 100
    Receiver high("high", &log);     // priority 5, does not swallow, claims all
    Receiver all("all", &log);       // all-touches
    // Registration runs opposite to the expected call order. The lower priority number is asked
    // first, and targeted receivers come before standard ones even if added later.
    dispatcher.addStandardDelegate(&all, 0);
    dispatcher.addTargetedDelegate(&high, 5, false);
    dispatcher.addTargetedDelegate(&low, 0, true);

    // x = 50 lies below the limit of `low`, which claims and swallows the touch, so `high` is not
    // even asked.
    send(TouchPhase::kBegan, {at(1, 50)});
    EXPECT_EQ(take(), (Log{"low:began:1"}));
    // Moves and end of a claimed touch go only to its claimant, even off its area.
    send(TouchPhase::kMoved, {at(1, 300)});
    send(TouchPhase::kEnded, {at(1, 300)});
    EXPECT_EQ(take(), (Log{"low:moved:1", "low:ended:1"}));

    send(TouchPhase::kBegan, {at(2, 200)});
    // The touch moves into the area of `low`, but that receiver declined it at the start and is
    // not asked again. `high` claimed without swallowing, so `all` hears about the same touch as
    // well.
    send(TouchPhase::kMoved, {at(2, 20)});
    send(TouchPhase::kEnded, {at(2, 20)});
    EXPECT_EQ(take(), (Log{"low:declined:2", "high:began:2", "all:all-began:2", "high:moved:2", "all:all-moved:2",
                           "high:ended:2", "all:all-ended:2"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TwoFingersRouteIndependentlyAndAllTouchesGetOnlyUnswallowed) {
    Receiver left("left", &log, 100);
    Receiver all("all", &log);
    dispatcher.addTargetedDelegate(&left, 0, true);
    dispatcher.addStandardDelegate(&all, 0);

    send(TouchPhase::kBegan, {at(1, 50), at(2, 300), at(3, 400)});
    // Touch 1 sits in the middle of the batch, yet its claimant hears first; 2 and 3 then arrive
    // together as "23".
    send(TouchPhase::kMoved, {at(2, 310), at(1, 60), at(3, 410)});
    send(TouchPhase::kEnded, {at(1, 60)});
    // The list keeps the order of the batch rather than sorting by id, which gives "32".
    send(TouchPhase::kEnded, {at(3, 410), at(2, 310)});
    EXPECT_EQ(take(), (Log{"left:began:1", "left:declined:2", "left:declined:3", "all:all-began:23", "left:moved:1",
                           "all:all-moved:23", "left:ended:1", "all:all-ended:32"}));
}

TEST_F(TouchDispatcherTest, CancelReachesClaimantsAndAllTouches) {
    Receiver left("left", &log, 100);
    Receiver all("all", &log);
    dispatcher.addTargetedDelegate(&left, 0, true);
    dispatcher.addStandardDelegate(&all, 0);
    send(TouchPhase::kBegan, {at(1, 50)});
    send(TouchPhase::kBegan, {at(2, 500)});
    take();
    // Touch 1 was swallowed when it began, so its cancel must not reach `all`.
    send(TouchPhase::kCancelled, {at(1, 50)});
    EXPECT_EQ(take(), (Log{"left:cancelled:1"}));
    // Touch 2 is the one still down. `left` declined it, so the cancel goes to `all` alone.
    dispatcher.cancelAllTouches();
    EXPECT_EQ(take(), (Log{"all:all-cancelled:2"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
    // After the cancel the id is free again; unknown ids are ignored.
    send(TouchPhase::kMoved, {at(7, 1)});
    send(TouchPhase::kBegan, {at(1, 10)});
    send(TouchPhase::kBegan, {at(1, 10)});  // already down: ignored
    EXPECT_EQ(take(), (Log{"left:began:1"}));
}

TEST_F(TouchDispatcherTest, ClaimantRemovedWhileTouchInFlight) {
    Receiver first("first", &log, 100);
    Receiver second("second", &log, 100);
    Receiver all("all", &log);
    // `first` claims without swallowing, which lets `second` claim the same touch. `second`
    // swallows it and so keeps it from `all`.
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addTargetedDelegate(&second, 1, true);
    dispatcher.addStandardDelegate(&all, 0);
    send(TouchPhase::kBegan, {at(1, 10)});
    EXPECT_EQ(take(), (Log{"first:began:1", "second:began:1"}));
    // `first` removes itself and `second` during a move: second gets nothing
    // more, and the swallowed touch does not leak to the all-touches receiver.
    first.hook = [&] {
        dispatcher.removeDelegate(&first);
        dispatcher.removeDelegate(&second);
    };
    send(TouchPhase::kMoved, {at(1, 20)});
    // Both claimants are gone by now, but the touch still counts as swallowed, so its end is
    // delivered to nobody.
    send(TouchPhase::kEnded, {at(1, 20)});
    EXPECT_EQ(take(), (Log{"first:moved:1"}));
    EXPECT_FALSE(dispatcher.isRegistered(&first));
    EXPECT_TRUE(dispatcher.isRegistered(&all));
}

TEST_F(TouchDispatcherTest, ReceiverAddedDuringDispatchJoinsAtTheNextBatch) {
    Receiver adder("adder", &log, 0);  // claims nothing
    Receiver late("late", &log);
    Receiver lateAll("lateAll", &log);
    dispatcher.addTargetedDelegate(&adder, 5, true);
    adder.hook = [&] {
        // The hook runs during touch 1 of a batch of two. Touch 2 must still be offered to `adder`
        // and not to `late`, and the batch produces no all-began call.
        dispatcher.addTargetedDelegate(&late, 0, true);  // asked before `adder` from now on
        dispatcher.addStandardDelegate(&lateAll, 0);
        adder.hook = nullptr;
    };
    send(TouchPhase::kBegan, {at(1, 10), at(2, 10)});
    EXPECT_EQ(take(), (Log{"adder:declined:1", "adder:declined:2"}));
    send(TouchPhase::kBegan, {at(3, 10)});
    // `late` claims and swallows touch 3, so neither `adder` nor `lateAll` hears of it.
    EXPECT_EQ(take(), (Log{"late:began:3"}));
    // The touches that nobody claimed are now seen by the new all-touches receiver.
    send(TouchPhase::kEnded, {at(1, 10)});
    EXPECT_EQ(take(), (Log{"lateAll:all-ended:1"}));
}

TEST_F(TouchDispatcherTest, TouchObjectsAreReusedAndKeptForHolders) {
    struct Grabber : TouchDelegate {
        bool onTouchBegan(Touch* t) override {
            touches.push_back(t);
            return true;
        }
        // These are plain pointers without a retain, so collecting them does not keep the touches
        // from being reused.
        std::vector<Touch*> touches;
    } grab;
    dispatcher.addTargetedDelegate(&grab, 0, true);
    send(TouchPhase::kBegan, {at(1, 10)});
    send(TouchPhase::kEnded, {at(1, 10)});
    // After the drain the pool holds no reference to the first touch when its reuse is checked.
    AutoreleasePool::current().drain();
    send(TouchPhase::kBegan, {at(1, 40)});
    // Fatal on failure, because the next lines index into the vector.
    ASSERT_EQ(grab.touches.size(), 2u);
    EXPECT_EQ(grab.touches[0], grab.touches[1]);  // the same finger's object again
    Touch* seen = grab.touches[1];
    // A reused object starts afresh: the start location is 40 from the new touch, not 10 from the
    // earlier one.
    EXPECT_EQ(seen->getStartLocation(), Point(40, 0));
    // Somebody keeps the touch past its end: it is not recycled under them.
    seen->retain();
    send(TouchPhase::kEnded, {at(1, 45)});
    send(TouchPhase::kBegan, {at(1, 90)});
    // With the extra reference held, the new touch gets another object, and `seen` keeps its last
    // position 45 instead of jumping to 90.
    EXPECT_NE(grab.touches[2], seen);
    EXPECT_EQ(seen->getLocation(), Point(45, 0));
    // Balances the retain() above.
    seen->release();
    send(TouchPhase::kEnded, {at(1, 90)});
}

}  // namespace
