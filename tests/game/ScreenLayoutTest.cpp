// The HUD and the end dialog fit every screen: the whole 480 x 800 field is
// visible whatever the window's pixel count, the HUD lies inside the window's
// safe area with no two of its labels and buttons overlapping (up to the
// largest best score, in every language), and the dialog's texts and buttons
// lie inside its panel without overlapping. A window that changes shape is
// refitted at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "ScreenRects.h"

namespace playtest {
namespace {

std::string describe(const stage::Rect& r) {
    return "[" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " + std::to_string(r.size.width) +
           ", " + std::to_string(r.size.height) + "]";
}

// Within a hair of rounding.
constexpr float kSlack = 0.5f;

bool inside(const stage::Rect& inner, const stage::Rect& outer) {
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

bool overlap(const stage::Rect& a, const stage::Rect& b) {
    return a.origin.x + kSlack < b.origin.x + b.size.width && b.origin.x + kSlack < a.origin.x + a.size.width &&
           a.origin.y + kSlack < b.origin.y + b.size.height && b.origin.y + kSlack < a.origin.y + a.size.height;
}

void expectApart(const std::vector<ScreenRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i].rect, rects[j].rect))
                << rects[i].name << " " << describe(rects[i].rect) << " overlaps " << rects[j].name << " "
                << describe(rects[j].rect);
}

struct Screen {
    Screen(float width, float height, stage::EdgeInsets insets = {}) : width(width), height(height), insets(insets) {}
    float width, height;
    stage::EdgeInsets insets;  // window pixels
};

class ScreenLayoutTest : public PlayFixture {
protected:
    // Launches to play at `screen` with the language and best score stored.
    void launchWith(const Screen& screen, const char* language, int best) {
        settings()->setStringForKey(GameClient::kSettingLanguage, language);
        settings()->setIntegerForKey(GameClient::kSettingHighScore, best);
        settings()->flush();
        const stage::Size frame(screen.width, screen.height);
        ASSERT_TRUE(launch(frame));
        // As a page reports its safe area once it is shown.
        platform->setSafeAreaInsets(screen.insets);
        platform->setHandheld(handheld);
        stage::Director::getInstance()->setFrameSize(frame);
        for (int i = 0; i < 600 && !(play()->ball && play()->isInitted()); ++i) step(1);
        ASSERT_NE(play()->ball, nullptr);
        step(1);
    }

    bool handheld = false;

    // The window less its safe-area insets, in window pixels from the top left.
    static stage::Rect safeArea(const Screen& s) {
        return stage::Rect(s.insets.left, s.insets.top, s.width - s.insets.left - s.insets.right,
                           s.height - s.insets.top - s.insets.bottom);
    }

    void checkHud(const Screen& screen) {
        const std::vector<ScreenRect> hud = screen_rects::hud();
        std::vector<std::string> names;
        for (const ScreenRect& r : hud) names.push_back(r.name);
        std::vector<std::string> expected{"score", "best", "pause", "sound", "back"};
        if (play()->gameState == GUIGame::kPaused) {
            expected.push_back("resume");
            expected.push_back("daily");
        }
        EXPECT_EQ(names, expected);
        for (const ScreenRect& r : hud)
            EXPECT_TRUE(inside(r.rect, safeArea(screen))) << r.name << " " << describe(r.rect);
        expectApart(hud);
    }

    void checkDialog() {
        stage::Rect panel;
        ASSERT_TRUE(screen_rects::dialogPanel(panel));
        std::vector<ScreenRect> blocks;  // the message and the two buttons
        for (const ScreenRect& r : screen_rects::dialog()) {
            EXPECT_TRUE(inside(r.rect, panel)) << r.name << " " << describe(r.rect) << " panel " << describe(panel);
            if (r.name == "okText" || r.name == "cancelText") continue;
            blocks.push_back(r);
        }
        ASSERT_EQ(blocks.size(), 3u);
        expectApart(blocks);
        // Each button's words lie on it.
        const std::vector<ScreenRect> all = screen_rects::dialog();
        auto find = [&](const std::string& name) {
            for (const ScreenRect& r : all)
                if (r.name == name) return r.rect;
            ADD_FAILURE() << "no " << name;
            return stage::Rect();
        };
        EXPECT_TRUE(inside(find("okText"), find("ok")));
        EXPECT_TRUE(inside(find("cancelText"), find("cancel")));
    }
};

