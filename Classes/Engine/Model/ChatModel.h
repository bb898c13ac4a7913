#pragma once

#include <string>

// One line of the lobby chat. A value: copies copy every field.
class ChatModel {
public:
    std::string message;
    std::string sender;
    bool flag = false;

    // "sender: message".
    std::string getMessage() const { return sender + ": " + message; }
};
