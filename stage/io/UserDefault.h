#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace stage {

// The persisted key-value settings store: one instance, kept in the file
// "UserDefault.xml" of the writable folder. Values set live in memory until
// flush() writes them all at once; a crash at any instant leaves the values of
// the last completed flush in the file. A damaged file reads as empty, is moved
// aside as "<file>.damaged-<n>" and reported in the log, never overwritten; a
// file that cannot be read (no permission, an I/O error) is reported, played
// with defaults and not written over.
// Keys and values may hold any bytes but NUL. Main thread only (a
// background flush writes on a thread of its own).
class UserDefault {
public:
    static UserDefault* getInstance();

    // The stored value under `key`, or `defaultValue` when there is none or it
    // does not read as the asked type (a string value reads back as itself).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    bool hasKey(const std::string& key);

    // Stores `value` under `key` in memory; flush() makes it last.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file (temporary file, fsync, rename, fsync of
    // the folder); true when the file now holds them. Does nothing when nothing
    // changed. Refuses (false) while a damaged file could not be moved aside,
    // while the file could not be read, and when there is no writable folder.
    bool flush();
    // flush() with the writing on a thread of its own, so a frame does not wait
    // for the disk: the values are taken now; the file, whole at every instant,
    // holds them once the write completes (the flush listener is called when it
    // is waited for). False when refused as flush() is; a failed write logs and
    // leaves the values for the next flush. The browser build writes at once.
    bool flushInBackground();
    // Waits for a background write; false when it failed. Every other
    // operation that touches the file waits first.
    bool waitForBackgroundFlush();
    // Called after each flush that wrote the file (null: none), e.g. to carry
    // the folder into a browser's storage, which keeps only what is synced.
    void setFlushListener(void (*listener)()) { _flushListener = listener; }

    // Takes in the settings another writer (another page of the same site)
    // stored at `theirsPath` after this store's copy was the file at
    // `basePath` (empty or missing: no common copy): a key whose value this
    // store has changed since the base keeps its value, every other key
    // takes theirs (one they dropped goes), and the keys in `highest` keep the
    // larger of the two whole numbers. The result is unflushed. False, and
    // nothing changed, when `theirsPath` does not read as settings.
    bool mergeFrom(const std::string& theirsPath, const std::string& basePath, const std::vector<std::string>& highest);

    // Uses the file at `path` from now on (an empty path restores the default);
    // unflushed values are dropped and the file is read on next use.
    void setFilePath(const std::string& path);
    // The file in use (resolved on first use when it is the default).
    const std::string& getFilePath();
    // Drops every value in memory, flushed or not; the file is read again on next use.
    void purge();
    // purge() and read the file now; false when it was damaged or unreadable.
    bool reload();

private:
    UserDefault() = default;
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Loads if needed; false (one log line) while a damaged file blocks writing.
    bool canWrite();
    void ensureLoaded();
    bool load();
    void set(const std::string& key, std::string value);
    const std::string* find(const std::string& key);
    std::string serialize() const;
    void moveAside(const std::string& why);
    // Refuses every write from now until the file is read again, for `why`.
    void block(const char* why);

    std::map<std::string, std::string> _values;  // every value as its text; sorted so files are stable
    std::string _path;
    bool _loaded = false;
    bool _dirty = false;
    bool _blocked = false;  // a damaged or unreadable file is in the way, or no folder
    const char* _blockedWhy = "";
    std::thread _writer;    // the background write, until joined
    bool _writerOk = true;  // written by the writer before it ends; read after the join
    void (*_flushListener)() = nullptr;
};

}  // namespace stage
