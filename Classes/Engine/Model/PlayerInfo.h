#pragma once

#include <string>

// A player as the lobby shows it. The game client sets `status` to 1 when a
// game starts; nothing in this build gives the fields another meaning. A value:
// copies copy every field. (The last two integers start at 0 too, so a fresh
// record never holds indeterminate values.)
class PlayerInfo {
public:
    int userId = 0;
    int level = 0;
    int experience = 0;
    int money = 20;
    int seat = 0;
    int status = 0;
    std::string displayName = "Guest";
    std::string avatar;
    int wins = 0;
    int losses = 0;
};
