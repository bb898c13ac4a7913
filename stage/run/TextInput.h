#pragma once

#include <string>

namespace stage {

// Receives the platform's typed text and editing keys while it has the
// keyboard (the engine context's text input). The director routes them; the
// receiver says nothing back.
class TextInput {
public:
    virtual ~TextInput() = default;
    // Typed text, UTF-8.
    virtual void insertText(const std::string& utf8) = 0;
    // The back-space key, held keys repeating.
    virtual void deleteBackward() = 0;
    // The return key, once per press.
    virtual void pressReturn() = 0;
};

}  // namespace stage
