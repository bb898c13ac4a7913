// The network and account models: the client configuration, a player with
// level and experience name, and a room list. The rooms travel the way a
// server would send them: each message is a packet (channel, command, result
// code, body), zlib-compressed and framed with the packet factory's header
// and length, sent over the lobby's link (a loopback socket on the desktop,
// a WebSocket in the browser), then read here through the packet reader, a
// bounded step per frame: cut into frames, unframed and inflated and read
// back into the lobby models; a peer whose stream cannot be followed is
// dropped. A tap sorts the list by name, bet or players, each both ways in turn.
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/LabelBM.h"
#include "LobbyLink.h"
#include "Model/ClientConfig.h"
#include "Model/ConfigModel.h"
#include "Model/ExpModel.h"
#include "Model/GameConfig.h"
#include "Model/PlayerInfo.h"
#include "Network/packet/CPacket.h"
#include "Network/packet/MessageBuffer.h"
#include "Network/packet/PacketFactory.h"
#include "Network/packet/PacketReader.h"

namespace {

// send() writes these ids and read() chooses the body's layout by them, so a new command needs a
// change in both.
enum Command : short { kLevelsCommand = 10, kPlayerCommand = 11, kRoomsCommand = 12 };
// Limits the drawn rows only; the heading still gives the full number of rooms.
constexpr int kShownRooms = 10;

// The server's side of one message: a frame around channel 1, the command,
// result code 0 and `body`; compressed when asked. `payloadBytes` gets the
// size before compression.
std::vector<char> serverFrame(Command command, const MessageBuffer& body, bool compress, int& payloadBytes) {
    // Four bytes go ahead of the body: one for the channel, two for the command and one for the
    // result code. A body of 20 bytes makes a payload of 24.
    MessageBuffer payload(4 + body.getPosition());
    payload.putByte(1);
    payload.putShort(command);
    payload.putByte(0);
    payload.putBytes(body.getData(), body.getPosition());
    payloadBytes = payload.getPosition();

    std::vector<char> bytes(payload.getData(), payload.getData() + payload.getPosition());
    if (compress) {
        // compressBound() gives the largest size the output can need. compress2() then overwrites
        // `packed` with the real size, and the resize cuts off the unused tail, which would
        // otherwise be sent as part of the frame.
        uLongf packed = compressBound(static_cast<uLong>(bytes.size()));
        std::vector<char> deflated(packed);
        ::compress2(reinterpret_cast<Bytef*>(deflated.data()), &packed, reinterpret_cast<const Bytef*>(bytes.data()),
                    static_cast<uLong>(bytes.size()), 9);
        deflated.resize(packed);
        bytes.swap(deflated);
    }
    // A signed short holds lengths up to 32767. Anything longer takes a four-byte length, and the
    // header byte records which form was used. The size tested is the one after compression. For
    // example, 300 bytes give a frame of 1 + 2 + 300 = 303, and 40000 bytes give 1 + 4 + 40000 =
    // 40005.
    const bool big = bytes.size() > 32767;
    std::vector<char> frame(1 + (big ? 4 : 2) + bytes.size());
    frame[0] = static_cast<char>(PacketFactory::genHeader(big, compress));
    int at = 1;
    if (big) {
        PacketFactory::putIntAt(frame.data(), at, static_cast<int>(bytes.size()));
    } else {
        PacketFactory::putShortAt(frame.data(), at, static_cast<short>(bytes.size()));
    }
    // The copy starts at `at`, so it relies on the put helpers moving that past the length field;
    // the frame has room for exactly the header byte, the length and the bytes.
    std::copy(bytes.begin(), bytes.end(), frame.begin() + at);
    return frame;
}

class LobbyExample : public ExampleScreen {
public:
    LobbyExample() : ExampleScreen("Lobby", "tap: sort by name, bet or players, both ways") {}

