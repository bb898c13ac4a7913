// The platforms the launcher wraps around the real one (the in-window
// dialogs', the autopilot's) show the screen as it is: its size, the part
// that a notch or rounded corners leave free, whether it is held in the hand,
// and they lend its GL context as it does.

#include <gtest/gtest.h>

#include "AutoplayPlatform.h"
#include "InWindowPlatform.h"
#include "platform/headless/HeadlessPlatform.h"

TEST(PlatformWrappers, ShowTheScreenOfThePlatformTheyWrap) {
    stage::HeadlessPlatform phone(stage::Size(390, 844));
    phone.setSafeAreaInsets(stage::EdgeInsets{47, 0, 34, 0});
    phone.setHandheld(true);
    InWindowPlatform inWindow(&phone);
    AutoplayPlatform autoplay(&inWindow);
    const stage::Platform* wrappers[] = {&inWindow, &autoplay};
    for (const stage::Platform* w : wrappers) {
        EXPECT_EQ(w->getFrameSize().width, 390);
        EXPECT_EQ(w->getFrameSize().height, 844);
        EXPECT_EQ(w->getSafeAreaInsets(), phone.getSafeAreaInsets());
        EXPECT_TRUE(w->isHandheld());
    }
}

namespace {
// A screen whose context can move to another thread, counting each move.
class LendingPlatform : public stage::HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool releaseGraphicsContext() override { return ++released > 0; }
    bool acquireGraphicsContext() override { return ++acquired > 0; }
    int released = 0, acquired = 0;
};
}  // namespace

TEST(PlatformWrappers, LendTheContextOfThePlatformTheyWrap) {
    LendingPlatform phone(stage::Size(390, 844));
    InWindowPlatform inWindow(&phone);
    AutoplayPlatform autoplay(&inWindow);
    stage::Platform* wrappers[] = {&inWindow, &autoplay};
    for (stage::Platform* w : wrappers) {
        const int released = phone.released, acquired = phone.acquired;
        EXPECT_TRUE(w->releaseGraphicsContext());
        EXPECT_TRUE(w->acquireGraphicsContext());
        EXPECT_EQ(phone.released, released + 1);
        EXPECT_EQ(phone.acquired, acquired + 1);
    }
}
