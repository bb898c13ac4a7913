/*
 * Counts owners and deletes the object when release() drops the last one; autorelease() leaves the
 * count unchanged and queues a later release in the current pool.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace stage {

Ref::~Ref() = default;

void Ref::update(float) {}

void Ref::retain() {
    STAGE_ASSERT(_referenceCount > 0, "retain on a released object");
    ++_referenceCount;
}

void Ref::release() {
    STAGE_ASSERT(_referenceCount > 0, "release on a released object");
    if (_referenceCount == 0) return;
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace stage
