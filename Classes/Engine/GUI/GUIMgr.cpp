/*
 * Keeps one dimming overlay, made with the manager and later only shown or hidden, beside a map of
 * screens that it passes time steps to.
 */
#include "GUIMgr.h"

#include "BaseGUI.h"
#include "LayerStack.h"
#include "PictureAtlas.h"
#include "action/FadeActions.h"
#include "base/Log.h"
#include "scene/LayerColor.h"
#include "scene/Node.h"

GUIMgr::GUIMgr() { creatFog(); }

GUIMgr::~GUIMgr() {
    if (fogLayer) {
        // The manager's own reference keeps the overlay alive while its parent lets go, so the
        // pointer is still valid for the release.
        fogLayer->removeFromParent();
        stage::releaseAndNull(fogLayer);
    }
}

void GUIMgr::creatFog() {
    if (fogLayer) return;
    stage::assignRetained(fogLayer, stage::LayerColor::create(stage::Color4B{0, 0, 0, 100}));
    PictureAtlas::fillFromPage(fogLayer);
    if (!fogLayer) return;
    stage::Node* layer = LayerStack::layer(kGUILayerIndex);
    if (layer) {
        layer->addChild(fogLayer);
    } else {
        stage::logAt(stage::LogLevel::kWarning, "GUIMgr: no layer %d for the fog", kGUILayerIndex);
    }
    fogLayer->setVisible(false);
}

void GUIMgr::showFog() {
    if (!fogLayer) return;
    fogLayer->setVisible(true);
    fogLayer->setOpacity(0);
    // Otherwise a fade still running from an earlier call would change the opacity alongside the
    // new one.
    fogLayer->stopAllActions();
    fogLayer->runAction(stage::FadeTo::create(kFogFadeSeconds, kFogOpacity));
}

void GUIMgr::hideFog() {
    if (fogLayer) fogLayer->setVisible(false);
}

void GUIMgr::addGUI(int id, BaseGUI* gui, int layerIndex) {
    if (!gui) {
        stage::logAt(stage::LogLevel::kWarning, "GUIMgr::addGUI: no screen for id %d", id);
        return;
    }
    guis.emplace(id, gui);
    gui->initWithParent(layerIndex);
    gui->setPos(0, 0);
}

BaseGUI* GUIMgr::getGUI(int id) const {
    auto it = guis.find(id);
    return it == guis.end() ? nullptr : it->second;
}

void GUIMgr::onUpdate(float dt) {
    // Hidden screens are stepped too; one added during the loop under a higher id is reached in
    // the same pass.
    for (auto& entry : guis) entry.second->onUpdate(dt);
}
