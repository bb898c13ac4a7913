#pragma once

namespace acsvparser {

// Scanner state carried across the chunks of one parse call.
class ParseState {
public:
    bool inQuotes = false;
};

}  // namespace acsvparser
