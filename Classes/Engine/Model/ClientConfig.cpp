/*
 * Defines the process-wide client settings with their defaults. The two portal addresses are
 * joined during static initialisation from a compile-time host constant, so they need no other
 * file's globals, but initialisers elsewhere must not rely on these strings being ready.
 */
#include "ClientConfig.h"

std::string versionApp = "9";
std::string ip = "203.0.113.10";
int port = 443;
std::string urlTop = std::string(kPortalHost) + "/mobile/Topmoney.php?codename=dorrik";
std::string urlVersion = std::string(kPortalHost) + "/mobile/version.php";
std::string gameCode = "dorrik_gg";
std::string deviceId = kDeviceIdPlaceholder;
std::string platformString = "android";
std::string urlUpdate, urlForum, urlHelp, source, passHold, typeSocialLogin;
int enablePayment = 1, platformId = 1, enableFacebook = 1;
int defaultLogin = 2;
bool isNetwork = true;
int giftIndex = -1;
int isApp = 0, updateGame = 0, maintain = 0, xuChange = 0, timeSupport = 0, numSupport = 0, channelHold = 0,
    roomHold = 0;
bool gameInit = false, isHolding = false, showSupportTime = false;
