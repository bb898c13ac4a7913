#include "Data/TypeData.h"

#include <locale>
#include <sstream>

namespace acsvparser {

namespace {

// One stream per thread, reset for each cell: building a stream (and its
// locale) per cell would dominate the cost of a typed parse.
std::istringstream& streamOver(const std::string& text) {
    thread_local std::istringstream stream = [] {
        std::istringstream made;
        made.imbue(std::locale::classic());
        return made;
    }();
    stream.clear();
    stream.str(text);
    return stream;
}

template <typename T>
bool extract(const std::string& text, T& out) {
    std::istringstream& stream = streamOver(text);
    T read{};
    stream >> read;
    if (stream.fail()) return false;
    out = read;
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Stream extraction of an unsigned number accepts a minus sign and wraps
// ("-1" would read as 4294967295); a negative number is no unsigned value.
bool startsNegative(const std::string& text) {
    for (char c : text) {
        if (!isBlank(c)) return c == '-';
    }
    return false;
}

}  // namespace

TypeData::TypeData() : value{}, type(String) { value.doubleValue = 0.0; }

TypeData::TypeData(const std::string& text) : value{}, type(String), text(text) { value.doubleValue = 0.0; }

std::string TypeData::GetString() const { return text; }

bool TypeData::ProcessDataType(Type requested) {
    Value converted{};
    converted.doubleValue = 0.0;
    bool ok = false;
    switch (requested) {
        case Bool: {
            bool read = false;
            ok = text.empty() || extract(text, read);
            converted.boolValue = read;
            break;
        }
        case WChar: {
            char read = 0;
            ok = extract(text, read);
            converted.charValue = read;
            break;
        }
        case UInt: {
            uint32_t read = 0;
            ok = text.empty() || (!startsNegative(text) && extract(text, read));
            converted.uintValue = read;
            break;
        }
        case Int: {
            int32_t read = 0;
            ok = text.empty() || extract(text, read);
            converted.intValue = read;
            break;
        }
        case Float: {
            float read = 0.0f;
            ok = text.empty() || extract(text, read);
            converted.floatValue = read;
            break;
        }
        case Double: {
            double read = 0.0;
            ok = text.empty() || extract(text, read);
            converted.doubleValue = read;
            break;
        }
        case String: type = String; return true;
        default: return false;
    }
    if (!ok) return false;
    value = converted;
    type = requested;
    return true;
}

}  // namespace acsvparser
