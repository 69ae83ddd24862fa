/*
 * Stores settings as typed key-value rows in an SQLite file. The typed getters go through read()
 * and the setters through write(), which share three prepared statements. When another process
 * holds the lock, changes wait in kept_ and a scheduled retry stores them in one transaction;
 * until then read() answers from kept_. When the file turns out damaged, it is moved aside and a
 * fresh one opened, or, failing that, a database in memory. Statement pointers can therefore
 * change during any operation, and the loops fetch them again on each attempt.
 */
#include "platform/engine/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Value.h"

namespace engine {
namespace {

// Holds the single instance. Resetting it runs the destructor, which tries once more to store kept
// changes.
std::unique_ptr<UserDefault>& slot() {
    static engine::NoDestructor<std::unique_ptr<UserDefault>> instance;
    return *instance;
}

std::string& configuredPath() {
    static std::string path;
    return path;
}

// Uses lstat, so a dangling symbolic link counts as a taken name.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int clampToInt(long long v) {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Damaged lets the caller move the file away and start anew; Failed leaves the file where it is.
enum class OpenResult { Ok, Damaged, Failed };

// The value column has no declared type, so SQLite keeps integers, reals and text as they were
// bound, and read() can tell them apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& instance = slot();
    if (!instance) instance.reset(new UserDefault(getDatabasePath()));
    return instance.get();
}

void UserDefault::destroyInstance() { slot().reset(); }

// The old instance is destroyed first, so its pending changes go to the old database. Pointers
// from getInstance() are invalid afterwards; the next call opens the new path.
void UserDefault::setDatabasePath(const std::string& path) {
    destroyInstance();
    configuredPath() = path;
}

std::string UserDefault::getDatabasePath() {
    if (!configuredPath().empty()) return configuredPath();
    return FileUtils::getInstance()->getWritablePath() + "settings.sqlite";
}

UserDefault::UserDefault(const std::string& path) : path_(path) { open(); }

UserDefault::~UserDefault() {
    // The retry callback captures this object, so it has to be gone before the object is.
    Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    if (!kept_.empty() && db_) {
        // The last chance: wait longer for the lock rather than lose them.
        if (!storeKept(kCloseWaitMs)) log("UserDefault: %zu changes could not be stored: the database stays locked", kept_.size());
    }
    close();
}

bool UserDefault::isBusy(int rc) {
    // The low byte is the primary code. SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool UserDefault::isDamage(int rc) const {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Opens (creating if needed) the store at path and prepares the statements.
// A file that is not a sound settings database reports Damaged.
static OpenResult openDatabase(const std::string& path, sqlite3** out, sqlite3_stmt** select, sqlite3_stmt** upsert,
                               sqlite3_stmt** remove, std::string& why) {
    *out = nullptr;
    sqlite3* db = nullptr;
    // NOMUTEX leaves out the connection's own locking, so it must not be used by two threads at
    // once.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Shared way out for errors. The message is copied before the connection closes, as it belongs
    // to it. SQLite may return a handle even when opening fails, and that has to be closed too;
    // finalizing or closing null does nothing.
    auto failWith = [&](int code, OpenResult result) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_finalize(*select);
        sqlite3_finalize(*upsert);
        sqlite3_finalize(*remove);
        *select = *upsert = *remove = nullptr;
        sqlite3_close_v2(db);
        code &= 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return OpenResult::Damaged;
        return result;
    };
    if (rc != SQLITE_OK) return failWith(rc, OpenResult::Failed);
    // Another process holding the lock must not hold the frame up: a write
    // that cannot be made at once is kept and retried (UserDefault::keep).
    sqlite3_busy_timeout(db, UserDefault::kBusyWaitMs);

    // WAL: a commit is one append to the log, and with synchronous=NORMAL it
    // survives the process dying at any point; checkpoints (flush) sync the
    // database file.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // Opening alone does not read the file. A file that is no database shows up here as
    // SQLITE_NOTADB, which failWith turns into Damaged.
    if (rc != SQLITE_OK) return failWith(rc, OpenResult::Failed);

    // Stops at the first problem found. A sound file gives one row reading "ok"; any other text is
    // the reason.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        const bool ok = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
        if (rc == SQLITE_ROW && !ok) {
            // Copied before the finalize, which frees the text.
            why = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
            sqlite3_finalize(check);
            sqlite3_close_v2(db);
            return OpenResult::Damaged;
        }
        // Both step results count as success here, so that the check below sees only real errors.
        rc = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? SQLITE_OK : rc;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return failWith(rc, OpenResult::Failed);

    // From here on, a failure means the file holds something that is not our
    // store (another schema, say): treat it like damage.
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    // Each step runs only if the one before succeeded. An existing settings table without a value
    // column passes the CREATE but fails at this SELECT.
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, select,
                                nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                SQLITE_PREPARE_PERSISTENT, upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, remove,
                                nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        // SQLITE_ERROR counts as unusable here, unlike in failWith, because wrong columns are
        // reported that way. A busy database remains Failed and is not moved.
        const bool unusable = primary == SQLITE_ERROR || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
        OpenResult r = failWith(rc, OpenResult::Failed);
        return unusable ? OpenResult::Damaged : r;
    }
    *out = db;
    return OpenResult::Ok;
}

