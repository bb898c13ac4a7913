/*
 * Each poll counts as one pilot frame, run after the wrapped platform's events.
 */
#include "AutoplayPlatform.h"

void AutoplayPlatform::pollEvents(std::vector<stage::PlatformEvent>& out) {
    ForwardingPlatform::pollEvents(out);
    _pilot.frame(out);
}
