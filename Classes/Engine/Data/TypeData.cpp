/*
 * Converts a table cell's text to a typed value. ProcessDataType goes through ConvertText to
 * conversion::convertText, while the extractReal overloads read float and double text from one
 * reused stream per thread.
 */
#include "Data/TypeData.h"

#include "Data/TextConversion.h"

#include <locale>
#include <sstream>
#include <utility>

namespace acsvparser {

namespace {

std::istringstream& streamOver(std::string_view text) {
    thread_local std::istringstream stream = [] {
        std::istringstream made;
        made.imbue(std::locale::classic());
        return made;
    }();
    // A failed or exhausted read leaves its flags set and str() does not reset them; without
    // clear() every later extraction on this thread would fail.
    stream.clear();
    stream.str(std::string(text));
    return stream;
}

template <typename T>
bool extract(std::string_view text, T& out) {
    std::istringstream& stream = streamOver(text);
    // Reads into a local because a failed extraction can still store a number in its target, and
    // out must keep its old value on failure.
    T read{};
    stream >> read;
    if (stream.fail()) return false;
    out = read;
    return true;
}

}  // namespace

TypeData::TypeData() : value{}, type(String) { value.doubleValue = 0.0; }

TypeData::TypeData(const std::string& text) : value{}, type(String), text(text) { value.doubleValue = 0.0; }

std::string TypeData::GetString() const { return text.str(); }

bool TypeData::ProcessDataType(Type requested) {
    if (requested == String) {
        type = String;
        return true;
    }
    Value converted{};
    if (!ConvertText(text.view(), requested, converted)) return false;
    value = converted;
    type = requested;
    return true;
}

bool TypeData::ConvertText(std::string_view text, Type requested, Value& out) {
    return conversion::convertText(text, requested, out);
}

namespace conversion {

bool extractReal(std::string_view text, float& out) { return extract(text, out); }
bool extractReal(std::string_view text, double& out) { return extract(text, out); }

}  // namespace conversion

}  // namespace acsvparser