// A damaged file is moved aside and opening is tried once more, now creating a new file. Other
// failures touch nothing, so a locked or unreadable store stays in place.
bool UserDefault::openAt(const std::string& path) {
    std::string why;
    OpenResult r = openDatabase(path, &db_, &select_, &upsert_, &delete_, why);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Damaged) {
        log("UserDefault: the settings database %s is damaged (%s)", path.c_str(), why.c_str());
        if (moveAside()) {
            r = openDatabase(path, &db_, &select_, &upsert_, &delete_, why);
            if (r == OpenResult::Ok) return true;
        }
    }
    log("UserDefault: cannot open the settings database %s (%s)", path.c_str(), why.c_str());
    return false;
}

// Returns true for the memory store as well; inMemory_ tells the two apart. With no store at all
// the statements are null, so getters give their defaults.
bool UserDefault::open() {
    inMemory_ = false;
    std::string dir = std::filesystem::path(path_).parent_path().string();
    if (!dir.empty()) FileUtils::getInstance()->createDirectory(dir);
    if (openAt(path_)) return true;
    // Keep the game running with settings that last for this session only.
    std::string why;
    if (openDatabase(":memory:", &db_, &select_, &upsert_, &delete_, why) == OpenResult::Ok) {
        inMemory_ = true;
        log("UserDefault: settings are kept in memory only for this session");
        return true;
    }
    log("UserDefault: no settings store at all (%s)", why.c_str());
    return false;
}

// Statements are finalized before their connection. The pointers are cleared so that closing twice
// does nothing and the loops in read() and write() stop.
void UserDefault::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Renames the damaged file (and its write-ahead log) to a free name beside
// it. Nothing is deleted except the shared-memory index, which holds no data.
bool UserDefault::moveAside() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path_ + ".corrupt-" + stamp;
    // rename() replaces an existing target, so a number is added until both the file and its log
    // name are free.
    for (int n = 1; exists(aside) || exists(aside + "-wal"); ++n) aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);

    if (exists(path_) && ::rename(path_.c_str(), aside.c_str()) != 0) {
        log("UserDefault: cannot move the damaged database %s aside: %s", path_.c_str(), std::strerror(errno));
        return false;
    }
    // The logs take the same new base name, so SQLite can still pair them with the old file, and
    // none is left beside the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path_ + suffix;
        if (exists(side) && ::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
            log("UserDefault: cannot move %s aside: %s", side.c_str(), std::strerror(errno));
            return false;
        }
    }
    ::unlink((path_ + "-shm").c_str());
    log("UserDefault: the damaged settings database was kept as %s; starting a fresh store", aside.c_str());
    return true;
}

// Closes before moving, as the files must not be renamed under an open connection. A damaged
// memory store goes straight to a new one. kept_ is not touched, so pending changes carry over to
// the new store.
void UserDefault::recoverFromDamage(const char* during) {
    log("UserDefault: the settings database %s is damaged (found while %s)", path_.c_str(), during);
    close();
    if (inMemory_ || !moveAside() || !openAt(path_)) {
        close();
        std::string why;
        if (openDatabase(":memory:", &db_, &select_, &upsert_, &delete_, why) == OpenResult::Ok) inMemory_ = true;
    }
}

