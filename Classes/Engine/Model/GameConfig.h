#pragma once

#include <string>
#include <vector>

// The client's view of the game service. Address, port, version and store come
// from the client configuration globals when the instance is made (ip, port,
// versionApp read as a number, platformId); common files are not scrambled.
// The download link and the ruby-card list start empty. Main thread.
class GameConfig {
public:
    // The one instance, made (with loadData) on the first call.
    static GameConfig* shared();
    // Adds nothing: nothing is loaded in this build.
    void loadData();

    const std::string& getServerIp() const { return serverIp; }
    int getServerPort() const { return serverPort; }
    int getCurrentVersion() const { return currentVersion; }
    int getStoreType() const { return storeType; }
    bool isEncryptCommon() const { return encryptCommon; }
    // Images are always scrambled.
    bool isEncryptImage() const { return true; }
    // Whether `version` is newer than the client's.
    bool hasNewVersion(int version) const { return currentVersion < version; }

    void setLink(const std::string& link) { linkDownload = link; }
    const std::string& getLinkDownLoad() const { return linkDownload; }

    // Replaces the card values that convert to rubies by a copy of `cards`, in order.
    void updateMoneyRubyCard(const std::vector<std::string>& cards) { moneyCardToRuby = cards; }
    std::vector<std::string> getListMoneyCardToRuby() const { return moneyCardToRuby; }

    // `versionApp` as a number: its leading digits, 0 when it has none.
    static int parseVersion(const std::string& text);

private:
    GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    std::string serverIp;
    int serverPort;
    int currentVersion;
    std::string linkDownload;
    int storeType;
    bool encryptCommon;
    std::vector<std::string> moneyCardToRuby;
};
