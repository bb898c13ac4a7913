// Scans arbitrary bytes as a typed table and queries every cell; also runs
// every typed conversion over every cell.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Data/ACSVParser.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: which rows are header and type rows, and how to split.
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    acsvparser::ACSVParser parser;
    if (mode & 1) parser.SetHeaderRow((mode >> 2) & 3);
    if (mode & 2) parser.SetTypeRow((mode >> 4) & 3);
    if (mode & 0x40) {
        // Two chunks through the core scanner, the quoting state carried over.
        acsvparser::ParseState state;
        const size_t half = text.size() / 2;
        parser.ParseString(text.data(), static_cast<int>(half), state, acsvparser::Utf8);
        parser.ParseString(text.data() + half, static_cast<int>(text.size() - half), state, acsvparser::Utf8);
    } else if (mode & 0x80) {
        parser.ParseString(text, acsvparser::Utf8, static_cast<unsigned>(text.size() / 2 + 7));
    } else {
        parser.ParseString(text, acsvparser::Utf8);
    }

    size_t sink = 0;
    const std::vector<std::string> headers = parser.GetHeaderList();
    for (unsigned i = 0; i < parser.GetRowCount(); ++i) {
        for (unsigned j = 0; j < parser.GetColumnCount(i); ++j) {
            acsvparser::TypeData cell = parser.GetContentAt(i, j);
            sink += cell.text.size() + static_cast<size_t>(parser.GetTypeAt(i, j));
            for (int type = acsvparser::Bool; type <= acsvparser::String + 1; ++type) {
                acsvparser::TypeData copy = cell;
                sink += copy.ProcessDataType(static_cast<acsvparser::Type>(type));
            }
        }
        for (const std::string& header : headers) sink += parser.GetContentForHeaderAt(header, i).text.size();
        // One past the row's end answers an empty cell.
        sink += parser.GetContentAt(i, parser.GetColumnCount(i)).text.size();
    }
    parser.ProcessDataTypes();
    return sink == static_cast<size_t>(-1);
}
