/*
 * Stores a movement-level frame's values as given; XMLDataParser has already converted the
 * duration to seconds.
 */
#include "Libs/TavAnimation/object/MovementFrameData.h"

void MovementFrameData::setValues(float duration_, const std::string& movement_, const std::string& event_,
                                  const std::string& sound_) {
    duration = duration_;
    movement = movement_;
    event = event_;
    sound = sound_;
}
