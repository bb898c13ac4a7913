/*
 * Makes the settings object once, on first request, with its version text reduced to an int for
 * comparison.
 */
#include "GameConfig.h"

#include <climits>

#include "ClientConfig.h"

GameConfig* GameConfig::shared() {
    static GameConfig* config = [] {
        auto* made = new GameConfig();
        made->loadData();
        return made;
    }();
    return config;
}

GameConfig::GameConfig()
    : serverIp(ip),
      serverPort(port),
      currentVersion(parseVersion(versionApp)),
      storeType(platformId),
      encryptCommon(false) {}

void GameConfig::loadData() {}

int GameConfig::parseVersion(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        // Stops at a dot too, so "1.2" and "1.9" both give 1.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the long long cannot overflow however long the text;
        // "2147483648" gives INT_MAX.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}
