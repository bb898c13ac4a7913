/*
 * Keeps one entry per target, each with a list of action slots, and steps them from update.
 * Outside an update a removal compacts the lists at once; during one it only empties slots and
 * sets `_dirty`, and a single compact() follows when the loop is over. Each filled slot owns one
 * reference to its action, given back in clearSlot. Entries that fall out of use move to `_spare`,
 * from which findOrAdd takes them again.
 */
#include "action/ActionManager.h"

#include <algorithm>
#include "base/EngineContext.h"

#include "action/Action.h"
#include "base/Log.h"

namespace stage {

struct ActionManager::Slot {
    Action* action;  // retained; null once removed during an update
    bool fresh;      // added during the current update: first steps in the next one
};

// The actions of one target. While an update runs, entries and slots are only
// emptied, never erased, so the loop's indices stay valid; compact() tidies up.
struct ActionManager::Entry {
    Node* target = nullptr;  // null once all its actions were removed during an update
    std::vector<Slot> slots;
    bool paused = false;
};

ActionManager* EngineContext::actionManager() {
    if (!_actionManager) {
        _actionManager = new ActionManager();
        // The registered call-back empties the manager but does not delete it or reset the
        // pointer.
        adopt(kActionManagerSlot, [] { current()._actionManager->removeAllActions(); });
    }
    return _actionManager;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    for (Entry* entry : _entries) delete entry;
    for (Entry* entry : _spare) delete entry;
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    // Entries detached during an update have a null target, so a null argument would otherwise
    // match one of them.
    if (!target) return nullptr;
    for (Entry* entry : _entries) {
        if (entry->target == target) return entry;
    }
    return nullptr;
}

ActionManager::Entry* ActionManager::findOrAdd(Node* target, bool paused) {
    if (Entry* entry = find(target)) return entry;
    Entry* entry;
    if (_spare.empty()) {
        entry = new Entry();
    } else {
        entry = _spare.back();
        _spare.pop_back();
    }
    entry->target = target;
    entry->paused = paused;
    _entries.push_back(entry);
    return entry;
}

void ActionManager::recycle(Entry* entry) {
    entry->target = nullptr;
    entry->slots.clear();
    entry->paused = false;
    _spare.push_back(entry);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        STAGE_ASSERT(false, "addAction: action or target is null");
        return;
    }
    if (action->getTarget()) {
        STAGE_ASSERT(false, "addAction: the action is already running");
        return;
    }
    Entry* entry = findOrAdd(target, paused);
    action->retain();
    // Called from inside an update the slot starts fresh, so the running loop passes over it even
    // if it has yet to reach this entry.
    entry->slots.push_back({action, _updating});
    // Only compact() clears the fresh mark; without this flag it might not run, and the action
    // would go on being skipped.
    if (_updating) _dirty = true;
    // Started last, when the action is already retained and listed, so a start that calls back
    // into the manager finds it there.
    action->startWithTarget(target);
}

void ActionManager::clearSlot(Entry* entry, size_t index) {
    Action* action = entry->slots[index].action;
    if (!action) return;
    // Emptied before stop(), so a removal made from within stop() finds nothing here and the
    // reference is released just once.
    entry->slots[index].action = nullptr;
    action->stop();
    action->release();
    if (_updating) _dirty = true;
}

void ActionManager::clearEntry(Entry* entry) {
    for (size_t i = 0; i < entry->slots.size(); ++i) clearSlot(entry, i);
    // compact() keeps an empty entry only while it is paused, so the flag must go for this one to
    // be recycled.
    entry->paused = false;
    // Detached, so that neither the target nor a new node at its address finds it.
    if (_updating) entry->target = nullptr;
}

// Must not run inside the update loop, since it shifts the indices that loop relies on. Order is
// kept: entries A, B, C with B unused become A, C, and B goes to the spares.
void ActionManager::compact() {
    _dirty = false;
    size_t kept = 0;
    for (Entry* entry : _entries) {
        if (entry->target) {
            auto& slots = entry->slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                        slots.end());
            for (Slot& slot : slots) slot.fresh = false;
            // An entry without actions survives while paused, because it is the only record of
            // that pause.
            if (!slots.empty() || entry->paused) {
                _entries[kept++] = entry;
                continue;
            }
        }
        recycle(entry);
    }
    _entries.resize(kept);
}

void ActionManager::removeAllActions() {
    for (Entry* entry : _entries) clearEntry(entry);
    if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    clearEntry(entry);
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            clearSlot(entry, i);
            if (!_updating) compact();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    // The invalid tag matches nothing, not even actions that carry it.
    if (!entry || tag == kActionTagInvalid) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            clearSlot(entry, i);
            if (!_updating) compact();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry || tag == kActionTagInvalid) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    // Slots emptied during an update are still in the list, so its size would count too many.
    return static_cast<size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    // The argument only affects a new entry; the assignment pauses one that already existed.
    findOrAdd(target, true)->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    entry->paused = false;
    // With no slots left, the pause was all that kept this entry.
    if (entry->slots.empty()) {
        if (_updating) {
            _dirty = true;
        } else {
            compact();
        }
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        STAGE_ASSERT(false, "ActionManager::update called from inside an action");
        return;
    }
    _updating = true;
    // Entries added by call-backs during this update wait for the next one.
    const size_t entryCount = _entries.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = _entries[i];
        // Slots are read by index every time: a call-back may append to this list.
        for (size_t j = 0; j < entry->slots.size() && entry->target && !entry->paused; ++j) {
            Action* action = entry->slots[j].action;
            if (!action || entry->slots[j].fresh) continue;
            // Held across the step: a call-back may remove it, or destroy the target.
            action->retain();
            // An earlier call-back may have stopped this action directly, leaving it in its slot
            // but without a target.
            if (action->getTarget()) action->step(dt);
            // Stopped from outside the manager counts as done as well.
            if (entry->slots[j].action == action && (action->isDone() || !action->getTarget())) {
                // Emptying keeps the positions: when slot 0 of three finishes, the next two are
                // still found at 1 and 2.
                clearSlot(entry, j);
            }
            action->release();
        }
    }
    // Lowered only after the loop, when erasing can no longer disturb its indices.
    _updating = false;
    if (_dirty) compact();
}

}  // namespace stage
