#pragma once

#include <string>

// What the page's address asks of the game: "?seed=N" pins the random seed;
// "step=fixed" steps every frame by 1/60 s and "frames=N" stops after N
// frames (both for replays and tests); "lang=en|vi|id" the language of the
// texts; "example=NAME" names the gallery's example to open (lower-case
// letters only). Plain value.
struct WebOptions {
    bool hasSeed = false;
    long seed = 0;
    bool fixedStep = false;
    unsigned long stopAfter = 0;
    std::string example;   // empty: none named
    std::string language;  // a language the game has, or empty
};

// What the address's fragment asks for: "#replay=CODE" plays a recorded run
// back (the code as it stands; it is read later, with its own errors), "#daily"
// the board of the day. Plain value.
struct WebHashOptions {
    std::string replay;
    bool daily = false;
};

// Reads the fragment `hash` ("#replay=AQ..." or "#daily", with or without the
// '#'); anything else asks for nothing.
WebHashOptions parseWebHash(const std::string& hash);

// The language the page starts in: the address's "lang" when given, else the
// one stored by an earlier choice, else the first of the browser's preferred
// languages (`preferred`: tags such as "vi-VN", comma separated, most wanted
// first) that the game has, else English. A code the game does not have is
// passed over.
std::string pickWebLanguage(const std::string& fromAddress, const std::string& stored, const std::string& preferred);

// Reads the query string `query` ("seed=3&step=fixed", with or without the
// leading '?'). A value that is not a whole number (or is out of range) is
// ignored with one warning line; unknown keys are ignored.
WebOptions parseWebOptions(const std::string& query);