    void build() override {
        lines = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{214, 222, 240}, 0);
        lines->setScale(0.62f);
        // Anchored at the middle of the top edge, so the text grows downwards as lines are added.
        lines->setAnchorPoint(stage::Point(0.5f, 1));
        lines->setPos(middle.x, win.height - 110);
        table = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{255, 255, 255}, 0);
        table->setScale(0.7f);
        table->setAnchorPoint(stage::Point(0.5f, 1));
        table->setPos(middle.x, win.height - 250);
        // Comes before showText(), which prints the packet sizes that send() works out.
        send();
        scheduleUpdate();
        showText();
    }

    void update(float) override {
        // No more is read from the peer than the reader has room for; the
        // rest waits in the transport.
        arrived.clear();
        if (link && !link->poll(arrived, stream.room())) link.reset();
        stream.append(arrived.data(), arrived.size());
        // The whole frames at hand, within the step's budget; a partial one
        // waits for the next piece, the rest of a long burst for the next frame.
        stream.beginStep();
        const size_t before = stream.buffered();
        while (std::unique_ptr<CPacket> packet{stream.next()}) {
            ++frames;
            read(*packet);
        }
        if (stream.failed()) {
            // A peer whose stream cannot be followed is dropped.
            if (link) link->drop();
            link.reset();
        } else {
            received += static_cast<int>(before - stream.buffered());
        }
        if (received != shownBytes) showText();
    }

    bool onTouchBegan(stage::Touch*, TouchEvent*) override {
        ConfigModel* model = ConfigModel::getInstance();
        const char* names[] = {"name", "bet", "players"};
        const int key = (taps++ / 2) % 3;
        const bool ascending = key == 0   ? model->nameAscending
                               : key == 1 ? model->betAscending
                                          : model->numberAscending;
        sortBy(key);
        sortedBy = key;
        order = std::string("by ") + names[key] + (ascending ? ", ascending" : ", descending");
        rooms = model->rooms;
        showText();
        return true;
    }

    void appendReport(std::string& json) const override {
        json += ",\"sent\":" + std::to_string(sentBytes) + ",\"received\":" + std::to_string(received) +
                ",\"packets\":" + std::to_string(frames) + ",\"rooms\":" + std::to_string(rooms.size());
    }

