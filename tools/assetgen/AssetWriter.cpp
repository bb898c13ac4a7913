/*
 * Turns relative paths into files below the root and keeps a run-wide success flag. Text goes
 * through writeBytes, which calls prepare for the path and records the file only after a complete
 * write. Once cleared, ok_ is not set again here, so later successes can't hide a failure.
 */
#include "AssetWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace assetgen {

AssetWriter::AssetWriter(std::string root) : root_(std::move(root)) {}

std::string AssetWriter::prepare(const std::string& relPath) {
    std::filesystem::path full = std::filesystem::path(root_) / relPath;
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing.
    std::filesystem::create_directories(full.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create folder for %s: %s\n", relPath.c_str(), ec.message().c_str());
        ok_ = false;
        return {};
    }
    return full.string();
}

bool AssetWriter::writeBytes(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    std::string full = prepare(relPath);
    if (full.empty()) return false;
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches errors that surface late, such
    // as a full disk. A failed open ends there too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", full.c_str());
        ok_ = false;
        return false;
    }
    noteWritten(relPath);
    return true;
}

bool AssetWriter::writeText(const std::string& relPath, const std::string& text) {
    return writeBytes(relPath, std::vector<uint8_t>(text.begin(), text.end()));
}

void AssetWriter::noteWritten(const std::string& relPath) { written_.push_back(relPath); }

}  // namespace assetgen
