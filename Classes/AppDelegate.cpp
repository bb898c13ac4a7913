#include "AppDelegate.h"

#include "GameClient.h"
#include "Globals.h"
#include "MainScene.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

stage::ResolutionPolicy AppDelegate::policyForWindow(const stage::Size& window) {
    // The game is portrait, as a phone holds it. Fitting the height of a window
    // at least as wide as high would widen the field (1333 units at 800 x 480),
    // so the rings would overlap; there the 480 x 800 field is shown whole,
    // centred, with bars at the sides.
    if (window.height <= 0 || window.width >= window.height) return stage::ResolutionPolicy::kShowAll;
    // Otherwise the whole field is always visible and the window's extra
    // length goes to the visible height (taller than the field) or width
    // (wider); only the shape decides, so every density looks the same.
    if (window.width * kDesignHeight < window.height * kDesignWidth) return stage::ResolutionPolicy::kFixedWidth;
    return stage::ResolutionPolicy::kFixedHeight;
}

bool AppDelegate::applicationDidFinishLaunching() {
    game = new GameClient();
    game->onLaunched();

    stage::Director* director = stage::Director::getInstance();
    // The platform (window and events) is attached by the run loop; the view's
    // drawing side is the renderer.
    if (renderer) {
        director->setRenderer(renderer);
    }

    const stage::Size window = director->getFrameSize();
    stage::log("Winsize %f\t", window.width);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, &AppDelegate::policyForWindow);

    stage::FileUtils::getInstance()->setSearchPaths({});
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    stage::Scene* scene = MainScene::scene();
    if (!scene) {
        stage::logAt(stage::LogLevel::kError, "launch: the main scene cannot be made");
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    if (game) {
        game->onEnterBackground();
        stage::log("Background ***  ");
    }
}

void AppDelegate::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    if (game) {
        game->onEnterForeground();
        stage::log("Foreground ***  ");
    }
}

void AppDelegate::terminateApplication() { stage::Director::getInstance()->end(); }
