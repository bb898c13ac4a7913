/*
 * Puts a label into a layer and runs a rise, a fade and a call-back on it in sequence; the
 * call-back takes the label away again.
 */
#include "TextFlyEffect.h"

#include "GUI/LabelBM.h"
#include "GUI/LayerStack.h"
#include "action/CallFunc.h"
#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "scene/Node.h"

bool TextFlyEffect::create(const stage::Point& position, const std::string& text, int layerIndex) {
    stage::Node* layer = LayerStack::layer(layerIndex);
    if (!layer) {
        stage::logAt(stage::LogLevel::kWarning, "TextFlyEffect: no layer %d", layerIndex);
        return false;
    }
    LabelBM* made =
        LabelBM::create(text.c_str(), kFontNormal80, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
    if (!made) return false;  // LabelBM has logged the font
    label = made;
    label->setVisible(false);
    layer->addChild(label);
    // The rise is relative, so the sequence can be built before the label is positioned. CallFuncN
    // passes on the node that runs it, here the label.
    stage::Sequence* fly = stage::Sequence::create(
        stage::MoveBy::create(kRiseSeconds, stage::Point(0, kRise)), stage::FadeOut::create(kFadeSeconds),
        stage::CallFuncN::create(this, callfuncN_selector(TextFlyEffect::callBackFly)));
    label->setVisible(true);
    label->setPosition(position);
    label->runAction(fly);
    return true;
}

void TextFlyEffect::callBackFly(stage::Node* node) {
    // Forgotten before the removal, which may free the label.
    if (node == label) label = nullptr;
    if (node) node->removeFromParentAndCleanup(true);
}
