// Feeds arbitrary frames to the packet decoder: it must never crash, and
// whatever it accepts must survive a second look (the event it yields can be
// encoded again and decodes to the same name and argument).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/network/PacketCodec.h"

using engine::network::DecodedFrame;
using engine::network::EnginePacketType;
using engine::network::PacketCodec;
using engine::network::SocketPacketType;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    const DecodedFrame f = PacketCodec::decode(frame);
    if (!f.ok) {
        if (f.error.empty()) std::abort();
        return 0;
    }
    if (f.type == EnginePacketType::Open && (f.open.pingIntervalMs <= 0 || f.open.pingTimeoutMs <= 0)) {
        std::abort();
    }
    if (f.type == EnginePacketType::Message && f.socket.type == SocketPacketType::Event &&
        f.socket.argumentCount > 0) {
        std::string again;
        if (PacketCodec::encodeEvent(f.socket.nsp, f.socket.eventName, f.socket.data, again)) {
            const DecodedFrame g = PacketCodec::decode(again);
            if (!g.ok || g.socket.nsp != f.socket.nsp || g.socket.eventName != f.socket.eventName ||
                g.socket.data != f.socket.data) {
                std::abort();
            }
        }
    }
    return 0;
}
