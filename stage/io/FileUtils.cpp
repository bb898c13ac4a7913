/*
 * Resolves resource names to paths, reads whole files and picks the folder for the program's own
 * data. Reads and existence checks both resolve names through fullPathForFilename, which probes
 * the disk again on each call for a relative name. Changing the root or the search paths raises a
 * process-wide generation number, which tells holders of resolved names that theirs may be stale.
 * The single instance also registers a hook with the engine context that restores its settings on
 * reset.
 */
#include "io/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/EngineContext.h"
#include "base/Log.h"

namespace stage {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder part without its final slash, though the top folder stays "/": "/a/b" gives "/a",
// "/a" gives "/", and a bare "a" gives an empty string, meaning there is nothing further up.
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The home folder the account database gives the user running us; empty when none.
std::string accountHome() {
    // sysconf answers -1 when the system states no limit, hence the fallback size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an account entry is no error to getpwuid_r: it returns 0 and leaves found
    // null, so both are checked. The name it finds points into buffer and is copied into the
    // returned string before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    return found->pw_dir;
}

std::string defaultResourceRoot() {
    std::string fromEnvironment = environment("STAGE_RESOURCE_ROOT");
    if (!fromEnvironment.empty()) return withSlash(fromEnvironment);

    // A build tree puts the executable a few folders below the repository, so
    // walk up from it until an "assets" folder shows up.
    char exe[4096];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        std::string folder = parentFolder(std::string(exe, static_cast<size_t>(length)));
        while (!folder.empty()) {
            std::string candidate = (folder == "/" ? std::string("/") : folder + "/") + "assets";
            if (isDirectory(candidate)) return candidate + "/";
            // The parent of "/" is "/" again, so the climb would never end without this stop.
            if (folder == "/") break;
            folder = parentFolder(folder);
        }
    }
    return "assets/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    // A static initialiser registers the hook once, however often the accessor is called. The
    // empty values passed by the hook make each setter fall back to its default.
    static const bool adopted = [] {
        engine().adopt(EngineContext::kFileUtilsSlot, [] {
            FileUtils* files = getInstance();
            files->setSearchPaths({});
            files->setResourceRoot("");
            files->setWritablePath("");
        });
        return true;
    }();
    (void)adopted;
    return &instance;
}

namespace {
// Starts at 1 and the constructor raises it, so the first value a caller can see is 2 or more.
unsigned int gLookupGeneration = 1;
}  // namespace

unsigned int FileUtils::getLookupGeneration() {
    getInstance();  // making the instance counts as a change
    return gLookupGeneration;
}

FileUtils::FileUtils() : _resourceRoot(defaultResourceRoot()) { ++gLookupGeneration; }

void FileUtils::setResourceRoot(const std::string& folder) {
    _resourceRoot = folder.empty() ? defaultResourceRoot() : withSlash(folder);
    ++gLookupGeneration;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    ++gLookupGeneration;
    _searchPaths.clear();
    // An empty entry gets no slash and stays empty, so it stands for the root itself at that place
    // in the order.
    for (const std::string& path : paths) _searchPaths.push_back(withSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolutePath(name)) return name;
    for (const std::string& folder : _searchPaths) {
        // With root "/g/assets/" and search path "hd/", the name "a.png" is tried as
        // "/g/assets/hd/a.png" and then, below, as "/g/assets/a.png".
        std::string candidate = (isAbsolutePath(folder) ? folder : _resourceRoot + folder) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = _resourceRoot + name;
    if (isRegularFile(candidate)) return candidate;
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    return isRegularFile(fullPathForFilename(path));
}

bool FileUtils::getFileData(const std::string& path, std::vector<uint8_t>& out) const {
    return getFileData(path, "rb", out);
}

bool FileUtils::getFileData(const std::string& path, const char* mode, std::vector<uint8_t>& out) const {
    out.clear();
    // A read must never create or truncate anything, whatever mode it is given.
    if (!mode || mode[0] != 'r' || std::strpbrk(mode, "+wa")) {
        logAt(LogLevel::kError, "FileUtils: \"%s\": mode \"%s\" is not a read mode", path.c_str(), mode ? mode : "");
        return false;
    }
    std::string full = fullPathForFilename(path);
    if (full.empty()) {
        logAt(LogLevel::kWarning, "FileUtils: empty file name");
        return false;
    }
    // The caller's mode is only checked, never passed on.
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        logAt(LogLevel::kWarning, "FileUtils: cannot open \"%s\": %s", full.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info;
    // On Linux a folder opens for reading without complaint and only the read fails, so it is
    // caught here with a clearer message. The size serves only to reserve memory.
    if (::fstat(::fileno(file), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            std::fclose(file);
            logAt(LogLevel::kWarning, "FileUtils: \"%s\" is a folder", full.c_str());
            return false;
        }
        if (S_ISREG(info.st_mode) && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    }
    // Read to the end rather than trusting the size: the file may be growing or
    // not be a regular file at all.
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. A partly read
    // file is dropped rather than handed over as whole.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        out.clear();
        logAt(LogLevel::kWarning, "FileUtils: cannot read \"%s\"", full.c_str());
        return false;
    }
    return true;
}

// An unreadable file and an empty one both give an empty string; use getFileData to tell them
// apart.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<uint8_t> bytes;
    if (!getFileData(path, "r", bytes)) return std::string();
    return std::string(bytes.begin(), bytes.end());
}

// Works out the folder afresh on each call, the first non-empty source winning. If creating it
// fails, that is logged and the path is returned all the same, so the caller's own write must
// still be checked.
std::string FileUtils::getWritablePath() const {
    std::string folder = _writablePath;
    if (folder.empty()) folder = environment("STAGE_WRITABLE_PATH");
    if (folder.empty()) {
        std::string dataHome = environment("XDG_DATA_HOME");
        if (dataHome.empty()) {
            // Never a shared folder such as /tmp, where another user could
            // make the folder (or links in it) first.
            std::string home = environment("HOME");
            if (home.empty()) home = accountHome();
            if (home.empty()) {
                logAt(LogLevel::kError, "FileUtils: no home folder, so no writable folder; nothing is kept");
                return std::string();
            }
            dataHome = home + "/.local/share";
        }
        folder = withSlash(dataHome) + "tobble";
    }
    folder = withSlash(folder);
    if (!createDirectory(folder)) logAt(LogLevel::kError, "FileUtils: cannot create \"%s\"", folder.c_str());
    return folder;
}

void FileUtils::setWritablePath(const std::string& folder) { _writablePath = withSlash(folder); }

bool FileUtils::createDirectory(const std::string& folder) const {
    if (folder.empty()) return false;
    if (isDirectory(folder)) return true;
    // The final slash is removed first, or the parent of "/a/b/" would come out as "/a/b" instead
    // of "/a". The recursion then makes the outermost missing folder first.
    std::string parent = parentFolder(folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder);
    if (!parent.empty() && parent != folder && !createDirectory(parent)) return false;
    // EEXIST is let through because something else may have made the folder since the check above;
    // the last line still answers false if a plain file holds that name.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    return isDirectory(folder);
}

}  // namespace stage
