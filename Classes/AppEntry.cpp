/*
 * Runs the game through a delegate that lives until run returns.
 */
#include "AppEntry.h"

#include "AppDelegate.h"

int runTobble(stage::Platform& platform, stage::Renderer* renderer, unsigned long maxFrames) {
    AppDelegate app(renderer);
    return app.run(platform, maxFrames);
}
