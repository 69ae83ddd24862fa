/*
 * Runs the settings store against a real SQLite file in a temporary folder, through the one
 * instance that getInstance hands out. The fixture points the store at that file before the test
 * body, and destroying the instance makes the next getInstance open the file again, which
 * separates what was stored from what was only held in memory. The later tests prepare trouble
 * first (a killed process, overwritten bytes, a foreign table, a locked file) and only then touch
 * the store, because opening is when it meets the file.
 */
#include "platform/engine/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Director.h"
#include "tests/platform/engine/LogCapture.h"
#include "tests/support/LockingProcess.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setDatabasePath(dbPath()); }
    void TearDown() override { UserDefault::setDatabasePath(""); }

    std::string dbPath() const { return dir.file("settings.sqlite"); }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Only closes the store; the file is opened again by the next store() call, so anything done
    // to the file in between is seen by that call.
    void reopen() { UserDefault::destroyInstance(); }
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            // rfind with position 0 matches at the very start only, so "settings.sqlite" itself is
            // not counted for the prefix "settings.sqlite.corrupt-". Directory order is
            // unspecified, so callers rely on the count and not on positions.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

    // As a fixture member it is destroyed after TearDown, when the store has already been pointed
    // away from this folder.
    testsupport::TempDir dir;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store()->getBoolForKey("nothing"));
    EXPECT_TRUE(store()->getBoolForKey("nothing", true));
    EXPECT_EQ(store()->getIntegerForKey("nothing", 2), 2);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("nothing", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("nothing", 2.5), 2.5);
    EXPECT_EQ(store()->getStringForKey("nothing", "NOT_SET"), "NOT_SET");
    // Comes after the reads on purpose: asking with a default must not store that default.
    EXPECT_FALSE(store()->isKeyPresent("nothing"));
}

