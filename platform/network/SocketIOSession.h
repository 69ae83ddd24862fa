#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/network/Url.h"

namespace engine::network {

// What a session reports; the client carries it over to the main thread.
struct SessionNotice {
    enum class Kind { Connected, Event, Closed, Failed };
    Kind kind = Kind::Event;
    std::string name;  // event name
    std::string data;  // event argument, or the failure's reason
};

// One socket.io connection to one namespace: Engine.IO 4 over a TLS
// WebSocket. Lives on the socket.io worker thread; every member function
// runs there. It ends exactly once, with Closed (a clean end on either side)
// or Failed (anything else), and reports nothing after that.
//
// Its steps are kept in three files so that the Beast templates behind each
// are compiled apart (and in parallel): SocketIOSession.cpp the start (TLS
// settings, resolving), the timers and the Engine.IO and socket.io rules,
// SocketIOSessionConnect.cpp connecting and the TLS and WebSocket
// handshakes, SocketIOSessionFrames.cpp reading, writing and closing frames.
class SocketIOSession : public std::enable_shared_from_this<SocketIOSession> {
public:
    using Sink = std::function<void(SessionNotice)>;

    struct Config {
        Url url;
        std::string nsp = "/";
        std::string caFile;  // resolved; "" = the system's store
        double connectTimeout = 20;
        long long maxFrame = 16LL << 20;  // bytes; a larger frame fails the session
    };

    SocketIOSession(Config config, Sink sink);
    ~SocketIOSession();

    void start();
    void send(std::string frame);  // dropped unless connected
    void disconnect();             // the close handshake, then Closed
    void release();                // drops the connection unless a handshake is under way; silent

private:
    enum class Phase { Idle, Connecting, Opening, Connected, Closing, Done };

    void onResolved(const boost::system::error_code& ec, boost::asio::ip::tcp::resolver::results_type results);
    void onConnected(const boost::system::error_code& ec);
    void onTlsHandshake(const boost::system::error_code& ec);
    void onWebSocketHandshake(const boost::system::error_code& ec);
    void readNext();
    void onRead(const boost::system::error_code& ec, std::size_t bytes);
    void handleFrame(const std::string& text);
    void armHeartbeat();
    void write(std::string frame);
    void writeNext();
    void closeGracefully();
    void report(SessionNotice::Kind kind, std::string name = {}, std::string data = {});
    void fail(const std::string& reason);
    void finish(SessionNotice::Kind kind);
    void abort();
    static std::chrono::milliseconds millis(double seconds);

    Config config_;
    Sink sink_;
    boost::asio::ssl::context tls_;
    boost::asio::ip::tcp::resolver resolver_;
    // Over the bare socket: Beast's timed tcp_stream would bring a second
    // layer of composed operations for timeouts this session keeps itself
    // (its own deadline and heartbeat timers, the WebSocket handshake's).
    boost::beast::websocket::stream<boost::beast::ssl_stream<boost::asio::ip::tcp::socket>> ws_;
    boost::beast::flat_buffer buffer_;
    boost::asio::steady_timer heartbeat_;
    boost::asio::steady_timer deadline_;  // connecting, then closing
    std::deque<std::string> writes_;
    bool writing_ = false;
    bool closeQueued_ = false;
    bool silent_ = false;  // released: nothing more is reported
    bool ended_ = false;   // Closed or Failed went out
    Phase phase_ = Phase::Idle;
    int pingIntervalMs_ = 0;
    int pingTimeoutMs_ = 0;
};

}  // namespace engine::network
