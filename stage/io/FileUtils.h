#pragma once

#include <string>
#include <vector>

namespace stage {

// Finds and reads the game's files. A relative name is looked up in each
// search path (in order) under the resource root, then in the resource root
// itself; an absolute name is used as it stands. One instance for the process.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Folder that relative resource names start from (default: the "assets"
    // folder next to the executable, or $STAGE_RESOURCE_ROOT when set).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Sub-folders of the root tried before the root itself; an empty list
    // means the root alone.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path of an existing file, or `name` unchanged when none is found
    // (so the caller's open fails and reports it).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;

    // The whole file at `path` (a name resolved as above). "rb" reads bytes as
    // they are; "r" does the same but the result is text. Empty and false when
    // the file cannot be read.
    bool getFileData(const std::string& path, std::vector<uint8_t>& out) const;
    std::string getStringFromFile(const std::string& path) const;

    // Folder for the game's own files (settings, screenshots), ending in "/";
    // created on first use. Default: $XDG_DATA_HOME/tobble or ~/.local/share/tobble.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

private:
    FileUtils();

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace stage
