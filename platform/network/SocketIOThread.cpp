#include "platform/network/SocketIOThread.h"

#include <boost/asio/post.hpp>

#include <atomic>

namespace engine::network {

namespace {
// Plain flag that outlives the worker object, for clients released during
// process exit.
std::atomic<bool> running{false};
}  // namespace

SocketIOThread* SocketIOThread::getInstance() {
    static SocketIOThread worker;
    return &worker;
}

bool SocketIOThread::isRunning() { return running.load(); }

SocketIOThread::SocketIOThread() : guard_(boost::asio::make_work_guard(context_)) {
    running = true;
    thread_ = std::thread([this] { context_.run(); });
}

SocketIOThread::~SocketIOThread() {
    running = false;
    guard_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
}

void SocketIOThread::post(std::function<void()> fn) {
    if (!running) return;
    boost::asio::post(context_, std::move(fn));
}

}  // namespace engine::network
