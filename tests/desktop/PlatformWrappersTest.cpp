// The platforms the launcher wraps around the real one (the in-window
// dialogs', the autopilot's) show the screen as it is: its size, the part
// that a notch or rounded corners leave free, whether it is held in the hand.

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