TEST_F(ScreenLayoutTest, EveryScreenShowsTheWholeFieldAndAHudAndDialogThatFit) {
    const Screen screens[] = {
        {320, 480},
        {360, 640},
        {360, 800},
        {375, 667},
        {390, 844},
        {393, 852},
        {412, 915},
        {430, 932},
        {480, 800},
        {480, 854},
        {540, 960},
        {540, 1200},
        {720, 1600},
        {768, 1024},
        {800, 1280},
        {820, 1180},
        {1080, 1920},
        {1080, 2400},
        {1170, 2532},
        {1440, 3200},
        {844, 390},
        {1280, 720},
        // A phone's page at device pixel ratios 1, 2 and 3, with a notch and a home indicator.
        {390, 844, {47, 0, 34, 0}},
        {780, 1688, {94, 0, 68, 0}},
        {1170, 2532, {141, 0, 102, 0}},
        // Turned, with the cut-out at the side.
        {844, 390, {0, 47, 21, 47}},
    };
    for (const Screen& screen : screens) {
        for (const char* language : {"en", "vi", "id"}) {
            for (int best : {0, 999999}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + "x" +
                             std::to_string(static_cast<int>(screen.height)) + " inset top " +
                             std::to_string(static_cast<int>(screen.insets.top)) + " " + language + " best " +
                             std::to_string(best));
                launchWith(screen, language, best);
                // The whole field, at any pixel count.
                EXPECT_GE(W(), 480 - 0.01f);
                EXPECT_GE(H(), 800 - 0.01f);
                checkHud(screen);
                // A score as long as the best: the HUD still holds it.
                play()->score = 999999;
                play()->updateScore();
                checkHud(screen);
                // The longest texts of both messages: a score under the best, then a new best.
                for (int score : {best > 0 ? best - 1 : 0, 999999}) {
                    play()->score = score;
                    play()->endGame();
                    seconds(1);  // popped in, the shake over
                    checkDialog();
                    tapButton(dialog()->btnOk);
                }
                shutDown();
            }
        }
    }
}

TEST_F(ScreenLayoutTest, TheSameShapeLooksTheSameAtEveryDensity) {
    // The HUD's rectangles scale with the pixels: the same places in design units.
    std::vector<ScreenRect> small;
    for (float density : {1.0f, 3.0f}) {
        launchWith({390 * density, 844 * density}, "en", 128);
        std::vector<ScreenRect> hud = screen_rects::hud();
        if (density == 1) {
            small = hud;
        } else {
            ASSERT_EQ(hud.size(), small.size());
            for (size_t i = 0; i < hud.size(); ++i) {
                EXPECT_NEAR(hud[i].rect.origin.x / density, small[i].rect.origin.x, 1) << hud[i].name;
                EXPECT_NEAR(hud[i].rect.size.width / density, small[i].rect.size.width, 1) << hud[i].name;
            }
        }
        shutDown();
    }
}

TEST_F(ScreenLayoutTest, AWindowThatChangesShapeIsRefittedAtOnce) {
    const Screen portrait{390, 844};
    launchWith(portrait, "en", 0);
    stage::Director* director = stage::Director::getInstance();
    EXPECT_FLOAT_EQ(play()->ball->getPositionX() + play()->world->getPositionX(), W() * 0.5f);

    // A desktop window made wider than the field's shape: the extra goes to the width.
    director->setFrameSize(stage::Size(900, 1000));
    EXPECT_EQ(director->getResolutionPolicy(), stage::ResolutionPolicy::kFixedHeight);
    EXPECT_FLOAT_EQ(H(), 800);
    EXPECT_FLOAT_EQ(W(), 720);
    checkHud({900, 1000});
    // The run's column stays in the middle; a desktop window never pauses the run.
    EXPECT_FLOAT_EQ(play()->ball->getPositionX() + play()->world->getPositionX(), W() * 0.5f);
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    tapField();
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);

    // Landscape: the portrait field whole, at full height.
    director->setFrameSize(stage::Size(1280, 720));
    EXPECT_EQ(director->getResolutionPolicy(), stage::ResolutionPolicy::kShowAll);
    checkHud({1280, 720});
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    shutDown();

    // A phone turned sideways pauses the run; turned back it stays paused until resumed.
    handheld = true;
    launchWith(portrait, "en", 0);
    director->setFrameSize(stage::Size(844, 390));
    EXPECT_EQ(play()->gameState, GUIGame::kPaused);
    checkHud({844, 390});
    director->setFrameSize(stage::Size(390, 844));
    step(2);
    EXPECT_EQ(play()->gameState, GUIGame::kPaused);
    checkHud(portrait);
    tapButton(play()->btnPlay);
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    shutDown();
}

}  // namespace
}  // namespace playtest
