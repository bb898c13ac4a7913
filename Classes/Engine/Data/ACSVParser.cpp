#include "Data/ACSVParser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/Log.h"
#include "io/FileUtils.h"

namespace acsvparser {

namespace {

const char* const kKeywords[] = {"boo", "wchar", "uint", "int", "float", "double", "string"};

const TypeData& emptyCell() {
    static const TypeData cell;
    return cell;
}

}  // namespace

ACSVParser::ACSVParser()
    : separator(','),
      quote('"'),
      lineEnd('\n'),
      keepLineEndsInQuotes(true),
      status(kStatusOk),
      dataStartRow(0),
      headerRow(0),
      typeRow(0),
      hasHeaderRow(false),
      hasTypeRow(false) {}

ACSVParser::~ACSVParser() = default;

void ACSVParser::SetHeaderRow(unsigned n) {
    headerRow = n;
    hasHeaderRow = true;
    if (dataStartRow <= n) dataStartRow = n + 1;
}

void ACSVParser::SetTypeRow(unsigned n) {
    typeRow = n;
    hasTypeRow = true;
    if (dataStartRow <= n) dataStartRow = n + 1;
}

bool ACSVParser::ParseFile(const std::string& path, int option, bool /*convert*/) {
    ResetState();
    if (option != 0) {
        status = kStatusBadOption;
        return false;
    }
    stage::FileUtils* files = stage::FileUtils::getInstance();
    std::vector<uint8_t> bytes;
    if (!files->getFileData(files->fullPathForFilename(path), bytes)) {
        // A missing table is a failure the caller reports, not an empty
        // table; the file utilities have logged the cause.
        clearRows();
        status = kStatusUnreadableFile;
        return false;
    }
    clearRows();
    ParseState state;
    return ParseString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), state, Utf8);
}

bool ACSVParser::ParseString(const std::string& text, Encoding encoding) {
    return ParseString(text, encoding, static_cast<unsigned>(text.size()));
}

bool ACSVParser::ParseString(const std::string& text, Encoding encoding, unsigned length) {
    status = kStatusOk;
    clearRows();
    ParseState state;
    // A length past the text would read beyond it.
    size_t bytes = length < text.size() ? length : text.size();
    return ParseString(text.data(), static_cast<int>(bytes), state, encoding);
}

bool ACSVParser::ParseString(const char* data, int length, ParseState& state, Encoding encoding) {
    if (!data || length < 0) length = 0;
    // Every encoding steps one byte (GetEncodingByteSize), which lets the
    // scanner work on whole runs of bytes.
    (void)encoding;
    scan(data, static_cast<size_t>(length), state);
    if (hasTypeRow && !ProcessDataTypes()) {
        status = kStatusConversionFailed;
        return false;
    }
    return true;
}

void ACSVParser::clearRows() {
    // Every buffer keeps its capacity for the next parse.
    rows.clear();
    cells.clear();
    textCopy.clear();
    types.clear();
    values.clear();
    made.clear();
    madeValid = false;
}

void ACSVParser::reserveFor(const char* from, const char* end) {
    // Every cell ends at a separator or a line end (or the end).
    size_t separators = 0;
    size_t lineEnds = 0;
    for (const char* block = from; block < end;) {
        // Byte-wide counters over blocks of 255 let the compiler count 16 or
        // more bytes per instruction.
        const char* blockEnd = block + std::min<size_t>(255, static_cast<size_t>(end - block));
        uint8_t blockSeparators = 0;
        uint8_t blockLineEnds = 0;
        for (; block < blockEnd; ++block) {
            blockSeparators = static_cast<uint8_t>(blockSeparators + (*block == separator));
            blockLineEnds = static_cast<uint8_t>(blockLineEnds + (*block == lineEnd));
        }
        separators += blockSeparators;
        lineEnds += blockLineEnds;
    }
    rows.reserve(rows.size() + lineEnds + 1);
    cells.reserve(cells.size() + separators + lineEnds + 1);
}

