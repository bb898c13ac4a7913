#pragma once

#include <string>

#include "base/Color.h"
#include "run/TextInput.h"
#include "run/TouchDelegate.h"
#include "scene/Node.h"

namespace stage {

class EditBox;
class LabelTTF;
class LayerColor;
class Scale9Sprite;

// Receives an edit box's events. Not retained by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxReturn(EditBox* editBox) {}
};

// A one-line text field: a nine-slice background, the text (or the
// placeholder when empty) in a TrueType label. A tap inside starts editing
// (SDL text input on); a tap outside or the return key ends it. While a box
// edits, the director hands it the platform's typed text (insertText), the
// back-space key (deleteBackward) and the return key (pressReturn). At most one
// box edits at a time. While it edits the box shows that it has the focus: its
// background takes the focus colour and a caret blinks after the text (shown
// steadily for a moment after each change). Anchor (0.5, 0.5). Touches: a
// targeted receiver while running.
class EditBox : public Node, public TouchDelegate, public TextInput {
public:
    enum class InputMode { kAny, kEmailAddress, kNumeric, kPhoneNumber, kUrl, kDecimal, kSingleLine };
    // kPassword shows every character as '*'; the others only record the wish.
    enum class InputFlag { kPassword, kSensitive, kInitialCapsWord, kInitialCapsSentence, kInitialCapsAllCharacters };
    enum class KeyboardReturnType { kDefault, kDone, kSend, kSearch, kGo };
    static constexpr int kTouchPriority = -128;
    // The caret is shown, then hidden, this long each.
    static constexpr float kCaretBlinkSeconds = 0.5f;

    // An autoreleased box of `size` over `background` (retained as a child; may be null).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Sets the text (cut to the maximum length); no event is sent.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    // The background's colour while the box edits (white, the picture as it
    // is, otherwise).
    void setFocusColor(const Color3B& color);
    const Color3B& getFocusColor() const { return _focusColor; }
    // Longest text in characters (code points); 0 or below: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }
    Scale9Sprite* getBackground() const { return _background; }
    // The label that shows the text or the placeholder.
    LabelTTF* getLabel() const { return _label; }
    // The caret after the text; visible only while editing.
    LayerColor* getCaret() const { return _caret; }

    // Starts editing (ending another box's first): editBoxEditingDidBegin.
    void beginEditing();
    // Ends editing: editBoxEditingDidEnd. Nothing when not editing.
    void endEditing();
    bool isEditing() const { return _editing; }
    // The box that edits now, or null.
    static EditBox* getEditingBox();

    // Typed text while editing: appended up to the maximum length; editBoxTextChanged when it changed.
    void insertText(const std::string& utf8) override;
    // Removes the last character; editBoxTextChanged when there was one.
    void deleteBackward() override;
    // The return key: ends editing, then editBoxReturn.
    void pressReturn() override;

    // Node.
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    // While editing: the caret's blink.
    void update(float dt) override;
    // TouchDelegate: a touch that starts inside is claimed; it begins editing
    // when it ends inside. A touch that starts outside ends editing.
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

protected:
    EditBox() = default;
    void refreshLabel();
    // Puts the caret after the text and shows it (steady until the next blink).
    void placeCaret();
    void showFocus(bool focused);
    bool containsTouch(Touch* touch) const;

    Scale9Sprite* _background = nullptr;  // child
    LabelTTF* _label = nullptr;           // child
    LayerColor* _caret = nullptr;         // child
    std::string _text;
    std::string _placeholder;
    Color3B _fontColor = Color3B::kWhite;
    Color3B _placeholderColor = Color3B::kGray;
    Color3B _focusColor{196, 216, 255};
    float _blink = 0;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::kAny;
    InputFlag _inputFlag = InputFlag::kInitialCapsAllCharacters;
    KeyboardReturnType _returnType = KeyboardReturnType::kDefault;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
    bool _touchRegistered = false;
};

}  // namespace stage
