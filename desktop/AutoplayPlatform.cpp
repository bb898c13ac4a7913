/*
 * Puts the wrapped platform's events first, then the pilot's touches.
 */
#include "AutoplayPlatform.h"

void AutoplayPlatform::pollEvents(std::vector<stage::PlatformEvent>& out) {
    _inner->pollEvents(out);
    _pilot.frame(out);
}
