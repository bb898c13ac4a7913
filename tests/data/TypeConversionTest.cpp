// The cell converter against formatted stream extraction under the classic
// locale, on hand-picked and generated number texts.
#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Data/TypeData.h"

using acsvparser::Type;
using acsvparser::TypeData;

namespace {

// What one extraction reads: success and the value's bytes. Empty text is
// the type's zero without reading; a minus sign fails an unsigned cell.
template <typename T>
bool extracted(const std::string& text, T& out) {
    // Set before any return, so a failed read leaves zero here. The stream itself may store a
    // limit on failure, such as 2147483647 for the Int text "2147483648", which is why it reads
    // into a separate variable.
    out = T{};
    if (text.empty()) return true;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T read{};
    stream >> read;
    // Only failure counts, not leftover text: "1 2" read as an Int gives 1 and succeeds, and so
    // does "7  ".
    if (stream.fail()) return false;
    out = read;
    return true;
}

// The stream alone can't refuse a negative unsigned number, since it reads "-1" as 4294967295 and
// reports success. The skipped characters are the whitespace of the classic locale, so the sign is
// found where the stream would start reading.
bool startsWithMinus(const std::string& text) {
    const size_t at = text.find_first_not_of(" \t\n\v\f\r");
    return at != std::string::npos && text[at] == '-';
}

struct Expected {
    bool ok;
    TypeData::Value value;
};

// A String request keeps ok false, so the converter is expected to refuse it.
Expected reference(const std::string& text, Type type) {
    Expected e{false, {}};
    e.value.doubleValue = 0;
    switch (type) {
        case acsvparser::Bool: e.ok = extracted(text, e.value.boolValue); break;
        // Empty text is refused here, although extracted() would answer a zero character. Leading
        // whitespace is skipped, so "  7" gives '7' and " " fails.
        case acsvparser::WChar: e.ok = !text.empty() && extracted(text, e.value.charValue); break;
        // The sign decides before the value does, so "-0" is refused as well.
        case acsvparser::UInt: e.ok = !startsWithMinus(text) && extracted(text, e.value.uintValue); break;
        case acsvparser::Int: e.ok = extracted(text, e.value.intValue); break;
        case acsvparser::Float: e.ok = extracted(text, e.value.floatValue); break;
        case acsvparser::Double: e.ok = extracted(text, e.value.doubleValue); break;
        case acsvparser::String: break;
    }
    return e;
}

// Limits the comparison to the bytes that the type fills; what lies beyond them in the value is
// not compared.
size_t valueBytes(Type type) {
    switch (type) {
        case acsvparser::Bool: return sizeof(bool);
        case acsvparser::WChar: return sizeof(char);
        case acsvparser::UInt:
        case acsvparser::Int: return 4;
        case acsvparser::Float: return sizeof(float);
        default: return sizeof(double);
    }
}

// Texts that sit on the edges of the number grammar and of the ranges.
const char* const kEdges[] = {
    "",
    " ",
    "\t\n",
    "0",
    "-0",
    "+0",
    "00",
    "1",
    "-1",
    "+1",
    "2",
    "01",
    "  7",
    "7  ",
    "\v\f\r9",
    "+",
    "-",
    "+-1",
    "--1",
    "- 1",
    "1 2",
    "12abc",
    "abc",
    "x1",
    "0x1F",
    "0X",
    "0b1",
    "1e",
    "1e+",
    "1e-",
    "1E3",
    "1e3x",
    "1.",
    ".5",
    ".",
    "-.5",
    "+.5",
    ".e1",
    "1.2.3",
    "1e2e3",
    "1e2.5",
    "0e5",
    "0e99999",
    "1e-400",
    "1e-45",
    "1e-46",
    "4e-324",
    "2e-324",
    "1e38",
    "3.4028235e38",
    "3.4028236e38",
    "1e39",
    "1.7976931348623157e308",
    "1.8e308",
    "1e999",
    "-1e999",
    "inf",
    "nan",
    "-inf",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "-9223372036854775809",
    "99999999999999999999999",
    "0000000000000000000000000001",
    "123456789012345678901234567890.5",
    "16777216",
    "16777217",
    "9007199254740993",
    "0.1",
    "0.2",
    "0.3",
    "1.25e3s",
    "3.14159265358979323846",
    "1e22",
    "1e23",
    "1e-22",
    "123.25",
    "12.345000",
    "\xc2\xa0"
    "1",
    "1,5",
    "٣",
};

// Random texts over the characters that matter to numbers.
std::vector<std::string> generated(size_t count) {
    static const char kAlphabet[] = "0123456789000000099+-.eE xXaf\t";
    // The fixed seed and plain remainders, instead of library distributions, give the same texts
    // on each run, so a reported mismatch can be repeated.
    std::mt19937 random(20261225);
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        std::string text;
        const size_t length = random() % 24;
        // The - 1 leaves out the terminating null of the array. Lengths run from 0 to 23, so empty
        // texts occur too.
        for (size_t j = 0; j < length; ++j) text.push_back(kAlphabet[random() % (sizeof(kAlphabet) - 1)]);
        texts.push_back(text);
        // A well-formed number of random size and exponent, as tables hold them.
        std::string number = random() % 2 ? "-" : "";
        number += std::to_string(random() % 100000000);
        if (random() % 2) number += "." + std::to_string(random() % 1000000);
        // The cast comes before the subtraction because the generator's numbers are unsigned: 0
        // must become -45, not wrap around. Exponents run from -45 to 44, past both ends of the
        // float range.
        if (random() % 3 == 0) number += "e" + std::to_string(int(random() % 90) - 45);
        texts.push_back(number);
    }
    return texts;
}

}  // namespace

TEST(TypeConversion, MatchesStreamExtraction) {
    std::vector<std::string> texts(std::begin(kEdges), std::end(kEdges));
    const std::vector<std::string> more = generated(5000);
    texts.insert(texts.end(), more.begin(), more.end());
    const Type types[] = {acsvparser::Bool, acsvparser::WChar, acsvparser::UInt,
                          acsvparser::Int,  acsvparser::Float, acsvparser::Double};
    int mismatches = 0;
    for (const std::string& text : texts) {
        for (Type type : types) {
            const Expected want = reference(text, type);
            // A new cell for each type, because a conversion changes the cell's type.
            TypeData cell(text);
            const bool ok = cell.ProcessDataType(type);
            // Values are compared only after a success, but a refused cell must still be of type
            // String. Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
            const bool same = ok == want.ok && (!ok || std::memcmp(&cell.value, &want.value, valueBytes(type)) == 0) &&
                              cell.type == (ok ? type : acsvparser::String);
            // The count goes up for each mismatch, while only the first 20 are printed.
            if (!same && ++mismatches <= 20) {
                ADD_FAILURE() << "type " << type << " text '" << text << "': converter " << ok << ", stream "
                              << want.ok;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << texts.size() * 6 << " conversions";
}
