/*
 * Lays out the frame around an example, routes back requests and formats values for reports.
 * Opening the screen sets the visible size and middle first, adds band, labels and back button
 * next, and calls the example's build() last, so build() can rely on all of them. Leaving by
 * button or key ends in a request to the gallery rather than a direct switch.
 */
#include "ExampleScreen.h"

#include <cstdio>

#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "Gallery.h"
#include "InWindowDialog.h"
#include "run/Director.h"
#include "scene/LayerColor.h"

ExampleScreen::ExampleScreen(std::string title, std::string hint) : title(std::move(title)), hint(std::move(hint)) {}

void ExampleScreen::initGUI() {
    BaseGUI::initGUI();
    stage::Director* director = stage::Director::getInstance();
    win = director->getVisibleSize();
    middle = stage::Point(win.width / 2, win.height / 2);
    // From here on children count from the lower left corner of the visible area, 0 to win.width
    // and 0 to win.height.
    setPos(director->getVisibleOrigin().x, director->getVisibleOrigin().y);

    stage::LayerColor* band = stage::LayerColor::create(stage::Color4B{22, 26, 40, 255}, win.width, 96);
    band->setPosition(0, win.height - 96);
    addChild(band, -9);

    if (LabelBM* label = addLabelBM(title.c_str(), 0, 0, kFontBold80, stage::Color3B{255, 214, 102}, 0)) {
        label->setScale(1.3f);
        label->setPos(win.width / 2 + 24, win.height - 34);
    }
    hintLabel = addLabelBM(hint.c_str(), 0, 0, kFontNormal60, stage::Color3B{214, 222, 240}, 0);
    if (hintLabel) {
        hintLabel->setScale(0.7f);
        hintLabel->setPos(win.width / 2 + 24, win.height - 72);
    }

    BaseButton* back = addButton(kBackId, "btnBack.png", new BubbleBehavior(), nullptr);
    if (back) {
        back->setPosition(14 + back->getWidth() / 2, win.height - 48);
    }
    build();
    setKeypadEnabled(true);
}

void ExampleScreen::keyBackClicked() {
    InWindowDialog* dialog = InWindowDialog::shared();
    if (dialog->isOpen()) {
        dialog->cancel();
        // One key press does one thing: it cancels the dialog and the example stays.
        return;
    }
    Gallery::shared()->requestMenu();
}

void ExampleScreen::onButtonRelease(int id, stage::Touch*) {
    // Taken here, so onButton() never sees the back button's id.
    if (id == kBackId) {
        Gallery::shared()->requestMenu();
        return;
    }
    onButton(id);
}

void ExampleScreen::setHint(const std::string& text) {
    hint = text;
    if (hintLabel) hintLabel->setText(text.c_str());
}

std::string ExampleScreen::centreJson(const stage::Node* node) {
    if (!node) return "null";
    const stage::Size size = node->getContentSize();
    // Half the content size is the centre in the node's own space, whatever its anchor; the
    // conversion then applies the position and scale of the node and its parents.
    const stage::Point world = node->convertToWorldSpace(stage::Point(size.width / 2, size.height / 2));
    const stage::Point pixels = stage::Director::getInstance()->convertToUI(world);
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", double(pixels.x), double(pixels.y));
    return text;
}

std::string ExampleScreen::textJson(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast in the test keeps UTF-8 bytes out of this branch: where char is signed they
            // are negative and would pass as below 0x20.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