ACSVParser::Plain ACSVParser::takePlainLine(char*& p, char* end, char*& cell, char*& out) {
    const auto find = [end](char* from, char c) {
        void* at = std::memchr(from, c, static_cast<size_t>(end - from));
        return at ? static_cast<char*>(at) : end;
    };
    char* stop = find(p, lineEnd);
    char* last = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
    // The cells before the first quote or carriage return split as they
    // stand; the rest of the line takes the rules.
    char* plainEnd = last;
    if (void* q = std::memchr(p, quote, static_cast<size_t>(plainEnd - p))) plainEnd = static_cast<char*>(q);
    if (void* r = std::memchr(p, '\r', static_cast<size_t>(plainEnd - p))) plainEnd = static_cast<char*>(r);
    // Cells are short: a plain loop finds their separators faster than a
    // call per cell would.
    char* from = p;
    for (char* at = p; at < plainEnd; ++at) {
        if (*at == separator) {
            addCell(from, at);
            from = at + 1;
        }
    }
    if (plainEnd != last) {
        p = cell = out = from;
        return Plain::kRulesNeeded;
    }
    if (stop == end) {
        // The text's last line: its last cell stays pending.
        cell = from;
        out = last;
        p = end;
        return Plain::kTextEnds;
    }
    // An empty last cell of a line makes no cell.
    if (last > from) addCell(from, last);
    rows.push_back(Row{cells.size(), 0});
    p = cell = out = stop + 1;
    return Plain::kLineTaken;
}

char* ACSVParser::takeByRules(char* p, char* end, char*& cell, char*& out, ParseState& state) {
    while (p < end) {
        const char c = *p;
        if (c == '\r') {
            ++p;
        } else if (c == quote) {
            if (p + 1 < end && p[1] == quote) {
                *out++ = quote;
                p += 2;
            } else {
                state.inQuotes = !state.inQuotes;
                ++p;
            }
        } else if (c == separator && !state.inQuotes) {
            addCell(cell, out);
            p = cell = out = p + 1;
        } else if (c != lineEnd || (keepLineEndsInQuotes && state.inQuotes)) {
            // Plain runs move whole.
            char* run = p + 1;
            while (run < end && !special[static_cast<unsigned char>(*run)]) ++run;
            if (out != p) std::memmove(out, p, static_cast<size_t>(run - p));
            out += run - p;
            p = run;
        } else {
            if (out > cell) addCell(cell, out);
            rows.push_back(Row{cells.size(), 0});
            p = cell = out = p + 1;
            break;
        }
    }
    return p;
}

void ACSVParser::scan(const char* data, size_t length, ParseState& state) {
    if (length == 0) return;
    // Cells are offsets into the parser's copy of the texts, which must stay
    // below 4 GB. A cell's characters never outnumber its bytes in the text,
    // so unquoting writes them in place.
    const size_t base = textCopy.size();
    if (length > UINT32_MAX - base) {
        stage::logAt(stage::LogLevel::kError, "ACSVParser: texts of 4 GB or more are not read");
        return;
    }
    madeValid = false;
    textCopy.insert(textCopy.end(), data, data + length);
    char* const text = textCopy.data() + base;
    char* const end = text + length;
    reserveFor(text, end);

    std::fill(std::begin(special), std::end(special), false);
    for (char c : {'\r', quote, separator, lineEnd}) special[static_cast<unsigned char>(c)] = true;
    // With four distinct syntax characters, a stretch of line without quotes
    // or carriage returns (one just before the line end aside) splits at its
    // separators directly.
    const bool plainLines = separator != quote && separator != lineEnd && quote != lineEnd && separator != '\r' &&
                            quote != '\r' && lineEnd != '\r';

    // The pending cell is [cell, out): out trails p once quotes or carriage
    // returns have been taken out.
    char* p = text;
    char* cell = text;
    char* out = text;
    while (p < end) {
        if (plainLines && !state.inQuotes && out == cell) {
            const Plain taken = takePlainLine(p, end, cell, out);
            if (taken == Plain::kTextEnds) break;
            if (taken == Plain::kLineTaken) continue;
        }
        p = takeByRules(p, end, cell, out, state);
    }
    if (out > cell) {
        if (rows.empty()) {
            rows.push_back(Row{cells.size(), 0});
            stage::log("Pos4 size %i", static_cast<int>(rows.size()));
        }
        addCell(cell, out);
    }
}

const ACSVParser::Row* ACSVParser::dataRow(unsigned row) const {
    size_t index = static_cast<size_t>(dataStartRow) + row;
    return index < rows.size() ? &rows[index] : nullptr;
}

unsigned ACSVParser::GetRowCount() const {
    return rows.size() < dataStartRow ? 0 : static_cast<unsigned>(rows.size() - dataStartRow);
}

unsigned ACSVParser::GetColumnCount(unsigned row) const {
    const Row* cells = dataRow(row);
    return cells ? static_cast<unsigned>(cells->count) : 0;
}

