/*
 * Holds settings as text in a sorted map and saves the whole map as one XML file carrying an entry
 * count and a checksum. The first read or write of a value loads the file; getters then convert
 * the text that find() returns, and setters go through set(), which marks the store dirty. A flush
 * turns the map into text and swaps it in through a temporary file, on the calling thread or on a
 * writer thread. That writer is joined before another write, a purge or a merge, so the two sides
 * share only the result flag. A failed load can block writing until the next purge.
 */
#include "io/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/NumberText.h"

namespace stage {

namespace {

// Appended to the writable folder with no separator between, so that folder has to end in one.
const char kFileName[] = "UserDefault.xml";
const char kRootName[] = "userDefault";
// Compared as exact text when reading. A file with any other version counts as damaged and is
// moved aside, so changing this makes existing settings files start empty.
const char kFormatVersion[] = "1";
constexpr int kMaxDamagedCopies = 1000;

// XML can carry neither control characters nor a lone CR through a parse, so
// those (and '%' itself) travel as %XX; the markup characters as entities.
void appendEscaped(std::string& out, const std::string& text) {
    // The loop reads unsigned bytes because a signed char of 0x80 or more would be negative, pass
    // the `< 0x20` test and give a bad index here. UTF-8 bytes thus go through unchanged, while a
    // line feed (0x0A) becomes "%0A" and '%' becomes "%25".
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += static_cast<char>(c);
        }
    }
}

// Gives -1 for anything that is no hex digit, the terminating NUL included; unescape() relies on
// that to stop at the end of its text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes only the %XX part of appendEscaped(); the XML parser has already turned the entities
// back. "%41" gives 4 * 16 + 1 = 65, 'A'. On false, `out` holds what was decoded so far.
bool unescape(const char* text, std::string& out) {
    out.clear();
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        int high = hexDigit(p[1]);
        // The second digit is looked at only when the first is valid, so a '%' at the very end
        // never reads past the terminator.
        int low = high < 0 ? -1 : hexDigit(p[2]);
        if (low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        // Leaves `p` on the second digit; the loop's own step then moves past it.
        p += 2;
    }
    return true;
}

// Checksum over every entry in file order, so damage that still parses is caught.
uLong entryChecksum(uLong crc, const std::string& key, const std::string& value) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(key.data()), static_cast<uInt>(key.size()));
    // One extra byte after the key, and another after the value, marks where each ends. Without
    // them key "ab" with value "c" and key "a" with value "bc" would give the same checksum.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(""), 1);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(value.data()), static_cast<uInt>(value.size()));
    return crc32(crc, reinterpret_cast<const Bytef*>(""), 1);
}

