#pragma once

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
// Main thread only.
class UserDefault {
public:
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

    // Each returns false (after logging) when the value could not be stored.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);

    // Moves committed values from the write-ahead log into the database file
    // and syncs it.
    void flush();

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(const std::string& path);

    enum class Kind { Integer, Real, Text };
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
    template <typename Bind>
    bool write(const std::string& key, Bind bind);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace engine
