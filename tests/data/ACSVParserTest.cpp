/*
 * Parses short texts, fixture files and generated texts, then compares the rows, cell types,
 * values and status that come out. Scanning is checked against hand-written tables and against a
 * plain byte-at-a-time model; the parser's result and the expected one are brought to the same
 * nested-vector shape, so one comparison covers both. Header and type rows are declared on the
 * parser before the text is parsed, because parsing also converts the data cells. A parser is
 * often reused within a test on purpose, to see what a new parse replaces, keeps or appends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Data/ACSVParser.h"
#include "base/Log.h"
#include "support/EngineGuard.h"

using acsvparser::ACSVParser;
using acsvparser::Type;
using acsvparser::TypeData;
using Cells = std::vector<std::vector<std::string>>;

namespace {

// Goes through the public accessors, so header and type rows are left out and row 0 is the first
// data row. A row without cells becomes an empty vector, which is not equal to a row holding one
// empty string.
Cells rowsOf(const ACSVParser& parser) {
    Cells out;
    for (unsigned i = 0; i < parser.GetRowCount(); ++i) {
        out.emplace_back();
        // Rows may differ in length, so the column count is asked for row by row.
        for (unsigned j = 0; j < parser.GetColumnCount(i); ++j) out.back().push_back(parser.GetContentAt(i, j).text);
    }
    return out;
}

std::string fixture(const char* name) { return std::string(TOBBLE_TEST_FIXTURES) + "/csv/" + name; }

// `name` labels a failure; `rows` is the whole expected result, where {} among the rows stands for
// a row without cells.
struct ScanCase {
    const char* name;
    std::string text;
    Cells rows;
};

}  // namespace

// Two cases follow from when rows are opened. In "a\n\nb" the first line end opens row 1 and the
// second opens row 2, which takes "b", so row 1 stays empty. In "\na,b" the line end opens row 0
// itself, and "a" and "b" then land in it.
TEST(ACSVParserScan, QuirksOfTheFormat) {
    const ScanCase cases[] = {
        {"crlf rows", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted separator", "\"x,y\",z", {{"x,y", "z"}}},
        {"quoted line end kept", "\"l1\nl2\",z", {{"l1\nl2", "z"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",q", {{"say \"hi\"", "q"}}},
        {"empty middle cell kept", "a,,b", {{"a", "", "b"}}},
        {"empty last cell dropped", "a,b,", {{"a", "b"}}},
        {"empty last cell dropped before line end", "a,b,\n", {{"a", "b"}, {}}},
        {"leading line end makes no row", "\na,b", {{"a", "b"}}},
        {"empty line is a row without cells", "a\n\nb", {{"a"}, {}, {"b"}}},
        {"final line end leaves an empty row", "a\n", {{"a"}, {}}},
        {"empty text", "", {}},
        {"carriage returns only", "\r\r\r", {}},
        {"carriage return dropped inside quotes", "\"p\r\nq\"", {{"p\nq"}}},
        {"an empty quoted cell reads as one quote", "\"\",b", {{"\"", "b"}}},
        {"quotes anywhere in a cell", "a\"b\"c,d", {{"abc", "d"}}},
        {"unclosed quote runs to the end", "\"open,x\ny", {{"open,x\ny"}}},
        {"lone separator", ",", {{""}}},
        {"trailing quote at end of text", "ab\"", {{"ab"}}},
    };
    for (const ScanCase& c : cases) {
        ACSVParser parser;
        // Parsing succeeds in all these cases, the unclosed quote and the empty text included: odd
        // quoting is not an error.
        EXPECT_TRUE(parser.ParseString(c.text, acsvparser::Utf8)) << c.name;
        EXPECT_EQ(rowsOf(parser), c.rows) << c.name;
        EXPECT_EQ(parser.GetRowCount(), c.rows.size()) << c.name;
    }
}

namespace {

// The syntax characters a parser is given (its public fields).
struct Syntax {
    // These defaults reach the parser as well, since scannedByTheParser copies all four fields.
    char separator = ',';
    char quote = '"';
    char lineEnd = '\n';
    // When false, a line end inside quotes ends the row but leaves the quoting open: "x\ny,z" in
    // quotes gives the rows {x} and {y,z}, the second a single cell because its comma is still
    // quoted.
    bool keepLineEndsInQuotes = true;
};

// The scanner's rules, one byte at a time, as the format states them.
Cells scannedByTheRules(const std::string& text, const Syntax& syntax = Syntax()) {
    // A row is made when its first cell or a line end needs it, so a text that yields neither
    // gives no rows at all.
    Cells rows;
    std::string pending;
    bool inQuotes = false;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        // Dropped before any other test, inside quotes too. The look-ahead for a doubled quote
        // does not skip it, so quote, carriage return, quote is an opening and a closing quote,
        // not a literal one.
        if (c == '\r') continue;
        if (c == syntax.quote) {
            // Tested before the toggle and without regard to inQuotes. That is why a cell of just
            // two quotes reads as one quote, and why three quotes at the end of a quoted cell give
            // a literal quote and then close it.
            if (pos + 1 < text.size() && text[pos + 1] == syntax.quote) {
                pending.push_back(syntax.quote);
                // Steps over the second quote of the pair; otherwise it would be read again and
                // toggle the quoting.
                ++pos;
            } else {
                // A single quote toggles wherever it stands and is never stored: a"b"c becomes
                // abc.
                inQuotes = !inQuotes;
            }
        } else if (c == syntax.separator && !inQuotes) {
            if (rows.empty()) rows.emplace_back();
            // A separator stores the cell even when it is empty, so "a,,b" has three cells. Line
            // ends and the end of the text do not.
            rows.back().push_back(pending);
            pending.clear();
        } else if (c != syntax.lineEnd || (syntax.keepLineEndsInQuotes && inQuotes)) {
            pending.push_back(c);
        } else {
            // An empty cell before a line end is dropped: "a,b,\n" gives two cells in its row, not
            // three.
            if (!pending.empty()) {
                if (rows.empty()) rows.emplace_back();
                rows.back().push_back(pending);
                pending.clear();
            }
            // The next row is opened at once, without waiting for text, so "a\n" ends with an
            // empty row.
            rows.emplace_back();
        }
    }
    // The end of the text closes the pending cell whatever inQuotes says, so an unclosed quote
    // loses nothing.
    if (!pending.empty()) {
        if (rows.empty()) rows.emplace_back();
        rows.back().push_back(pending);
    }
    return rows;
}

// Every row the parser holds, header and type rows included.
Cells allRowsOf(const ACSVParser& parser) {
    Cells got;
    for (const ACSVParser::Row& row : parser.rows) {
        got.emplace_back();
        // The cells of all rows lie in one sequence; a row gives the index of its first cell and
        // their number, so `first + j` is the cell in column j.
        for (size_t j = 0; j < row.size(); ++j) got.back().emplace_back(parser.cellText(parser.cells[row.first + j]));
    }
    return got;
}

Cells scannedByTheParser(const std::string& text, const Syntax& syntax = Syntax()) {
    ACSVParser parser;
    // The syntax has to be in place before ParseString, which scans straight away.
    parser.separator = syntax.separator;
    parser.quote = syntax.quote;
    parser.lineEnd = syntax.lineEnd;
    parser.keepLineEndsInQuotes = syntax.keepLineEndsInQuotes;
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void.
    EXPECT_TRUE(parser.ParseString(text, acsvparser::Utf8));
    return allRowsOf(parser);
}

}  // namespace

TEST(ACSVParserScan, AgreesWithTheRulesOnGeneratedText) {
    // Texts dense in syntax characters, so that every way into and out of
    // quotes, carriage returns and line ends meets plain runs of text; long
    // ones sparse in them, so that runs, quoted cells and carriage return
    // pairs cross the scanner's 64-byte blocks. The comma syntax and other
    // characters (taken by another path through the scanner) alike.
    struct Alphabet {
        // Drawn from evenly, so a repeated character comes up more often.
        std::string letters;
        // Exclusive: a limit of 40 gives lengths 0 to 39, the empty text among them.
        size_t longest;
    };
    // In the first alphabet 5 of 9 characters are syntax, the comma counted twice. In the second
    // it is 4 of 44, about one in eleven, which leaves long plain runs between them.
    const Alphabet alphabets[] = {{"ab,,\"\n\r c", 40}, {std::string(40, 'x') + ",\"\n\r", 300}};
    Syntax semicolons;
    semicolons.separator = ';';
    semicolons.quote = '\'';
    Syntax splitQuotedLines;
    splitQuotedLines.keepLineEndsInQuotes = false;
    // A fixed seed and plain remainders make the same texts on each run; the standard's
    // distributions may differ between libraries, so a failing text might not come back elsewhere.
    std::mt19937 random(7);
    for (const Syntax& syntax : {Syntax(), semicolons, splitQuotedLines}) {
        for (const Alphabet& alphabet : alphabets) {
            for (int i = 0; i < 2000; ++i) {
                std::string text;
                const size_t length = random() % alphabet.longest;
                for (size_t j = 0; j < length; ++j) {
                    char c = alphabet.letters[random() % alphabet.letters.size()];
                    // The alphabets are written in the comma syntax and translated here, so the
                    // semicolon run has the same density of separators and quotes.
                    if (c == ',') c = syntax.separator;
                    if (c == '"') c = syntax.quote;
                    text.push_back(c);
                }
                ASSERT_EQ(scannedByTheParser(text, syntax), scannedByTheRules(text, syntax))
                    << "separator '" << syntax.separator << "' text '" << text << "'";
            }
        }
    }
}

TEST(ACSVParserScan, SyntaxAtEveryPlaceOfABlock) {
    // Each construct at every offset of the first two 64-byte blocks and the
    // text's partial last one, alone in a run of plain bytes: a block's first
    // and last byte, and pairs straddling two blocks.
    const char* const constructs[] = {",", "\"\"", "\r\n", "\",\"", "a\"\"b", "\"x\n\"", "\n\n", ",\r"};
    for (const char* construct : constructs) {
        for (size_t at = 0; at < 140; ++at) {
            // Two full blocks and 22 bytes of a third. The longest construct has 4 bytes, so the
            // last offset, 139, still ends inside the text, and the replacement keeps the length
            // at 150.
            std::string text(150, 'k');
            text.replace(at, std::strlen(construct), construct);
            ASSERT_EQ(scannedByTheParser(text), scannedByTheRules(text)) << "'" << construct << "' at " << at;
            // The text's end inside the construct.
            const std::string cut = text.substr(0, at + 1);
            // The cut keeps just the construct's first byte, so a quote pair becomes a lone quote
            // that opens quoting at the very end. At offset 0 that leaves no cell and no row. The
            // cuts also end the text at each length from 1 to 140.
            ASSERT_EQ(scannedByTheParser(cut), scannedByTheRules(cut)) << "'" << construct << "' cut at " << at;
        }
    }
}

TEST(ACSVParserScan, CopiedCellsOutliveTheParser) {
    // Declared outside the block so that it is read after the parser is destroyed. The cell chosen
    // has doubled quotes, so its text differs from the bytes in the source.
    TypeData copy;
    {
        ACSVParser parser;
        ASSERT_TRUE(parser.ParseString("a,\"b \"\"c\"\"\",d\n", acsvparser::Utf8));
        copy = parser.GetContentAt(0, 1);
    }
    EXPECT_EQ(copy.text, "b \"c\"");
    EXPECT_EQ(copy.GetString(), "b \"c\"");
}

TEST(ACSVParserScan, LengthIsClampedAndNewParseReplacesRows) {
    ACSVParser parser;
    const std::string text = "a,b\nc";
    // The third argument limits the bytes read: 3 covers "a,b" and stops before the line end, so
    // no second row is opened.
    EXPECT_TRUE(parser.ParseString(text, acsvparser::Utf8, 3));
    EXPECT_EQ(rowsOf(parser), (Cells{{"a", "b"}}));
    // A length past the text stops at its end.
    EXPECT_TRUE(parser.ParseString(text, acsvparser::Utf8, 1000));
    EXPECT_EQ(rowsOf(parser), (Cells{{"a", "b"}, {"c"}}));
    EXPECT_TRUE(parser.ParseString("z", acsvparser::Utf8));
    EXPECT_EQ(rowsOf(parser), (Cells{{"z"}}));

    // Each parse reuses the copy of the text before it when that is long
    // enough: none of the old text may show through, unquoted in place or not.
    EXPECT_TRUE(parser.ParseString("\"q\"\"x\",y\nlonger,row,here", acsvparser::Utf8));
    EXPECT_EQ(rowsOf(parser), (Cells{{"q\"x", "y"}, {"longer", "row", "here"}}));
    // Three bytes after a text of 25: a wrong end would show the older text behind the "w".
    EXPECT_TRUE(parser.ParseString("\"w\"", acsvparser::Utf8));
    EXPECT_EQ(rowsOf(parser), (Cells{{"w"}}));
    // 102 bytes, more than any text parsed before it here.
    const std::string wide = std::string(100, 'k') + ",m";
    EXPECT_TRUE(parser.ParseString(wide, acsvparser::Utf8));
    EXPECT_EQ(rowsOf(parser), (Cells{{std::string(100, 'k'), "m"}}));
    // The core scanner appends from a copy of its own; the earlier cells stay.
    acsvparser::ParseState state;
    // The overload with a state adds to the rows already there. The end of the earlier parse had
    // closed "m", so the leading comma ends a new, empty cell, and "n" follows it in the same row.
    EXPECT_TRUE(parser.ParseString(",n", 2, state, acsvparser::Utf8));
    EXPECT_EQ(rowsOf(parser), (Cells{{std::string(100, 'k'), "m", "", "n"}}));
}

TEST(ACSVParserScan, CoreScannerAppendsAndCarriesQuoting) {
    ACSVParser parser;
    acsvparser::ParseState state;
    // The quote opened here is closed in the second text. The line end lies inside it, so it is
    // kept in the cell and opens no row; "c" and "d" then join row 0.
    const std::string first = "a,\"b\n";
    const std::string second = "c\",d";
    // This overload takes the length as an int, hence the cast.
    EXPECT_TRUE(parser.ParseString(first.data(), static_cast<int>(first.size()), state, acsvparser::Utf8));
    EXPECT_TRUE(state.inQuotes);
    EXPECT_TRUE(parser.ParseString(second.data(), static_cast<int>(second.size()), state, acsvparser::Utf8));
    EXPECT_FALSE(state.inQuotes);
    // Only the quoting state crosses calls: each call ends its pending cell.
    EXPECT_EQ(rowsOf(parser), (Cells{{"a", "b\n", "c", "d"}}));
    // A null text is accepted, even with a length that is not zero.
    EXPECT_TRUE(parser.ParseString(nullptr, 10, state, acsvparser::Utf8));
}

TEST(ACSVParserRows, HeaderAndTypeRowsSetWhereDataStarts) {
    ACSVParser parser;
    parser.SetHeaderRow(0);
    parser.SetTypeRow(1);
    // The data starts one past the furthest declared row: header 0 and type 1 give 2.
    EXPECT_EQ(parser.dataStartRow, 2u);
    EXPECT_TRUE(parser.ParseString("h1,h2\nint,string", acsvparser::Utf8));
    // Both rows of the text are used up by the header and the types, and the header list stays
    // empty as long as there is no data row.
    EXPECT_EQ(parser.GetRowCount(), 0u);
    EXPECT_TRUE(parser.GetHeaderList().empty());
    EXPECT_EQ(parser.GetColumnCount(0), 0u);

    // The added line end opens a third row. It has no cells but counts as data, and with it the
    // header list is filled.
    EXPECT_TRUE(parser.ParseString("h1,h2\nint,string\n", acsvparser::Utf8));
    EXPECT_EQ(parser.GetRowCount(), 1u);
    EXPECT_EQ(parser.GetColumnCount(0), 0u);
    EXPECT_EQ(parser.GetHeaderList(), (std::vector<std::string>{"h1", "h2"}));

    // A header declared after the type row moves the data start again; an
    // earlier one does not.
    ACSVParser later;
    later.SetTypeRow(1);
    // The data start goes from 2 to 4 here, and header row 0 then leaves it at 4.
    later.SetHeaderRow(3);
    later.SetHeaderRow(0);
    EXPECT_EQ(later.dataStartRow, 4u);
}

TEST(ACSVParserRows, ContentForHeader) {
    ACSVParser parser;
    parser.SetHeaderRow(0);
    EXPECT_TRUE(parser.ParseString("id,name,name\n1,left,right\n2", acsvparser::Utf8));
    // Of two columns with the same header the first one answers, and the match is case-sensitive.
    EXPECT_EQ(parser.GetContentForHeaderAt("name", 0).text, "left");
    EXPECT_EQ(parser.GetContentForHeaderAt("Name", 0).text, "");
    const TypeData unknown = parser.GetContentForHeaderAt("missing", 0);
    EXPECT_EQ(unknown.text, "");
    EXPECT_EQ(unknown.type, acsvparser::String);
    EXPECT_EQ(parser.GetContentForHeaderAt("name", 1).text, "");  // row too short
    EXPECT_EQ(parser.GetContentForHeaderAt("id", 1).text, "2");
    EXPECT_EQ(parser.GetContentForHeaderAt("id", 2).text, "");  // no such row

    // Without SetHeaderRow the first row is plain data, so no name is found even though its text
    // is "id".
    ACSVParser noHeader;
    EXPECT_TRUE(noHeader.ParseString("id\n1", acsvparser::Utf8));
    EXPECT_EQ(noHeader.GetContentForHeaderAt("id", 0).text, "");

    // With a type row, both ways to a cell give its typed value, and a cell
    // reference stays good through further queries.
    ACSVParser typed;
    typed.SetHeaderRow(0);
    typed.SetTypeRow(1);
    EXPECT_TRUE(typed.ParseString("n,x\nint,float\n7,2.5\n-3,1e2", acsvparser::Utf8));
    // Held by reference and read again last, after the other lookups; reading it sooner would not
    // show whether they disturb it.
    const TypeData& first = typed.GetContentAt(0, 0);
    const TypeData byHeader = typed.GetContentForHeaderAt("x", 0);
    EXPECT_EQ(byHeader.type, acsvparser::Float);
    EXPECT_FLOAT_EQ(byHeader.value.floatValue, 2.5f);
    EXPECT_EQ(typed.GetContentAt(1, 0).value.intValue, -3);
    EXPECT_EQ(first.type, acsvparser::Int);
    EXPECT_EQ(first.value.intValue, 7);
    EXPECT_EQ(first.text, "7");
}

TEST(ACSVParserRows, OutOfRangeContentIsAnEmptyCellNotACrash) {
    ACSVParser parser;
    EXPECT_TRUE(parser.ParseString("a\n", acsvparser::Utf8));
    // Stands before the two out-of-range reads and is given their number, so adding a read means
    // changing the count.
    apptest::ExpectAssertions outOfRange(2);
    EXPECT_EQ(parser.GetContentAt(1, 0).text, "");  // last row has no cells
    EXPECT_EQ(parser.GetContentAt(7, 7).type, acsvparser::String);
}

// The keyword must match in full, with no trimming of spaces. Boolean columns are spelled "boo";
// "bool" is not a keyword and leaves the column as strings, as any unknown word does.
TEST(ACSVParserTypes, KeywordLookup) {
    const struct {
        const char* keyword;
        Type type;
    } cases[] = {
        {"INT", acsvparser::Int},        {"Int", acsvparser::Int},     {"int", acsvparser::Int},
        {"boo", acsvparser::Bool},       {"BOO", acsvparser::Bool},    {"bool", acsvparser::String},
        {"integer", acsvparser::String}, {"", acsvparser::String},     {"wchar", acsvparser::WChar},
        {"uint", acsvparser::UInt},      {"Float", acsvparser::Float}, {"double", acsvparser::Double},
        {"string", acsvparser::String},  {" int", acsvparser::String},
    };
    for (const auto& c : cases) {
        ACSVParser parser;
        parser.SetTypeRow(0);
        // The second column keeps the empty keyword alive: a separator stores an empty cell, while
        // a line end would drop it.
        EXPECT_TRUE(parser.ParseString(std::string(c.keyword) + ",x\n", acsvparser::Utf8)) << c.keyword;
        EXPECT_EQ(parser.GetTypeAt(0, 0), c.type) << "'" << c.keyword << "'";
        EXPECT_EQ(parser.GetTypeAt(5, 0), c.type) << "the row does not matter";
    }
    ACSVParser untyped;
    EXPECT_TRUE(untyped.ParseString("int\n1", acsvparser::Utf8));
    EXPECT_EQ(untyped.GetTypeAt(0, 0), acsvparser::String);
}

TEST(ACSVParserTypes, ConversionsAndTheirFailures) {
    struct Case {
        const char* keyword;
        const char* cell;
        bool ok;
        // A double holds each 32-bit integer exactly, so one field serves all the types.
        double expected;  // compared with the converted value when ok
    };
    // Numbers may have leading spaces and trailing text: "12abc" gives 12. An empty cell converts
    // to zero, except for wchar, which needs a character, but a cell of one space fails for int.
    // Values just past the range fail and are not clamped.
    const Case cases[] = {
        {"int", "abc", false, 0},
        {"int", "", true, 0},
        {"int", "12abc", true, 12},
        {"int", "  -7", true, -7},
        {"int", "+5", true, 5},
        {"int", "2147483647", true, 2147483647.0},
        {"int", "2147483648", false, 0},
        {"int", " ", false, 0},
        {"uint", "4294967295", true, 4294967295.0},
        {"uint", "4294967296", false, 0},
        {"uint", "-1", false, 0},
        {"uint", "", true, 0},
        {"boo", "1", true, 1},
        {"boo", "0", true, 0},
        {"boo", "", true, 0},
        {"boo", "true", false, 0},
        {"boo", "2", false, 0},
        {"wchar", "", false, 0},
        {"wchar", "  xy", true, 'x'},
        {"float", "2.5", true, 2.5},
        {"float", "", true, 0},
        {"float", "1e99", false, 0},
        {"float", "x1", false, 0},
        {"double", "-1.25e3s", true, -1250},
        {"double", "", true, 0},
        {"double", "1e999", false, 0},
        {"string", "anything", true, 0},
    };
    for (const Case& c : cases) {
        ACSVParser parser;
        parser.SetHeaderRow(0);
        parser.SetTypeRow(1);
        // For "12abc" this is "v,tail\nint,string\n12abc,end\n". The tail column matters for empty
        // cells: with nothing after it the cell would be dropped and there would be nothing to
        // convert.
        const std::string text = std::string("v,tail\n") + c.keyword + ",string\n" + c.cell + ",end\n";
        const std::string label = std::string(c.keyword) + " '" + c.cell + "'";
        EXPECT_EQ(parser.ParseString(text, acsvparser::Utf8), c.ok) << label;
        EXPECT_EQ(parser.status, c.ok ? 0 : ACSVParser::kStatusConversionFailed) << label;
        // Fatal, because the cell read next would be out of range without it.
        ASSERT_EQ(parser.GetColumnCount(0), 2u) << label;
        const TypeData& cell = parser.GetContentAt(0, 0);
        EXPECT_EQ(cell.text, c.cell) << label;
        if (!c.ok) {
            // A cell that fails keeps its text and has type String, so it can still be read as
            // text.
            EXPECT_EQ(cell.type, acsvparser::String) << label;
            continue;
        }
        const Type type = parser.GetTypeAt(0, 0);
        EXPECT_EQ(cell.type, type) << label;
        double got = 0;
        switch (type) {
            case acsvparser::Bool: got = cell.value.boolValue; break;
            case acsvparser::WChar: got = cell.value.charValue; break;
            case acsvparser::UInt: got = cell.value.uintValue; break;
            case acsvparser::Int: got = cell.value.intValue; break;
            // The float is widened before the comparison, so expected values must be exact in
            // binary, like 2.5; 0.1 would not match.
            case acsvparser::Float: got = cell.value.floatValue; break;
            case acsvparser::Double: got = cell.value.doubleValue; break;
            // A string has no converted value; 0 agrees with the table's entry.
            case acsvparser::String: got = 0; break;
        }
        EXPECT_DOUBLE_EQ(got, c.expected) << label;
    }
}

TEST(ACSVParserTypes, FailureStopsButKeepsRowsAndEarlierValues) {
    ACSVParser parser;
    parser.SetHeaderRow(0);
    parser.SetTypeRow(1);
    // Conversion runs row by row and left to right: 1, 2 and 3 are converted, "x" stops it, and 5
    // and 6 are not reached. All three rows were scanned before that, so they remain.
    EXPECT_FALSE(parser.ParseString("a,b\nint,int\n1,2\n3,x\n5,6", acsvparser::Utf8));
    // The bare number pins the value behind kStatusConversionFailed.
    EXPECT_EQ(parser.status, -1);
    ASSERT_EQ(parser.GetRowCount(), 3u);
    EXPECT_EQ(parser.GetContentAt(0, 1).type, acsvparser::Int);
    EXPECT_EQ(parser.GetContentAt(0, 1).value.intValue, 2);
    EXPECT_EQ(parser.GetContentAt(1, 0).value.intValue, 3);
    EXPECT_EQ(parser.GetContentAt(1, 1).type, acsvparser::String);
    EXPECT_EQ(parser.GetContentAt(2, 0).type, acsvparser::String);  // after the failure: untouched
    // Header and type rows are never converted; a fresh parse clears status.
    EXPECT_TRUE(parser.ParseString("a,b\nint,int\n1,2", acsvparser::Utf8));
    EXPECT_EQ(parser.status, 0);
    // The parse has already converted these cells; converting them once more must succeed too.
    EXPECT_FALSE(parser.ProcessDataTypes() == false);

    ACSVParser untyped;
    // With no type row declared there is nothing to convert by, and that is reported as false.
    EXPECT_FALSE(untyped.ProcessDataTypes());

    // The values keep their room from the parse before: what it read never
    // shows in a cell this one leaves unconverted.
    ACSVParser reused;
    reused.SetHeaderRow(0);
    reused.SetTypeRow(1);
    // Fills three data rows with 9. The next parse converts the 1, fails at "x" and never reaches
    // 5 and 6, so those three cells must show 0, not 9.
    EXPECT_TRUE(reused.ParseString("a,b\nint,int\n9,9\n9,9\n9,9", acsvparser::Utf8));
    EXPECT_FALSE(reused.ParseString("a,b\nint,int\n1,x\n5,6", acsvparser::Utf8));
    EXPECT_EQ(reused.GetContentAt(0, 0).value.intValue, 1);
    EXPECT_EQ(reused.GetContentAt(0, 1).value.intValue, 0);
    EXPECT_EQ(reused.GetContentAt(1, 0).value.intValue, 0);
    EXPECT_EQ(reused.GetContentAt(1, 1).value.intValue, 0);
}

TEST(ACSVParserTypes, ColumnsPastTheTypeRowStayStrings) {
    ACSVParser parser;
    parser.SetTypeRow(0);
    // The type row has one column, so "not a number" is never converted and the parse succeeds.
    EXPECT_TRUE(parser.ParseString("int\n1,not a number,x", acsvparser::Utf8));
    EXPECT_EQ(parser.GetTypeAt(0, 2), acsvparser::String);
    EXPECT_EQ(parser.GetContentAt(0, 0).type, acsvparser::Int);
    EXPECT_EQ(parser.GetContentAt(0, 1).type, acsvparser::String);

    // A type row that the text never reaches types nothing.
    ACSVParser missing;
    missing.SetTypeRow(5);
    EXPECT_EQ(missing.GetTypeAt(0, 0), acsvparser::String);
}

TEST(ACSVParserTypes, CellsCopyByValue) {
    TypeData cell("42");
    ASSERT_TRUE(cell.ProcessDataType(acsvparser::Int));
    TypeData copy = cell;
    TypeData assigned;
    assigned = cell;
    for (const TypeData* c : {&copy, &assigned}) {
        EXPECT_EQ(c->text, "42");
        EXPECT_EQ(c->type, acsvparser::Int);
        EXPECT_EQ(c->value.intValue, 42);
        EXPECT_EQ(c->GetString(), "42");
    }
    // A type the conversion does not know is refused, and the cell keeps the type it had.
    EXPECT_FALSE(cell.ProcessDataType(static_cast<Type>(7)));
    EXPECT_EQ(cell.type, acsvparser::Int);
}

TEST(ACSVParserFile, ReadsTheBytesAsTheyStand) {
    ACSVParser parser;
    parser.SetHeaderRow(0);
    parser.SetTypeRow(1);
    // Fatal, since the checks below read cells by position.
    ASSERT_TRUE(parser.ParseFile(fixture("typed.csv"), 0, false));
    ASSERT_EQ(parser.GetRowCount(), 3u);  // the final line end leaves an empty row
    // The byte-order mark is not detected here and stays in the first header.
    EXPECT_EQ(parser.GetHeaderList(), (std::vector<std::string>{"\xEF\xBB\xBFid", "name", "score"}));
    EXPECT_EQ(parser.GetContentForHeaderAt("name", 1).text, "pig, pink");
    EXPECT_FLOAT_EQ(parser.GetContentForHeaderAt("score", 0).value.floatValue, 2.5f);
    EXPECT_EQ(parser.GetContentAt(1, 0).value.intValue, 2);
    EXPECT_EQ(parser.GetColumnCount(2), 0u);

    // The option is refused before the file's rows replace anything, so the three rows of the
    // parse before survive.
    EXPECT_FALSE(parser.ParseFile(fixture("typed.csv"), 1, true));
    EXPECT_EQ(parser.status, ACSVParser::kStatusBadOption);
    EXPECT_EQ(parser.GetRowCount(), 3u);  // rows left as they were

    // Here the file was read and scanned before a cell failed, so its own two rows have replaced
    // the old three.
    EXPECT_FALSE(parser.ParseFile(fixture("bad_int.csv"), 0, true));
    EXPECT_EQ(parser.status, ACSVParser::kStatusConversionFailed);
    EXPECT_EQ(parser.GetRowCount(), 2u);
}

TEST(ACSVParserFile, MissingFileFailsEmptyFileParses) {
    ACSVParser parser;
    // Gives the parser a row, so that the failed read below can be seen to clear it. A refused
    // option, by contrast, leaves the rows alone.
    ASSERT_TRUE(parser.ParseString("old", acsvparser::Utf8));
    EXPECT_FALSE(parser.ParseFile(fixture("no_such_table.csv"), 0, true));
    EXPECT_EQ(parser.status, ACSVParser::kStatusUnreadableFile);
    EXPECT_EQ(parser.GetRowCount(), 0u);

    EXPECT_TRUE(parser.ParseFile(fixture("empty.csv"), 0, true));
    EXPECT_EQ(parser.status, 0);
    EXPECT_EQ(parser.GetRowCount(), 0u);
}

TEST(ACSVParserFile, EncodingFromTheByteOrderMark) {
    const struct {
        // Filled from literals, so a case cannot hold a zero byte. A hex escape also takes in any
        // hex digits after it, so the character behind a mark must not be one; "z" ends the
        // escape.
        std::string bytes;
        acsvparser::Encoding encoding;
        // The first byte left in the stream: the one after a complete mark, or the text's first
        // byte when there is none. For the two-byte start of a mark, the stream must go back to
        // its beginning and be readable again after running into the end.
        char next;
    } cases[] = {
        {"\xEF\xBB\xBFz", acsvparser::Utf8, 'z'},       {"\xFF\xFEz", acsvparser::Utf16LittleEndian, 'z'},
        {"\xFE\xFFz", acsvparser::Utf16BigEndian, 'z'}, {"abc", acsvparser::Utf8, 'a'},
        {"\xEF\xBB", acsvparser::Utf8, '\xEF'},
    };
    const std::string path = testing::TempDir() + "csv_encoding.txt";
    for (const auto& c : cases) {
        {
            // The inner block closes the file, so its bytes are written out before it is opened
            // for reading.
            std::ofstream out(path, std::ios::binary);
            out << c.bytes;
        }
        std::ifstream in(path, std::ios::binary);
        ACSVParser parser;
        EXPECT_EQ(parser.GetEncoding(in), c.encoding);
        // get() returns 0 to 255, while a plain char may be signed and make '\xEF' negative; the
        // cast brings both to the same range.
        EXPECT_EQ(in.get(), static_cast<unsigned char>(c.next));
        // The size is 1 for the UTF-16 encodings as well.
        EXPECT_EQ(parser.GetEncodingByteSize(c.encoding), 1u);
    }
    std::remove(path.c_str());
}