// Parameters are bound without copying (SQLITE_STATIC): each statement is
// rebound before every step, so a binding never outlives its string.
UserDefault::Stored UserDefault::read(const std::string& key) {
    // A kept change is newer than the row in the database. A kept deletion has found unset and so
    // reads as missing.
    if (const auto k = kept_.find(key); k != kept_.end()) return k->second;
    Stored out;
    // The second attempt runs on the store that recovery opened, and ends at once if there is
    // none.
    for (int attempt = 0; attempt < 2 && select_; ++attempt) {
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(select_);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(select_, 0)) {
                case SQLITE_INTEGER:
                    out.found = true;
                    out.kind = Kind::Integer;
                    out.integer = sqlite3_column_int64(select_, 0);
                    break;
                case SQLITE_FLOAT:
                    out.found = true;
                    out.kind = Kind::Real;
                    out.real = sqlite3_column_double(select_, 0);
                    break;
                // A NULL value is treated like a missing key.
                case SQLITE_NULL:
                    break;
                default: {
                    out.found = true;
                    out.kind = Kind::Text;
                    // Pointer first, then size, the order SQLite advises. Copying by size keeps
                    // zero bytes inside the text.
                    const void* text = sqlite3_column_blob(select_, 0);
                    int size = sqlite3_column_bytes(select_, 0);
                    if (text && size > 0) out.text.assign(static_cast<const char*>(text), static_cast<size_t>(size));
                    break;
                }
            }
            // Comes after the copy, since a reset invalidates the column data. It also ends the
            // read, which would otherwise hold back a checkpoint.
            sqlite3_reset(select_);
            return out;
        }
        sqlite3_reset(select_);
        if (rc == SQLITE_DONE) return out;
        if (!isDamage(rc)) {
            log("UserDefault: cannot read \"%s\": %s", key.c_str(), sqlite3_errstr(rc));
            return out;
        }
        recoverFromDamage("reading");
    }
    return out;
}

