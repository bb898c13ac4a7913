#pragma once

#include <functional>
#include <string>
#include <vector>

class BaseGUI;

// One example of the gallery: its name on the command line (--example NAME)
// and in the page's address (?example=NAME), one line on what it shows, its
// source file (in this folder) and the screen that shows it.
struct ExampleEntry {
    const char* name;
    const char* summary;
    const char* source;
    BaseGUI* (*make)();  // a new screen; the caller owns the one reference
};

// Every example, in menu order.
const std::vector<ExampleEntry>& galleryExamples();
// The example of that name, or null.
const ExampleEntry* findExample(const std::string& name);

// Which screen is up: the menu or one example. The gallery owns the screen it
// shows and drops it when another one takes its place. Main thread only.
class Gallery {
public:
    static Gallery* shared();

    // The menu of every example.
    void showMenu();
    // The example of that name; false when there is none.
    bool showExample(const std::string& name);
    // Back from an example; done at the start of the next frame, so that the
    // screen whose button asked is not deleted under its own touch handler.
    void requestMenu();
    // The same for an example.
    void requestExample(const std::string& name);
    // Drops the screen shown (at the end of the run).
    void close();

    // The name of the example shown ("menu" for the menu, empty before the
    // first screen), and its figures for a run report: `,"key":value` pairs
    // (ExampleScreen::appendReport), empty for the menu.
    const std::string& shownName() const { return currentName; }
    std::string shownReport() const;

private:
    void show(BaseGUI* screen);
    void later(std::function<void()> step);

    BaseGUI* current = nullptr;
    std::string currentName;
};
