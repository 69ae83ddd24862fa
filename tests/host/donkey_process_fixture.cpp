/*
 * Runs the program as a child process whose output goes to files, and sends it lines while a test
 * watches what it prints. Both ways of starting meet in launch(), which feeds standard input from
 * a prepared file or from a pipe kept open in input_. say() writes to that pipe and await() polls
 * the output file, so a test alternates the two. pid_ is positive while a child is unreaped;
 * running() reaps it and leaves the exit status for wait(). A separate helper makes blocking HTTPS
 * calls to a server on this machine.
 */
#include "tests/host/DonkeyProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/network/HttpClient.h"
#include "tests/host/DonkeyRun.h"
#include "tests/support/MainLoopPump.h"

namespace donkeytest {

namespace {
// A file that can't be opened reads as an empty string.
std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// Closing the pipe first gives the child end of input; one still running is then killed and
// reaped, so no zombie stays behind.
DonkeyProcess::~DonkeyProcess() {
    if (input_ >= 0) close(input_);
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool DonkeyProcess::start(const std::vector<std::string>& args, const std::string& input, const std::string& dir,
                          const std::vector<std::string>& env) {
    return launch(args, input, false, dir, env);
}

// Leaves standard input open for say(); after start() there is no pipe, so say() does nothing.
bool DonkeyProcess::startTalking(const std::vector<std::string>& args, const std::string& dir,
                                 const std::vector<std::string>& env) {
    return launch(args, "", true, dir, env);
}

void DonkeyProcess::say(const std::string& line) {
    if (input_ < 0) return;
    const std::string text = line + "\n";
    // A program that has ended takes nothing: no SIGPIPE for the test.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
    // write() may take part of the text, so the rest is sent in further turns.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(input_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Returns an offset into the whole output, usable as the next `from`. It gives up after 1200 looks
// 50 ms apart, about a minute, or once the program has ended. Each look also sends a wait command,
// so the program has input to act on meanwhile.
std::size_t DonkeyProcess::await(const std::string& text, std::size_t from) {
    for (int look = 0; look < 1200; ++look) {
        const std::size_t at = out().find(text, from);
        if (at != std::string::npos) return at;
        if (!running()) break;
        say("wait 0.5");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string::npos;
}

// The last match wins, as the output holds earlier screens too: "[3] SAVE" followed by "[5] SAVE"
// gives "5". `words` is part of a regular expression, so special characters need escaping; no
// match gives an empty string.
std::string controlNumber(const std::string& out, const std::string& words) {
    std::string number;
    const std::regex control("\\[([0-9]+)\\] " + words);
    for (auto it = std::sregex_iterator(out.begin(), out.end(), control); it != std::sregex_iterator(); ++it)
        number = (*it)[1].str();
    return number;
}

bool DonkeyProcess::launch(const std::vector<std::string>& args, const std::string& input, bool talking,
                           const std::string& dir, const std::vector<std::string>& env) {
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    // Numbers the files across all instances, so a restart in the same folder keeps the earlier
    // run's output.
    static int count = 0;
    const std::string stem = dir + "/donkey-" + std::to_string(++count);
    const std::string inFile = stem + ".in";
    outFile_ = stem + ".out";
    errFile_ = stem + ".err";
    std::ofstream(inFile) << input;
    std::vector<std::string> argv = {programPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Everything the child needs is made before the fork: the test runs
    // threads (the HTTP client's), so the child may only call what is safe
    // after a fork.
    std::vector<char*> rawArgs;
    for (std::string& a : argv) rawArgs.push_back(a.data());
    rawArgs.push_back(nullptr);
    // The caller's entries precede the inherited ones, so a lookup taking the first match finds
    // them.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    std::vector<char*> rawEnv;
    for (std::string& e : environment) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);
    const std::string inPath = inFile;
    const std::string outPath = outFile_;
    const std::string errPath = errFile_;
    int talk[2] = {-1, -1};
    // Close-on-exec keeps the pipe's write end out of the program, which would otherwise never see
    // end of input; the dup2() copy on standard input stays open.
    if (talking && pipe2(talk, O_CLOEXEC) != 0) return false;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        if (talking) {
            close(talk[0]);
            close(talk[1]);
        }
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl() took effect, and then no signal would come.
        if (getppid() != parent) _exit(1);
        const int in = talking ? talk[0] : open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(rawArgs[0], rawArgs.data(), rawEnv.data());
        _exit(127);
    }
    pid_ = pid;
    if (talking) {
        close(talk[0]);
        input_ = talk[1];
    }
    return true;
}

bool DonkeyProcess::running() {
    if (pid_ <= 0) return false;
    const pid_t done = waitpid(pid_, &status_, WNOHANG);
    if (done != pid_) return true;
    // Forgetting the reaped pid keeps signal() and the destructor from hitting an unrelated
    // process that got the same number.
    pid_ = -1;
    return false;
}

// Gives the exit code, -1 if time runs out with the program left running, or -2 if it didn't exit
// normally, as when a signal killed it.
int DonkeyProcess::wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -2;
}

void DonkeyProcess::signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

std::string DonkeyProcess::out() const { return slurp(outFile_); }
std::string DonkeyProcess::err() const { return slurp(errFile_); }

// A body makes it a JSON POST. Failure and timeout both return an empty string.
std::string controlAt(int port, const std::string& caFile, const std::string& path, const std::string& body) {
    using engine::network::HttpClient;
    using engine::network::HttpRequest;
    using engine::network::HttpResponse;
    HttpClient* client = HttpClient::getInstance();
    client->setCaFile(caFile);
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + path;
    if (!body.empty()) {
        request.method = HttpRequest::Method::Post;
        request.body = body;
        request.headers.push_back("Content-Type: application/json");
    }
    bool answered = false;
    std::string answer;
    request.callback = [&answered, &answer](const HttpResponse& r) {
        answer = r.succeeded ? r.body : std::string();
        answered = true;
    };
    const HttpClient::RequestId id = client->sendImmediate(std::move(request));
    // The callback refers to locals of this function, so a request still pending is cancelled
    // before they go.
    if (!testsupport::pumpUntil([&answered] { return answered; })) client->cancel(id);
    return answer;
}

}  // namespace donkeytest
