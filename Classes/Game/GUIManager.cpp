/*
 * Holds the app's three screens and a stack of those on show, the last on top. Showing a screen
 * pushes it and disables those beneath before it appears; removing the top hides it and enables
 * the next. The stack only borrows pointers; the manager's own references last until its
 * destructor.
 */
#include "GUIManager.h"

#include <memory>

#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUILoading.h"

namespace {

std::unique_ptr<GUIManager>& instanceSlot() {
    static std::unique_ptr<GUIManager> slot(new GUIManager());
    return slot;
}

}  // namespace

GUIManager* GUIManager::getInstance() {
    std::unique_ptr<GUIManager>& slot = instanceSlot();
    // The static initialiser runs only once, so after purge() this line builds the next manager,
    // with new screens.
    if (!slot) slot.reset(new GUIManager());
    return slot.get();
}

void GUIManager::purge() { instanceSlot().reset(); }

GUIManager::GUIManager()
    : guiLoading(new GUILoading()),
      guiDialog(new GUIDialog()),
      guiGame(new GUIGame()),
      listGui(new std::vector<BaseGUI*>()) {}

GUIManager::~GUIManager() {
    delete listGui;
    guiGame->release();
    guiDialog->release();
    guiLoading->release();
}

void GUIManager::showGui(BaseGUI* gui, stage::Node* parent, bool fog) {
    if (!gui) return;
    addToListGui(gui);
    gui->showGUI(parent, fog);
}

void GUIManager::addToListGui(BaseGUI* gui) {
    if (!gui) return;
    listGui->push_back(gui);
    if (gui->isInitted()) gui->enableGUI();
    // Stops short of the top: with three entries, 0 and 1 are disabled.
    for (size_t i = 0; i + 1 < listGui->size(); ++i) (*listGui)[i]->disableGUI();
}

void GUIManager::removeFromListGui() {
    if (listGui->empty()) return;
    BaseGUI* top = listGui->back();
    // The stack is updated first: hiding may run code that looks at it.
    listGui->pop_back();
    top->hideGUI();
    if (!listGui->empty()) listGui->back()->enableGUI();
}

void GUIManager::removeAllGui() {
    // Unlike removeFromListGui, enables nothing in between: from [A, B], B is hidden, then A.
    while (!listGui->empty()) {
        BaseGUI* top = listGui->back();
        listGui->pop_back();
        top->hideGUI();
    }
}

BaseGUI* GUIManager::getLastGui() const { return listGui->empty() ? nullptr : listGui->back(); }

bool GUIManager::update() {
    GUILoading* splash = getInstance()->guiLoading;
    return splash->isInitted() && splash->isVisible();
}
