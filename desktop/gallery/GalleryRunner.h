#pragma once

#include <string>

#include "LaunchOptions.h"

// What one run of the gallery is asked for.
struct GalleryRun {
    LaunchOptions options;
    std::string example;      // empty: the menu
    bool checkDrawn = false;  // headless: the last frame must differ from the first
};

// Runs the gallery in a window or headless, as the launcher runs the game.
// 0 when the run went as asked; 1 when it could not start, its screenshot
// could not be written, or (checkDrawn) nothing changed on screen; 2 for a
// bad data folder or taps file.
int runGallery(const GalleryRun& run, const std::string& program);
