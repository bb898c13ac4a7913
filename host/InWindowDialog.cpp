/*
 * Shows questions and notices as a screen inside the program's own window, using one shared object
 * whose widgets are built once and refilled for each showing. Java dialog calls arrive through the
 * host table in ask, engine message boxes in notify; both go through showPanel, which shows the
 * screen, sets the texts and calls layOut. A button or cancel ends in answer, which hides the
 * screen and, for a question, posts the result to the main thread queue. dialogId, notice and
 * twoButtons describe the showing in progress and are set before the screen appears.
 */
#include "InWindowDialog.h"

#include <span>

#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "Globals.h"
#include "Layer.h"
#include "LayerMgr.h"
#include "Platform/CDialog.h"
#include "Platform/JavaClasses.h"
#include "Platform/JniExports.h"
#include "base/Log.h"
#include "jni/JniHostTable.h"
#include "jni/MainThreadQueue.h"
#include "run/Director.h"
#include "run/TouchDispatcher.h"

namespace {

InWindowDialog* gDialog = nullptr;

constexpr float kMessageWidth = 370;
constexpr stage::Color3B kTitleColor{255, 214, 102};
constexpr stage::Color3B kMessageColor{230, 236, 250};

}  // namespace

InWindowDialog* InWindowDialog::shared() {
    if (!gDialog) gDialog = new InWindowDialog();
    return gDialog;
}

InWindowDialog* InWindowDialog::openOne() { return gDialog && gDialog->isOpen() ? gDialog : nullptr; }

void InWindowDialog::purgeShared() {
    if (!gDialog) return;
    // Hidden before the reference is released, and the pointer is cleared so that a later shared()
    // makes a new dialog.
    if (gDialog->isShown()) gDialog->hideGUI();
    gDialog->release();
    gDialog = nullptr;
}

void InWindowDialog::installAsDialogHost() {
    namespace j = java_classes;
    using stage::JniArg;
    stage::JniHostTable* table = stage::JniHostTable::getInstance();
    // The arguments as the Java methods take them: title, message, the buttons' words, the id.
    table->add(j::kUtilityHelper, j::kShowYesNoDialog, j::kShowYesNoDialogSignature, [](std::span<const JniArg> a) {
        shared()->ask(a[4].number, a[0].textOrEmpty(), a[1].textOrEmpty(), a[2].textOrEmpty(), a[3].textOrEmpty());
        return std::string();
    });
    // The OK dialog has one button word, so its id sits at index 3 rather than 4. The null passed
    // as the second text is what selects a single button.
    table->add(j::kUtilityHelper, j::kShowOkDialog, j::kShowOkDialogSignature, [](std::span<const JniArg> a) {
        shared()->ask(a[3].number, a[0].textOrEmpty(), a[1].textOrEmpty(), a[2].textOrEmpty(), nullptr);
        return std::string();
    });
}

void InWindowDialog::initGUI() {
    BaseGUI::initGUI();
    panel = Image::create(kPanelPicture);
    if (panel) addChild(panel, 1);
    bgImage = panel;
    title = LabelBM::create("", kFontBold80);
    if (title) {
        title->setColor(kTitleColor);
        addChild(title, 2);
    }
    message = LabelBM::create("", kFontNormal60, kMessageWidth, stage::TextAlignment::kCenter);
    if (message) {
        message->setColor(kMessageColor);
        addChild(message, 2);
    }
    first = addButton(kFirstButtonId, kFirstPlate, new BubbleBehavior(), nullptr);
    second = addButton(kSecondButtonId, kSecondPlate, new BubbleBehavior(), nullptr);
}

void InWindowDialog::onEnter() {
    BaseGUI::onEnter();
    stage::TouchDispatcher* touches = stage::Director::getInstance()->getTouchDispatcher();
    // Any earlier registration of this object is dropped first, so it is listed once, at the
    // priority that hears touches before the screens below.
    touches->removeDelegate(this);
    touches->addTargetedDelegate(this, kTouchPriority - 1, true);
}

void InWindowDialog::ask(int64_t id, const char* titleText, const char* body, const char* firstText,
                         const char* secondText) {
    // Building the widgets can itself raise a message, which would come back in here before the
    // dialog is complete.
    if (building) {
        stage::logAt(stage::LogLevel::kWarning, "dialog %lld asked while the dialog is built; it answers nothing",
                     static_cast<long long>(id));
        return;
    }
    if (isShown()) {
        stage::logAt(stage::LogLevel::kWarning, "dialog %lld takes the place of dialog %lld, which answers nothing",
                     static_cast<long long>(id), static_cast<long long>(dialogId));
        hideGUI();
    }
    dialogId = id;
    notice = false;
    showPanel(titleText, body, firstText, secondText);
    if (!isShown())
        stage::logAt(stage::LogLevel::kWarning, "dialog %lld cannot be shown; it answers nothing",
                     static_cast<long long>(id));
}

