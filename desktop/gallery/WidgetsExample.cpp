// The GUI toolkit: buttons with a bubble behaviour (one disabled, shown
// grey), images scaled to a width and a height and mirrored, a progress bar,
// the three bitmap-font families in their four sizes, text boxes, the fog
// with a modal panel, and a toast. The texts come from the strings files
// through localizedString; the middle button switches the language.
#include <string>

#include "Data/LocalizedString.h"
#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/GUIMgr.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/ProgressBar.h"
#include "GUI/TextBox.h"
#include "GUI/Toast.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "run/Director.h"

namespace {

// The values run from 10 to 14. The last one belongs to the panel's own button, the others to the
// example screen.
enum : int { kLanguageId = 10, kFogId, kToastId, kOffId, kCloseId };

// The three languages of the strings files.
struct Language {
    const char* name;
    int code;
};
// The order is the order in which the language button steps through them, and index 0 is the one
// the screen starts with.
const Language kLanguages[] = {
    {"English", kLanguageEnglish}, {"Tiếng Việt", kLanguageVietnamese}, {"Bahasa Indonesia", kLanguageIndonesian}};

std::string text(const char* key) { return localizedString(key, ""); }

// A modal panel over the fog: the panel picture claims touches inside it,
// the fog flag the rest; its button closes it.
class Panel : public BaseGUI {
public:
    void initGUI() override {
        BaseGUI::initGUI();
        const stage::Size win = stage::Director::getInstance()->getVisibleSize();
        bgImage = addImage("bgDialog.png", win.width / 2, win.height / 2, 0, false);
        message = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{230, 236, 250}, 360);
        message->setScale(0.8f);
        message->setPos(win.width / 2, win.height / 2 + 50);
        BaseButton* close = addButton(kCloseId, "gallery/chip.png", new BubbleBehavior(), nullptr);
        close->setPosition(win.width / 2, win.height / 2 - 70);
        closeButton = close;
        setFog(true);
    }
    // The label and the button are null until initGUI has run, so this may only be called once the
    // panel has been shown; showPanel keeps that order.
    void setTexts(const std::string& text, const std::string& button) {
        message->setText(text.c_str());
        closeButton->setText(button.c_str(), kFontOutline60, stage::Point(0, 0));
        if (closeButton->getLabel()) closeButton->getLabel()->setText(button.c_str());
    }
    // Fog and panel go away together, but the object stays: the example keeps its pointer and
    // shows the same panel next time.
    void onButtonRelease(int id, stage::Touch*) override {
        if (id != kCloseId) return;
        guiMgr->hideFog();
        hideGUI();
    }

private:
    LabelBM* message = nullptr;
    BaseButton* closeButton = nullptr;
};

class WidgetsExample : public ExampleScreen {
public:
    WidgetsExample() : ExampleScreen("Widgets", "the middle button switches the language") {}
    // Fog, toast and language are shared beyond this screen, so each is put back here; otherwise
    // the next screen would inherit them. The panel came from a plain `new`, and release gives up
    // that reference after it is hidden.
    ~WidgetsExample() override {
        guiMgr->hideFog();
        if (panel) {
            panel->hideGUI();
            panel->release();
        }
        Toast::clearToast();
        setLanguage(languageBefore);
    }

    void build() override {
        addFontTable();
        addImages();
        addButtons();
        bar = ProgressBar::create("gallery/barFill.png", "gallery/barBack.png", 0.02f, 0.15f);
        bar->setPos(middle.x, 250);
        addChild(bar);
        nameBox = addTextBox(440, 40, "gallery/field.png", middle.x, 200, 0);
        empty = addTextBox(440, 40, "gallery/field.png", middle.x, 60, 0);
        empty->setPlaceHolder("a text box: tap to type");
        for (TextBox* box : {nameBox, empty}) {
            box->setFont("Arial", 16);
            box->setFontColor(stage::Color3B{30, 40, 70});
            box->setPlaceholderFontColor(stage::Color3B{120, 130, 150});
        }
        scheduleUpdate();
        switchLanguage(0);
        Toast::makeToast(3.5f, "a toast: 3.5 s over the plate, on layer 5");
    }

    void update(float dt) override {
        // 30 percent a second, so a full run takes about 3.3 seconds. Past 100 the overshoot is
        // dropped: 99.8 plus a 0.016 s frame gives 100.28, which restarts at 0.
        percent += dt * 30;
        if (percent > 100) percent = 0;
        bar->setPercent(percent);
    }

    void onButton(int id) override {
        // Steps 0, 1, 2 and back to 0. The 3 must match the number of entries in kLanguages, or an
        // entry is skipped or read past the end.
        if (id == kLanguageId) switchLanguage((current + 1) % 3);
        // The string is looked up at the press, so the toast appears in the language current at
        // that moment.
        if (id == kToastId) Toast::makeToast(2, text("text_try_cmd").c_str());
        if (id == kFogId) showPanel();
    }

