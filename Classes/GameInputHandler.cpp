/*
 * Turns the first touch of a batch into a hit test over the game's node list, then hides the node
 * found, with a burst when the effect manager and layer exist.
 */
#include "GameInputHandler.h"

#include "Effect/EffectMgr.h"
#include "GameClient.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "base/Log.h"
#include "base/Touch.h"

void GameInputHandler::touchesBegan(const stage::TouchList& touches) {
    if (touches.empty() || !touches.front()) return;
    const stage::Point p = touches.front()->getLocation();
    stage::log("point.x = %g, point.y = %g", static_cast<double>(p.x), static_cast<double>(p.y));
    if (!game) return;
    TavAnimation* node = findTouched(game->cowList, p);
    if (!node) return;
    if (effectMgr) {
        Layer* layer = layerMgr ? layerMgr->getLayerByIndex(kBurstLayerIndex) : nullptr;
        // Without the stack the burst would land on the default layer, which is not there either.
        if (layer) effectMgr->addParticleEffect(kTouchBurst, p, layer, 0);
    }
    // Runs even when no burst could be shown. findTouched skips hidden nodes, so the same node
    // can't be tapped again until something shows it.
    node->setVisible(false);
}

TavAnimation* GameInputHandler::findTouched(const std::vector<TavAnimation*>& nodes, const stage::Point& point) {
    // List order decides between overlapping nodes: the earliest match wins.
    for (TavAnimation* node : nodes) {
        if (node && node->isVisible() && node->isTouch(point)) return node;
    }
    return nullptr;
}
