#include "GameTexts.h"

#include "Data/LocalizedString.h"

std::string gameText(const GameText& text) {
    // localizedString answers the key itself for a key it does not know.
    std::string found = localizedString(text.key, text.english);
    return found == text.key ? std::string(text.english) : found;
}