// Success is SQLITE_DONE, also for deleting a key that isn't there. Without a statement
// SQLITE_MISUSE is returned, which callers treat as a plain failure, neither busy nor damaged.
int UserDefault::apply(const std::string& key, const Stored& value) {
    sqlite3_stmt* st = value.found ? upsert_ : delete_;
    if (!st) return SQLITE_MISUSE;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value.found) {
        switch (value.kind) {
            case Kind::Integer: sqlite3_bind_int64(st, 2, value.integer); break;
            case Kind::Real: sqlite3_bind_double(st, 2, value.real); break;
            case Kind::Text:
                sqlite3_bind_text(st, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
                break;
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    // Drops the pointers into the caller's strings, which were bound without copying.
    sqlite3_clear_bindings(st);
    return rc;
}

// True means the change was stored or is kept for a later retry, not that it has reached the file.
// A lock held elsewhere is therefore no failure to the caller.
bool UserDefault::write(const std::string& key, const Stored& value) {
    // Behind kept changes a new one waits its turn too: stored now, it would
    // be overwritten by an older kept value of the same key.
    if (!kept_.empty()) {
        keep(key, value);
        return true;
    }
    const char* what = value.found ? "store" : "delete";
    for (int attempt = 0; attempt < 2 && upsert_; ++attempt) {
        const int rc = apply(key, value);
        if (rc == SQLITE_DONE) return true;
        if (isBusy(rc)) {
            log("UserDefault: the settings database is locked by another process; changes are kept and retried");
            keep(key, value);
            return true;
        }
        if (!isDamage(rc)) {
            log("UserDefault: cannot %s \"%s\": %s", what, key.c_str(), sqlite3_errstr(rc));
            return false;
        }
        recoverFromDamage(value.found ? "writing" : "deleting");
    }
    return false;
}

void UserDefault::keep(const std::string& key, const Stored& value) {
    // One entry per key: three writes to a key during a lock leave only the last value to store.
    kept_[key] = value;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // A single repeating timer serves all kept changes and stops itself once they are stored.
    if (scheduler->isScheduled(kRetryKey, this)) return;
    scheduler->schedule(
        [this](float) {
            if (storeKept(0)) Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
        },
        this, kRetryInterval, Scheduler::kRepeatForever, 0.f, false, kRetryKey);
}

// Stores all kept changes in one transaction, or none. waitMs is how long to wait for the lock: 0
// for the timer, longer for a flush or on closing.
bool UserDefault::storeKept(int waitMs) {
    if (kept_.empty()) return true;
    if (!db_) return false;
    // The lock is only tried: the next retry comes soon enough.
    sqlite3_busy_timeout(db_, waitMs);
    // IMMEDIATE takes the write lock at the start, so a busy database is noticed before any change
    // is applied.
    const int begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Later single writes need the usual wait again.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    if (!isBusy(begun)) {
        int rc = SQLITE_DONE;
        for (const auto& [key, value] : kept_) {
            rc = apply(key, value);
            if (rc != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        // COMMIT reports SQLITE_OK while a finished step reports SQLITE_DONE, so reaching this
        // with SQLITE_OK means the commit went through. Only then may kept_ be emptied.
        if (rc == SQLITE_OK) {
            log("UserDefault: %zu kept changes stored", kept_.size());
            kept_.clear();
            return true;
        }
        // Undoes a partly applied batch. The changes are still in kept_, and setting or deleting
        // them again later has the same effect.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (isDamage(rc)) recoverFromDamage("storing kept changes");
        else if (!isBusy(rc)) log("UserDefault: kept changes not stored yet: %s", sqlite3_errstr(rc));
    }
    return false;
}

// A value may have been stored as another type, so each getter converts by the kind found: integer
// 2 and real 0.5 are both true.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Stored s = read(key);
    if (!s.found) return defaultValue;
    switch (s.kind) {
        case Kind::Integer: return s.integer != 0;
        case Kind::Real: return s.real != 0.0;
        case Kind::Text: return Value(s.text).asBool();
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Stored s = read(key);
    if (!s.found) return defaultValue;
    switch (s.kind) {
        // SQLite integers have 64 bits, so a larger one is clamped to the int range.
        case Kind::Integer: return clampToInt(s.integer);
        case Kind::Real: return Value(s.real).asInt();
        case Kind::Text: return Value(s.text).asInt();
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    Stored s = read(key);
    if (!s.found) return defaultValue;
    switch (s.kind) {
        case Kind::Integer: return static_cast<double>(s.integer);
        case Kind::Real: return s.real;
        case Kind::Text: return Value(s.text).asDouble();
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Stored s = read(key);
    if (!s.found) return defaultValue;
    switch (s.kind) {
        case Kind::Integer: return static_cast<float>(s.integer);
        case Kind::Real: return Value(s.real).asFloat();
        case Kind::Text: return Value(s.text).asFloat();
    }
    return defaultValue;
}

// Numbers are turned into text: a stored integer 42 gives "42", and a stored true gives "1".
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Stored s = read(key);
    if (!s.found) return defaultValue;
    switch (s.kind) {
        case Kind::Integer: return std::to_string(s.integer);
        case Kind::Real: return Value(s.real).asString();
        case Kind::Text: return s.text;
    }
    return defaultValue;
}

// Follows kept changes too, so a deletion still waiting for the lock already counts as absent.
bool UserDefault::isKeyPresent(const std::string& key) { return read(key).found; }

// Kept as integer 1 or 0; there is no separate boolean kind.
bool UserDefault::setBoolForKey(const std::string& key, bool value) { return setIntegerForKey(key, value ? 1 : 0); }

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    Stored s;
    s.found = true;
    s.kind = Kind::Integer;
    s.integer = value;
    return write(key, s);
}

// Widening to double is exact, but 0.1f read back as a double shows as about 0.100000001.
bool UserDefault::setFloatForKey(const std::string& key, float value) { return setDoubleForKey(key, value); }

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
    Stored s;
    s.found = true;
    s.kind = Kind::Real;
    s.real = value;
    return write(key, s);
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    Stored s;
    s.found = true;
    s.kind = Kind::Text;
    s.text = value;
    return write(key, s);
}

// A default Stored has found unset, which apply() takes as a deletion.
bool UserDefault::deleteValueForKey(const std::string& key) { return write(key, Stored{}); }

// Tries the kept changes with the usual wait first, so that they are part of the checkpoint. If
// the lock is still held they stay kept and the timer goes on.
void UserDefault::flush() {
    if (storeKept(kBusyWaitMs)) Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    // A memory store has no log to move into a file.
    if (!db_ || inMemory_) return;
    // Copies the log into the database file and cuts the log to zero length. Other connections in
    // use can make this fail as busy, which is only logged: the commits remain in the log.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    if (isDamage(rc)) recoverFromDamage("flushing");
    else log("UserDefault: flush failed: %s", sqlite3_errstr(rc));
}

}  // namespace engine
