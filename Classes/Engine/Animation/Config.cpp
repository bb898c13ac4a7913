/*
 * Loads the animation table and gives out the source name for each id. readConfigBase has
 * readFileCSV parse the file, then copies the cells into maps that outlive the parser;
 * getAnimationConfig reduces the stored rows to id and source. Until a read has been done it
 * yields no entries.
 */
#include "Animation/Config.h"

#include "Data/ACSVParser.h"
#include "ScreenUtils.h"
#include "base/Log.h"
#include "io/FileUtils.h"

Config::~Config() { delete configs; }

void Config::readAllConfig() { readConfigAnimation(); }

void Config::readConfigAnimation() {
    // The new table is built before the old one goes. It is never null, so a file that fails to
    // parse leaves an empty table, not the earlier rows.
    Table* fresh = readConfigBase(kAnimationConfigFile);
    delete configs;
    configs = fresh;
}

acsvparser::ACSVParser* Config::readFileCSV(const std::string& file) {
    const std::string path = stage::FileUtils::getInstance()->fullPathForFilename(ScreenUtils::fileCommon(file));
    auto* parser = new acsvparser::ACSVParser();
    // Both rows are set before parsing, because ParseFile converts cells by the type row and fails
    // if one does not convert. They push the data start to 2, so data row 0 is the file's third
    // row.
    parser->SetHeaderRow(0);
    parser->SetTypeRow(1);
    if (!parser->ParseFile(path, 0)) {
        stage::logAt(stage::LogLevel::kWarning, "Failed to parse file!- %s", path.c_str());
        delete parser;
        return nullptr;
    }
    return parser;
}

Config::Table* Config::readConfigBase(const std::string& file) {
    auto* table = new Table();
    acsvparser::ACSVParser* parser = readFileCSV(file);
    if (!parser) return table;
    const std::vector<std::string> headers = parser->GetHeaderList();
    for (unsigned i = 0; i < parser->GetRowCount(); ++i) {
        const unsigned columns = parser->GetColumnCount(i);
        if (columns == 0) continue;
        Row row;
        // Cells past the header row have no name to be filed under.
        for (unsigned j = 1; j < columns && j < headers.size(); ++j) {
            row.emplace(headers[j], parser->GetContentAt(i, j).GetString());
        }
        table->emplace(parser->GetContentAt(i, 0).GetString(), std::move(row));
    }
    delete parser;
    return table;
}

std::map<std::string, std::string> Config::getAnimationConfig() const {
    std::map<std::string, std::string> sources;
    if (!configs) return sources;
    for (const auto& [id, row] : *configs) {
        auto it = row.find(kSourceFileHeader);
        sources.emplace(id, it == row.end() ? std::string() : it->second);
    }
    return sources;
}
