#pragma once

#include <cstddef>
#include <vector>

namespace stage {

class GLResource;

// The registry of everything that holds GL objects, and the one place that
// handles a loss of the GL context. Main (GL) thread only. One per process.
class GLContext {
public:
    static GLContext* getInstance();

    // Called by GLResource; not for direct use.
    void add(GLResource* resource);
    void remove(GLResource* resource);
    size_t getResourceCount() const { return _resources.size(); }

    // Test hook and orderly shutdown: lets resources save GL-only content,
    // deletes every GL object the engine made, and forgets them; each one is
    // rebuilt when next used (or by rebuildAll). Needs a current context.
    void simulateContextLoss();
    // A real loss reported by the platform: the GL names are already invalid,
    // so they are forgotten without being deleted.
    void contextLost();
    // Lets resources save GL-only content while the context is still valid
    // (the platform calls it on the way into the background).
    void contextWillBeLost();
    // Rebuilds every resource now; false when any failed (each failure is logged).
    bool rebuildAll();
    // Counts losses (simulated or real) since start; resources may compare it.
    unsigned int getGeneration() const { return _generation; }

private:
    GLContext() = default;
    void lose(bool deleteObjects);

    std::vector<GLResource*> _resources;
    unsigned int _generation = 0;
    bool _iterating = false;
};

}  // namespace stage
