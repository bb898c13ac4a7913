// The menu: a title and one plate button per example, made with the GUI
// toolkit (a button over an image, a label on it, a bubble on touch).
#include "MenuScreen.h"

#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "Gallery.h"
#include "run/Director.h"

// Lays the screen out from the top down, placing everything relative to the visible size. The base
// class's initGUI runs first.
void MenuScreen::initGUI() {
    BaseGUI::initGUI();
    const stage::Size win = stage::Director::getInstance()->getVisibleSize();

    if (LabelBM* title = addLabelBM("Gallery", 0, 0, kFontBold80, stage::Color3B{255, 214, 102}, 0)) {
        title->setScale(2.2f);
        title->setPos(win.width / 2, win.height - 80);
    }
    if (LabelBM* line =
            addLabelBM("one screen per part of the framework", 0, 0, kFontNormal60, stage::Color3B{214, 222, 240}, 0)) {
        line->setScale(0.8f);
        line->setPos(win.width / 2, win.height - 136);
    }

    // Ids follow the order of galleryExamples, starting at 10, and onButtonRelease relies on that
    // to find the entry again. Each button sits 92 below the last: height - 230, then height -
    // 322.
    int id = kFirstExampleId;
    float y = win.height - 230;
    for (const ExampleEntry& example : galleryExamples()) {
        BaseButton* button = addButton(id++, "gallery/plate.png", new BubbleBehavior(), nullptr);
        button->setPosition(win.width / 2, y);
        button->setText(example.name, kFontOutline60, stage::Point(0, 0));
        y -= 92;
    }
    setKeypadEnabled(true);
}

void MenuScreen::keyBackClicked() { stage::Director::getInstance()->end(); }

void MenuScreen::onButtonRelease(int id, stage::Touch*) {
    // Undoes the numbering from initGUI: id 12 gives index 2, the third example. An id outside the
    // list is ignored, which keeps the lookup below within bounds.
    const int index = id - kFirstExampleId;
    if (index < 0 || index >= static_cast<int>(galleryExamples().size())) return;
    Gallery::shared()->requestExample(galleryExamples()[size_t(index)].name);
}
