#pragma once

#include <string>

// What `--report` prints at the end of a headless run. Plain value.
struct RunReport {
    long frames = 0;     // frames run
    int runs = 0;        // runs ended
    int score = 0;       // of the current or last run
    int best = 0;        // best score
    int state = 0;       // the play screen's state: 0 playing, 1 run over, 2 paused
    std::string dialog;  // the dialog's text while it is shown, else empty
    int draws = 0;       // draw calls of the last frame
    int quads = 0;       // quads of the last frame

    // One line of JSON, keys in the order above, no newline; the dialog text is
    // escaped (quote, backslash and control characters; other bytes as they are).
    std::string toJson() const;
};