bool InWindowDialog::notify(const char* titleText, const char* body) {
    // A notice may replace another notice, but not a question, whose caller still waits for an
    // answer.
    if (building || (isShown() && !notice)) return false;
    if (isShown()) hideGUI();
    notice = true;
    showPanel(titleText, body, kNoticeButton, nullptr);
    return isShown();
}

void InWindowDialog::showPanel(const char* titleText, const char* body, const char* firstText, const char* secondText) {
    // Null, not empty, means one button: an empty second text still gives two.
    twoButtons = secondText != nullptr;
    messageText = body ? body : "";
    Layer* layer = layerMgr ? layerMgr->getLayerByIndex(2) : nullptr;
    // Only the first showing runs initGUI, so the guard is raised just for that one and dropped as
    // soon as showGUI returns.
    building = !isInitted();
    showGUI(layer, true);
    building = false;
    // The widgets exist only once showGUI has run, so the texts and the layout have to come after
    // it.
    if (!isShown()) return;
    if (getParent()) getParent()->reorderChild(this, kZOrder);
    if (title) title->setText(titleText ? titleText : "");
    if (message) message->setText(messageText.c_str());
    if (first) first->setText(firstText ? firstText : "", kFontOutline60, stage::Point(0, 0));
    if (second) {
        second->setVisible(twoButtons);
        if (twoButtons) second->setText(secondText, kFontOutline60, stage::Point(0, 0));
    }
    layOut();
}

void InWindowDialog::layOut() {
    stage::Director* director = stage::Director::getInstance();
    const stage::Size win = director->getVisibleSize();
    const stage::Point origin = director->getVisibleOrigin();
    // The screen itself moves to the visible origin, so the children below are placed from the
    // visible size alone, without adding the origin again.
    setPos(origin.x, origin.y);
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    const float panelHeight = panel ? panel->getHeight() : 300;
    const float panelWidth = panel ? panel->getWidth() : 420;
    if (panel) panel->setPos(cx, cy);
    // Offsets are shares of the panel height: with 300 they are +108 for the title, +24 for the
    // message and -90 for the buttons, from the centre.
    if (title) title->setPos(cx, cy + panelHeight * 0.36f);
    if (message) message->setPos(cx, cy + panelHeight * 0.08f);
    const float buttonY = cy - panelHeight * 0.3f;
    if (!first) return;
    if (!twoButtons || !second) {
        first->setPosition(cx, buttonY);
        return;
    }
    // Two plates spread evenly over the panel.
    const float space = (panelWidth - first->getWidth() - second->getWidth()) / 3;
    // Positions are button centres. With a panel 420 wide centred at 240 and buttons 150 wide, the
    // space is 40, the first lands at 145 and the second at 335, leaving 40 at both edges and
    // between them.
    const float firstX = cx - panelWidth / 2 + space + first->getWidth() / 2;
    first->setPosition(firstX, buttonY);
    second->setPosition(firstX + first->getWidth() / 2 + space + second->getWidth() / 2, buttonY);
}

void InWindowDialog::onButtonRelease(int id, stage::Touch*) {
    if (id == kFirstButtonId) answer(0);
    if (id == kSecondButtonId && twoButtons) answer(1);
}

void InWindowDialog::cancel() {
    // The last button is the negative one of two, but with a single button it is index 0, so
    // cancelling an OK dialog reports the positive code.
    if (isShown()) answer(twoButtons ? 1 : 0);
}

void InWindowDialog::answer(int index) {
    // Hidden before anything is posted, so the callback finds the dialog closed and can open
    // another. A notice closes here too and then stops.
    hideGUI();
    if (notice) return;
    // The first button is the positive one.
    const int code = index == 0 ? CDialog::kButtonPositive : CDialog::kButtonNegative;
    // Copied into a local because the posted call runs later, when a new question may already have
    // overwritten dialogId.
    const auto dialog = static_cast<jint>(dialogId);
    stage::MainThreadQueue* queue = stage::MainThreadQueue::getInstance();
    queue->attach();
    queue->post(
        [dialog, code] { Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, dialog, code); });
}
