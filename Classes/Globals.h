#pragma once

// The game-wide objects, each reached through one plain pointer. They are set
// once at start-up (by the launch handler, MainScene::scene or Engine::init) and
// never freed while the app runs. A pointer whose service is not made in this
// build stays null.

namespace stage {
class Scene;
}

class Config;
class EffectMgr;
class FlashAnimationMgr;
class GameClient;
class GameInput;
class GUIMgr;
class LayerMgr;
class Utility;

// The game-wide object; set by the launch handler.
extern GameClient* game;
// The running scene, parent of the layer stack; set by MainScene::scene.
extern stage::Scene* mainScene;
// The seven fixed layers; set by Engine::init.
extern LayerMgr* layerMgr;
// The full-screen multi-touch layer on layer 2; set by Engine::init.
extern GameInput* gameInput;
// The animation-configuration reader; set by Engine::init.
extern Config* config;
// The formatting and texture helper; set by Engine::init.
extern Utility* utility;
// The effect manager; set by Engine::init.
extern EffectMgr* effectMgr;
// The fog overlay and screen registry; set by Engine::init.
extern GUIMgr* guiMgr;
// The animation catalogue; nothing at start-up makes it, so it stays null.
extern FlashAnimationMgr* animationMgr;
