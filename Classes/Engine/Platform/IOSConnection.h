#pragma once

#include <string>

// The device services of the other mobile platform. On this platform every
// operation does nothing; the texts it answers are empty.
class IOSConnection {
public:
    static std::string getIMEI();
    static std::string getDeviceModel();
    static void saveData(const std::string& key, const std::string& value);
    static void deleteData(const std::string& key);
    static std::string getData(const std::string& key);
    static void makingCall(const std::string& number);
    static void openURL(const std::string& url);
    static void sendSMS(const char* number, const char* text);
    static void sendEmail(const std::string& to, const std::string& subject, const std::string& body);
    static void goStore();
};
