#pragma once

#include <string>

// One room of the lobby list. A value: copies copy every field.
class RoomModel {
public:
    int id = 0;
    std::string name;
    int number = 0;  // players in the room
    int bet = 0;     // index into the bets
    bool flag = false;
};
