#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Data/CellText.h"

namespace acsvparser {

// The type of a CSV column, chosen by its keyword in the type row.
enum Type {
    Bool = 0,    // "boo": 0 or 1; empty text gives false
    WChar = 1,   // "wchar": the first non-blank byte; empty text fails
    UInt = 2,    // "uint": unsigned 32-bit; empty text gives 0
    Int = 3,     // "int": signed 32-bit; empty text gives 0
    Float = 4,   // "float": empty text gives 0.0
    Double = 5,  // "double": empty text gives 0.0
    String = 6,  // "string", and any unknown keyword: the text is the value
};

// One cell of a table: its text exactly as read, and its typed value once
// converted. A value type: copies carry all three fields.
class TypeData {
public:
    union Value {
        bool boolValue;
        char charValue;
        uint32_t uintValue;
        int32_t intValue;
        float floatValue;
        double doubleValue;
    };

    // An empty String cell (value zeroed).
    TypeData();
    // A String cell holding `text`; the value stays zeroed until converted.
    explicit TypeData(const std::string& text);
    // A String cell with that text (a parser's cells view the parser's copy).
    explicit TypeData(CellText cellText) : value{}, type(String), text(std::move(cellText)) { value.doubleValue = 0.0; }
    TypeData(const TypeData&) = default;
    TypeData& operator=(const TypeData&) = default;
    TypeData(TypeData&&) noexcept = default;
    TypeData& operator=(TypeData&&) noexcept = default;

    // A copy of the cell's text.
    std::string GetString() const;
    // Converts `text` into `value` as one formatted stream extraction of
    // `requested` under the classic locale would. On success sets `type` and answers true; on failure (text
    // not readable as that type, a number out of range, a negative number for
    // UInt, an empty WChar cell, a type above String) answers false and leaves
    // `type` and `value` unchanged. Text after a readable prefix is ignored.
    bool ProcessDataType(Type requested);
    // The conversion ProcessDataType makes, of any text: true and `out` set
    // when `text` reads as `requested` (String: a zeroed value), else false
    // and `out` untouched.
    static bool ConvertText(std::string_view text, Type requested, Value& out);

    Value value;
    Type type;
    CellText text;  // exactly as collected
};

}  // namespace acsvparser
