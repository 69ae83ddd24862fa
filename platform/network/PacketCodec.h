#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::network {

// Engine.IO protocol 4 packet types (the first character of a text frame).
enum class EnginePacketType { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

// Socket.IO protocol 5 packet types (the first character of a message).
enum class SocketPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

// What the server's open packet tells: the session and its heartbeat.
struct OpenInfo {
    std::string sid;
    int pingIntervalMs = 0;
    int pingTimeoutMs = 0;
    long long maxPayload = 0;  // 0 when not given
};

struct SocketPacket {
    SocketPacketType type = SocketPacketType::Event;
    std::string nsp = "/";
    long long ackId = -1;     // -1 when none
    int attachments = 0;      // binary packets only
    std::string eventName;    // EVENT and BINARY_EVENT
    // The first argument of an EVENT as handlers receive it: a JSON string
    // unquoted, any other JSON value as compact JSON text, "" when there is
    // none. For CONNECT_ERROR the error message.
    std::string data;
    int argumentCount = 0;    // EVENT arguments after the name
};

// The result of decoding one WebSocket text frame. Every input gives a
// result; `ok` false with an error text for anything malformed.
struct DecodedFrame {
    bool ok = false;
    std::string error;
    EnginePacketType type = EnginePacketType::Noop;
    std::string engineData;  // the text after the type (ping's "probe", say)
    OpenInfo open;           // type Open
    SocketPacket socket;     // type Message
};

// Pure functions, no state: the decoder is what a hostile server reaches
// first, so it is fuzzed on its own.
class PacketCodec {
public:
    // JSON nesting deeper than this is refused rather than parsed.
    static constexpr int kMaxJsonDepth = 64;

    static DecodedFrame decode(std::string_view frame);

    // Frames the client sends.
    static std::string encodePong(std::string_view data = {});
    static std::string encodeConnect(std::string_view nsp);
    static std::string encodeDisconnect(std::string_view nsp);
    // An EVENT with one string argument. False (and `out` empty) when the
    // name or the text is not valid UTF-8, which the peer would refuse.
    static bool encodeEvent(std::string_view nsp, std::string_view name, std::string_view text,
                            std::string& out);
};

}  // namespace engine::network
