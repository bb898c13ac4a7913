#pragma once

#include <string>

#include "Data/LocalizedString.h"  // `language` belongs to the same set

// The settings a lobby client starts from, process-wide, with their built-in
// defaults. The server address is a documentation address and the portal host
// a reserved example name: a build that talks to a real server sets its own.
// Main thread.
extern std::string versionApp;      // "9"
extern std::string ip;              // "203.0.113.10"
extern int port;                    // 443
extern std::string urlTop;          // portal "/mobile/Topmoney.php?codename=dorrik"
extern std::string urlVersion;      // portal "/mobile/version.php"
extern std::string gameCode;        // "dorrik_gg"
extern std::string deviceId;        // placeholder until the device answers
extern std::string platformString;  // "android"
extern std::string urlUpdate, urlForum, urlHelp, source, passHold, typeSocialLogin;                // empty
extern int enablePayment, platformId, enableFacebook;                                              // 1
extern int defaultLogin;                                                                           // 2
extern bool isNetwork;                                                                             // true
extern int giftIndex;                                                                              // -1
extern int isApp, updateGame, maintain, xuChange, timeSupport, numSupport, channelHold, roomHold;  // 0
extern bool gameInit, isHolding, showSupportTime;                                                  // false

// The portal host of urlTop and urlVersion, and the placeholder deviceId.
inline constexpr const char* kPortalHost = "http://portal.example.com";
inline constexpr const char* kDeviceIdPlaceholder = "unknown-device";
