#pragma once

#include <map>
#include <string>

namespace acsvparser {
class ACSVParser;
}

// Reads the animation configuration table "config/animationConfig.csv" (typed
// CSV, header row 0, type row 1, from the "common/" folder), which names the
// skeleton sets to load. One instance behind the global `config`.
class Config {
public:
    // One table row: column header -> cell text.
    using Row = std::map<std::string, std::string>;
    // Rows by the text of their first cell.
    using Table = std::map<std::string, Row>;

    static constexpr const char* kAnimationConfigFile = "config/animationConfig.csv";
    static constexpr const char* kSourceFileHeader = "sourceFile";

    Config() = default;
    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // readConfigAnimation().
    void readAllConfig();
    // Replaces the rows with those of "config/animationConfig.csv".
    void readConfigAnimation();
    // A new parser (owned by the caller) holding the table at the full path of
    // "common/" + file, header row 0, type row 1; null with
    // "Failed to parse file!- %s" logged when it cannot be parsed.
    static acsvparser::ACSVParser* readFileCSV(const std::string& file);
    // A new table (owned by the caller): for each data row, header j -> cell j
    // for every column j from 1, filed under cell 0 (a repeated id or header
    // keeps its first value); empty when the file cannot be parsed.
    Table* readConfigBase(const std::string& file);
    // id -> the row's "sourceFile" text (empty when the row has none); empty
    // before the table is read.
    std::map<std::string, std::string> getAnimationConfig() const;
    // The rows read (owned); null until read.
    const Table* getConfigs() const { return configs; }

private:
    Table* configs = nullptr;
};
