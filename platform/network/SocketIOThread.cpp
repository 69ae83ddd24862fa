#include "platform/network/SocketIOThread.h"

#include <boost/asio/post.hpp>

#include <atomic>

namespace engine::network {

namespace {
// Plain flag that outlives the worker object, for clients released during
// process exit.
std::atomic<bool> shutDown{false};
}  // namespace

SocketIOThread* SocketIOThread::getInstance() {
    static SocketIOThread worker;
    return &worker;
}

bool SocketIOThread::isRunning() { return !shutDown.load(); }

SocketIOThread::SocketIOThread() : guard_(boost::asio::make_work_guard(context_)) {
    thread_ = std::thread([this] { run(); });
}

void SocketIOThread::expectAnswerSoon() {
    // Long enough for the main thread to run a handler when it is awake;
    // short enough to cost nothing at the game's few messages a second.
    lingerUntil_ = std::chrono::steady_clock::now() + std::chrono::microseconds(60);
}

void SocketIOThread::run() {
    while (context_.run_one() > 0) {
        while (!context_.stopped() && std::chrono::steady_clock::now() < lingerUntil_) {
            if (context_.poll_one() > 0) lingerUntil_ = {};
        }
    }
}

SocketIOThread::~SocketIOThread() {
    shutDown = true;
    guard_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
}

void SocketIOThread::post(std::function<void()> fn) {
    if (shutDown) return;
    boost::asio::post(context_, std::move(fn));
}

}  // namespace engine::network
