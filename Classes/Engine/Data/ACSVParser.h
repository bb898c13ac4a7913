#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/ParseState.h"
#include "Data/TypeData.h"

namespace acsvparser {

// Text encodings told apart by a byte-order mark. The scanner reads every
// encoding as single bytes.
enum Encoding {
    Utf8 = 0,  // 8-bit text, with or without the UTF-8 mark
    Utf16LittleEndian = 1,
    Utf16BigEndian = 2,
};

// Reads comma-separated text into rows of cells. Any row may be declared the
// header row (column names) and any row the type row (one type keyword per
// column); the rows after the later of the two are the data rows, converted
// to their column's type right after each parse when a type row is declared.
// One parser serves one table: construct, declare rows, parse, query. The
// parser keeps one copy of the texts it parses; a cell is where its
// characters sit in that copy (8 bytes), and typed values are kept beside
// the cells. The TypeData cells that GetContentAt hands out are made from
// them on the first query after a parse. A parse reuses the buffers of the
// one before. A copied cell owns its characters.
class ACSVParser {
public:
    // One row: `count` cells of `cells` from index `first`.
    struct Row {
        size_t first = 0;
        size_t count = 0;
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
    };
    // One cell: `length` characters at `offset` in the parser's copy of the text.
    struct Cell {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    // Outcomes kept in `status`.
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusConversionFailed = -1;
    static constexpr int kStatusUnreadableFile = -2;
    static constexpr int kStatusBadOption = -3;

    ACSVParser();
    ~ACSVParser();
    ACSVParser(const ACSVParser&) = delete;
    ACSVParser& operator=(const ACSVParser&) = delete;

    // Declare row n the header (type) row; data then starts after it at the
    // earliest. Call before parsing.
    void SetHeaderRow(unsigned n);
    void SetTypeRow(unsigned n);

    // Reads the file (resolved by the file utilities) and parses its bytes as
    // they stand (a UTF-8 mark stays in the first cell). False with status -3
    // when `option` is not 0 (rows untouched); false with status -2 and no rows
    // when the file is missing or unreadable; else as ParseString. The bool is
    // ignored.
    bool ParseFile(const std::string& path, int option, bool convert = true);
    // Clear status and rows, then scan the text (or its first `length` bytes,
    // never more than it holds). False when a typed conversion failed.
    bool ParseString(const std::string& text, Encoding encoding);
    bool ParseString(const std::string& text, Encoding encoding, unsigned length);
    // The scanner: appends the rows of `length` bytes at `data` to the rows
    // already held, carrying the quoting state in `state`, then converts the
    // data rows when a type row is declared (false and status -1 on failure).
    bool ParseString(const char* data, int length, ParseState& state, Encoding encoding);

    // Number of data rows (a text ending in a line end has a last row
    // without cells, and it counts).
    unsigned GetRowCount() const;
    // Cells in data row `row`; 0 when there is no such row.
    unsigned GetColumnCount(unsigned row) const;
    // The cell of data row `row` at `column`, owned by the parser and valid
    // until the next parse or conversion. Out of range (a caller fault)
    // asserts and answers an empty String cell.
    const TypeData& GetContentAt(unsigned row, unsigned column) const;
    // A copy of the cell of data row `row` under the leftmost column whose
    // header text equals `header`; an empty String cell when there is no
    // header row, no such data row, no such header, or the row is too short.
    TypeData GetContentForHeaderAt(const std::string& header, unsigned row) const;
    // The type of `column` by the type row's keyword (case-insensitive);
    // String without a type row or where the type row has no such cell. The
    // row does not matter.
    Type GetTypeAt(unsigned row, unsigned column) const;
    // Texts of the header row's cells; empty without a header row or when
    // there is no data row at all.
    std::vector<std::string> GetHeaderList() const;
    // Converts every data cell to its column's type; stops at the first
    // failure (earlier cells keep their values). False without a type row.
    bool ProcessDataTypes();

    // The encoding named by the stream's byte-order mark; leaves the stream
    // past the mark.
    Encoding GetEncoding(std::ifstream& stream);
    // Bytes per scanner step: 1 for every encoding.
    unsigned GetEncodingByteSize(Encoding encoding) const;
    // Sets status to 0.
    void ResetState();
    // The characters of a cell of `cells`, valid until the next parse.
    std::string_view cellText(const Cell& cell) const {
        return std::string_view(textCopy.data() + cell.offset, cell.length);
    }

    char separator;
    char quote;
    char lineEnd;
    bool keepLineEndsInQuotes;
    int status;
    unsigned dataStartRow;
    unsigned headerRow;
    unsigned typeRow;
    bool hasHeaderRow;
    bool hasTypeRow;
    std::vector<Row> rows;    // every row of the text in order, header and type rows included
    std::vector<Cell> cells;  // the cells of all rows, row after row

private:
    const Row* dataRow(unsigned row) const;
    // Appends the rows of the bytes to `rows` (the scanner's rules).
    void scan(const char* data, size_t length, ParseState& state);
    // Copies the `length` bytes at `data` to `text` (room in the parser's
    // copy) and appends their rows by the scanner's rules, with the syntax
    // characters of `syntax`.
    template <typename Syntax>
    void scanWith(const Syntax& syntax, const char* data, char* text, size_t length, ParseState& state);
    // Inlined wherever a cell ends: it is the scanner's innermost step.
    [[gnu::always_inline]] void addCell(const char* from, const char* to) {
        if (rows.empty()) rows.push_back(Row{cells.size(), 0});
        cells.push_back(Cell{static_cast<uint32_t>(from - textCopy.data()), static_cast<uint32_t>(to - from)});
        rows.back().count += 1;
    }
    void clearRows();
    // A TypeData copy of cell `index` (its text owned).
    TypeData cellAt(size_t index) const;
    // Makes `made` from the cells, once per parse or conversion.
    void makeCells() const;

    // The texts parsed, one after the other; cells point into it by offset.
    struct TextCopy {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t capacity = 0;
        char* data() const { return bytes.get(); }
        // Room for `more` bytes after the ones held, which stay; the bytes
        // there are not set (a parse writes them all). Answers the room.
        char* extend(size_t more);
    };
    TextCopy textCopy;
    // After a conversion: each cell's type (empty before any), and the
    // values of the first types.size() cells; `values` keeps its room from
    // parse to parse, so may hold more.
    std::vector<uint8_t> types;
    std::vector<TypeData::Value> values;
    // The cells as GetContentAt hands them out, made on the first query.
    mutable std::vector<TypeData> made;
    mutable bool madeValid = false;
};

}  // namespace acsvparser
