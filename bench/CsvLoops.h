#pragma once

// The CSV benchmark's loops, shared by the native benchmark (bench_csv) and
// the WebAssembly harness (bench/harness): tables from 64 kB to 64 MB parsed
// typed and untyped, and a plain memchr scan for their line ends, the floor
// of any parser that must look at every byte.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "Data/ACSVParser.h"

namespace csvloop {

inline constexpr int64_t kSmallest = 64 << 10;
inline constexpr int64_t kLargest = 64 << 20;

// A table of about `bytes` bytes (whole lines): header, type row when typed,
// then rows of mixed typed cells, some quoted with separators and doubled
// quotes inside.
inline const std::string& table(int64_t bytes, bool typed) {
    static std::map<std::pair<int64_t, bool>, std::string> texts;
    std::string& text = texts[{bytes, typed}];
    if (!text.empty()) return text;
    text = "id,name,score,ratio,count,alive,note\n";
    if (typed) text += "int,string,float,double,uint,boo,string\n";
    for (int i = 0;; ++i) {
        const std::string line = std::to_string(i) + ",name_" + std::to_string(i * 7 % 1000) + "," +
                                 std::to_string(i % 500) + ".25," + std::to_string(i * 0.001) + "," +
                                 std::to_string(i * 13u) + "," + std::to_string(i & 1) + ",\"a note, \"\"quoted\"\" " +
                                 std::to_string(i % 97) + "\"\r\n";
        if (int64_t(text.size() + line.size()) > bytes) break;
        text += line;
    }
    return text;
}

// Line ends in `text`, found with memchr.
inline size_t memchrLines(const std::string& text) {
    size_t lines = 0;
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(text.data() + text.size() - p)))); ++p)
        ++lines;
    return lines;
}

// One parser parsing the table again and again: each parse replaces the rows
// and reuses the buffers of the one before.
class ParseLoop {
public:
    explicit ParseLoop(bool typed) {
        parser_.SetHeaderRow(0);
        if (typed) parser_.SetTypeRow(1);
    }
    // False when the parse failed.
    bool parse(const std::string& text) { return parser_.ParseString(text, acsvparser::Utf8); }
    size_t rows() const { return parser_.GetRowCount(); }

private:
    acsvparser::ACSVParser parser_;
};

}  // namespace csvloop