const TypeData& ACSVParser::GetContentAt(unsigned row, unsigned column) const {
    const Row* cells = dataRow(row);
    if (!cells || column >= cells->count) {
        STAGE_ASSERT(false, "ACSVParser::GetContentAt out of range");
        return emptyCell();
    }
    makeCells();
    return made[cells->first + column];
}

TypeData ACSVParser::cellAt(size_t index) const {
    TypeData cell{std::string(cellText(cells[index]))};
    if (index < types.size()) {
        cell.type = static_cast<Type>(types[index]);
        cell.value = values[index];
    }
    return cell;
}

void ACSVParser::makeCells() const {
    if (madeValid) return;
    made.clear();
    made.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        made.emplace_back(CellText::view(textCopy.data() + cells[i].offset, cells[i].length));
        if (i < types.size()) {
            made.back().type = static_cast<Type>(types[i]);
            made.back().value = values[i];
        }
    }
    madeValid = true;
}

TypeData ACSVParser::GetContentForHeaderAt(const std::string& header, unsigned row) const {
    const Row* cells = dataRow(row);
    if (!hasHeaderRow || !cells || headerRow >= rows.size()) return TypeData();
    const Row& headers = rows[headerRow];
    for (size_t column = 0; column < headers.count; ++column) {
        if (cellText(this->cells[headers.first + column]) == header) {
            return column < cells->count ? cellAt(cells->first + column) : TypeData();
        }
    }
    return TypeData();
}

Type ACSVParser::GetTypeAt(unsigned /*row*/, unsigned column) const {
    // A type row shorter than a data row, or missing from the text, types the
    // uncovered columns as String.
    if (!hasTypeRow || typeRow >= rows.size() || column >= rows[typeRow].count) return String;
    std::string keyword(cellText(cells[rows[typeRow].first + column]));
    for (char& c : keyword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int type = Bool; type <= String; ++type) {
        if (keyword == kKeywords[type]) return static_cast<Type>(type);
    }
    return String;
}

std::vector<std::string> ACSVParser::GetHeaderList() const {
    std::vector<std::string> headers;
    if (!hasHeaderRow || rows.size() <= dataStartRow || headerRow >= rows.size()) return headers;
    for (size_t column = 0; column < rows[headerRow].count; ++column) {
        headers.emplace_back(cellText(cells[rows[headerRow].first + column]));
    }
    return headers;
}

bool ACSVParser::ProcessDataTypes() {
    if (!hasTypeRow) return false;
    // The keyword lookup once per column, not once per cell.
    std::vector<Type> columnTypes;
    if (typeRow < rows.size()) {
        for (unsigned j = 0; j < rows[typeRow].size(); ++j) columnTypes.push_back(GetTypeAt(0, j));
    }
    // Every cell a String until converted; values zero until read.
    madeValid = false;
    types.assign(cells.size(), static_cast<uint8_t>(String));
    TypeData::Value zero{};
    zero.doubleValue = 0.0;
    values.assign(cells.size(), zero);
    for (unsigned i = 0; i < GetRowCount(); ++i) {
        const Row& row = rows[dataStartRow + i];
        for (unsigned j = 0; j < row.count; ++j) {
            const Type type = j < columnTypes.size() ? columnTypes[j] : String;
            const size_t index = row.first + j;
            if (!TypeData::ConvertText(cellText(cells[index]), type, values[index])) return false;
            types[index] = static_cast<uint8_t>(type);
        }
    }
    return true;
}

Encoding ACSVParser::GetEncoding(std::ifstream& stream) {
    stream.clear();
    std::streamoff start = stream.tellg();
    if (start < 0) start = 0;
    unsigned char mark[3] = {0, 0, 0};
    stream.seekg(0, std::ios::beg);
    stream.read(reinterpret_cast<char*>(mark), 3);
    const std::streamsize got = stream.gcount();
    stream.clear();
    Encoding encoding = Utf8;
    int markLength = 0;
    if (got >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
        markLength = 3;
    } else if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        encoding = Utf16LittleEndian;
        markLength = 2;
    } else if (got >= 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
        encoding = Utf16BigEndian;
        markLength = 2;
    }
    stream.seekg(start + markLength, std::ios::beg);
    return encoding;
}

unsigned ACSVParser::GetEncodingByteSize(Encoding /*encoding*/) const { return 1; }

void ACSVParser::ResetState() { status = kStatusOk; }

}  // namespace acsvparser