// "a/b.xml" gives "a", "/b.xml" gives "/", and a bare "b.xml" gives ".", so the result can always
// be opened as a folder name.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write() may take fewer bytes than asked, so each round continues from `done`; a call
        // interrupted by a signal is repeated.
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Whole file into `out`; errno tells why on false.
bool readAll(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[16384];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            // close() may change errno, and load() decides by errno whether the file is missing or
            // unreadable.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        if (got == 0) break;
        out.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

// Parses the file text into `values`; on false, `why` says what is wrong.
bool parseSettings(const std::string& text, std::map<std::string, std::string>& values, const char*& why) {
    values.clear();
    pugi::xml_document document;
    // The default parse turns tabs and line breaks inside attributes into spaces, which is why
    // appendEscaped() writes them as %XX.
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        why = "not well-formed";
        return false;
    }
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRootName) != 0 || std::strcmp(root.attribute("version").value(), kFormatVersion)) {
        why = "unknown format";
        return false;
    }
    unsigned long long expectedCount = 0;
    unsigned long long expectedCrc = 0;
    // Read in the forms serialize() writes: the count in decimal, the checksum in hex.
    if (std::sscanf(root.attribute("count").value(), "%llu", &expectedCount) != 1 ||
        std::sscanf(root.attribute("crc").value(), "%llx", &expectedCrc) != 1) {
        why = "no count or checksum";
        return false;
    }
    uLong crc = crc32(0, nullptr, 0);
    unsigned long long count = 0;
    std::string key;
    std::string value;
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute keyAttribute = entry.attribute("key");
        pugi::xml_attribute valueAttribute = entry.attribute("value");
        if (std::strcmp(entry.name(), "entry") != 0 || !keyAttribute || !valueAttribute ||
            !unescape(keyAttribute.value(), key) || !unescape(valueAttribute.value(), value)) {
            why = "bad entry";
            return false;
        }
        // Computed over the decoded text, as serialize() does over the raw text, so the spelling
        // of an escape makes no difference.
        crc = entryChecksum(crc, key, value);
        values[key] = value;
        // Counts elements, not distinct keys: a repeated key counts twice while the map keeps its
        // last value.
        ++count;
    }
    // Only this failure empties `values`. After "bad entry" it still holds the entries before the
    // bad one, so callers clear or discard it themselves.
    if (count != expectedCount || crc != expectedCrc) {
        why = "checksum mismatch";
        values.clear();
        return false;
    }
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    // "1" and "0" are accepted too, so a value stored by setIntegerForKey() reads as a bool; other
    // text, such as "2" or "yes", gives the default.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    long long whole = 0;
    if (parseInteger(*text, whole))
        return whole >= INT_MIN && whole <= INT_MAX ? static_cast<int>(whole) : defaultValue;
    double value = 0;
    // Reached when the text is no whole number in the range of long long: "2.7" gives 2, the
    // fraction being cut off. The range is tested before the cast because converting an
    // out-of-range double to int is undefined.
    if (parseDouble(*text, value) && value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    double value = getDoubleForKey(key, defaultValue);
    // A stored "1e39" fits a double but not a float, so it gives the default. A NaN default fails
    // both comparisons and is returned as it is.
    return value >= -3.4028234663852886e38 && value <= 3.4028234663852886e38 ? static_cast<float>(value) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* text = find(key);
    double value = 0;
    if (!text || !parseDouble(*text, value)) return defaultValue;
    return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) { return find(key) != nullptr; }

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, formatFloat(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, formatDouble(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    // Deleting a key that is not there changes nothing and so causes no write.
    if (_values.erase(key) > 0) _dirty = true;
}

namespace {

// Where a write goes: the file, the pattern of its temporary beside it, their folder.
struct SettingsFile {
    std::string path, temporary, folder;
    // The temporary sits in the same folder as the file, since rename() cannot cross file systems.
    explicit SettingsFile(const std::string& file) : path(file), temporary(file + ".XXXXXX"), folder(folderOf(file)) {}
};

// The temporary file, fsync, rename and folder fsync; any thread (and no
// allocation but a log line's, so a background write does not count in a frame).
// The temporary file gets a fresh unique name, created exclusively: a file or
// link planted at a guessable name is never followed or written through.
bool writeSettingsFile(SettingsFile& file, const std::string& text) {
    const std::string& path = file.path;
    const std::string& folder = file.folder;
    std::string& temporary = file.temporary;
    FileUtils::getInstance()->createDirectory(folder);
    // Replaces the X's inside `temporary` with the name it chose, so a SettingsFile serves a
    // single write.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        logAt(LogLevel::kError, "UserDefault: cannot create \"%s\": %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the final name on a
    // file whose contents never reached the disk.
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A close error counts only when everything before it worked, so the log names the first
    // failure.
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    // The rename is the commit point: before it the old file is whole, after it the new one.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before unlink() can change errno.
        if (written) savedErrno = errno;
        ::unlink(temporary.c_str());
        logAt(LogLevel::kError, "UserDefault: cannot write \"%s\": %s", path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Makes the rename itself durable; some file systems cannot sync a folder, which is harmless.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so a running write is finished
// first. Values not yet flushed are not written here.
UserDefault::~UserDefault() { waitForBackgroundFlush(); }

bool UserDefault::canWrite() {
    // Loading is what finds out whether writing is blocked, so it comes before the test.
    ensureLoaded();
    if (_blocked) {
        logAt(LogLevel::kError, "UserDefault: not writing \"%s\": %s", _path.c_str(), _blockedWhy);
        return false;
    }
    return true;
}

bool UserDefault::flush() {
    // Has to come before the dirty test: a failed background write sets `_dirty` again when
    // joined, and this flush then retries it.
    waitForBackgroundFlush();
    if (!canWrite()) return false;
    if (!_dirty) return true;
    SettingsFile file(_path);
    if (!writeSettingsFile(file, serialize())) return false;
    _dirty = false;
    if (_flushListener) _flushListener();
    return true;
}

bool UserDefault::flushInBackground() {
#ifdef __EMSCRIPTEN__
    // The browser build runs no threads of its own.
    return flush();
#else
    waitForBackgroundFlush();
    if (!canWrite()) return false;
    if (!_dirty) return true;
    // Cleared at the start, not when the write ends, so a value set meanwhile marks the store
    // dirty again and goes into the next flush.
    _dirty = false;
    // The path and text are built here on the calling thread and owned by the lambda, so later
    // changes to the map do not reach the writer.
    _writer = std::thread([this, file = SettingsFile(_path), text = serialize()]() mutable {
        _writerOk = writeSettingsFile(file, text);
    });
    return true;
#endif
}

bool UserDefault::waitForBackgroundFlush() {
    if (!_writer.joinable()) return true;
    // The join makes `_writerOk` readable here and leaves `_writer` unjoinable, so the listener
    // runs once per write and a later call returns true at once.
    _writer.join();
    // A failed write leaves the values unflushed, for the next flush to try again.
    if (!_writerOk) _dirty = true;
    if (_writerOk && _flushListener) _flushListener();
    return _writerOk;
}

void UserDefault::setFilePath(const std::string& path) {
    // Runs before the path changes, so a write in progress completes on the old file.
    purge();
    _path = path;
}

const std::string& UserDefault::getFilePath() {
    if (_path.empty()) {
        const std::string folder = FileUtils::getInstance()->getWritablePath();
        if (!folder.empty()) _path = folder + kFileName;
    }
    return _path;
}

void UserDefault::purge() {
    // Waits first, because joining a failed write would set `_dirty` again after it had been
    // reset.
    waitForBackgroundFlush();
    _values.clear();
    _loaded = false;
    _dirty = false;
    _blocked = false;
    _blockedWhy = "";
}

bool UserDefault::reload() {
    purge();
    _loaded = true;
    return load();
}

void UserDefault::ensureLoaded() {
    if (_loaded) return;
    // Set before loading and kept when it fails, so a bad file is read and logged once, not at
    // each access, until purge().
    _loaded = true;
    load();
}

bool UserDefault::load() {
    const std::string& path = getFilePath();
    _values.clear();
    if (path.empty()) {
        block("there is no folder of the user's own to keep it in");
        logAt(LogLevel::kError, "UserDefault: no folder for the settings; playing with defaults, nothing is kept");
        return false;
    }
    std::string text;
    if (!readAll(path, text)) {
        if (errno == ENOENT || errno == ENOTDIR) return true;  // nothing flushed yet: no file there
        // The file may hold good values that cannot be read just now (no
        // permission, an I/O error): it is kept as it is, never written over.
        const int why = errno;
        block("it could not be read and is kept as it is");
        logAt(LogLevel::kError, "UserDefault: cannot read \"%s\": %s; playing with defaults, the file is kept",
              path.c_str(), std::strerror(why));
        return false;
    }
    const char* why = "";
    if (parseSettings(text, _values, why)) return true;
    _values.clear();
    moveAside(why);
    return false;
}

void UserDefault::moveAside(const std::string& why) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string aside = _path + ".damaged-" + std::to_string(n);
        struct stat info;
        // lstat() does not follow links, so a dangling link also counts as a taken name. With "-1"
        // and "-2" present the copy becomes "-3".
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(_path.c_str(), aside.c_str()) == 0) {
            logAt(LogLevel::kError, "UserDefault: \"%s\" is damaged (%s); moved to \"%s\", starting empty",
                  _path.c_str(), why.c_str(), aside.c_str());
            return;
        }
        // A failed rename is not retried under other numbers; writing is blocked instead.
        break;
    }
    block("the damaged file could not be moved aside");
    logAt(LogLevel::kError, "UserDefault: \"%s\" is damaged (%s) and cannot be moved aside; it will not be written",
          _path.c_str(), why.c_str());
}

bool UserDefault::mergeFrom(const std::string& theirsPath, const std::string& basePath,
                            const std::vector<std::string>& highest) {
    waitForBackgroundFlush();
    ensureLoaded();
    std::string text;
    std::map<std::string, std::string> theirs, base;
    const char* why = "";
    if (!readAll(theirsPath, text) || !parseSettings(text, theirs, why)) {
        logAt(LogLevel::kWarning, "UserDefault: \"%s\" does not read as settings; nothing merged", theirsPath.c_str());
        return false;
    }
    // The base may be partly filled by a failed parse. Cleared, it makes each key held here count
    // as changed here.
    if (basePath.empty() || !readAll(basePath, text) || !parseSettings(text, base, why)) base.clear();
    // Starts from their values and then applies this store's changes. With base 5, here 7 and
    // there 9 the result is 7; with 5 still here it is 9.
    std::map<std::string, std::string> merged = theirs;
    for (const auto& [key, value] : _values) {
        auto before = base.find(key);
        if (before == base.end() || before->second != value) merged[key] = value;  // changed here
    }
    for (const auto& [key, value] : base) {
        // Dropped here and left as it was there.
        auto there = theirs.find(key);
        // A key deleted here but changed there since the base stays, with their value.
        if (!_values.count(key) && there != theirs.end() && there->second == value) merged.erase(key);
    }
    for (const std::string& key : highest) {
        long long mine = 0, other = 0;
        auto here = _values.find(key), there = theirs.find(key);
        const bool haveMine = here != _values.end() && parseInteger(here->second, mine);
        const bool haveOther = there != theirs.end() && parseInteger(there->second, other);
        // Overrides the merge above: 10 here and 12 there gives 12 even if the key changed here.
        // If either side is missing or no whole number, the earlier result stands.
        if (haveMine && haveOther) merged[key] = mine >= other ? here->second : there->second;
    }
    if (merged != _values) {
        _values.swap(merged);
        _dirty = true;
    }
    return true;
}

void UserDefault::block(const char* why) {
    _blocked = true;
    // Keeps the pointer, not a copy, so `why` must outlive the block; the callers pass string
    // literals.
    _blockedWhy = why;
}

void UserDefault::set(const std::string& key, std::string value) {
    ensureLoaded();
    auto found = _values.find(key);
    if (found != _values.end()) {
        // Storing an equal value leaves the store clean, so setting the same thing repeatedly
        // causes no write.
        if (found->second == value) return;
        found->second = std::move(value);
    } else {
        _values.emplace(key, std::move(value));
    }
    _dirty = true;
}

// The pointer leads into the map and holds only until the entry is erased or the map is cleared or
// replaced, so callers use it at once.
const std::string* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

std::string UserDefault::serialize() const {
    uLong crc = crc32(0, nullptr, 0);
    std::string body;
    for (const auto& [key, value] : _values) {
        // Map order is also file order, so parseSettings() feeds its checksum in the same
        // sequence.
        crc = entryChecksum(crc, key, value);
        body += "  <entry key=\"";
        appendEscaped(body, key);
        body += "\" value=\"";
        appendEscaped(body, value);
        body += "\"/>\n";
    }
    char header[160];
    // Built after the body because the checksum is known only once each entry has been visited.
    std::snprintf(header, sizeof header,
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<%s version=\"%s\" count=\"%zu\" crc=\"%08lx\">\n",
                  kRootName, kFormatVersion, _values.size(), static_cast<unsigned long>(crc));
    return header + body + "</" + kRootName + ">\n";
}

}  // namespace stage
