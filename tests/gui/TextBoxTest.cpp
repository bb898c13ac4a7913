/*
 * Checks that a text box takes its size and background at init, and that typing and the return key
 * work through its editing state. A box made with new and init() belongs to the test, which has to
 * release it, while one from create() belongs to the autorelease pool. The fixture opens that pool
 * for each test and drops it before the director is reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GUI/TextBox.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "run/Director.h"
#include "scene/Scale9Sprite.h"

namespace {

// Reads what the edit box keeps to itself.
class InspectedTextBox : public TextBox {
public:
    const stage::Color3B& placeholderColor() const { return _placeholderColor; }
};

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Director::getInstance()->reset();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        pool = std::make_unique<stage::AutoreleasePool>();
    }
    void TearDown() override {
        pool.reset();
        stage::Director::getInstance()->reset();
    }
    std::unique_ptr<stage::AutoreleasePool> pool;
};

TEST_F(TextBoxTest, InitMakesSizedBoxOverBucketBackground) {
    struct Case {
        const char* background;
        bool hasBackground;
    };
    // "9patch.png" lives in the 480_800 bucket folder only.
    const Case cases[] = {{"9patch.png", true}, {"missing.png", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background ? c.background : "null");
        auto* box = new InspectedTextBox();
        // init() succeeds in each row: a background that is null or cannot be found only leaves
        // getBackground() null.
        ASSERT_TRUE(box->init(200, 50, c.background));
        EXPECT_EQ(box->getContentSize(), stage::Size(200, 50));
        EXPECT_EQ(box->getBackground() != nullptr, c.hasBackground);
        if (box->getBackground()) {
            // The picture keeps its own 48 x 48 as original size, while the preferred size
            // stretches it over the box.
            EXPECT_EQ(box->getBackground()->getOriginalSize(), stage::Size(48, 48));
            EXPECT_EQ(box->getBackground()->getPreferredSize(), stage::Size(200, 50));
        }
        EXPECT_EQ(box->placeholderColor(), stage::Color3B::kWhite);
        EXPECT_EQ(box->getReturnType(), stage::EditBox::KeyboardReturnType::kDone);
        EXPECT_EQ(box->getId(), 0);
        box->setPos(12, 34);
        EXPECT_EQ(box->getPosition(), stage::Point(12, 34));
        box->setId(7);
        EXPECT_EQ(box->getId(), 7);
        box->release();
    }
}

TEST_F(TextBoxTest, CreateIsAutoreleasedAndEditable) {
    TextBox* box = TextBox::create(120, 40, "9patch.png");
    ASSERT_NE(box, nullptr);
    // The pool holds the reference from create(), so the test must not release this box itself.
    EXPECT_TRUE(pool->contains(box));
    box->beginEditing();
    box->insertText("abc");
    EXPECT_EQ(box->getText(), "abc");
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
}

}  // namespace
