/*
 * Keeps a list of live GL resources, which add and remove themselves on construction and
 * destruction, and passes context loss and rebuilding on to them. A pass sets a flag so that
 * removals leave null holes instead of shifting the list; the holes are erased when the pass ends.
 */
#include "render/GLContext.h"

#include <algorithm>

#include "base/Log.h"
#include "render/GLResource.h"
#include "render/GLState.h"

namespace stage {

GLResource::GLResource() { GLContext::getInstance()->add(this); }

GLResource::~GLResource() { GLContext::getInstance()->remove(this); }

GLContext* GLContext::getInstance() {
    // Never deleted, so resources destroyed late in process exit can still unregister.
    static GLContext* instance = new GLContext();
    return instance;
}

void GLContext::add(GLResource* resource) { _resources.push_back(resource); }

void GLContext::remove(GLResource* resource) {
    auto it = std::find(_resources.begin(), _resources.end(), resource);
    if (it == _resources.end()) return;
    if (_iterating) {
        // A resource released during a pass: leave a hole, compacted afterwards.
        *it = nullptr;
    } else {
        _resources.erase(it);
    }
}

void GLContext::contextWillBeLost() {
    _iterating = true;
    // Indexed, with the size read on each turn: a resource created by a callback can grow the
    // list, which would invalidate iterators, and is then visited in the same pass.
    for (size_t i = 0; i < _resources.size(); ++i)
        if (_resources[i]) _resources[i]->onContextWillBeLost();
    _iterating = false;
    std::erase(_resources, nullptr);
}

void GLContext::lose(bool deleteObjects) {
    _iterating = true;
    for (size_t i = 0; i < _resources.size(); ++i)
        if (_resources[i]) _resources[i]->onContextLost(deleteObjects);
    _iterating = false;
    std::erase(_resources, nullptr);
    glstate::invalidate();
    ++_generation;
}

void GLContext::simulateContextLoss() {
    contextWillBeLost();
    lose(true);
}

void GLContext::contextLost() { lose(false); }

bool GLContext::rebuildAll() {
    bool ok = true;
    _iterating = true;
    // A failure does not stop the pass; the remaining resources are still rebuilt.
    for (size_t i = 0; i < _resources.size(); ++i)
        if (_resources[i] && !_resources[i]->rebuildGLObjects()) ok = false;
    _iterating = false;
    std::erase(_resources, nullptr);
    if (!ok) logAt(LogLevel::kError, "GLContext: some GL objects could not be rebuilt");
    return ok;
}

}  // namespace stage
