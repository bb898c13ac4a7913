#pragma once

#include <vector>

#include "ChatModel.h"
#include "ExpModel.h"
#include "PlayerInfo.h"
#include "RoomModel.h"

// The lobby's lists, filled with sample data when made: bets 100..500, ten
// chat lines, ten players in each list, a hundred rooms and six levels (all
// with bound 100). Random parts come from GameUtility::getRandom, so a seeded
// generator makes the same data. Main thread.
class ConfigModel {
public:
    enum SortKey { kSortName = 0, kSortBet = 1, kSortNumber = 2 };

    // The one instance (ConfigModel::config), made on first use.
    static ConfigModel* getInstance();
    static ConfigModel* config;

    // The index of the first of the first six levels whose bound exceeds
    // `experience`, else 5.
    int getLevel(int experience) const;
    // The name of that level (empty when there is no such level).
    std::string getNameExp(int experience) const;

    // Sort the rooms by name (as a person reads them: numbers by value, see
    // naturalLess), bet or number: ascending when the key's
    // direction flag is true, descending when false; then the flag flips, so
    // the next call of the same sort goes the other way. The key is recorded
    // in sortKey. An exchange sort: equal rooms may change places.
    void sortName();
    void sortBet();
    void sortNum();

    float rate = 0;
    std::vector<int> bets;
    std::vector<ExpModel> levels;
    std::vector<RoomModel> rooms;
    std::vector<PlayerInfo> playersA;
    std::vector<PlayerInfo> playersB;
    std::vector<ChatModel> chats;
    bool nameAscending = true;
    bool betAscending = true;
    bool numberAscending = true;
    int sortKey = kSortName;

    ConfigModel();
    ConfigModel(const ConfigModel&) = delete;
    ConfigModel& operator=(const ConfigModel&) = delete;

private:
    template <typename Less>
    void exchangeSort(bool& ascending, Less less);
};
