#pragma once

#include <string>
#include <vector>

// One thing on the screen: its name and its rectangle in window pixels from
// the top left, [x, y, w, h].
struct ReportRect {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
};

// Where the HUD and the dialog are drawn. Plain value.
struct ReportLayout {
    std::vector<ReportRect> hud;     // each HUD label and button shown
    std::vector<ReportRect> dialog;  // the dialog's text block and buttons, while it is up
    bool hasPanel = false;
    ReportRect panel;  // the dialog's panel, while it is up
};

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
    ReportLayout layout;

    std::string replay;  // the code of the current or last run, else empty

    // One line of JSON, keys in the order above, no newline; the dialog text is
    // escaped (quote, backslash and control characters; other bytes as they are).
    // "layout" is {"hud": {name: [x, y, w, h], ...}, "dialog": {...},
    // "dialogPanel": [x, y, w, h] or null}, rounded to a tenth of a pixel; the replay code is
    // URL-safe as it stands.
    std::string toJson() const;
};
