#pragma once

#include <string_view>

// Orders names as a person reads them: runs of ASCII digits compare by their
// value ("Bamboo 2" before "Bamboo 10"; leading zeros only break ties), every
// other byte compares as an unsigned byte. A total order, safe for any bytes.
bool naturalLess(std::string_view a, std::string_view b);
