#pragma once

#include <cstddef>
#include <vector>

namespace stage {

class Action;
class Node;

// Runs actions on nodes. Actions are retained while they run; targets are not
// (a node removes its actions on clean-up and on destruction). Adding or
// removing actions, of any target, from inside an action's step is safe: a
// removed action is stopped at once and released when its step has returned,
// and an action added during `update` first steps in the next update.
// Targets are stepped in the order they got their first action, and a
// target's actions in the order they were added.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (retained). `paused` applies to a target the
    // manager does not know yet; a known target keeps its paused state. A null
    // argument, or an action that is already running, is refused with an
    // assertion line.
    void addAction(Action* action, Node* target, bool paused);
    // Stops and releases every action of every target; forgets paused states.
    void removeAllActions();
    // Stops and releases every action of `target` and forgets its paused state.
    void removeAllActionsFromTarget(Node* target);
    // Stops and releases `action` if it runs here.
    void removeAction(Action* action);
    // Stops and releases the first running action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    // The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions keep their state and are not stepped. Pausing
    // is remembered for a target without actions too, until it is resumed or
    // its actions are all removed.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action of every unpaused target by `dt`, then
    // stops and removes those that are done. Not re-entrant (refused with an
    // assertion line).
    void update(float dt);

private:
    struct Slot;
    struct Entry;
    Entry* find(const Node* target) const;
    Entry* findOrAdd(Node* target, bool paused);
    // Stops the action in `slot` and empties the slot (released now, or after
    // the step when it is the stepping action, which update holds).
    void clearSlot(Entry* entry, size_t index);
    void clearEntry(Entry* entry);
    // Drops emptied slots and unused entries (after update, or at once outside it).
    void compact();
    void recycle(Entry* entry);

    std::vector<Entry*> _entries;
    std::vector<Entry*> _spare;  // recycled entries, their buffers kept
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace stage
