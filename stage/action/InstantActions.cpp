/*
 * One-shot changes to the target, each done wholly in update() whatever time is passed. They
 * record nothing about the target beforehand, so a reverse exists only where the opposite change
 * needs no memory of the old state. The action must have been started, as update() uses _target
 * unchecked.
 */
#include "action/InstantActions.h"

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) { _target->setVisible(true); }
Show* Show::clone() const { return create(); }
// Hides the target even if it was already visible before Show ran.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) { _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
// Depends on the current state, so a second update in the same run would undo the first.
void ToggleVisibility::update(float) { _target->setVisible(!_target->isVisible()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Point& position) {
    auto* action = new Place();
    action->_position = position;
    return autoreleased(action);
}
void Place::update(float) { _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }
// The old position is not kept, so there is nothing to go back to.
Place* Place::reverse() const {
    logAt(LogLevel::kWarning, "Place has no reverse");
    return nullptr;
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    // Kept in the action so that clone() makes the same choice.
    action->_cleanup = cleanup;
    return autoreleased(action);
}
// Nothing may touch this action or the target afterwards: with clean-up the
// removal stops this action, and the node may be destroyed.
void RemoveSelf::update(float) { _target->removeFromParentAndCleanup(_cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const {
    logAt(LogLevel::kWarning, "RemoveSelf has no reverse");
    return nullptr;
}

}  // namespace stage
