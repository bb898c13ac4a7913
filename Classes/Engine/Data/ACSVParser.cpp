#include "Data/ACSVParser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Data/ByteFinder.h"
#include "Data/TextConversion.h"
#include "base/Log.h"
#include "io/FileUtils.h"

namespace acsvparser {

namespace {

const char* const kKeywords[] = {"boo", "wchar", "uint", "int", "float", "double", "string"};

// Moves `n` bytes from `from` down to `to` (to < from, the ranges may
// overlap). Cells are short: most runs move as two overlapping words, read
// before either is written, instead of a call per run.
inline void moveDown(char* to, const char* from, size_t n) {
    const auto pair = [&](auto word) {
        decltype(word) head;
        decltype(word) tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
    };
    if (n >= 16) {
        std::memmove(to, from, n);
    } else if (n >= 8) {
        pair(uint64_t{});
    } else if (n >= 4) {
        pair(uint32_t{});
    } else if (n >= 2) {
        pair(uint16_t{});
    } else if (n == 1) {
        *to = *from;
    }
}

// The syntax characters of a parse: the usual ones as constants, or a
// parser's own fields.
struct CommaSyntax {
    static constexpr char separator = ',';
    static constexpr char quote = '"';
    static constexpr char lineEnd = '\n';
    static constexpr bool keepLineEndsInQuotes = true;
};
struct FieldSyntax {
    char separator;
    char quote;
    char lineEnd;
    bool keepLineEndsInQuotes;
};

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
    textCopy.size = 0;
    types.clear();
    made.clear();
    madeValid = false;
}

void ACSVParser::scan(const char* data, size_t length, ParseState& state) {
    if (length == 0) return;
    // Cells are offsets into the parser's copy of the texts, which must stay
    // below 4 GB. A cell's characters never outnumber its bytes in the text,
    // so unquoting writes them in place.
    const size_t base = textCopy.size;
    if (length > UINT32_MAX - base) {
        stage::logAt(stage::LogLevel::kError, "ACSVParser: texts of 4 GB or more are not read");
        return;
    }
    madeValid = false;
    char* const text = textCopy.extend(length);

    // The usual syntax compiles to constants, which leaves the browser's
    // compiler registers enough for the loop; any other takes the fields.
    if (separator == ',' && quote == '"' && lineEnd == '\n' && keepLineEndsInQuotes) {
        scanWith(CommaSyntax{}, data, text, length, state);
    } else {
        scanWith(FieldSyntax{separator, quote, lineEnd, keepLineEndsInQuotes}, data, text, length, state);
    }
}

char* ACSVParser::TextCopy::extend(size_t more) {
    if (more > capacity - size) {
        // Doubling keeps the copies few when a text is appended to in chunks.
        const size_t wanted = std::max(size + more, capacity * 2);
        std::unique_ptr<char[]> grown(new char[wanted]);
        if (size > 0) std::memcpy(grown.get(), bytes.get(), size);
        bytes = std::move(grown);
        capacity = wanted;
    }
    char* const room = bytes.get() + size;
    size += more;
    return room;
}

template <typename Syntax>
void ACSVParser::scanWith(const Syntax& syntax, const char* data, char* const text, size_t length, ParseState& state) {
    const char separatorChar = syntax.separator;
    const char quoteChar = syntax.quote;
    const char lineEndChar = syntax.lineEnd;
    // Only the syntax characters need a decision; the bytes between two of
    // them extend the pending cell as they stand. The pending cell is
    // [cell, out), and [p, next syntax character) follows it in the text:
    // once a quote or carriage return has been taken out, out trails p and
    // the bytes move down when the cell next grows. The finder copies the
    // text as it goes, up to past the last syntax character it has found:
    // all the rules look at is there, but for the byte after a quote, which
    // is read from the text.
    ByteFinder finder(text, data, length, '\r', quoteChar, separatorChar, lineEndChar);
    char* const end = text + length;
    bool inQuotes = state.inQuotes;
    char* p = text;
    char* cell = text;
    char* out = text;
    const auto takeUpTo = [&](char* at) {
        if (out != p) moveDown(out, p, static_cast<size_t>(at - p));
        out += at - p;
    };
    for (;;) {
        char* const at = finder.next(p);
        if (at == end) break;
        const char c = *at;
        if (c == '\r') {
            takeUpTo(at);
            p = at + 1;
        } else if (c == quoteChar) {
            takeUpTo(at);
            if (at + 1 < end && finder.original(at + 1) == quoteChar) {
                *out++ = quoteChar;
                p = at + 2;
            } else {
                inQuotes = !inQuotes;
                p = at + 1;
            }
        } else if (c == separatorChar && !inQuotes) {
            takeUpTo(at);
            addCell(cell, out);
            p = cell = out = at + 1;
        } else if (c != lineEndChar || (syntax.keepLineEndsInQuotes && inQuotes)) {
            // A cell character: it stays in the run after p.
        } else {
            takeUpTo(at);
            if (out > cell) addCell(cell, out);
            rows.push_back(Row{cells.size(), 0});
            p = cell = out = at + 1;
        }
    }
    takeUpTo(end);
    state.inQuotes = inQuotes;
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
    // Every cell a String until converted. Each value is written once: the
    // values keep their room from parse to parse (`types` says how many
    // cells are typed), so that no pass clears them first.
    madeValid = false;
    const size_t cellCount = cells.size();
    types.assign(cellCount, static_cast<uint8_t>(String));
    if (values.size() < cellCount) values.resize(cellCount);
    TypeData::Value zero{};
    zero.doubleValue = 0.0;
    const size_t firstData = dataStartRow < rows.size() ? rows[dataStartRow].first : cellCount;
    std::fill(values.begin(), values.begin() + static_cast<ptrdiff_t>(firstData), zero);
    // Raw pointers: a byte stored through `types` could otherwise be any
    // vector's bookkeeping, to be read again after each cell.
    uint8_t* const typeOf = types.data();
    TypeData::Value* const valueOf = values.data();
    const Cell* const cellOf = cells.data();
    const char* const text = textCopy.data();
    const unsigned dataRowCount = GetRowCount();
    const Row* const dataRows = dataRowCount > 0 ? rows.data() + dataStartRow : nullptr;
    const size_t columns = columnTypes.size();
    for (unsigned i = 0; i < dataRowCount; ++i) {
        const Row& row = dataRows[i];
        for (size_t j = 0; j < row.count; ++j) {
            const Type type = j < columns ? columnTypes[j] : String;
            const size_t index = row.first + j;
            const Cell cell = cellOf[index];
            const std::string_view cellChars(text + cell.offset, cell.length);
            if (!conversion::convertText(cellChars, type, valueOf[index])) {
                // This cell and the ones after it stay zero.
                std::fill(valueOf + index, valueOf + cellCount, zero);
                return false;
            }
            typeOf[index] = static_cast<uint8_t>(type);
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
