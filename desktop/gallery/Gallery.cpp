/*
 * Holds the table of examples and swaps the one screen on view. showMenu() and showExample() swap
 * at once; the two request methods put the same calls off through an action on the main scene.
 * Every swap closes the old screen, which clears the name, so the new name is set only after
 * show() returns.
 */
#include "Gallery.h"

#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/BaseGUI.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "MenuScreen.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/Sequence.h"
#include "scene/Scene.h"

const std::vector<ExampleEntry>& galleryExamples() {
    // Built once and never changed, so the entry pointers findExample() hands out stay valid.
    static const std::vector<ExampleEntry> list = {
        {"skeleton", "a boned figure from the catalogue: movements on a tap, a burst when touched",
         "SkeletonExample.cpp", makeSkeletonExample},
        {"effects", "one-shot animation, flying text, a curved move and the flow-pan flight", "EffectsExample.cpp",
         makeEffectsExample},
        {"widgets", "buttons, images, a progress bar, labels, text boxes, fog and toasts in three languages",
         "WidgetsExample.cpp", makeWidgetsExample},
        {"dialogs", "the native yes/no and OK dialogs and toasts, with the answers on screen", "DialogsExample.cpp",
         makeDialogsExample},
        {"lobby", "rooms sent as framed, compressed packets over a loopback socket", "LobbyExample.cpp",
         makeLobbyExample},
        {"avatars", "pictures downloaded from a loopback web server, one slow, one missing", "AvatarsExample.cpp",
         makeAvatarsExample},
    };
    return list;
}

const ExampleEntry* findExample(const std::string& name) {
    for (const ExampleEntry& entry : galleryExamples()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

Gallery* Gallery::shared() {
    static Gallery gallery;
    return &gallery;
}

void Gallery::showMenu() {
    show(new MenuScreen());
    currentName = "menu";
}

bool Gallery::showExample(const std::string& name) {
    const ExampleEntry* entry = findExample(name);
    // An unknown name returns before anything is closed: the present screen stays up.
    if (!entry) return false;
    // The new screen is constructed before show() closes the old one, so both exist for a moment.
    show(entry->make());
    currentName = entry->name;
    return true;
}

std::string Gallery::shownReport() const {
    std::string out;
    // The cast gives null for the menu and for no screen at all; the report is then empty.
    if (const auto* example = dynamic_cast<const ExampleScreen*>(current)) example->appendReport(out);
    return out;
}

void Gallery::requestMenu() {
    later([this] { showMenu(); });
}

void Gallery::requestExample(const std::string& name) {
    // The name is captured by copy, as the caller's string may be gone when the step runs.
    later([this, name] { showExample(name); });
}

void Gallery::later(std::function<void()> step) {
    // The scene outlives every screen, so it carries the switch.
    if (!mainScene) return;
    mainScene->runAction(
        stage::Sequence::create(stage::DelayTime::create(0), stage::CallFunc::create(std::move(step))));
}

void Gallery::show(BaseGUI* screen) {
    close();
    current = screen;
    if (current) current->showGUI(layerMgr ? layerMgr->getLayerByIndex(2) : nullptr, false);
}

void Gallery::close() {
    if (!current) return;
    current->hideGUI();
    // Gives up the reference that came with new. It follows hideGUI(), which still needs the
    // object; with current set to null, a second close() does nothing.
    current->release();
    current = nullptr;
    currentName.clear();
}
