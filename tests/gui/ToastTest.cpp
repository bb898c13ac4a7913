/*
 * Checks the life of the toast message: where it is placed, how it fades, and how a new message or
 * a clear acts on one already showing. One toast node sits on layer 5 under Toast::kTag and is
 * reused by later calls, so tests may keep its pointer across makeToast() and clearToast(). The
 * screen fixture supplies the scene, the layers and the frames, and time passes only when a test
 * calls advance().
 */
#include "GUI/Toast.h"
#include "ScreenFixture.h"
#include "scene/LabelTTF.h"
#include "scene/Scale9Sprite.h"

namespace {

class ToastTest : public guitest::ScreenFixture {
protected:
    Toast* toast() { return Toast::current(); }
};

}  // namespace

TEST_F(ToastTest, ToastIsMadeOnceOnTheToastLayer) {
    Toast::clearToast();  // before any toast: nothing
    EXPECT_EQ(layer(5)->getChildrenCount(), 0u);

    Toast::makeToast(2, "Tap screen to move the ball");
    Toast* t = toast();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(layer(5)->getChildByTag(Toast::kTag), t);
    EXPECT_EQ(t->getPosition(), stage::Point(guitest::kWinW / 2, guitest::kWinH * 0.2f));
    ASSERT_NE(t->getLabel(), nullptr);
    ASSERT_NE(t->getBackground(), nullptr);
    EXPECT_EQ(t->getLabel()->getString(), "Tap screen to move the ball");
    EXPECT_EQ(t->getLabel()->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(t->getLabel()->getFontSize(), 20);
    const stage::Size text = t->getLabel()->getContentSize();
    EXPECT_EQ(t->getContentSize(), text);  // the first message: no margin in the node's size
    // The first message gets a background 16 wider and 30 higher than its text. A reused toast
    // gets 16 and 12, and then its node size includes the margin too.
    EXPECT_EQ(t->getBackground()->getPreferredSize(), stage::Size(text.width + 16, text.height + 30));
    EXPECT_EQ(t->getBackground()->getColor(), stage::Color3B::kWhite);

    Toast::makeToast(1, "Second");
    EXPECT_EQ(toast(), t);
    EXPECT_EQ(layer(5)->getChildrenCount(), 1u);
    const stage::Size second = t->getLabel()->getContentSize();
    EXPECT_EQ(t->getLabel()->getString(), "Second");
    EXPECT_EQ(t->getContentSize(), stage::Size(second.width + 16, second.height + 12));
    EXPECT_EQ(t->getBackground()->getPreferredSize(), t->getContentSize());
}

// The toast's timeline after makeToast(seconds): faded in over 0.15 s, opaque
// for `seconds`, faded out over 0.15 s, hidden at seconds + 0.3 s.
TEST_F(ToastTest, TimingOfOneToast) {
    const struct {
        float seconds;
        float at;
        bool visible;
        int opacity;
    } cases[] = {
        {2, 0.0f, true, 0},   {2, 0.05f, true, 85}, {2, 0.15f, true, 255},   {2, 2.15f, true, 255},
        {2, 2.25f, true, 85}, {2, 2.35f, false, 0}, {0, 0.05f, true, 85},    {0, 0.15f, true, 255},
        {0, 0.25f, true, 85}, {0, 0.35f, false, 0}, {0.5f, 0.75f, true, 85}, {0.5f, 0.85f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "makeToast(" << c.seconds << ") at " << c.at);
        // A fresh scene for each row, since a toast left from the row before would be reused. The
        // framework's own TearDown() then matches the last SetUp().
        TearDown();
        SetUp();
        Toast::makeToast(c.seconds, "hello");
        advance(c.at);
        Toast* t = toast();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->isVisible(), c.visible);
        EXPECT_NEAR(t->getLabel()->getOpacity(), c.opacity, 2);
        EXPECT_NEAR(t->getBackground()->getOpacity(), c.opacity, 2);
    }
}

TEST_F(ToastTest, NewMessageRestartsTheTimer) {
    Toast::makeToast(2, "first");
    advance(0.5f);
    Toast::makeToast(2, "second");
    Toast* t = toast();
    EXPECT_EQ(t->getLabel()->getString(), "second");  // at once
    EXPECT_EQ(t->getLabel()->getOpacity(), 0);        // fades start again
    // The second toast ends 2.3 s after its own call, so it still shows at 2.25 s and is gone at
    // 2.35 s.
    advance(2.25f);  // 2.75 s after the first call: the first timer would have hidden it
    EXPECT_TRUE(t->isVisible());
    advance(0.1f);  // 2.35 s after the second
    EXPECT_FALSE(t->isVisible());
}

TEST_F(ToastTest, ClearHidesAtOnceAndTheNextToastStartsOver) {
    Toast::makeToast(2, "first");
    advance(0.5f);
    Toast::clearToast();
    Toast* t = toast();
    EXPECT_FALSE(t->isVisible());
    // The node, its label and its background run actions of their own, so a clear has to stop them
    // on each; one left behind could change the hidden toast later.
    EXPECT_EQ(t->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getLabel()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getBackground()->getNumberOfRunningActions(), 0u);
    advance(3);
    EXPECT_FALSE(t->isVisible());

    Toast::makeToast(1, "again");
    EXPECT_EQ(t->getLabel()->getOpacity(), 0);
    advance(0.15f);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->getLabel()->getOpacity(), 255);
}

TEST_F(ToastTest, ForeignNodeUnderTheTagIsNotTakenForTheToast) {
    stage::Node* other = stage::Node::create();
    layer(5)->addChild(other, 0, Toast::kTag);
    Toast::clearToast();  // not a toast: left alone
    EXPECT_TRUE(other->isVisible());
    // The tag alone is not enough: a plain node that carries it is not returned as the toast.
    EXPECT_EQ(Toast::current(), nullptr);
    Toast::makeToast(1, "one");
    Toast::makeToast(1, "two");  // the toast made beside it is reused
    EXPECT_EQ(layer(5)->getChildrenCount(), 2u);
    EXPECT_EQ(Toast::current()->getLabel()->getString(), "two");
    EXPECT_TRUE(other->isVisible());

    // The global pointer must be put back, because TearDown() deletes the layer manager through
    // it.
    LayerMgr* saved = layerMgr;
    layerMgr = nullptr;
    Toast::makeToast(1, "no layers");  // nothing to show it on: nothing happens
    Toast::clearToast();
    layerMgr = saved;
}
