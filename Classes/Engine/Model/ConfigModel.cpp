/*
 * Builds the lobby's sample lists once, in the constructor, and then answers level lookups and
 * reorders the rooms in place. The lookups read the level list afresh on each call, so changes to
 * it show at once. The three sorts share one template, which takes a direction flag and a
 * comparison; each flag outlives the call, so the result depends on earlier sorts by the same key.
 */
#include "ConfigModel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Data/GameUtility.h"
#include "NaturalOrder.h"

ConfigModel* ConfigModel::config = nullptr;

namespace {

constexpr int kLevelCount = 6;

// The constructor pairs senders and messages by index up to a literal 10, so neither table may
// have fewer entries.
const char* const kSenders[] = {"Minh", "Lan", "Tuan", "Hoa", "Khang", "Vy", "Bao", "Ngoc", "Phuc", "An"};
const char* const kMessages[] = {
    "hi all", "anyone for a round?", "good luck",      "nice hand",       "one more game", "brb",
    "gg",     "that was close",      "who is winning", "see you tomorrow"};
const char* const kPlayerNames[] = {"Dragon", "Lotus",  "Tiger", "River", "Storm",
                                    "Pearl",  "Falcon", "Jade",  "Comet", "Maple"};
const char* const kRoomNames[] = {"Lucky", "Golden", "Silver", "Jade", "Ruby", "Pearl", "Lotus", "Bamboo"};

// Truncates toward zero; a draw of exactly 1.0 gives the factor itself, so scaled(200) ranges over
// 0..200.
int scaled(float factor) { return static_cast<int>(GameUtility::getRandom() * factor); }

void addPlayers(std::vector<PlayerInfo>& players) {
    for (int i = 0; i < 10; ++i) {
        PlayerInfo player;
        player.displayName = kPlayerNames[i];
        player.money = scaled(200);
        player.level = scaled(100);
        player.experience = scaled(100);
        player.losses = scaled(100);
        players.push_back(player);
    }
}

}  // namespace

ConfigModel* ConfigModel::getInstance() {
    if (!config) config = new ConfigModel();
    return config;
}

ConfigModel::ConfigModel() {
    for (int bet = 100; bet <= 500; bet += 100) bets.push_back(bet);
    for (int i = 0; i < 10; ++i) {
        ChatModel line;
        line.sender = kSenders[i];
        line.message = kMessages[i];
        line.flag = GameUtility::getRandom() > 0.5f;
        chats.push_back(line);
    }
    // Each fill draws from the same random sequence, so swapping these calls would change the data
    // a given seed produces.
    addPlayers(playersB);
    addPlayers(playersA);
    for (int i = 0; i < 100; ++i) {
        RoomModel room;
        room.id = i;
        // The suffix rises after every eight rooms, which keeps names distinct: room 0 is "Lucky
        // 1", room 8 "Lucky 2", room 99 "Jade 13".
        room.name = std::string(kRoomNames[i % 8]) + " " + std::to_string(i / 8 + 1);
        // getRandom can answer 1.0 itself; keep the counts at 1..2 and the bet index at 0..4.
        room.number = std::min(static_cast<int>(2 * GameUtility::getRandom() + 1), 2);
        room.flag = GameUtility::getRandom() > 0.5f;
        room.bet = std::min(scaled(5), 4);
        rooms.push_back(room);
    }
    rate = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        ExpModel level;
        level.id = 0;
        level.bound = 100;
        levels.push_back(level);
    }
    nameAscending = betAscending = numberAscending = true;
}

int ConfigModel::getLevel(int experience) const {
    const int count = static_cast<int>(levels.size()) < kLevelCount ? static_cast<int>(levels.size()) : kLevelCount;
    for (int i = 0; i < count; ++i) {
        // The bound is exclusive: with every bound at 100, experience 99 gives level 0 and 100
        // falls through to 5.
        if (levels[i].bound > experience) return i;
    }
    return kLevelCount - 1;
}

std::string ConfigModel::getNameExp(int experience) const {
    const size_t index = static_cast<size_t>(getLevel(experience));
    // getLevel can answer 5 even when the list is shorter, hence the range check.
    return index < levels.size() ? levels[index].name : std::string();
}

template <typename Less>
void ConfigModel::exchangeSort(bool& ascending, Less less) {
    // The direction is saved before the flip, because the loops below need the old value.
    const bool up = ascending;
    ascending = !ascending;
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < rooms.size(); ++i) {
        for (size_t j = i + 1; j < rooms.size(); ++j) {
            const bool outOfOrder = up ? less(rooms[j], rooms[i]) : less(rooms[i], rooms[j]);
            if (outOfOrder) std::swap(rooms[i], rooms[j]);
        }
    }
}

void ConfigModel::sortName() {
    sortKey = kSortName;
    exchangeSort(nameAscending, [](const RoomModel& a, const RoomModel& b) { return naturalLess(a.name, b.name); });
}

void ConfigModel::sortBet() {
    sortKey = kSortBet;
    exchangeSort(betAscending, [](const RoomModel& a, const RoomModel& b) { return a.bet < b.bet; });
}

void ConfigModel::sortNum() {
    sortKey = kSortNumber;
    exchangeSort(numberAscending, [](const RoomModel& a, const RoomModel& b) { return a.number < b.number; });
}
