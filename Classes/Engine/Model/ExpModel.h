#pragma once

#include <string>

// One experience level: it applies below `bound`. A value.
class ExpModel {
public:
    int id = 0;
    int bound = 0;
    std::string name;
};
