/*
 * Checks the client's configuration globals and the GameConfig singleton that reads them. The
 * singleton lives across tests, so the test that changes its link and card list empties both again
 * at the end. That keeps the check for an empty list true in whatever order the tests run.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Model/ClientConfig.h"
#include "Model/GameConfig.h"

// The portal's links are built on its host, so moving the host moves them all.
TEST(ClientConfig, PortalLinksAreBuiltOnTheHost) {
    EXPECT_EQ(urlTop, std::string(kPortalHost) + "/mobile/Topmoney.php?codename=dorrik");
    EXPECT_EQ(urlVersion, std::string(kPortalHost) + "/mobile/version.php");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(urlTop.rfind("http://", 0), 0u);
}

TEST(ClientConfig, DefaultServerAddressIsDottedIPv4) {
    int a, b, c, d;
    char tail;
    ASSERT_EQ(std::sscanf(ip.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &tail), 4) << ip;
    for (int part : {a, b, c, d}) EXPECT_TRUE(part >= 0 && part <= 255);
}

TEST(GameConfig, ServerFieldsComeFromTheConfigurationGlobals) {
    GameConfig* config = GameConfig::shared();
    EXPECT_EQ(config, GameConfig::shared());
    EXPECT_EQ(config->getServerIp(), ip);
    EXPECT_EQ(config->getServerPort(), port);
    EXPECT_EQ(config->getCurrentVersion(), 9);
    EXPECT_EQ(config->getStoreType(), platformId);
    EXPECT_FALSE(config->isEncryptCommon());
    EXPECT_TRUE(config->isEncryptImage());
    EXPECT_TRUE(config->getListMoneyCardToRuby().empty());
}

TEST(GameConfig, HasNewVersionOnlyForALaterOne) {
    EXPECT_TRUE(GameConfig::shared()->hasNewVersion(10));
    // The current version is 9, and an equal one does not count as new.
    EXPECT_FALSE(GameConfig::shared()->hasNewVersion(9));
    EXPECT_FALSE(GameConfig::shared()->hasNewVersion(-1));
}

TEST(GameConfig, ParseVersionTakesTheLeadingDigits) {
    EXPECT_EQ(GameConfig::parseVersion("9"), 9);
    EXPECT_EQ(GameConfig::parseVersion("12b"), 12);
    EXPECT_EQ(GameConfig::parseVersion(""), 0);
    EXPECT_EQ(GameConfig::parseVersion("v3"), 0);
    // A number too large for an int stops at the largest int.
    EXPECT_EQ(GameConfig::parseVersion("99999999999999"), 2147483647);
}

TEST(GameConfig, LinkAndRubyCardsAreCopiesInOrder) {
    GameConfig* config = GameConfig::shared();
    config->setLink("https://example.com/get");
    EXPECT_EQ(config->getLinkDownLoad(), "https://example.com/get");
    std::vector<std::string> cards = {"50000", "10000", "20000"};
    config->updateMoneyRubyCard(cards);
    cards[0] = "changed";
    std::vector<std::string> got = config->getListMoneyCardToRuby();
    EXPECT_EQ(got, (std::vector<std::string>{"50000", "10000", "20000"}));
    // Emptying the returned vector must leave the stored list at three cards.
    got.clear();
    EXPECT_EQ(config->getListMoneyCardToRuby().size(), 3u);
    config->updateMoneyRubyCard({});
    EXPECT_TRUE(config->getListMoneyCardToRuby().empty());
    config->setLink("");
}
