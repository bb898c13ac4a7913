/*
 * Runs a text field built from child nodes: an optional background, a label and a caret. The
 * engine context holds the box that edits as its text input; beginEditing puts the box there,
 * endEditing takes it out, and insertText and deleteBackward act only in between. Changes of text,
 * placeholder, colour or flag end in refreshLabel, which rewrites the label first and then places
 * the caret, because the caret is measured from the label's width. Touches drive the start and end
 * of editing, and leaving the stage ends it too.
 */
#include "scene/EditBox.h"

#include <SDL.h>

#include <algorithm>

#include "base/EngineContext.h"
#include "run/TouchDispatcher.h"
#include "scene/LabelTTF.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"

namespace stage {

namespace {

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so "é" (C3 A9) counts once.
size_t codePointCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The first `count` code points of `text`.
std::string firstCodePoints(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only lead bytes advance `seen`, so the cut falls between characters: for "aéb" and count
        // 2 it stops at the "b", index 3, and returns "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
    }
    return text;
}

// Guards the SDL text input calls, so a box can also edit where SDL video was not started.
bool sdlVideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() {
    // Typed text must not reach a destroyed box, so it gives up the input slot if it still holds
    // it.
    if (engine().getTextInput() == this) engine().setTextInput(nullptr);
    if (_touchRegistered) engine().touchDispatcher()->removeDelegate(this);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // The font size follows the height: a box 40 high gets size 24, one without height gets 12.
    _label = LabelTTF::create("", "Arial", size.height > 0 ? size.height * 0.6f : 12);
    if (!_label) return false;
    _label->setAnchorPoint(Point(0, 0.5f));
    addChild(_label, 1);
    _caret = LayerColor::create(Color4B{_fontColor.r, _fontColor.g, _fontColor.b, 255});
    if (!_caret) return false;
    _caret->setVisible(false);
    addChild(_caret, 2);
    if (background) {
        _background = background;
        addChild(_background, 0);
    }
    // Runs after the children exist, since it is what sizes and places them.
    setContentSize(size);
    refreshLabel();
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_background) {
        _background->setPreferredSize(size);
        _background->setPosition(size.width / 2, size.height / 2);
    }
    // A small margin keeps the text off the background's rim.
    if (_label) _label->setPosition(size.height * 0.2f, size.height / 2);
    // A box 40 high gets a caret 2 wide and 24 high; one 100 high gets 5 by 60.
    if (_caret) _caret->setContentSize(Size(std::max(2.0f, size.height * 0.05f), size.height * 0.6f));
    if (_editing) placeCaret();
}

void EditBox::refreshLabel() {
    if (!_label) return;
    if (_text.empty()) {
        _label->setString(_placeholder);
        _label->setColor(_placeholderColor);
    } else {
        // One star per code point, not per byte; _text keeps the real characters.
        _label->setString(_inputFlag == InputFlag::kPassword ? std::string(codePointCount(_text), '*') : _text);
        _label->setColor(_fontColor);
    }
    if (_editing) placeCaret();
}

void EditBox::placeCaret() {
    if (!_caret || !_label) return;
    // With the placeholder shown, the caret stands where the text will start.
    const float textWidth = _text.empty() ? 0 : _label->getContentSize().width * _label->getScaleX();
    const Size caret = _caret->getContentSize();
    // Centred vertically: a caret 24 high in a box 40 high sits at y 8.
    _caret->setPosition(_label->getPositionX() + textWidth + 1, (_contentSize.height - caret.height) / 2);
    _caret->setVisible(true);
    // Restarting the blink time keeps the caret visible for a full interval after each change.
    _blink = 0;
}

void EditBox::showFocus(bool focused) {
    if (_background) _background->setColor(focused ? _focusColor : Color3B::kWhite);
    if (!_caret) return;
    if (focused) {
        placeCaret();
        scheduleUpdate();
    } else {
        _caret->setVisible(false);
        unscheduleUpdate();
    }
}

void EditBox::update(float dt) {
    if (!_editing || !_caret) return;
    _blink += dt;
    if (_blink < kCaretBlinkSeconds) return;
    // Keeps the remainder so the rhythm does not drift: 0.48 + 0.05 gives 0.53 and leaves 0.03 for
    // the next interval.
    _blink -= kCaretBlinkSeconds;
    _caret->setVisible(!_caret->isVisible());
}

void EditBox::setText(const std::string& text) {
    _text = _maxLength > 0 ? firstCodePoints(text, static_cast<size_t>(_maxLength)) : text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    if (!_label) return;
    _label->setFontName(fontName);
    _label->setFontSize(fontSize);
}

void EditBox::setFontColor(const Color3B& color) {
    _fontColor = color;
    if (_caret) _caret->setColor(color);
    refreshLabel();
}

void EditBox::setFocusColor(const Color3B& color) {
    _focusColor = color;
    if (_editing && _background) _background->setColor(color);
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    _maxLength = length;
    // Cuts the present text to the new limit; like any setText, this sends no event.
    setText(_text);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabel();
}

// The text input may be some other kind of TextInput, for which the cast gives null.
EditBox* EditBox::getEditingBox() { return dynamic_cast<EditBox*>(engine().getTextInput()); }

void EditBox::beginEditing() {
    if (_editing) return;
    // The other box must finish first: its endEditing stops SDL text input, which would undo the
    // start made below.
    if (EditBox* other = getEditingBox()) other->endEditing();
    _editing = true;
    engine().setTextInput(this);
    showFocus(true);
    if (sdlVideoRunning()) SDL_StartTextInput();
    // Called last, so the delegate sees a box that is fully in its editing state.
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!_editing) return;
    // Cleared first, so a delegate that calls endEditing again from its handler returns at once.
    _editing = false;
    if (engine().getTextInput() == this) engine().setTextInput(nullptr);
    showFocus(false);
    if (sdlVideoRunning()) SDL_StopTextInput();
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8) {
    if (!_editing || utf8.empty()) return;
    std::string next = _text + utf8;
    // The joined text is cut, so input fills what room is left: "abc" plus "defg" with limit 5
    // gives "abcde". A full box stays equal to _text and sends no event.
    if (_maxLength > 0) next = firstCodePoints(next, static_cast<size_t>(_maxLength));
    if (next == _text) return;
    _text = next;
    refreshLabel();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return;
    // Steps back from the last byte to the lead byte of its character: in "aé" (61 C3 A9) cut goes
    // from 2 to 1, leaving "a".
    size_t cut = _text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
    _text.erase(cut);
    refreshLabel();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::pressReturn() {
    if (!_editing) return;
    // The receiver may drop this box from its return handler.
    retain();
    endEditing();
    if (_delegate) _delegate->editBoxReturn(this);
    release();
}

void EditBox::onEnter() {
    Node::onEnter();
    if (!_touchRegistered) {
        engine().touchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        _touchRegistered = true;
    }
}

void EditBox::onExit() {
    if (_touchRegistered) {
        engine().touchDispatcher()->removeDelegate(this);
        _touchRegistered = false;
    }
    // Comes after the touch receiver is removed; the delegate hears editBoxEditingDidEnd if the
    // box was editing.
    endEditing();
    Node::onExit();
}

bool EditBox::containsTouch(Touch* touch) const {
    Point p = convertTouchToNodeSpace(touch);
    return Rect(Point(), _contentSize).containsPoint(p);
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!_visible) return false;
    if (containsTouch(touch)) return true;
    // The touch is not claimed, so it only ends editing here and stays available to other
    // receivers.
    endEditing();
    return false;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (containsTouch(touch)) beginEditing();
}

}  // namespace stage
