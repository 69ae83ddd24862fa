#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A social-network provider on the loopback interface (a free port), for the
// desktop social network's tests. Each request is answered by the handler
// with a status and a body; what came is written down.
class ProviderStub {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    struct Request {
        std::string method, target, body;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit ProviderStub(Handler handler);
    ~ProviderStub();
    ProviderStub(const ProviderStub&) = delete;
    ProviderStub& operator=(const ProviderStub&) = delete;

    std::string address() const;  // "http://127.0.0.1:PORT/social"
    std::vector<Request> requests() const;

private:
    void serve();

    Handler handler_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};
