#pragma once

#include <ostream>

// What each answer to a native dialog does: the table that both the desktop
// host and the real JVM are held to.
struct DialogAnswerCase {
    int id;
    int button;
    bool quits;
    bool opensLink;
};

inline std::ostream& operator<<(std::ostream& out, const DialogAnswerCase& c) {
    return out << "id " << c.id << " button " << c.button;
}

inline constexpr DialogAnswerCase kDialogAnswerCases[] = {
    {0, 0, true, false},    // connection error: leave
    {0, 1, false, false},   // connection error: try again (the caller decides)
    {0, 7, false, false},   //
    {1, 0, false, false},   // leave the game? back
    {1, 1, true, false},    // leave the game? leave
    {1, -1, false, false},  //
    {2, 0, true, false},    // new version: leave
    {2, 1, false, true},    // new version: update
    {2, 5, false, true},    //
    {3, 0, true, false},    // maintenance: any button quits
    {3, 1, true, false},    //
    {3, 9, true, false},    //
    {4, 1, false, false},   // unknown ids do nothing
    {-1, 0, false, false},  //
    {-1, 1, false, false},  //
    {100, 0, false, false},
};

// The download link the configuration holds during these tests.
inline constexpr const char* kTestDownloadLink = "https://example.com/tobble/download";
