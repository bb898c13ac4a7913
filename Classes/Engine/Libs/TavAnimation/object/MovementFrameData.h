#pragma once

#include <string>

// One movement-level frame; a non-empty `movement` jumps to that movement.
class MovementFrameData {
public:
    float duration = 0;  // seconds
    std::string movement;
    std::string event;  // stored only
    std::string sound;  // stored only

    // Sets all four fields.
    void setValues(float duration, const std::string& movement, const std::string& event, const std::string& sound);
};
