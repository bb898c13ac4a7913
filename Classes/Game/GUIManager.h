#pragma once

#include <vector>

namespace stage {
class Node;
}

class BaseGUI;
class GUIDialog;
class GUIGame;
class GUILoading;

// The game's three screens and the stack of those shown, oldest first, the
// last one on top; only the top screen is enabled. One instance for the run.
// Main thread only.
//
// Ownership: the manager owns one reference to each screen, made with it (in
// field order) and released with it; a screen also lives while a parent holds it.
class GUIManager {
public:
    // The one instance, made on first use (once, even if two threads ask).
    static GUIManager* getInstance();
    // Drops the instance (its screens go once no parent holds them); the next
    // getInstance makes a fresh one. For restarting the game in one process.
    static void purge();

    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // addToListGui(gui), then gui->showGUI(parent, fog) (null parent: layer 2).
    void showGui(BaseGUI* gui, stage::Node* parent, bool fog);
    // Appends gui; enableGUI on it when it is initialised; then disableGUI on
    // every screen below it, oldest first.
    void addToListGui(BaseGUI* gui);
    // Hides the top screen and drops it; enableGUI on the new top, if any.
    // Nothing on an empty stack.
    void removeFromListGui();
    // Hides and drops screens from the top until the stack is empty.
    void removeAllGui();
    // The top screen, or null when the stack is empty.
    BaseGUI* getLastGui() const;
    const std::vector<BaseGUI*>& getListGui() const { return *listGui; }

    // Whether the splash screen is initialised and visible; nothing calls it.
    static bool update();
    // Does nothing.
    static void setVisibleWaiting(bool) {}

    GUILoading* guiLoading;          // the splash screen
    GUIDialog* guiDialog;            // the message dialog
    GUIGame* guiGame;                // the play screen
    std::vector<BaseGUI*>* listGui;  // the shown screens; not owned
};
