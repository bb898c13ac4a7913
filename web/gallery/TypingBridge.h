#pragma once

#include <string>

namespace stage {
class EditBox;
}

// Typing into the gallery's edit boxes in a browser. A canvas takes no text
// on a phone, so while a box edits the page focuses a text field of its own
// over the box (which brings up the browser's keyboard) and hands what is
// typed there to the box (tobble_gallery_type and its siblings below). Told
// once a frame; calls the page only when the editing box changes. Main thread.
class TypingBridge {
public:
    // Shows or hides the page's field when a box starts or stops editing.
    void onFrame();
    // `,"typing":true|false` for the page's report.
    std::string reportJson() const;

private:
    stage::EditBox* shown = nullptr;
};
