/*
 * Defines the shared pointers, which start null so that code can test whether a service exists.
 */
#include "Globals.h"

GameClient* game = nullptr;
stage::Scene* mainScene = nullptr;
LayerMgr* layerMgr = nullptr;
GameInput* gameInput = nullptr;
Config* config = nullptr;
Utility* utility = nullptr;
EffectMgr* effectMgr = nullptr;
GUIMgr* guiMgr = nullptr;
FlashAnimationMgr* animationMgr = nullptr;
