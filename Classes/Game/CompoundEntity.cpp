/*
 * Forwards the shared obstacle operations to the owned parts through BaseEntity's virtual calls,
 * so a compound needs no code per part type for motion, hits or removal.
 */
#include "CompoundEntity.h"

CompoundEntity::~CompoundEntity() {
    for (BaseEntity* part : parts) delete part;
}

void CompoundEntity::addToParent(stage::Node* node) {
    for (BaseEntity* part : parts) part->addToParent(node);
}

void CompoundEntity::update(float dt) {
    for (BaseEntity* part : parts) part->update(dt);
}

bool CompoundEntity::checkHit(float ballX, float ballY) {
    for (BaseEntity* part : parts) {
        // The first part touched settles the answer; later parts are not tested.
        if (part->checkHit(ballX, ballY)) return true;
    }
    return false;
}

void CompoundEntity::setY(float newY) {
    for (BaseEntity* part : parts) part->setY(newY);
    y = newY;
}

void CompoundEntity::remove() {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->remove();
}