    void appendReport(std::string& json) const override {
        json += ",\"box\":" + centreJson(empty) + ",\"typed\":" + textJson(empty ? empty->getText() : "") +
                ",\"editing\":" + (empty && empty->isEditing() ? "true" : "false");
    }

private:
    // Each family's four font pages, each sample written in its own page and
    // drawn at one height, so that a reader compares the pages side by side:
    // at their own sizes the 20 and 30 pages are too small to read.
    void addFontTable() {
        const char* families[] = {"normal", "outline", "bold"};
        const char* sizes[] = {"20", "30", "50", "80"};
        const float kSampleHeight = 44;
        float y = win.height - 140;
        for (const char* family : families) {
            LabelBM* name = LabelBM::create(this, family, 36, "normal");
            name->setAnchorPoint(stage::Point(0, 0.5f));
            name->setPos(20, y);
            name->setColor(stage::Color3B{170, 180, 205});
            if (name->getHeight() > 0) name->setScale(28 / name->getHeight());
            addChild(name);
            float x = 150;
            for (const char* size : sizes) {
                LabelBM* label = LabelBM::create(this, size, std::stof(size), family);
                if (!label) continue;
                const float height = label->getHeight();
                const float scale = height > 0 ? kSampleHeight / height : 1;
                label->setScale(scale);
                label->setAnchorPoint(stage::Point(0, 0.5f));
                label->setPos(x, y);
                addChild(label);
                x += label->getWidth() * scale + 22;
            }
            y -= 60;
        }
    }

    void addImages() {
        // One picture three ways: at a given width, at a given height, mirrored.
        Image* wide = Image::create("btnPlay.png");
        wide->setWidth(150);
        wide->setHeight(60);
        wide->setPos(110, 480);
        addChild(wide);
        Image* small = Image::create("btnPlay.png");
        small->setWidth(56);
        small->setHeight(56);
        small->setPos(230, 480);
        addChild(small);
        Image* mirrored = Image::create("btnPlay.png");
        mirrored->setWidth(80);
        mirrored->setHeight(80);
        mirrored->setFlipX(true);
        mirrored->setPos(330, 480);
        addChild(mirrored);
        Image* bubble = Image::create("bubble.png");
        bubble->setPos(420, 480);
        addChild(bubble);
    }

    void addButtons() {
        BaseButton* language = addButton(kLanguageId, "gallery/plate.png", new BubbleBehavior(), nullptr);
        language->setPosition(middle.x, middle.y);
        BaseButton* fog = addButton(kFogId, "gallery/chip.png", new BubbleBehavior(), nullptr);
        fog->setPosition(middle.x - 150, 300);
        fog->setText("fog", kFontOutline60, stage::Point(0, 0));
        BaseButton* toast = addButton(kToastId, "gallery/chip.png", new BubbleBehavior(), nullptr);
        toast->setPosition(middle.x, 300);
        toast->setText("toast", kFontOutline60, stage::Point(0, 0));
        BaseButton* off = addButton(kOffId, "gallery/chip.png", new BubbleBehavior(), nullptr);
        off->setPosition(middle.x + 150, 300);
        off->setText("off", kFontOutline60, stage::Point(0, 0));
        off->setEnable(false);
        // The chips rest at 90 %, so three fit the width with gaps; the rest
        // scale is what the bubble comes back to.
        for (BaseButton* b : {fog, toast, off}) {
            b->getImage()->setScaleRoot(0.9f);
            b->getImage()->setScale(0.9f);
        }
        languageButton = language;
    }

    void switchLanguage(int index) {
        current = index;
        // The process-wide language: every localizedString from now on reads it.
        setLanguage(kLanguages[current].code);
        languageButton->setText(kLanguages[current].name, kFontOutline60, stage::Point(0, 0));
        if (languageButton->getLabel()) languageButton->getLabel()->setText(kLanguages[current].name);
        nameBox->setText(text("text_exit_game_alert"));
        if (!sentence) {
            sentence = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{255, 255, 255}, 440);
            sentence->setScale(0.8f);
            sentence->setPos(middle.x, 350);
        }
        const std::string line = text("text_btn_back") + " / " + text("text_try_cmd") + " / 1 " +
                                 localizedCount("Text_time_day", 1, "") + " / 2 " +
                                 localizedCount("Text_time_day", 2, "");
        sentence->setText(line.c_str());
        if (panel) panel->setTexts(text("text_exit_game_alert"), text("text_btn_back"));
    }

    // The panel is made on the first press and reused. showGUI comes before setTexts because the
    // panel's label and button do not exist until its initGUI has run.
    void showPanel() {
        if (!panel) panel = new Panel();
        panel->showGUI(layerMgr->getLayerByIndex(2), true);
        panel->setTexts(text("text_exit_game_alert"), text("text_btn_back"));
        guiMgr->showFog();
    }

    const int languageBefore = language;
    int current = 0;
    float percent = 0;
    ProgressBar* bar = nullptr;
    TextBox* nameBox = nullptr;
    TextBox* empty = nullptr;  // the placeholder's box, left for typing into
    LabelBM* sentence = nullptr;
    BaseButton* languageButton = nullptr;
    // Null until the fog button is first pressed, so every use outside showPanel checks it.
    Panel* panel = nullptr;
};

}  // namespace

BaseGUI* makeWidgetsExample() { return new WidgetsExample(); }
