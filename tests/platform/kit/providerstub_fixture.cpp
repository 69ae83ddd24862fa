/*
 * Serves HTTP on the loopback interface from one background thread, one request per connection.
 * Construction binds the port and starts serve(), which accepts, reads, records, asks the handler
 * and replies until the destructor stops it. The request list is shared with the test's thread
 * under the mutex.
 */
#include "tests/platform/kit/ProviderStub.h"

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

// Port 0 lets the system pick a free one, which is then read back from the acceptor. The thread is
// the last member, so serve() finds the others built.
ProviderStub::ProviderStub(Handler handler)
    : handler_(std::move(handler)),
      acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
      port_(acceptor_.local_endpoint().port()),
      thread_([this] { serve(); }) {}

ProviderStub::~ProviderStub() {
    // Must be set before the wake-up connection, or serve() could go back to waiting.
    stopping_ = true;
    // A last connection wakes the accept that is waiting.
    boost::asio::io_context io;
    tcp::socket wake(io);
    boost::system::error_code ignored;
    wake.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_), ignored);
    thread_.join();
}

std::string ProviderStub::address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/social";
}

std::vector<ProviderStub::Request> ProviderStub::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void ProviderStub::serve() {
    while (true) {
        boost::system::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (stopping_) return;
        if (ec) continue;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, ec);
        if (ec) continue;
        Request seen{std::string(request.method_string()), std::string(request.target()), request.body()};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(seen);
        }
        // Runs on the server's thread with the mutex released, so the handler may call requests().
        const Reply reply = handler_(seen);
        http::response<http::string_body> response(static_cast<http::status>(reply.status), request.version());
        response.set(http::field::content_type, "application/json");
        response.keep_alive(false);
        response.body() = reply.body;
        response.prepare_payload();
        http::write(socket, response, ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }
}
