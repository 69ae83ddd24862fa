/*
 * Runs one secure WebSocket connection on the worker thread: it sets up TLS, starts the name
 * lookup, answers the server's packets and ends the connection. `phase_` leads from Idle to Done
 * and decides what a call or a late timer may still do. Two timers watch it: `heartbeat_` for
 * silence, and `deadline_` first for connecting and later for closing. Endings pass through
 * report(), which lets one final notice out, and abort(), which closes the socket.
 */
#include "platform/network/SocketIOSession.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>

#include "platform/network/PacketCodec.h"
#include "platform/network/SocketIOThread.h"

namespace engine::network {

namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

// How long a closing connection may wait for the peer before it is cut.
constexpr auto kCloseGrace = std::chrono::seconds(3);

}  // namespace

// Cuts off parts of a millisecond: 2.5 gives 2500, 0.0005 gives 0.
std::chrono::milliseconds SocketIOSession::millis(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// Resolver, stream and timers share the worker's context, so their completion handlers run there.
SocketIOSession::SocketIOSession(Config config, Sink sink)
    : config_(std::move(config)),
      sink_(std::move(sink)),
      tls_(ssl::context::tls_client),
      resolver_(SocketIOThread::getInstance()->context()),
      ws_(SocketIOThread::getInstance()->context(), tls_),
      heartbeat_(SocketIOThread::getInstance()->context()),
      deadline_(SocketIOThread::getInstance()->context()) {}

SocketIOSession::~SocketIOSession() = default;

void SocketIOSession::start() {
    // Also covers a disconnect() or release() that came first: the phase is then Done and no
    // connection is begun.
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Connecting;
    if (config_.url.scheme != "https") return fail("only https addresses are supported");

    SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
    tls_.set_verify_mode(ssl::verify_peer);
    error_code ec;
    if (config_.caFile.empty()) tls_.set_default_verify_paths(ec);
    else tls_.load_verify_file(config_.caFile, ec);
    if (ec) return fail("cannot use the certificate file: " + ec.message());

    // Server name indication and the name check, against a host name or an
    // IP literal as the address gives it.
    SSL* s = ws_.next_layer().native_handle();
    // `param` belongs to `s` and must not be freed here.
    X509_VERIFY_PARAM* param = SSL_get0_param(s);
    // Refuses names such as "w*.example.com"; a wildcard for the whole label still matches.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // A literal is compared with the certificate's address entries and sends no server name, as
    // that extension is for host names.
    if (config_.url.isHostAnIpLiteral()) {
        X509_VERIFY_PARAM_set1_ip_asc(param, config_.url.host.c_str());
    } else {
        SSL_set_tlsext_host_name(s, config_.url.host.c_str());
        X509_VERIFY_PARAM_set1_host(param, config_.url.host.c_str(), 0);
    }
    // The stream's SSL object was created in the constructor and took its mode from the context at
    // that time, so the mode is set on the stream as well.
    ws_.next_layer().set_verify_mode(ssl::verify_peer);

    // One time limit for everything from the lookup to the server's answer for the namespace,
    // where handleFrame cancels it.
    deadline_.expires_after(millis(config_.connectTimeout));
    // The captured pointer keeps the session alive while the wait is pending. The phase is tested
    // as well as `e`, because a timer that has already fired can no longer be cancelled.
    deadline_.async_wait([self = shared_from_this()](const error_code& e) {
        if (!e && (self->phase_ == Phase::Connecting || self->phase_ == Phase::Opening)) {
            self->fail("connection timed out");
        }
    });
    resolver_.async_resolve(config_.url.host, std::to_string(config_.url.port),
                            [self = shared_from_this()](const error_code& e, tcp::resolver::results_type r) {
                                self->onResolved(e, std::move(r));
                            });
}

void SocketIOSession::handleFrame(const std::string& text) {
    const DecodedFrame f = PacketCodec::decode(text);
    if (!f.ok) return fail("malformed packet: " + f.error);
    // An interval of 0 marks that no open packet has come; decodeOpen accepts no value below 1, so
    // the mark is unambiguous.
    if (pingIntervalMs_ == 0 && f.type != EnginePacketType::Open) {
        return fail("malformed packet: expected the open packet");
    }
    switch (f.type) {
        case EnginePacketType::Open:
            if (pingIntervalMs_ != 0) return fail("malformed packet: a second open packet");
            pingIntervalMs_ = f.open.pingIntervalMs;
            pingTimeoutMs_ = f.open.pingTimeoutMs;
            // Silence is watched from here on, before the namespace is joined; the phase changes
            // when the server answers the connect.
            armHeartbeat();
            write(PacketCodec::encodeConnect(config_.nsp));
            return;
        case EnginePacketType::Ping:
            // While closing, arming would restart the timer that closeGracefully stopped.
            if (phase_ != Phase::Opening && phase_ != Phase::Connected) return;
            armHeartbeat();
            write(PacketCodec::encodePong(f.engineData));
            return;
        case EnginePacketType::Close:
            // The server's own close counts as a clean end, with no handshake from this side.
            return finish(SessionNotice::Kind::Closed);
        case EnginePacketType::Message:
            break;
        default:
            return;  // pong, upgrade, noop
    }
    const SocketPacket& p = f.socket;
    if (p.nsp != config_.nsp) return;
    switch (p.type) {
        case SocketPacketType::Connect:
            // A repeated connect answer is ignored, so Connected is reported once.
            if (phase_ != Phase::Opening) return;
            phase_ = Phase::Connected;
            deadline_.cancel();
            report(SessionNotice::Kind::Connected);
            return;
        case SocketPacketType::ConnectError:
            return fail("connection refused by the server: " + p.data);
        case SocketPacketType::Disconnect:
            // The server ended this namespace: report it, then close cleanly.
            if (phase_ == Phase::Closing) return;
            // Reported first: this sets `ended_`, so whatever happens during the closing handshake
            // brings no second ending.
            report(SessionNotice::Kind::Closed);
            closeGracefully();
            return;
        case SocketPacketType::Event:
            if (phase_ == Phase::Connected) {
                report(SessionNotice::Kind::Event, p.eventName, p.data);
                SocketIOThread::getInstance()->expectAnswerSoon();
            }
            return;
        default:
            return;  // acks (none asked for) and binary packets
    }
}

// Each call moves the limit on, since a new expiry cancels the earlier wait, whose handler then
// gets an error and does nothing. With 25000 and 20000 ms the connection fails after 45 s without
// a ping.
void SocketIOSession::armHeartbeat() {
    // The server pings every interval; silence for interval + time-out
    // means the connection is gone.
    heartbeat_.expires_after(std::chrono::milliseconds(pingIntervalMs_) + std::chrono::milliseconds(pingTimeoutMs_));
    heartbeat_.async_wait([self = shared_from_this()](const error_code& e) {
        if (!e && self->phase_ != Phase::Done) self->fail("ping timeout");
    });
}

void SocketIOSession::send(std::string frame) {
    // Frames posted before the connection ended may arrive here after it; they are dropped.
    if (phase_ != Phase::Connected) return;
    write(std::move(frame));
}

// A WebSocket stream takes one asynchronous write at a time, so while one is running the frame
// just waits in the queue.
void SocketIOSession::write(std::string frame) {
    writes_.push_back(std::move(frame));
    if (!writing_) writeNext();
}

void SocketIOSession::closeGracefully() {
    closeQueued_ = true;
    heartbeat_.cancel();
    // The connecting timer is reused; the new expiry cancels a wait still pending from start().
    deadline_.expires_after(kCloseGrace);
    deadline_.async_wait([self = shared_from_this()](const error_code& e) {
        if (!e && self->phase_ == Phase::Closing) self->finish(SessionNotice::Kind::Closed);
    });
    phase_ = Phase::Closing;
    if (!writing_) writeNext();
}

void SocketIOSession::disconnect() {
    switch (phase_) {
        case Phase::Connected:
            // Queued before closeGracefully() so that the goodbye stands ahead of the WebSocket
            // close. In the earlier phases no namespace is joined and the session ends at once.
            write(PacketCodec::encodeDisconnect(config_.nsp));
            closeGracefully();
            return;
        case Phase::Idle:
        case Phase::Connecting:
        case Phase::Opening:
            return finish(SessionNotice::Kind::Closed);
        case Phase::Closing:
        case Phase::Done:
            return;
    }
}

// Reporting stops at once, but a closing handshake under way is left to run, bounded by its grace
// timer.
void SocketIOSession::release() {
    silent_ = true;
    if (phase_ != Phase::Closing) abort();
}

void SocketIOSession::report(SessionNotice::Kind kind, std::string name, std::string data) {
    if (silent_ || ended_) return;
    // Set before the sink is called; whichever of Closed and Failed comes first is the only one
    // delivered.
    if (kind == SessionNotice::Kind::Closed || kind == SessionNotice::Kind::Failed) ended_ = true;
    sink_({kind, std::move(name), std::move(data)});
}

void SocketIOSession::fail(const std::string& reason) {
    if (phase_ == Phase::Done) return;
    // An error during closing, such as a dropped connection, is thus reported as a clean end, if
    // no ending was reported before.
    if (phase_ == Phase::Closing) return finish(SessionNotice::Kind::Closed);  // it was ending anyway
    report(SessionNotice::Kind::Failed, {}, reason);
    abort();
}

void SocketIOSession::finish(SessionNotice::Kind kind) {
    if (phase_ == Phase::Done) return;
    report(kind);
    abort();
}

void SocketIOSession::abort() {
    // Done is set first, so timer handlers already queued see it and do nothing. Errors are
    // ignored because the socket may never have been opened, and a second call does no harm.
    phase_ = Phase::Done;
    error_code ignored;
    heartbeat_.cancel();
    deadline_.cancel();
    resolver_.cancel();
    tcp::socket& socket = boost::beast::get_lowest_layer(ws_);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    writes_.clear();
}

}  // namespace engine::network
