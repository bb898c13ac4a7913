#pragma once

// Takes down what the app's start-up made, for tests that launch the real app
// delegate more than once in a process. Header only: it needs the system library.
#include "Animation/Config.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "GUI/GUIMgr.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "Globals.h"
#include "LayerMgr.h"
#include "Sound/CSound.h"
#include "base/AutoreleasePool.h"
#include "render/ShaderCache.h"
#include "render/TextureCache.h"
#include "run/Director.h"

namespace apptest {

// The globals and the scene, in an order that never leaves a dangling parent:
// the screens and the overlay let go while the scene still lives.
inline void releaseAppGlobals() {
    GUIManager::purge();
    delete guiMgr;
    guiMgr = nullptr;
    delete effectMgr;
    effectMgr = nullptr;
    delete config;
    config = nullptr;
    gameInput = nullptr;  // a node of layer 2: the scene frees it
    delete layerMgr;
    layerMgr = nullptr;
    delete utility;
    utility = nullptr;
    if (game) game->release();
    game = nullptr;
    stage::Director::getInstance()->reset();
    mainScene = nullptr;
}

// The process-wide services start-up filled: the sound service, the image programs.
inline void releaseAppServices() {
    CSound::purge();
    for (const char* key : {GameClient::kShaderGrayProgram, GameClient::kShaderNormal, GameClient::kShaderLighter})
        stage::ShaderCache::getInstance()->removeProgram(key);
    stage::AutoreleasePool::current().drain();
    // Pictures are picked by the window's density: the next launch may want the other variant.
    if (stage::TextureCache* textures = stage::TextureCache::getInstanceIfMade()) textures->removeUnusedTextures();
}

}  // namespace apptest
