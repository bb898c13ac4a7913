/*
 * Checks font-backed labels, edit boxes and scroll views by calling them as a game would and
 * reading back their state. Typed text and keys are queued on a headless platform and reach the
 * edit box when a step runs, whereas touches, direct insertions and blink time are handed straight
 * to the nodes. The box being edited is static state shared between tests, so each edit is ended
 * before its test finishes. Label results depend on the fonts installed on the machine, and only
 * the scroll view test renders an image and reads its pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Touch.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "scene/EditBox.h"
#include "scene/LabelTTF.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/ScrollView.h"
#include "scene/Sprite.h"
#include "stage_render/RenderFixture.h"

namespace stage::test {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The length check must come first: with a tail longer than the string, the unsigned
    // subtraction would wrap and compare would throw for a position out of range.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(LabelTTFTest, FontNamesResolveToInstalledFonts) {
    const std::string regular = LabelTTF::resolveFontPath("Arial");
    ASSERT_FALSE(regular.empty());
    // Either font may be the one installed, so the path found here becomes the yardstick for the
    // lookups below instead of a fixed name.
    EXPECT_TRUE(endsWith(regular, "LiberationSans-Regular.ttf") || endsWith(regular, "DejaVuSans.ttf")) << regular;
    EXPECT_EQ(LabelTTF::resolveFontPath("Helvetica"), regular);
    // A path that does not exist falls back to the regular font rather than to an empty string.
    EXPECT_EQ(LabelTTF::resolveFontPath("no/such/font.ttf"), regular);
    const std::string bold = LabelTTF::resolveFontPath("Arial-BoldMT");
    EXPECT_NE(bold.find("Bold"), std::string::npos) << bold;
    // A real file is used as it is.
    EXPECT_EQ(LabelTTF::resolveFontPath(bold), bold);
}

TEST(LabelTTFTest, TextWithLettersTheFontLacksIsDrawnWithAFontThatHasThem) {
    const std::string regular = LabelTTF::resolveFontPath("Arial");
    EXPECT_EQ(LabelTTF::fontPathForText("Arial", "Tap screen"), regular);
    EXPECT_EQ(LabelTTF::fontPathForText("Arial", "Bóng"), regular);  // Latin-1 letters are everywhere
    // Vietnamese letters beyond Latin-1: DejaVu Sans has them all.
    for (const char* text : {"Chạm màn hình để bóng nảy lên", "Đã lưu ảnh chụp màn hình tại"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(endsWith(LabelTTF::fontPathForText("Arial", text), "DejaVuSans.ttf"));
        EXPECT_TRUE(endsWith(LabelTTF::fontPathForText("Arial-BoldMT", text), "DejaVuSans-Bold.ttf"));
    }
    // Nothing has every letter: the named font stands.
    EXPECT_EQ(LabelTTF::fontPathForText("Arial", "\xE6\xBC\xA2"), regular);
    // A lead byte with no continuation byte is malformed UTF-8; it must neither fail nor move the
    // text to another font.
    EXPECT_EQ(LabelTTF::fontPathForText("Arial", "bad \xC3"), regular);
}

TEST(LabelTTFTest, SizesFollowTheTextOrTheDimensions) {
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 20);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 20);
    EXPECT_GE(one.height, 18);
    EXPECT_LE(one.height, 30);
    label->setString("Hello\nHello");
    // The width is that of the widest line, so repeating the same word leaves it unchanged. The
    // height only has to exceed 1.8 times one line, which leaves room for a line step a little
    // under the full single-line height.
    EXPECT_EQ(label->getContentSize().width, one.width);
    EXPECT_GT(label->getContentSize().height, one.height * 1.8f);
    // Given dimensions win over the text: the label stays 80 by 100 however the words wrap, and
    // its texture is 80 pixels wide, one for each unit.
    LabelTTF* boxed = LabelTTF::create("Hello there, a longer line", "Arial", 20, Size(80, 100), TextAlignment::kLeft,
                                       VerticalTextAlignment::kCenter);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(80, 100));
    ASSERT_NE(boxed->getTexture(), nullptr);
    EXPECT_EQ(boxed->getTexture()->getPixelsWide(), 80);
}

// All four callbacks write to one list, so a test can compare their order across kinds and not
// just how often each came.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
};

// Typing goes the way a player's does: the platform's text and key events,
// routed by the director to the box being edited.
TEST(EditBoxTest, TypingReachesTheEditingBoxAndSendsTheFourEventsInOrder) {
    Director* director = Director::getInstance();
    director->reset();
    HeadlessPlatform platform;
    using Key = PlatformEvent::Key;
    EditBox* box = EditBox::create(Size(100, 30), nullptr);
    ASSERT_NE(box, nullptr);
    box->retain();  // past the frames' pool drains
    Recorder recorder;
    box->setDelegate(&recorder);
    box->setMaxLength(4);
    box->setPlaceHolder("name");
    EXPECT_EQ(box->getLabel()->getString(), "name");

    // These events must be delivered by the step before editing begins; left in the queue, they
    // would reach the box later. The expected list has no change event for them.
    platform.typeText("ignored");  // not editing
    platform.pressKey(Key::kBackspace);
    platform.step(1);
    box->beginEditing();
    EXPECT_EQ(EditBox::getEditingBox(), box);
    platform.typeText("ab");
    // The literal is in two pieces because a hex escape swallows every hex digit after it, and c,
    // d, e and f are all hex digits. The limit counts characters, not bytes: a, b, the two-byte
    // letter and c make four characters in five bytes, and the rest is dropped with a single
    // change event.
    platform.typeText(
        "\xC3\xA9"
        "cdef");  // cut at four characters
    platform.step(1);
    EXPECT_EQ(box->getText(),
              "ab\xC3\xA9"
              "c");
    // The first press removes c and the repeat removes the accented letter, both of its bytes at
    // once, leaving "ab".
    platform.pressKey(Key::kBackspace);
    platform.pressKey(Key::kBackspace, true);  // a held key repeats
    platform.pressKey(Key::kReturn, true);     // return acts on the press alone
    platform.step(1);
    box->setInputFlag(EditBox::InputFlag::kPassword);
    // One star stands for each of the two characters left. Switching the flag changes what the
    // label shows but sends no event.
    EXPECT_EQ(box->getLabel()->getString(), "**");
    EXPECT_TRUE(box->isEditing());
    platform.pressKey(Key::kReturn);
    platform.step(1);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    const std::vector<std::string> expected = {"begin",
                                               "changed:ab",
                                               "changed:ab\xC3\xA9"
                                               "c",
                                               "changed:ab\xC3\xA9",
                                               "changed:ab",
                                               "end",
                                               "return"};
    EXPECT_EQ(recorder.events, expected);

    // Text longer than one event arrives whole, no character split between two.
    std::string longText;
    // Forty two-byte letters make 80 bytes, which must be queued as at least three events. The
    // length limit is set to 0 beforehand, which lifts it, so nothing is cut.
    for (int i = 0; i < 40; ++i) longText += "\xC3\xA9";
    box->setMaxLength(0);
    box->setText("");
    box->beginEditing();
    platform.typeText(longText);
    EXPECT_GE(platform.getQueuedEventCount(), 3u);
    platform.step(1);
    EXPECT_EQ(box->getText(), longText);
    box->endEditing();
    director->reset();

    // A second box taking over ends the first.
    EditBox* other = EditBox::create(Size(100, 30), Scale9Sprite::create(TOBBLE_TEST_FIXTURES "/nodes/nine.png"));
    // No step follows, so no frame drains the pool and this box, unlike the first, needs no
    // retain.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getBackground()->getPreferredSize(), Size(100, 30));
    // Drops the events of the long text. The second box has no delegate, so what is recorded next
    // comes from the first box alone: it ends without a return event, since no return key was
    // pressed.
    recorder.events.clear();
    box->beginEditing();
    other->beginEditing();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end"}));
    other->endEditing();
    box->release();
}

TEST(EditBoxTest, TapInsideBeginsAndTapOutsideEnds) {
    EditBox* box = EditBox::create(Size(100, 30), nullptr);
    box->setPosition(200, 100);  // covers x 150..250, y 85..115
    Touch* inside = Touch::create(1);
    inside->begin(Point(160, 90), Point());
    EXPECT_TRUE(box->onTouchBegan(inside));
    box->onTouchEnded(inside);
    EXPECT_TRUE(box->isEditing());
    Touch* outside = Touch::create(2);
    outside->begin(Point(10, 10), Point());
    // One call does two things: the box refuses a touch outside itself and also stops editing,
    // without waiting for the touch to end.
    EXPECT_FALSE(box->onTouchBegan(outside));
    EXPECT_FALSE(box->isEditing());
}

// Tapped, the box shows it has the focus: a tinted background and a caret
// after the text that blinks, steady again after each change; both go when
// editing ends.
TEST(EditBoxTest, EditingShowsTheFocusAndABlinkingCaretAfterTheText) {
    EditBox* box = EditBox::create(Size(200, 30), Scale9Sprite::create(TOBBLE_TEST_FIXTURES "/nodes/nine.png"));
    ASSERT_NE(box, nullptr);
    box->retain();
    box->setPlaceHolder("a long placeholder");
    LayerColor* caret = box->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->isVisible());
    EXPECT_EQ(box->getBackground()->getColor(), Color3B::kWhite);

    box->beginEditing();
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(box->getBackground()->getColor(), box->getFocusColor());
    // Over the placeholder the caret stands where the text will begin.
    const float start = caret->getPositionX();
    // A caret placed after the long placeholder would stand much further right than these 4 units
    // allow.
    EXPECT_LT(start, box->getLabel()->getPositionX() + 4);

    box->insertText("abc");
    const float afterAbc = caret->getPositionX();
    EXPECT_GT(afterAbc, start + 10);
    box->insertText("defgh");
    EXPECT_GT(caret->getPositionX(), afterAbc);
    // Five calls take away the five letters of "defgh", one each, so the caret must return to
    // where it stood after "abc".
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    EXPECT_FLOAT_EQ(caret->getPositionX(), afterAbc);

    // The blink: half a period each way, reset by typing.
    const float half = EditBox::kCaretBlinkSeconds;
    // Time adds up from row to row. In half periods, the first three rows end at 0.6, 1.2 and 2.2:
    // shown, hidden, shown again.
    const struct {
        float seconds;
        bool typeFirst;
        bool visible;
    } steps[] = {{half * 0.6f, false, true},
                 {half * 0.6f, false, false},
                 {half, false, true},
                 {half * 0.6f, true, true},
                 {half * 0.6f, false, false}};
    for (const auto& step : steps) {
        if (step.typeFirst) box->insertText("x");
        box->update(step.seconds);
        EXPECT_EQ(caret->isVisible(), step.visible) << step.seconds << (step.typeFirst ? " after typing" : "");
    }

    box->endEditing();
    EXPECT_FALSE(caret->isVisible());
    EXPECT_EQ(box->getBackground()->getColor(), Color3B::kWhite);
    // The last row left the blink 1.2 half periods after typing. Had it kept counting, three more
    // would make 4.2, a stretch in which the caret shows, so staying hidden means the blink no
    // longer runs.
    box->update(half * 3);
    EXPECT_FALSE(caret->isVisible());
    box->release();
}

using ScrollViewTest = RenderFixture;

TEST_F(ScrollViewTest, DragsWithinLimitsAndClipsToTheView) {
    ScrollView* view = ScrollView::create(Size(10, 10));
    ASSERT_NE(view, nullptr);
    Sprite* content =
        Sprite::createWithTexture(makeTexture(4, 4, std::vector<Color4B>(16, Color4B{255, 255, 255, 255})));
    // With the anchor at its corner, the scaled sprite grows up and to the right from the
    // container's origin and covers exactly the container's 40 by 40.
    content->setAnchorPoint(Point(0, 0));
    content->setScale(10);  // 40 x 40
    view->getContainer()->addChild(content);
    view->setContainerSize(Size(40, 40));
    // The lowest offset is the view's size less the container's, 10 - 40 = -30 on each axis, and
    // the highest is 0. So (-50, 5) below is clamped to (-30, 0).
    EXPECT_EQ(view->minContainerOffset(), Point(-30, -30));

    view->setContentOffset(Point(-50, 5));
    EXPECT_EQ(view->getContentOffset(), Point(-30, 0));

    view->setDirection(ScrollView::Direction::kHorizontal);
    view->setBounceable(false);
    Touch* touch = Touch::create(1);
    touch->begin(Point(5, 5), Point());
    ASSERT_TRUE(view->onTouchBegan(touch));
    // The finger moves by (3, 4); x goes from -30 to -27 and the 4 is ignored because the
    // direction is horizontal.
    touch->moveTo(Point(8, 9), Point());
    view->onTouchMoved(touch);
    EXPECT_EQ(view->getContentOffset(), Point(-27, 0));  // only x moves
    // A further 92 to the right would put x at 65; with bouncing off it stops at 0 during the
    // drag, not only on release.
    touch->moveTo(Point(100, 9), Point());
    view->onTouchMoved(touch);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));  // clamped while dragging
    view->onTouchEnded(touch);
    Touch* far = Touch::create(2);
    far->begin(Point(50, 50), Point());
    EXPECT_FALSE(view->onTouchBegan(far));

    // At offset 0 the content would fill the whole 20 by 20 image, so the black pixels to the
    // right of the view and above it can only come from clipping.
    Image image = render(view, 20, 20);  // rows from the top: the view is rows 10..19, columns 0..9
    EXPECT_TRUE(pixelNear(image, 5, 15, Color4B{255, 255, 255, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 15, 15, Color4B{0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 5, 5, Color4B{0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace stage::test