TEST_F(UserDefaultTest, ValuesSurviveReopeningWithTheirTypes) {
    // Keys that would break spliced SQL, and a value with a NUL byte.
    const std::string quoteKey = "it's \"quoted\"; DROP TABLE settings; --";
    // The explicit length keeps all three bytes; built from the bare literal, the string would
    // stop at the NUL and hold just "a".
    const std::string binary("a\0b", 3);
    ASSERT_TRUE(store()->setBoolForKey("IsEulaClicked", true));
    ASSERT_TRUE(store()->setIntegerForKey("ChatPrefrences", -12345));
    ASSERT_TRUE(store()->setIntegerForKey("max", std::numeric_limits<int>::max()));
    // A float widened to double and narrowed again is unchanged, so the exact comparison after
    // reopening is a fair demand.
    ASSERT_TRUE(store()->setFloatForKey("f", 0.1f));
    // One third has no short decimal form, so a store that went through text with too few digits
    // would fail the exact check below.
    ASSERT_TRUE(store()->setDoubleForKey("d", 1.0 / 3.0));
    ASSERT_TRUE(store()->setStringForKey(quoteKey, "value"));
    ASSERT_TRUE(store()->setStringForKey("bin", binary));
    ASSERT_TRUE(store()->setStringForKey("", "empty key"));
    ASSERT_TRUE(store()->setStringForKey("unicode ключ", "значение ✓"));
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("IsEulaClicked"));
    EXPECT_EQ(store()->getIntegerForKey("ChatPrefrences"), -12345);
    EXPECT_EQ(store()->getIntegerForKey("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store()->getFloatForKey("f"), 0.1f);  // exact, not merely close
    EXPECT_EQ(store()->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey(quoteKey), "value");
    EXPECT_EQ(store()->getStringForKey("bin"), binary);
    EXPECT_EQ(store()->getStringForKey(""), "empty key");
    EXPECT_EQ(store()->getStringForKey("unicode ключ"), "значение ✓");
}

TEST_F(UserDefaultTest, OverwriteAndDelete) {
    store()->setIntegerForKey("k", 1);
    store()->setIntegerForKey("k", 2);
    EXPECT_EQ(store()->getIntegerForKey("k"), 2);
    store()->setStringForKey("k", "now text");  // a key takes whatever type is set last
    EXPECT_EQ(store()->getStringForKey("k"), "now text");
    EXPECT_TRUE(store()->deleteValueForKey("k"));
    EXPECT_EQ(store()->getIntegerForKey("k", 9), 9);
    // Deleting a key that does not exist counts as success, not as an error.
    EXPECT_TRUE(store()->deleteValueForKey("never there"));
    store()->flush();
    reopen();
    // Checked on a reopened store, so the delete must have reached the file and not just hidden
    // the key in memory.
    EXPECT_FALSE(store()->isKeyPresent("k"));
}

TEST_F(UserDefaultTest, ReadingAsAnotherTypeConverts) {
    store()->setBoolForKey("b", true);
    store()->setStringForKey("n", "42");
    store()->setDoubleForKey("r", 2.75);
    EXPECT_EQ(store()->getIntegerForKey("b"), 1);
    // A stored bool reads as the text "1", not "true".
    EXPECT_EQ(store()->getStringForKey("b"), "1");
    EXPECT_EQ(store()->getIntegerForKey("n"), 42);
    EXPECT_TRUE(store()->getBoolForKey("n"));
    // 2.75 is cut to 2; rounding would give 3.
    EXPECT_EQ(store()->getIntegerForKey("r"), 2);
    EXPECT_EQ(store()->getStringForKey("r"), "2.75");
}

// The child sets a value and dies at once, without closing anything; the
// parent must find the value.
TEST_F(UserDefaultTest, ASetSurvivesTheProcessBeingKilledRightAfter) {
    // _exit skips destructors and exit handlers, and SIGKILL cannot be caught, so neither death
    // gives the store a chance to save late.
    enum class Death { Exit, Kill };
    for (Death death : {Death::Exit, Death::Kill}) {
        SCOPED_TRACE(death == Death::Exit ? "_exit" : "SIGKILL");
        // Closed before the fork because a SQLite connection must not be carried into a child
        // process; parent and child each open their own.
        UserDefault::destroyInstance();
        // The values differ per round, so the second round cannot pass on the 111 left in the file
        // by the first.
        const int expected = death == Death::Exit ? 111 : 222;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UserDefault* s = UserDefault::getInstance();
            s->setStringForKey("other", std::string(10000, 'x'));
            bool ok = s->setIntegerForKey("PLAYER_STATE_COINS_EARNED", expected);
            // In this case the child cannot report whether the set succeeded; the value the parent
            // reads afterwards is the evidence. The other case leaves through _exit so that the
            // child never runs on into the rest of the test program.
            if (death == Death::Kill) ::kill(::getpid(), SIGKILL);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        // The child must be gone before the parent opens the store, or the read could come before
        // the write.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (death == Death::Exit) {
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            ASSERT_EQ(WTERMSIG(status), SIGKILL);
        }
        EXPECT_EQ(store()->getIntegerForKey("PLAYER_STATE_COINS_EARNED"), expected);
        EXPECT_EQ(store()->getStringForKey("other").size(), 10000u);
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage = std::string("this is not a database at all ") + std::string(5000, '\x5a');
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(dbPath(), std::ios::binary) << garbage;
    // Has to exist before the first store() call, since the damage is logged while opening.
    enginetest::LogCapture capture;
    EXPECT_EQ(store()->getIntegerForKey("k", 7), 7);
    EXPECT_TRUE(store()->setIntegerForKey("k", 1));
    EXPECT_EQ(store()->getIntegerForKey("k"), 1);
    EXPECT_TRUE(capture.contains("damaged"));

    auto aside = filesStartingWith("settings.sqlite.corrupt-");
    // Fatal on failure, because aside[0] is used next.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(dir.file(aside[0]), std::ios::binary);
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);  // the old bytes are kept, not lost

    reopen();  // the fresh store is persistent, not a stand-in
    EXPECT_EQ(store()->getIntegerForKey("k"), 1);
}

// A real database whose pages were overwritten: detected on open, the file
// and its log kept, and a second damage later gets its own name.
TEST_F(UserDefaultTest, DamagedPagesAreDetectedAndEachDamageKeepsItsOwnCopy) {
    // About 20,000 bytes of values, enough to fill pages well past the first, so the overwrite
    // below hits pages in use.
    for (int i = 0; i < 200; ++i) store()->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    store()->flush();
    UserDefault::destroyInstance();
    {
        // Opening with both in and out keeps the existing content; out alone would empty the file.
        std::fstream f(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);  // page 2 onwards: the table's b-tree pages
        // The first page stays whole, so the file still begins like a proper database and a look
        // at its header alone would not show the damage.
        f << std::string(8192, '\xA5');
    }
    enginetest::LogCapture capture;
    EXPECT_EQ(store()->getStringForKey("key5", "gone"), "gone");
    EXPECT_TRUE(capture.contains("damaged"));
    EXPECT_EQ(filesStartingWith("settings.sqlite.corrupt-").size(), 1u);

    UserDefault::destroyInstance();
    // This time the whole file is replaced, header included, so the second damage is of another
    // kind.
    std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << std::string(2048, '\x01');
    EXPECT_TRUE(store()->setBoolForKey("again", true));
    EXPECT_EQ(filesStartingWith("settings.sqlite.corrupt-").size(), 2u);
}

