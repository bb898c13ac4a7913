#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace stage {

namespace {
AutoreleasePool* gInnermost = nullptr;
}

AutoreleasePool::AutoreleasePool() : _outer(gInnermost) {
    _objects.reserve(256);
    _draining.reserve(256);
    gInnermost = this;
}

AutoreleasePool::AutoreleasePool(RootTag) : _root(true) {
    _objects.reserve(256);
    _draining.reserve(256);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    if (!_root && gInnermost == this) gInnermost = _outer;
}

AutoreleasePool& AutoreleasePool::current() {
    // The process-wide pool lives as long as the program; nested pools shadow it.
    static AutoreleasePool* root = new AutoreleasePool(RootTag{});
    return gInnermost ? *gInnermost : *root;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    // Releases may autorelease further objects; those wait for the next drain.
    _draining.swap(_objects);
    for (Ref* object : _draining) object->release();
    _draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace stage
