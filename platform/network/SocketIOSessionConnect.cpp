// The session's way in once the host is resolved: the TCP connection, the
// TLS handshake and the WebSocket upgrade (see SocketIOSession.h for why this is a file apart).
#include "platform/network/SocketIOSession.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace engine::network {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using boost::system::error_code;

// The phase test drops a completion that arrives after the session has left Connecting: a handler
// already queued in Asio still runs when its operation is cancelled. Each handler here opens with
// it. The captured shared pointer keeps the session alive until the handler has run.
void SocketIOSession::onResolved(const error_code& ec, tcp::resolver::results_type results) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail("cannot resolve the host: " + ec.message());
    // Tries the resolved endpoints in turn until one accepts, so an error in onConnected means
    // that none did.
    net::async_connect(beast::get_lowest_layer(ws_), results,
                       [self = shared_from_this()](const error_code& e, const tcp::endpoint&) { self->onConnected(e); });
}

void SocketIOSession::onConnected(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail("cannot connect: " + ec.message());
    error_code ignored;
    // Small frames go out at once instead of waiting to be merged. A failure here costs only
    // latency, so the error is dropped.
    beast::get_lowest_layer(ws_).set_option(tcp::no_delay(true), ignored);
    ws_.next_layer().async_handshake(ssl::stream_base::client,
                                     [self = shared_from_this()](const error_code& e) { self->onTlsHandshake(e); });
}

void SocketIOSession::onTlsHandshake(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) {
        // A rejected certificate leaves its reason in the verify result, which says more than the
        // handshake's own error. X509_V_OK means that the failure had another cause, and nothing
        // is appended.
        const long verify = SSL_get_verify_result(ws_.next_layer().native_handle());
        std::string why = "TLS handshake failed: " + ec.message();
        if (verify != X509_V_OK) why += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
        return fail(why);
    }
    websocket::stream_base::timeout t{};
    // The options must be set before async_handshake starts. Beast applies this limit to its close
    // handshake as well.
    t.handshake_timeout = millis(config_.connectTimeout);
    t.idle_timeout = websocket::stream_base::none();  // the Engine.IO heartbeat watches instead
    t.keep_alive_pings = false;
    ws_.set_option(t);
    ws_.read_message_max(0);  // the read loop holds messages to config_.maxFrame itself
    // Masking keys need no cryptographic strength inside TLS.
    ws_.secure_prng(false);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "donkey-socketio/1"); }));
    std::string target = "/socket.io/?EIO=4&transport=websocket";
    // A query of "a=1" gives "/socket.io/?EIO=4&transport=websocket&a=1".
    if (!config_.url.query.empty()) target += "&" + config_.url.query;
    ws_.async_handshake(config_.url.hostHeader(), target,
                        [self = shared_from_this()](const error_code& e) { self->onWebSocketHandshake(e); });
}

void SocketIOSession::onWebSocketHandshake(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail("WebSocket handshake failed: " + ec.message());
    // The upgrade alone does not make the session Connected. The read loop is started once, here,
    // and onRead then asks for each further piece, so one read at a time is pending.
    phase_ = Phase::Opening;
    readNext();
}

}  // namespace engine::network
