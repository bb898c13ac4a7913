#include <gtest/gtest.h>

#include <cstdio>

#include "Model/ClientConfig.h"
#include "Model/GameConfig.h"

TEST(ClientConfig, DefaultsAreTheBuiltInOnes) {
    EXPECT_EQ(versionApp, "9");
    EXPECT_EQ(port, 443);
    EXPECT_EQ(gameCode, "dorrik_gg");
    EXPECT_EQ(platformString, "android");
    EXPECT_EQ(urlTop, std::string(kPortalHost) + "/mobile/Topmoney.php?codename=dorrik");
    EXPECT_EQ(urlVersion, std::string(kPortalHost) + "/mobile/version.php");
    EXPECT_EQ(urlTop.rfind("http://", 0), 0u);
    EXPECT_EQ(deviceId, kDeviceIdPlaceholder);
    for (const std::string* empty : {&urlUpdate, &urlForum, &urlHelp, &source, &passHold, &typeSocialLogin}) {
        EXPECT_EQ(*empty, "");
    }
    for (int one : {enablePayment, platformId, enableFacebook}) EXPECT_EQ(one, 1);
    EXPECT_EQ(defaultLogin, 2);
    EXPECT_TRUE(isNetwork);
    EXPECT_EQ(giftIndex, -1);
    for (int zero : {isApp, updateGame, maintain, xuChange, timeSupport, numSupport, channelHold, roomHold}) {
        EXPECT_EQ(zero, 0);
    }
    EXPECT_FALSE(gameInit || isHolding || showSupportTime);
    EXPECT_EQ(language, kLanguageEnglish);  // the texts start in English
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
    EXPECT_FALSE(GameConfig::shared()->hasNewVersion(9));
    EXPECT_FALSE(GameConfig::shared()->hasNewVersion(-1));
}

TEST(GameConfig, ParseVersionTakesTheLeadingDigits) {
    EXPECT_EQ(GameConfig::parseVersion("9"), 9);
    EXPECT_EQ(GameConfig::parseVersion("12b"), 12);
    EXPECT_EQ(GameConfig::parseVersion(""), 0);
    EXPECT_EQ(GameConfig::parseVersion("v3"), 0);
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
    got.clear();
    EXPECT_EQ(config->getListMoneyCardToRuby().size(), 3u);
    config->updateMoneyRubyCard({});
    EXPECT_TRUE(config->getListMoneyCardToRuby().empty());
    config->setLink("");
}
