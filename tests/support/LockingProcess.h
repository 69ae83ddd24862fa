#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

// Another process that holds an SQLite database's write lock from its
// constructor until letGo() (or its destructor). Header only: the
// benchmarks use it too.
class LockingProcess {
public:
    explicit LockingProcess(const std::string& path) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            const bool locked = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            char byte = locked ? 'L' : 'F';
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);  // the lock goes with the process
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        locked_ = ::read(ready[0], &byte, 1) == 1 && byte == 'L';
        ::close(ready[0]);
    }
    ~LockingProcess() { letGo(); }
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

    bool locked() const { return locked_; }
    void letGo() {
        if (release_ >= 0) {
            (void)!::write(release_, "x", 1);
            ::close(release_);
            release_ = -1;
        }
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

}  // namespace testsupport
