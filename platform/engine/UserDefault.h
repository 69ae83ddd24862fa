#pragma once

#include <cstddef>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value settings store: typed values under arbitrary
// string keys, kept in an SQLite database in the writable folder.
// Each set is committed before it returns, so it survives the process being
// killed right after; flush() also forces everything to the disk.
// A database that turns out to be damaged is renamed aside (never deleted),
// the problem is logged and a fresh store takes its place.
// While another process holds the database's write lock, a set waits at most
// kBusyWaitMs: a change that cannot be stored then is kept in memory (reads
// see it), and all kept changes are stored together, in one transaction, by
// a retry every kRetryInterval seconds of the engine's clock (which only
// tries the lock), by flush(), and when the store closes (which waits up to
// kCloseWaitMs for the lock).
// Main thread only.
class UserDefault {
public:
    static constexpr int kBusyWaitMs = 5;
    static constexpr float kRetryInterval = 0.5f;
    static constexpr int kCloseWaitMs = 5000;
    static constexpr const char* kRetryKey = "UserDefault.retryKeptChanges";

    static UserDefault* getInstance();
    // Closes the store; the next getInstance() opens it again.
    static void destroyInstance();
    // Where the database lives; "" restores the default (writable folder +
    // "settings.sqlite"). Closes an open store so the next getInstance() uses
    // the new place (tests give each case its own folder).
    static void setDatabasePath(const std::string& path);
    static std::string getDatabasePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    bool isKeyPresent(const std::string& key);

    // Each returns false (after logging) when the value could not be stored;
    // a change kept for a retry (the database locked) counts as stored.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);

    // Stores the kept changes, then moves committed values from the
    // write-ahead log into the database file and syncs it.
    void flush();
    // Changes kept while the database was locked, not stored yet.
    std::size_t keptChangeCount() const { return kept_.size(); }

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(const std::string& path);

    enum class Kind { Integer, Real, Text };
    // A value as stored; not found: absent (for a change: the key deleted).
    struct Stored {
        bool found = false;
        Kind kind = Kind::Integer;
        long long integer = 0;
        double real = 0.0;
        std::string text;
    };

    bool open();
    bool openAt(const std::string& path);
    void close();
    void recoverFromDamage(const char* during);
    bool moveAside();
    bool isDamage(int rc) const;

    Stored read(const std::string& key);
    bool write(const std::string& key, const Stored& value);
    // One upsert or delete; the SQLite result.
    int apply(const std::string& key, const Stored& value);
    void keep(const std::string& key, const Stored& value);
    // Stores every kept change in one transaction, waiting up to waitMs for
    // the lock; false when it could not.
    bool storeKept(int waitMs);
    static bool isBusy(int rc);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inMemory_ = false;
    std::map<std::string, Stored> kept_;
};

}  // namespace engine
