#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace donkeytest {

// The built `donkey` as a child running beside the test: its standard input
// read from a file, its output written to files the test reads while it
// runs. It is ended (SIGKILL) if still running when the object goes, and
// goes with the test process.
class DonkeyProcess {
public:
    DonkeyProcess() = default;
    ~DonkeyProcess();
    DonkeyProcess(const DonkeyProcess&) = delete;
    DonkeyProcess& operator=(const DonkeyProcess&) = delete;

    // `env` holds NAME=VALUE items added to the test's environment.
    bool start(const std::vector<std::string>& args, const std::string& input, const std::string& dir,
               const std::vector<std::string>& env = {});
    // The same with standard input a pipe: say() writes a line to it, as a
    // player types while the program runs.
    bool startTalking(const std::vector<std::string>& args, const std::string& dir,
                      const std::vector<std::string>& env = {});
    void say(const std::string& line);
    // Where `text` shows in the output at or after `from` of a talking
    // `donkey play --fast`, whose game time is let pass (half a second a
    // look) until it does; npos when it never comes or the program ends.
    std::size_t await(const std::string& text, std::size_t from = 0);
    // The exit code once it ends within `seconds`; -1 when it does not (it
    // keeps running), -2 when it died by a signal.
    int wait(double seconds);
    void signal(int sig);
    bool running();
    std::string out() const;
    std::string err() const;

private:
    bool launch(const std::vector<std::string>& args, const std::string& input, bool talking, const std::string& dir,
                const std::vector<std::string>& env);

    pid_t pid_ = -1;
    int input_ = -1;  // the pipe's end we write to
    int status_ = 0;
    std::string outFile_;
    std::string errFile_;
};

// The number of the last control printed with these words (a regular
// expression) after it, "" when none was.
std::string controlNumber(const std::string& out, const std::string& words);

// A control route of a game server on loopback ("/__game/state"), checked
// against `caFile`: POST with the body, GET when it is empty. The answer's
// body, "" when none came.
std::string controlAt(int port, const std::string& caFile, const std::string& path, const std::string& body = "");

}  // namespace donkeytest
