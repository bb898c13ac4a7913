#include "Data/ACSVParser.h"

#include <cctype>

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
        rows.clear();
        status = kStatusUnreadableFile;
        return false;
    }
    rows.clear();
    ParseState state;
    return ParseString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), state, Utf8);
}

bool ACSVParser::ParseString(const std::string& text, Encoding encoding) {
    return ParseString(text, encoding, static_cast<unsigned>(text.size()));
}

bool ACSVParser::ParseString(const std::string& text, Encoding encoding, unsigned length) {
    status = kStatusOk;
    rows.clear();
    ParseState state;
    // A length past the text would read beyond it.
    size_t bytes = length < text.size() ? length : text.size();
    return ParseString(text.data(), static_cast<int>(bytes), state, encoding);
}

bool ACSVParser::ParseString(const char* data, int length, ParseState& state, Encoding encoding) {
    if (!data) length = 0;
    const int step = static_cast<int>(GetEncodingByteSize(encoding));
    std::string pending;
    auto endCell = [&] {
        if (rows.empty()) rows.emplace_back();
        rows.back().emplace_back(pending);
        pending.clear();
    };
    for (int pos = 0; pos < length; pos += step) {
        const char c = data[pos];
        if (c == '\r') continue;
        if (c == quote) {
            if (pos < length - 1 && data[pos + 1] == quote) {
                pending.push_back(quote);
                pos += step;
            } else {
                state.inQuotes = !state.inQuotes;
            }
        } else if (c == separator && !state.inQuotes) {
            endCell();
        } else if (c != lineEnd || (keepLineEndsInQuotes && state.inQuotes)) {
            pending.push_back(c);
        } else {
            if (!pending.empty()) endCell();
            rows.emplace_back();
        }
    }
    if (!pending.empty()) {
        if (rows.empty()) {
            rows.emplace_back();
            stage::log("Pos4 size %i", static_cast<int>(rows.size()));
        }
        rows.back().emplace_back(pending);
    }
    if (hasTypeRow && !ProcessDataTypes()) {
        status = kStatusConversionFailed;
        return false;
    }
    return true;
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
    return cells ? static_cast<unsigned>(cells->size()) : 0;
}

const TypeData& ACSVParser::GetContentAt(unsigned row, unsigned column) const {
    const Row* cells = dataRow(row);
    if (!cells || column >= cells->size()) {
        STAGE_ASSERT(false, "ACSVParser::GetContentAt out of range");
        return emptyCell();
    }
    return (*cells)[column];
}

TypeData ACSVParser::GetContentForHeaderAt(const std::string& header, unsigned row) const {
    const Row* cells = dataRow(row);
    if (!hasHeaderRow || !cells || headerRow >= rows.size()) return TypeData();
    const Row& headers = rows[headerRow];
    for (size_t column = 0; column < headers.size(); ++column) {
        if (headers[column].text == header) {
            return column < cells->size() ? (*cells)[column] : TypeData();
        }
    }
    return TypeData();
}

Type ACSVParser::GetTypeAt(unsigned /*row*/, unsigned column) const {
    // A type row shorter than a data row, or missing from the text, types the
    // uncovered columns as String.
    if (!hasTypeRow || typeRow >= rows.size() || column >= rows[typeRow].size()) return String;
    std::string keyword = rows[typeRow][column].text;
    for (char& c : keyword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int type = Bool; type <= String; ++type) {
        if (keyword == kKeywords[type]) return static_cast<Type>(type);
    }
    return String;
}

std::vector<std::string> ACSVParser::GetHeaderList() const {
    std::vector<std::string> headers;
    if (!hasHeaderRow || rows.size() <= dataStartRow || headerRow >= rows.size()) return headers;
    for (const TypeData& cell : rows[headerRow]) headers.push_back(cell.text);
    return headers;
}

bool ACSVParser::ProcessDataTypes() {
    if (!hasTypeRow) return false;
    // The keyword lookup once per column, not once per cell.
    std::vector<Type> columnTypes;
    if (typeRow < rows.size()) {
        for (unsigned j = 0; j < rows[typeRow].size(); ++j) columnTypes.push_back(GetTypeAt(0, j));
    }
    for (unsigned i = 0; i < GetRowCount(); ++i) {
        Row& cells = rows[dataStartRow + i];
        for (unsigned j = 0; j < cells.size(); ++j) {
            const Type type = j < columnTypes.size() ? columnTypes[j] : String;
            if (!cells[j].ProcessDataType(type)) return false;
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
