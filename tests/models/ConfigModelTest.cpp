/*
 * Checks the lobby model's sample data, its three room sorts, the natural order of names and the
 * look-up of a level by experience. The model draws its data from the C library's random generator
 * while it is constructed, so the fixture seeds that generator first. The sort tests read the
 * rooms back through small key functions and one neighbour-by-neighbour check that serves both
 * directions. A sort's direction depends on a flag left by the call before it, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "Model/ConfigModel.h"
#include "Model/NaturalOrder.h"

namespace {

// A model made from a fixed seed, so the sample data is the same every run.
class ConfigModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed must be set before the constructor runs, because the draws happen there;
        // otherwise the data would depend on what had used the generator earlier in the process.
        srand48(20240611);
        model = new ConfigModel();
    }
    void TearDown() override { delete model; }

    std::vector<int> bets() const {
        std::vector<int> out;
        for (const RoomModel& r : model->rooms) out.push_back(r.bet);
        return out;
    }
    // Comparing neighbours is enough to prove the whole list. Equal keys pass in both directions,
    // which matters because 100 rooms share five bets: 1, 1, 3 passes as ascending and fails as
    // descending at the pair 1, 3. A list of no rooms or one room passes at once.
    template <typename Key>
    bool ordered(Key key, bool ascending) const {
        for (size_t i = 1; i < model->rooms.size(); ++i) {
            const auto a = key(model->rooms[i - 1]);
            const auto b = key(model->rooms[i]);
            if (ascending ? b < a : a < b) return false;
        }
        return true;
    }

    ConfigModel* model = nullptr;
};

const auto byBet = [](const RoomModel& r) { return r.bet; };
const auto byNumber = [](const RoomModel& r) { return r.number; };
// A name that compares as the sort does.
struct NaturalName {
    std::string text;
    // Only the less-than operator is needed, as ordered() swaps the operands to test the other
    // direction.
    bool operator<(const NaturalName& other) const { return naturalLess(text, other.text); }
};
const auto byName = [](const RoomModel& r) { return NaturalName{r.name}; };

}  // namespace

TEST_F(ConfigModelTest, SampleData) {
    EXPECT_EQ(model->bets, (std::vector<int>{100, 200, 300, 400, 500}));
    ASSERT_EQ(model->chats.size(), 10u);
    for (const ChatModel& c : model->chats) EXPECT_FALSE(c.sender.empty() || c.message.empty());
    for (const std::vector<PlayerInfo>* players : {&model->playersA, &model->playersB}) {
        ASSERT_EQ(players->size(), 10u);
        for (const PlayerInfo& p : *players) {
            EXPECT_FALSE(p.displayName.empty());
            EXPECT_TRUE(p.money >= 0 && p.money <= 200);
            for (int part : {p.level, p.experience, p.losses}) EXPECT_TRUE(part >= 0 && part <= 100);
            EXPECT_EQ(p.userId, 0);
            EXPECT_EQ(p.seat, 0);
            EXPECT_EQ(p.status, 0);
        }
    }
    ASSERT_EQ(model->rooms.size(), 100u);
    // Each set flag adds 1, so this ends as the number of rooms with the flag set.
    int flags = 0;
    bool seenOne = false, seenTwo = false;
    for (const RoomModel& r : model->rooms) {
        EXPECT_FALSE(r.name.empty());
        EXPECT_TRUE(r.number == 1 || r.number == 2) << r.number;
        EXPECT_TRUE(r.bet >= 0 && r.bet <= 4) << r.bet;
        seenOne |= r.number == 1;
        seenTwo |= r.number == 2;
        flags += r.flag;
    }
    EXPECT_TRUE(seenOne && seenTwo);
    EXPECT_TRUE(flags > 20 && flags < 80) << flags;  // the random draws are used, not constants
    EXPECT_EQ(model->rate, 0);
    // Six levels with the same bound of 100 and no name are what LevelOfExperience relies on in
    // its first table.
    ASSERT_EQ(model->levels.size(), 6u);
    for (const ExpModel& l : model->levels) {
        EXPECT_EQ(l.id, 0);
        EXPECT_EQ(l.bound, 100);
        EXPECT_EQ(l.name, "");
    }
    // A flag tells which way the next sort of that key will go, not how the rooms lie now, so all
    // three start true and a first sort goes up.
    EXPECT_TRUE(model->nameAscending && model->betAscending && model->numberAscending);
}

TEST_F(ConfigModelTest, SameSeedSameData) {
    // SetUp's model has already used up part of the random sequence, so the generator is put back
    // to the same start; without this the second model would get the draws that follow.
    srand48(20240611);
    ConfigModel again;
    ASSERT_EQ(again.rooms.size(), model->rooms.size());
    for (size_t i = 0; i < again.rooms.size(); ++i) {
        EXPECT_EQ(again.rooms[i].bet, model->rooms[i].bet);
        EXPECT_EQ(again.rooms[i].number, model->rooms[i].number);
        EXPECT_EQ(again.rooms[i].flag, model->rooms[i].flag);
    }
    EXPECT_EQ(again.playersA[3].money, model->playersA[3].money);
}

TEST_F(ConfigModelTest, EachSortGoesUpThenDown) {
    struct Case {
        const char* name;
        // Plain function pointers suffice here because the lambdas in the table capture nothing.
        void (*sort)(ConfigModel*);
        int key;
        bool (*flag)(const ConfigModel*);
    };
    const Case cases[] = {
        {"name", [](ConfigModel* m) { m->sortName(); }, ConfigModel::kSortName,
         [](const ConfigModel* m) { return m->nameAscending; }},
        {"bet", [](ConfigModel* m) { m->sortBet(); }, ConfigModel::kSortBet,
         [](const ConfigModel* m) { return m->betAscending; }},
        {"number", [](ConfigModel* m) { m->sortNum(); }, ConfigModel::kSortNumber,
         [](const ConfigModel* m) { return m->numberAscending; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key functions have different types and return different types, so they can't share
        // one field of the table; the sort key picks the right one instead.
        const auto check = [&](bool ascending) {
            if (c.key == ConfigModel::kSortName) return ordered(byName, ascending);
            if (c.key == ConfigModel::kSortBet) return ordered(byBet, ascending);
            return ordered(byNumber, ascending);
        };
        // Wipes the key left by the case before, so the check after the sort shows that this call
        // wrote it.
        model->sortKey = -1;
        c.sort(model);
        EXPECT_EQ(model->sortKey, c.key);
        EXPECT_TRUE(check(true));
        // The flag has already flipped: the rooms lie upwards and the next call will go down.
        EXPECT_FALSE(c.flag(model));
        c.sort(model);
        EXPECT_TRUE(check(false));
        EXPECT_TRUE(c.flag(model));
        // The third call shows that the direction alternates, up, down, up, and doesn't stay down
        // after the second.
        c.sort(model);
        EXPECT_TRUE(check(true));
    }
}

TEST_F(ConfigModelTest, OtherSortsLeaveADirectionAlone) {
    model->sortBet();
    EXPECT_TRUE(ordered(byBet, true));
    model->sortName();
    EXPECT_TRUE(ordered(byName, true));
    EXPECT_FALSE(model->betAscending);
    EXPECT_TRUE(model->numberAscending);
    // Bet has been sorted once, so its next turn is down. The name and number sorts in between
    // neither reset nor flip that turn, even though the last key used was another one.
    model->sortNum();
    model->sortBet();
    EXPECT_TRUE(ordered(byBet, false));
    EXPECT_EQ(model->sortKey, ConfigModel::kSortBet);
    EXPECT_FALSE(model->nameAscending);
    EXPECT_FALSE(model->numberAscending);
}

TEST_F(ConfigModelTest, SortKeepsEveryRoom) {
    // A multiset keeps duplicates, so losing one of two rooms with the same name and bet would
    // still show. The slash keeps the two fields apart, so that "a1" with 2 can't look like "a"
    // with 12.
    std::multiset<std::string> before;
    for (const RoomModel& r : model->rooms) before.insert(r.name + "/" + std::to_string(r.bet));
    model->sortNum();
    model->sortName();
    std::multiset<std::string> after;
    for (const RoomModel& r : model->rooms) after.insert(r.name + "/" + std::to_string(r.bet));
    EXPECT_EQ(before, after);
}

TEST(NaturalOrder, NumbersCompareByValueAndTheRestAsBytes) {
    // Runs of digits compare by value, and on equal values the one with fewer leading zeros comes
    // first: x7, x07, x007. The digit runs of the long pair don't fit a 64-bit integer, so the
    // comparison can't rest on converting them. Capitals aren't folded: "B" is 0x42 and comes
    // before "a", 0x61.
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"Bamboo 2", "Bamboo 10", true},
        {"Bamboo 10", "Bamboo 2", false},
        {"Bamboo 12", "Bamboo 12", false},
        {"Room 9 B", "Room 9 a", true},
        {"a", "ab", true},
        {"x007", "x7", false},
        {"x7", "x007", true},
        {"x07", "x007", true},
        {"2", "a", true},
        {"", "0", true},
        {"99999999999999999999999", "100000000000000000000000", true},
        {"\xC3\xA9 1", "\xC3\xA9 01", true},
    };
    // Equal texts must give false, as a standard sort requires of its comparison.
    for (const auto& c : cases) EXPECT_EQ(naturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(ConfigModelTest, NamesSortAsAPersonReadsThem) {
    // Replacing the rooms leaves the direction flags alone, so the sort below is still a first one
    // and goes up. Plain byte order would give 1, 10, 11, 12, 2.
    model->rooms.clear();
    for (const char* name : {"Bamboo 2", "Bamboo 11", "Bamboo 1", "Bamboo 10", "Bamboo 12"}) {
        RoomModel r;
        r.name = name;
        model->rooms.push_back(r);
    }
    model->sortName();
    std::vector<std::string> names;
    for (const RoomModel& r : model->rooms) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bamboo 1", "Bamboo 2", "Bamboo 10", "Bamboo 11", "Bamboo 12"}));
}

TEST_F(ConfigModelTest, NamesCompareAsBytes) {
    model->rooms.clear();
    for (const char* name : {"b", "\xC3\xA9", "B", "a", "ab"}) {
        RoomModel r;
        r.name = name;
        model->rooms.push_back(r);
    }
    model->sortName();
    std::vector<std::string> names;
    for (const RoomModel& r : model->rooms) names.push_back(r.name);
    // Bytes count as unsigned: 0xC3 is 195 and sorts last, while as a signed char it would be -61
    // and sort first.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9"}));
}

TEST_F(ConfigModelTest, EmptyAndOneRoomListsStayAsTheyAre) {
    model->rooms.clear();
    model->sortBet();
    EXPECT_TRUE(model->rooms.empty());
    // The direction flips even when there was nothing to sort.
    EXPECT_FALSE(model->betAscending);
    RoomModel only;
    only.name = "solo";
    model->rooms.push_back(only);
    model->sortName();
    model->sortNum();
    ASSERT_EQ(model->rooms.size(), 1u);
    EXPECT_EQ(model->rooms[0].name, "solo");
}

TEST_F(ConfigModelTest, LevelOfExperience) {
    const struct {
        int experience;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {99, 0}, {100, 5}, {101, 5}, {1000000, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        EXPECT_EQ(model->getLevel(c.experience), c.level);
        EXPECT_EQ(model->getNameExp(c.experience), "");
    }
    // With named, rising bounds the first bound above the experience wins; a
    // seventh level is never looked at.
    const int bounds[] = {10, 20, 30, 40, 50, 60, 1000};
    model->levels.clear();
    for (int i = 0; i < 7; ++i) {
        ExpModel l;
        l.bound = bounds[i];
        l.name = "L" + std::to_string(i);
        model->levels.push_back(l);
    }
    // A bound is exclusive: 9 is below 10 and gives level 0, but 10 is not and moves on to level
    // 1. For 35 the bounds 10, 20 and 30 are passed and 40 stops the search at index 3. For 500
    // none of the first six bounds is higher, so the answer is the last of them, 5, and not 6 from
    // the bound of 1000.
    EXPECT_EQ(model->getLevel(9), 0);
    EXPECT_EQ(model->getLevel(10), 1);
    EXPECT_EQ(model->getNameExp(35), "L3");
    EXPECT_EQ(model->getLevel(59), 5);
    EXPECT_EQ(model->getLevel(500), 5);
    EXPECT_EQ(model->getNameExp(500), "L5");
    model->levels.resize(2);
    // The level number doesn't depend on how many levels are loaded, so 5 is no promise that
    // levels[5] exists. The name look-up gives an empty text in that case.
    EXPECT_EQ(model->getLevel(500), 5);
    EXPECT_EQ(model->getNameExp(500), "");
}

TEST(ConfigModelSingleton, MadeOnFirstUse) {
    ConfigModel* model = ConfigModel::getInstance();
    EXPECT_EQ(model, ConfigModel::config);
    EXPECT_EQ(model, ConfigModel::getInstance());
    // No seed is set for this instance, so only the number of rooms is checked and not their
    // values.
    EXPECT_EQ(model->rooms.size(), 100u);
}

TEST(LobbyRecords, DefaultsMessageAndCopies) {
    const PlayerInfo fresh;
    EXPECT_EQ(fresh.displayName, "Guest");
    EXPECT_EQ(fresh.avatar, "");
    const int made[] = {fresh.userId, fresh.level, fresh.experience, fresh.money, fresh.seat, fresh.status};
    EXPECT_EQ(std::vector<int>(std::begin(made), std::end(made)), (std::vector<int>{0, 0, 0, 20, 0, 0}));

    ChatModel line;
    line.sender = "A";
    line.message = "hi";
    EXPECT_EQ(line.getMessage(), "A: hi");

    PlayerInfo p;
    // Each field gets a different value, so a copy that drops a field or mixes two up can't pass
    // by chance.
    p.userId = 1, p.level = 2, p.experience = 3, p.money = 4, p.seat = 5, p.status = 6;
    p.displayName = "N", p.avatar = "av", p.wins = 7, p.losses = 8;
    // One copy is constructed and the other assigned over an existing record, since these are
    // separate operations in C++.
    PlayerInfo q = p;
    PlayerInfo r;
    r = p;
    for (const PlayerInfo* copy : {&q, &r}) {
        EXPECT_EQ(std::tie(copy->userId, copy->level, copy->experience, copy->money, copy->seat, copy->status,
                           copy->displayName, copy->avatar, copy->wins, copy->losses),
                  std::tie(p.userId, p.level, p.experience, p.money, p.seat, p.status, p.displayName, p.avatar, p.wins,
                           p.losses));
    }
    RoomModel room;
    room.id = 3, room.name = "x", room.number = 2, room.bet = 4, room.flag = true;
    const RoomModel roomCopy = room;
    EXPECT_EQ(std::tie(roomCopy.id, roomCopy.name, roomCopy.number, roomCopy.bet, roomCopy.flag),
              std::tie(room.id, room.name, room.number, room.bet, room.flag));
}
