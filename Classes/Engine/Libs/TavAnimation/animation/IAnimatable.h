#pragma once

// Something the frame clock drives.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Moves the object on by `seconds`.
    virtual void advanceTime(float seconds) = 0;
};
