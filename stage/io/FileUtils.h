#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Finds and reads the game's files. A relative name is looked up in each
// search path (in order) under the resource root, then in the resource root
// itself; an absolute name is used as it stands. One instance for the process.
// Configure it on the main thread before loading starts; look-ups and reads
// may then run on any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Folder that relative resource names start from (default: $STAGE_RESOURCE_ROOT
    // when set, else the first "assets" folder found beside the executable or in
    // one of its parent folders, else "assets" in the current folder). Kept
    // ending in "/"; an empty folder restores the default.
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Sub-folders of the root tried before the root itself; an empty list
    // means the root alone. An absolute entry is used as it stands. Kept ending in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Changes whenever the root or the search paths change (process-wide): a
    // cache of resolved names is valid while it stays the same.
    static unsigned int getLookupGeneration();

    // The full path of an existing file, or `name` unchanged when none is found
    // (so the caller's open fails and reports it).
    std::string fullPathForFilename(const std::string& name) const;
    // Whether `path` (a name resolved as above) is an existing regular file.
    bool isFileExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // The whole file at `path` (a name resolved as above). "rb" reads bytes as
    // they are; "r" does the same but the result is text. Empty and false when
    // the file cannot be read, or when `mode` is not a read-only mode.
    bool getFileData(const std::string& path, std::vector<uint8_t>& out) const;
    bool getFileData(const std::string& path, const char* mode, std::vector<uint8_t>& out) const;
    std::string getStringFromFile(const std::string& path) const;

    // Folder for the game's own files (settings, screenshots), ending in "/";
    // created on first use. Default: $STAGE_WRITABLE_PATH when set, else
    // $XDG_DATA_HOME/tobble or ~/.local/share/tobble, the home folder taken
    // from the account when HOME is unset; empty (and one log line) when there
    // is none, never a shared folder. setWritablePath overrides it; an empty
    // folder restores the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    // Creates `folder` and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& folder) const;

private:
    FileUtils();

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace stage
