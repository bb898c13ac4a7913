#pragma once

#include <vector>

namespace stage {

class Action;
class Node;

// Runs actions on nodes. Actions are retained while they run; targets are not
// (a node removes its actions on clean-up and on destruction). Adding or
// removing actions, of any target, from inside an action's step is safe.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (paused: it waits for `resumeTarget`).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action of every unpaused target by `dt`, then removes
    // those that are done.
    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;

    std::vector<Entry*> _entries;
    bool _updating = false;
};

}  // namespace stage
