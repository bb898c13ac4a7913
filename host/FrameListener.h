#pragma once

// Told after each frame has been drawn and shown.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void onFrameShown() = 0;
};