private:
    // The server's messages: the experience levels and the player as they
    // are, then every room in one compressed packet.
    void send() {
        ConfigModel* model = ConfigModel::getInstance();
        const std::pair<int, const char*> levels[] = {{100, "Rookie"},       {300, "Hopper"},
                                                      {700, "Climber"},      {1500, "Star catcher"},
                                                      {3000, "Ring master"}, {1000000, "Legend"}};
        MessageBuffer levelList(512);
        levelList.putShort(6);
        for (const auto& [bound, name] : levels) {
            levelList.putInt(bound);
            levelList.putString(name);
        }
        int levelBytes = 0;
        std::vector<char> all = serverFrame(kLevelsCommand, levelList, false, levelBytes);

        MessageBuffer player(256);
        player.putInt(4711);
        player.putString("Linh");
        player.putInt(350);  // experience
        player.putInt(12500);
        const std::vector<char> playerFrame = serverFrame(kPlayerCommand, player, false, playerBytes);
        all.insert(all.end(), playerFrame.begin(), playerFrame.end());

        MessageBuffer list(64 * 1024);
        list.putShort(static_cast<int>(model->rooms.size()));
        for (const RoomModel& room : model->rooms) {
            list.putInt(room.id);
            list.putString(room.name);
            list.putByte(room.number);
            list.putByte(room.bet);
            list.putByte(room.flag ? 1 : 0);
        }
        const std::vector<char> roomFrame = serverFrame(kRoomsCommand, list, true, roomPayloadBytes);
        roomFrameBytes = static_cast<int>(roomFrame.size());
        all.insert(all.end(), roomFrame.begin(), roomFrame.end());
        sentBytes = static_cast<int>(all.size());

        link = LobbyLink::open(std::move(all));
        if (link) transport = link->describe();
    }

    // A message read back into the models.
    void read(CPacket& packet) {
        if (packet.commandId == kLevelsCommand) {
            std::vector<ExpModel> levels(size_t(std::max<short>(packet.getShort(), 0)));
            for (size_t i = 0; i < levels.size(); ++i) {
                levels[i].id = int(i);
                levels[i].bound = packet.getInt();
                levels[i].name = packet.getString();
            }
            ConfigModel::getInstance()->levels = levels;
        } else if (packet.commandId == kPlayerCommand) {
            me.userId = packet.getInt();
            me.displayName = packet.getString();
            me.experience = packet.getInt();
            me.money = packet.getInt();
            me.level = ConfigModel::getInstance()->getLevel(me.experience);
        } else if (packet.commandId == kRoomsCommand) {
            const int count = packet.getShort();
            std::vector<RoomModel> read;
            for (int i = 0; i < count; ++i) {
                RoomModel room;
                room.id = packet.getInt();
                room.name = packet.getString();
                room.number = packet.getByte();
                room.bet = packet.getByte();
                room.flag = packet.getBool();
                read.push_back(room);
            }
            ConfigModel* model = ConfigModel::getInstance();
            model->rooms = read;
            // Rooms that arrive after a tap are shown in the order it chose:
            // the same sort again, the same way (each sort turns its direction).
            if (sortedBy >= 0) {
                bool& ascending = sortedBy == 0   ? model->nameAscending
                                  : sortedBy == 1 ? model->betAscending
                                                  : model->numberAscending;
                ascending = !ascending;
                sortBy(sortedBy);
            }
            rooms = model->rooms;
        }
    }

    // Sorts the model's rooms by name (0), bet (1) or players (2).
    static void sortBy(int key) {
        ConfigModel* model = ConfigModel::getInstance();
        if (key == 0) model->sortName();
        if (key == 1) model->sortBet();
        if (key == 2) model->sortNum();
    }

    void showText() {
        shownBytes = received;
        GameConfig* service = GameConfig::shared();
        ConfigModel* model = ConfigModel::getInstance();
        std::string text = "server " + service->getServerIp() + ":" + std::to_string(service->getServerPort()) +
                           "  version " + versionApp + "  " + gameCode + " / " + platformString + "\n";
        text += "player " + me.displayName + " #" + std::to_string(me.userId) + "  level " + std::to_string(me.level) +
                " (" + model->getNameExp(me.experience) + ")  money " + std::to_string(me.money) + "\n";
        text += "player packet " + std::to_string(playerBytes) + " bytes, as sent\n";
        text += "rooms packet " + std::to_string(roomPayloadBytes) + " bytes, compressed frame " +
                std::to_string(roomFrameBytes) + "\n";
        text += "received " + std::to_string(received) + " of " + std::to_string(sentBytes) + " bytes, " +
                std::to_string(frames) + " frames\nover " + transport;
        lines->setText(text.c_str());

        std::string list = std::to_string(rooms.size()) + " rooms, " + order + "\n";
        for (size_t i = 0; i < rooms.size() && i < size_t(kShownRooms); ++i) {
            const RoomModel& room = rooms[i];
            const int bet = room.bet >= 0 && room.bet < int(model->bets.size()) ? model->bets[size_t(room.bet)] : 0;
            list += "#" + std::to_string(room.id) + "  " + room.name + "   bet " + std::to_string(bet) + "   " +
                    std::to_string(room.number) + " playing\n";
        }
        table->setText(list.c_str());
    }

    std::unique_ptr<LobbyLink> link;
    std::string transport = "no connection";
    PacketReader stream;
    std::vector<char> arrived;  // this frame's bytes from the transport
    std::vector<RoomModel> rooms;
    PlayerInfo me;
    std::string order = "as sent";
    LabelBM* lines = nullptr;
    LabelBM* table = nullptr;
    int playerBytes = 0, roomPayloadBytes = 0, roomFrameBytes = 0, sentBytes = 0;
    int received = 0, shownBytes = -1, frames = 0, taps = 0;
    int sortedBy = -1;  // the key of the last sort asked for; -1: as sent
};

}  // namespace

BaseGUI* makeLobbyExample() { return new LobbyExample(); }
