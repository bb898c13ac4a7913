/*
 * Checks the fog layer and the id registry of GUIMgr. A test makes its own manager over the layers
 * of the fixture, moves time with advance() or onUpdate(), and reads the result from the nodes,
 * the manager or the EventLog that TimedScreen writes to. The last test takes the global layerMgr
 * away for as long as its manager lives.
 */
#include "GUI/GUIMgr.h"
#include "ScreenFixture.h"
#include "scene/LayerColor.h"

using guitest::EventLog;

namespace {

class GUIMgrTest : public guitest::ScreenFixture {};

// A screen that records its time steps under its own name.
class TimedScreen : public BaseGUI {
public:
    TimedScreen(EventLog* log, const char* name) : log(log), name(name) {}
    // Whole milliseconds keep the entries exact text: 0.025 s for "top" becomes "top 25". The cast
    // cuts off any fraction.
    void onUpdate(float dt) override { log->push_back(name + " " + std::to_string(static_cast<int>(dt * 1000))); }
    EventLog* log;
    std::string name;
};

}  // namespace

TEST_F(GUIMgrTest, FogStartsHiddenOnTheScreenLayer) {
    GUIMgr mgr;
    stage::LayerColor* fog = mgr.getFogLayer();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getParent(), layer(2));
    EXPECT_FALSE(fog->isVisible());
    // 100 is the opacity of a new fog only; showFog starts from 0 and ends at 178.
    EXPECT_EQ(fog->getOpacity(), 100);
    EXPECT_EQ(fog->getColor(), (stage::Color3B{0, 0, 0}));
    EXPECT_EQ(fog->getContentSize(), stage::Size(guitest::kWinW, guitest::kWinH));
    mgr.creatFog();  // once only
    EXPECT_EQ(mgr.getFogLayer(), fog);
    EXPECT_EQ(layer(2)->getChildrenCount(), 1u);
}

TEST_F(GUIMgrTest, ShowFogFadesFromZeroAndRestarts) {
    GUIMgr mgr;
    stage::LayerColor* fog = mgr.getFogLayer();
    const struct {
        float at;  // seconds since the last showFog
        int opacity;
    } timeline[] = {{0.25f, 89}, {0.5f, 178}, {1.0f, 178}};
    mgr.showFog();
    EXPECT_TRUE(fog->isVisible());
    EXPECT_EQ(fog->getOpacity(), 0);
    float now = 0;
    for (const auto& t : timeline) {
        // The table holds times since showFog, so each step is a difference: 0.25, 0.25, then 0.5
        // s. The fade is over at 0.5 s, with 89 of 178 reached half way.
        advance(t.at - now);
        now = t.at;
        EXPECT_NEAR(fog->getOpacity(), t.opacity, 1) << "at " << t.at;
    }
    // A second call during a fade starts it again from 0.
    mgr.showFog();
    advance(0.25f);
    mgr.showFog();
    EXPECT_EQ(fog->getOpacity(), 0);
    advance(0.25f);
    EXPECT_NEAR(fog->getOpacity(), 89, 1);
    mgr.hideFog();
    EXPECT_FALSE(fog->isVisible());
}

TEST_F(GUIMgrTest, RegistryKeepsTheFirstScreenOfAnIdAndPlacesBoth) {
    EventLog log;
    GUIMgr mgr;
    auto* first = new TimedScreen(&log, "first");
    auto* second = new TimedScreen(&log, "second");
    auto* top = new TimedScreen(&log, "top");
    first->setPos(30, 40);
    mgr.addGUI(7, first);
    mgr.addGUI(7, second);
    mgr.addGUI(3, top, 5);
    EXPECT_EQ(mgr.getGUI(7), first);
    EXPECT_EQ(mgr.getGUI(3), top);
    EXPECT_EQ(mgr.getGUI(4), nullptr);
    EXPECT_EQ(first->getParent(), layer(2));
    EXPECT_EQ(second->getParent(), layer(2));
    EXPECT_EQ(top->getParent(), layer(5));
    // addGUI moves the screen to the origin, so the 30, 40 set before is lost.
    EXPECT_EQ(first->getPos(), stage::Point(0, 0));
    EXPECT_FALSE(first->isShown());   // placed, not shown
    EXPECT_TRUE(first->isInitted());  // entering the running layer built it

    mgr.onUpdate(0.025f);
    EXPECT_EQ(log, (EventLog{"top 25", "first 25"}));  // ascending id; the second is not registered

    mgr.addGUI(9, nullptr);  // ignored
    EXPECT_EQ(mgr.getGUI(9), nullptr);
    for (BaseGUI* s : {static_cast<BaseGUI*>(first), static_cast<BaseGUI*>(second), static_cast<BaseGUI*>(top)}) {
        // The layer and the test each hold a reference, also to the second screen that the
        // registry did not take.
        s->removeFromParent();
        s->release();
    }
}

TEST_F(GUIMgrTest, WithoutALayerStackNothingBreaks) {
    LayerMgr* saved = layerMgr;
    layerMgr = nullptr;
    {
        // The inner block ends the manager's life while layerMgr is still null, so its destructor
        // is covered too.
        GUIMgr mgr;
        ASSERT_NE(mgr.getFogLayer(), nullptr);
        EXPECT_EQ(mgr.getFogLayer()->getParent(), nullptr);
        mgr.showFog();
        EventLog log;
        auto* screen = new TimedScreen(&log, "s");
        mgr.addGUI(1, screen);
        EXPECT_EQ(mgr.getGUI(1), screen);
        EXPECT_EQ(screen->getParent(), nullptr);
        screen->release();
    }
    layerMgr = saved;
}
