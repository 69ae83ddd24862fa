#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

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
    // False once the worker has been stopped (process exit).
    static bool isRunning();

    ~SocketIOThread();
    SocketIOThread(const SocketIOThread&) = delete;
    SocketIOThread& operator=(const SocketIOThread&) = delete;

private:
    SocketIOThread();

    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_;
    std::thread thread_;
};

}  // namespace engine::network