TEST_F(UserDefaultTest, AnotherProgramsDatabaseIsMovedAsideToo) {
    UserDefault::destroyInstance();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // A valid database whose table has the expected name but the columns a and b instead of key
    // and value, so neither the file format nor the table name gives it away.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    enginetest::LogCapture capture;
    EXPECT_TRUE(store()->setIntegerForKey("x", 1));
    EXPECT_EQ(store()->getIntegerForKey("x"), 1);
    EXPECT_EQ(filesStartingWith("settings.sqlite.corrupt-").size(), 1u);
}

// The folder cannot hold a database (its "folder" is a file): the session
// goes on with settings in memory.
TEST_F(UserDefaultTest, UnusableLocationFallsBackToMemoryWithoutCrashing) {
    std::ofstream(dir.file("plain-file")) << "x";
    // The parent of this path is a regular file, so no database can be created there, whatever the
    // permissions.
    UserDefault::setDatabasePath(dir.file("plain-file") + "/settings.sqlite");
    enginetest::LogCapture capture;
    EXPECT_TRUE(store()->setIntegerForKey("k", 3));
    EXPECT_EQ(store()->getIntegerForKey("k"), 3);
    EXPECT_TRUE(capture.contains("memory"));
    store()->flush();  // nothing to flush; must not complain or crash
}

// What another connection, as another process would, finds stored.
std::string storedText(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(absent)";
    // Starts as null so that the finalize below does nothing when the open or the prepare failed.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The column text belongs to the statement and is gone after finalize, so it is copied
        // into out here. A failed open or prepare also leaves "(absent)".
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // Finalize comes before close, as sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// While another process holds the write lock, changes are kept (and read
// back) rather than lost, and stored together once the lock is gone: by the
// retry on the engine's clock, or when the store closes.
TEST_F(UserDefaultTest, ChangesMadeWhileAnotherProcessHoldsTheLockAreKeptAndStoredLater) {
    Director::getInstance()->reset();
    // Stored before the lock is taken, so the later delete has a real row to remove.
    ASSERT_TRUE(store()->setIntegerForKey("old", 1));
    {
        testsupport::LockingProcess other(dbPath());
        ASSERT_TRUE(other.locked());
        EXPECT_TRUE(store()->setIntegerForKey("coins", 42));
        EXPECT_TRUE(store()->setStringForKey("coins", "43"));
        EXPECT_TRUE(store()->deleteValueForKey("old"));
        EXPECT_EQ(store()->getIntegerForKey("coins"), 43);
        EXPECT_FALSE(store()->isKeyPresent("old"));
        // Three changes but two keys: the second set of "coins" replaces the first, and the delete
        // of "old" is kept as a change of its own.
        EXPECT_EQ(store()->keptChangeCount(), 2u);
        // Two intervals give the retry time to run and fail; a failed try must not drop what is
        // kept.
        Director::getInstance()->advance(2 * UserDefault::kRetryInterval);  // still locked: kept
        EXPECT_EQ(store()->keptChangeCount(), 2u);
        EXPECT_EQ(storedText(dbPath(), "coins"), "(absent)");
        other.letGo();
    }
    Director::getInstance()->advance(UserDefault::kRetryInterval);
    EXPECT_EQ(store()->keptChangeCount(), 0u);
    EXPECT_EQ(storedText(dbPath(), "coins"), "43");
    EXPECT_EQ(storedText(dbPath(), "old"), "(absent)");

    // Kept when the store closes: it waits for the lock to go.
    {
        testsupport::LockingProcess other(dbPath());
        ASSERT_TRUE(other.locked());
        EXPECT_TRUE(store()->setIntegerForKey("late", 7));
        EXPECT_EQ(store()->keptChangeCount(), 1u);
        // The lock is released from a second thread because reopen() blocks this one while it
        // waits.
        std::thread letGo([&other] { other.letGo(); });
        reopen();
        // Joined inside the block, since the thread uses `other` by reference and must finish
        // before it is destroyed.
        letGo.join();
    }
    EXPECT_EQ(store()->getIntegerForKey("late"), 7);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 43);
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
