#pragma once

#include <cstddef>
#include <vector>

namespace stage {

class Ref;

// Holds pending releases until `drain`. The director drains the current pool
// once per frame, after drawing. The backing storage is reused, so a steady
// frame does not allocate here.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The pool that `Ref::autorelease` feeds (the innermost one alive).
    static AutoreleasePool& current();

    // Queues one release of `object`.
    void addObject(Ref* object);
    // Releases everything queued, in the order it was queued.
    void drain();
    // Whether `object` is queued at least once.
    bool contains(const Ref* object) const;
    // Number of queued releases.
    size_t size() const { return _objects.size(); }

private:
    struct RootTag {};
    // The process-wide pool: the fallback, never registered as innermost.
    explicit AutoreleasePool(RootTag);

    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
    AutoreleasePool* _outer = nullptr;
    bool _root = false;
};

}  // namespace stage
