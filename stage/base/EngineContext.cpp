#include "base/EngineContext.h"

#include "base/AutoreleasePool.h"

namespace stage {

EngineContext& EngineContext::current() {
    // Never destroyed: nodes may reach a service from any destructor, to the end.
    static EngineContext* context = new EngineContext();
    return *context;
}

void EngineContext::reset() {
    AutoreleasePool::current().drain();
    _textInput = nullptr;
    for (ResetHook hook : _resetHooks) {
        if (hook) hook();
    }
    AutoreleasePool::current().drain();
}

}  // namespace stage
