#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes generated files below one output folder and remembers what it wrote.
class AssetWriter {
public:
    // root: the assets folder; relative paths passed later are joined to it.
    explicit AssetWriter(std::string root);

    // Writes bytes to root/relPath, creating folders; false and a log line on failure.
    bool writeBytes(const std::string& relPath, const std::vector<uint8_t>& bytes);
    // Writes text to root/relPath as it stands (no line-ending conversion).
    bool writeText(const std::string& relPath, const std::string& text);
    // Full path of relPath below the root, with its folders created; empty on failure.
    std::string prepare(const std::string& relPath);
    // Records a file that was written by other means (for example a PNG saver).
    void noteWritten(const std::string& relPath);

    // Relative paths written so far, in order.
    const std::vector<std::string>& written() const { return written_; }
    // False once any write failed.
    bool ok() const { return ok_; }
    // Marks the run failed (a generator found a fault in its own data).
    void fail() { ok_ = false; }

private:
    std::string root_;
    std::vector<std::string> written_;
    bool ok_ = true;
};

}  // namespace assetgen
