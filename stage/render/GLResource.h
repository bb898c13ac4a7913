#pragma once

namespace stage {

// Something that owns GL objects and can rebuild them after the GL context is
// lost. Registers itself with GLContext on construction and leaves on
// destruction; both on the GL (main) thread.
class GLResource {
public:
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    // The context is about to go while still usable: save what only GL holds
    // (for example a render target's pixels). Default: nothing.
    virtual void onContextWillBeLost() {}
    // The context's objects are gone. With `deleteObjects` the context is
    // still current and the GL names must be deleted; without it they are
    // already invalid and must only be forgotten. Afterwards the resource
    // rebuilds itself lazily when next used.
    virtual void onContextLost(bool deleteObjects) = 0;
    // Rebuilds the GL objects now (after a loss, on the way back to the
    // foreground) instead of lazily; false when that failed. Default: true.
    virtual bool rebuildGLObjects() { return true; }

protected:
    GLResource();
    virtual ~GLResource();
};

}  // namespace stage
