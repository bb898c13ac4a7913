#pragma once

#include <string>

// What the page's address asks of the game: "?seed=N" pins the random seed;
// "step=fixed" steps every frame by 1/60 s and "frames=N" stops after N
// frames (both for replays and tests); "example=NAME" names the gallery's
// example to open (lower-case letters only). Plain value.
struct WebOptions {
    bool hasSeed = false;
    long seed = 0;
    bool fixedStep = false;
    unsigned long stopAfter = 0;
    std::string example;  // empty: none named
};

// Reads the query string `query` ("seed=3&step=fixed", with or without the
// leading '?'). A value that is not a whole number (or is out of range) is
// ignored with one warning line; unknown keys are ignored.
WebOptions parseWebOptions(const std::string& query);
