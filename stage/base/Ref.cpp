/*
 * Counts each object's owners and deletes it when the last one lets go, alongside a process-wide
 * tally of live objects.
 */
#include "base/Ref.h"

#include <atomic>

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace stage {

namespace {
std::atomic<long> gLiveRefs{0};
}  // namespace

Ref::Ref() { gLiveRefs.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { gLiveRefs.fetch_sub(1, std::memory_order_relaxed); }

long Ref::getLiveCount() { return gLiveRefs.load(std::memory_order_relaxed); }

void Ref::update(float) {}

void Ref::retain() {
    STAGE_ASSERT(_referenceCount > 0, "retain on a released object");
    ++_referenceCount;
}

void Ref::release() {
    STAGE_ASSERT(_referenceCount > 0, "release on a released object");
    // The assertion only logs, so without this return the unsigned count would wrap from zero to
    // its largest value.
    if (_referenceCount == 0) return;
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace stage
