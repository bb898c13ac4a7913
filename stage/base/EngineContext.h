#pragma once

#include "base/Geometry.h"

namespace stage {

class ActionManager;
class Director;
class KeypadDispatcher;
class NotificationCenter;
class Scheduler;
class ShaderCache;
class SpriteFrameCache;
class TextInput;
class TextureCache;
class TouchDispatcher;

// The one owner of the engine's services: the director, the scheduler, the
// action manager, the touch and back-key dispatchers, the notification centre,
// the bitmap-font, texture, sprite-frame and shader caches, and the view every
// node sizes itself by. Nodes and the other folders reach a service through here; the
// services' own `getInstance()` calls are thin accessors over it.
//
// Each accessor makes its service on first use and is defined beside the
// service it makes (the director's in run/, the texture cache's in render/,
// ...), so a folder only ever calls accessors of folders it may use. Main
// thread only.
class EngineContext {
public:
    // The context in use. Lives until the process ends.
    static EngineContext& current();

    Director* director();
    Scheduler* scheduler();
    ActionManager* actionManager();
    TouchDispatcher* touchDispatcher();
    KeypadDispatcher* keypadDispatcher();
    NotificationCenter* notificationCenter();
    TextureCache* textureCache();
    SpriteFrameCache* spriteFrameCache();
    ShaderCache* shaderCache();
    // The same without making it: null until something asked for it.
    TextureCache* textureCacheIfMade() const { return _textureCache; }

    // The design area the director shows: its size in design units and the
    // window's pixels per unit on each axis. The director keeps it current.
    struct View {
        Size winSize{480, 800};
        float scaleX = 1;
        float scaleY = 1;
    };
    const View& view() const { return _view; }
    void setView(const View& view) { _view = view; }

    // Where typed text and editing keys go (the edit box being edited), or null.
    TextInput* getTextInput() const { return _textInput; }
    void setTextInput(TextInput* input) { _textInput = input; }

    // Puts every service made so far back at its start, in the order of the
    // slots below, which never leaves a dangling reference: the running scene
    // goes with its timers, actions, receivers and spare touches, then the
    // director's platform, renderer, sizes and stats overlay; notifications;
    // font configurations; particle-file templates and the particles' seed
    // sequence; sprite frames; textures (unanswered background loads
    // dropped); programs but the built-in ones; the file utilities' root,
    // search paths and writable folder. The autorelease pool is drained before
    // and after, and the text input is cleared. Services stay made, so
    // pointers to them stay valid. Used between tests and before a fresh start.
    void reset();

    // The services in the order `reset` visits them.
    enum Slot {
        kDirectorSlot,
        kSchedulerSlot,
        kActionManagerSlot,
        kTouchDispatcherSlot,
        kKeypadDispatcherSlot,
        kNotificationCenterSlot,
        kFontConfigurationSlot,
        kParticleTemplatesSlot,
        kSpriteFrameCacheSlot,
        kTextureCacheSlot,
        kShaderCacheSlot,
        kFileUtilsSlot,
        kSlotCount
    };
    // How a service made into the context is put back to its start; the
    // service's accessor sets it when it makes the service.
    using ResetHook = void (*)();
    void adopt(Slot slot, ResetHook hook) { _resetHooks[slot] = hook; }

private:
    EngineContext() = default;

    Director* _director = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    TouchDispatcher* _touchDispatcher = nullptr;
    KeypadDispatcher* _keypadDispatcher = nullptr;
    NotificationCenter* _notificationCenter = nullptr;
    TextureCache* _textureCache = nullptr;
    SpriteFrameCache* _spriteFrameCache = nullptr;
    ShaderCache* _shaderCache = nullptr;
    ResetHook _resetHooks[kSlotCount] = {};
    View _view;
    TextInput* _textInput = nullptr;
};

// Shorthand for EngineContext::current().
inline EngineContext& engine() { return EngineContext::current(); }

}  // namespace stage
