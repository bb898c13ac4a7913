/*
 * Empty versions of the device services, so shared code can call them on this platform: saved data
 * is dropped, and getData() answers an empty text even after saveData().
 */
#include "IOSConnection.h"

std::string IOSConnection::getIMEI() { return {}; }
std::string IOSConnection::getDeviceModel() { return {}; }
void IOSConnection::saveData(const std::string&, const std::string&) {}
void IOSConnection::deleteData(const std::string&) {}
std::string IOSConnection::getData(const std::string&) { return {}; }
void IOSConnection::makingCall(const std::string&) {}
void IOSConnection::openURL(const std::string&) {}
void IOSConnection::sendSMS(const char*, const char*) {}
void IOSConnection::sendEmail(const std::string&, const std::string&, const std::string&) {}
void IOSConnection::goStore() {}
