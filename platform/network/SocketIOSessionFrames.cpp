// The session's frames: the read loop, the write queue's writes and the
// WebSocket close (see SocketIOSession.h for why this is a file apart).
#include "platform/network/SocketIOSession.h"

#include "platform/network/SocketIOClient.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace engine::network {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using boost::system::error_code;

namespace {
// What one read may add to a message that is still coming.
constexpr std::size_t kReadChunk = 64 * 1024;
}  // namespace

// A message is read in pieces so that its size is checked here, against the
// session's own limit, while it comes in: Beast's limit would end the
// connection with a close handshake whose error hides the cause.
void SocketIOSession::readNext() {
    ws_.async_read_some(buffer_, kReadChunk,
                        [self = shared_from_this()](const error_code& e, std::size_t n) { self->onRead(e, n); });
}

void SocketIOSession::onRead(const error_code& ec, std::size_t) {
    if (phase_ == Phase::Done) return;
    if (ec) {
        if (phase_ == Phase::Closing || ec == websocket::error::closed) return finish(SessionNotice::Kind::Closed);
        return fail("connection lost: " + ec.message());
    }
    if (buffer_.size() > static_cast<std::size_t>(config_.maxFrame)) {
        return fail("a frame larger than the limit of " + std::to_string(config_.maxFrame) +
                    " bytes (setting " + SocketIOClient::kMaxFrameKey + ")");
    }
    if (!ws_.is_message_done()) return readNext();
    const bool text = ws_.got_text();
    std::string frame = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    if (text) {
        handleFrame(frame);
    }
    // Binary frames only carry attachments of binary events, which this
    // client does not take; they are skipped.
    if (phase_ != Phase::Done) readNext();
}

void SocketIOSession::writeNext() {
    if (phase_ == Phase::Done) return;
    if (writes_.empty()) {
        writing_ = false;
        if (closeQueued_) {
            closeQueued_ = false;
            ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](const error_code&) {
                self->finish(SessionNotice::Kind::Closed);
            });
        }
        return;
    }
    writing_ = true;
    ws_.text(true);
    ws_.async_write(boost::asio::buffer(writes_.front()), [self = shared_from_this()](const error_code& e, std::size_t) {
        if (self->phase_ == Phase::Done) return;
        if (e) return self->fail("connection lost: " + e.message());
        self->writes_.pop_front();
        self->writeNext();
    });
}

}  // namespace engine::network
