#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace engine::network {

// The one worker thread that runs every socket.io connection: an Asio
// io_context with a thread of its own, made on first use.
class SocketIOThread {
public:
    static SocketIOThread* getInstance();

    boost::asio::io_context& context() { return context_; }
    // Runs fn on the worker thread; dropped once the process is shutting
    // the worker down.
    void post(std::function<void()> fn);
    // False once the worker has been shut down (process exit); true before
    // it is first made.
    static bool isRunning();
    // Worker thread only: something went to the main thread, whose answer
    // (an emit from the handler) tends to follow within microseconds; the
    // worker polls for it a moment before it sleeps, which spares a thread
    // wake-up per exchange.
    void expectAnswerSoon();

    ~SocketIOThread();
    SocketIOThread(const SocketIOThread&) = delete;
    SocketIOThread& operator=(const SocketIOThread&) = delete;

private:
    SocketIOThread();
    void run();

    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
    std::thread thread_;
    std::chrono::steady_clock::time_point lingerUntil_{};  // worker thread only
};

}  // namespace engine::network
