/*
 * Turns one received text frame into a DecodedFrame and builds the frames the client sends.
 * decode() chooses by the first character: an open packet goes to decodeOpen, a message to
 * decodeMessage, and the other types pass through with their text uninterpreted. JSON from the
 * peer enters through parseJson, which checks the nesting depth, mends lone surrogates and then
 * parses, in that order. Malformed input comes back as a result made by failure(). Nothing is kept
 * between calls.
 */
#include "platform/network/PacketCodec.h"

#include "platform/network/ExactJson.h"
#include "platform/network/JsonDepth.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <limits>

namespace engine::network {

namespace {

// The other fields keep their defaults, so `type` reads Noop here; callers must look at `ok`
// before anything else.
DecodedFrame failure(std::string why) {
    DecodedFrame f;
    f.ok = false;
    f.error = std::move(why);
    return f;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 code unit of the escape "\uXXXX" at text[i], or -1.
int escapedUnit(std::string_view text, std::size_t i) {
    // The length test comes first, so callers may pass an index at or past the end, as the
    // look-ahead for a second half does.
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int h = hexValue(text[k]);
        if (h < 0) return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

bool isHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
// The -1 of escapedUnit lies in neither range, so its result can be passed in unchecked.
bool isLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// JavaScript strings may hold half a surrogate pair, and the server's JSON
// then escapes it alone, which the parser refuses. Each lone half becomes
// "\uFFFD"; whole pairs and everything else stay. False (and `out` left
// alone) when there is none. Every backslash of valid JSON starts an escape
// inside a string, so escapes are read pairwise from the left.
bool replaceLoneSurrogates(std::string_view text, std::string& out) {
    // Everything before `copied` is already in `out`; unchanged text is appended in whole runs,
    // when a lone half or the end is reached.
    std::size_t copied = 0;
    bool changed = false;
    for (std::size_t i = text.find('\\'); i != std::string_view::npos && i < text.size();
         i = text.find('\\', i)) {
        const int unit = escapedUnit(text, i);
        if (unit < 0) {
            i += 2;  // any other escape
            continue;
        }
        if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(text, i + 6))) {
            i += 12;
            continue;
        }
        if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
            i += 6;
            continue;
        }
        // An escape and its replacement are both six characters long, so the input's size is
        // exactly the size needed.
        if (!changed) out.reserve(text.size());
        out.append(text.substr(copied, i - copied));
        out += "\\uFFFD";
        i += 6;
        copied = i;
        changed = true;
    }
    if (changed) out.append(text.substr(copied));
    return changed;
}

bool parseJson(std::string_view text, rapidjson::Document& doc, std::string& error) {
    // Measured on the raw text before a document is built. The limit also bounds the recursion in
    // asText, whose Accept() descends one call per level.
    if (jsonNestingDepth(text) > PacketCodec::kMaxJsonDepth) {
        error = "JSON nested too deeply";
        return false;
    }
    // Declared outside the `if` because `text` may view it until parsing is over.
    std::string mended;
    if (replaceLoneSurrogates(text, mended)) text = mended;
    // Every number reads as the double the server wrote.
    const rapidjson::ParseResult parsed = parseExact(text, doc);
    if (parsed.IsError()) {
        error = std::string("bad JSON: ") + rapidjson::GetParseError_En(parsed.Code());
        return false;
    }
    return true;
}

// A string loses its quotes, so the string "true" and the bare value true give the same text. The
// explicit length keeps embedded NUL characters.
std::string asText(const rapidjson::Value& v) {
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// `obj` must be an object, which FindMember requires. The range is tested on the double, since
// converting one that does not fit an integer is undefined; the negated test also refuses NaN. A
// fraction is cut off: 25000.7 gives 25000. On false, `out` is unchanged.
bool readInt(const rapidjson::Value& obj, const char* key, long long lo, long long hi, long long& out) {
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsNumber()) return false;
    const double d = it->value.GetDouble();
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return false;
    out = static_cast<long long>(d);
    return true;
}

DecodedFrame decodeOpen(std::string_view data) {
    rapidjson::Document doc;
    std::string error;
    if (!parseJson(data, doc, error)) return failure("open packet: " + error);
    if (!doc.IsObject()) return failure("open packet: not an object");
    DecodedFrame f;
    const auto sid = doc.FindMember("sid");
    if (sid == doc.MemberEnd() || !sid->value.IsString() || sid->value.GetStringLength() == 0) {
        return failure("open packet: no session id");
    }
    f.open.sid.assign(sid->value.GetString(), sid->value.GetStringLength());
    long long interval = 0;
    long long timeout = 0;
    // One day, 86,400,000 ms, which fits the int fields. The lower bound of 1 matters too:
    // SocketIOSession takes an interval of 0 to mean that no open packet has come yet.
    constexpr long long kMaxMs = 24LL * 3600 * 1000;
    if (!readInt(doc, "pingInterval", 1, kMaxMs, interval) || !readInt(doc, "pingTimeout", 1, kMaxMs, timeout)) {
        return failure("open packet: bad heartbeat values");
    }
    f.open.pingIntervalMs = static_cast<int>(interval);
    f.open.pingTimeoutMs = static_cast<int>(timeout);
    long long maxPayload = 0;
    // Absent leaves 0, but a value that is present and not a number in range fails the whole
    // packet.
    if (doc.HasMember("maxPayload")) {
        if (!readInt(doc, "maxPayload", 0, std::numeric_limits<int>::max(), maxPayload)) {
            return failure("open packet: bad maxPayload");
        }
    }
    f.open.maxPayload = maxPayload;
    f.ok = true;
    f.type = EnginePacketType::Open;
    return f;
}

// Reads the parts in their fixed order: type, attachment count with "-", namespace with ",", ack
// id, JSON. For `51-/chat,7["pic",{}]` that gives BinaryEvent, 1 attachment, "/chat", id 7, the
// name "pic" and the data "{}".
DecodedFrame decodeMessage(std::string_view text) {
    if (text.empty()) return failure("empty socket packet");
    const char t = text[0];
    if (t < '0' || t > '6') return failure("unknown socket packet type");
    SocketPacket p;
    p.type = static_cast<SocketPacketType>(t - '0');
    std::size_t i = 1;

    if (p.type == SocketPacketType::BinaryEvent || p.type == SocketPacketType::BinaryAck) {
        std::size_t start = i;
        long long count = 0;
        // Stops after six digits, so a seventh meets the test for "-" below and is refused.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 6) {
            count = count * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start || i >= text.size() || text[i] != '-') return failure("bad attachment count");
        p.attachments = static_cast<int>(count);
        ++i;
    }
    // Without a slash the default "/" stays. Without a comma the namespace takes the rest:
    // `0/chat` is a connect to "/chat" with no payload.
    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        p.nsp = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        std::size_t start = i;
        long long id = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Fifteen digits stay far below the limit of long long, so the sum cannot overflow.
            if (i - start >= 15) return failure("ack id too long");
            id = id * 10 + (text[i] - '0');
            ++i;
        }
        p.ackId = id;
        if (p.type == SocketPacketType::Connect || p.type == SocketPacketType::Disconnect ||
            p.type == SocketPacketType::ConnectError) {
            return failure("ack id on a packet that takes none");
        }
    }
    const std::string_view payload = text.substr(i);

    rapidjson::Document doc;
    std::string error;
    const bool hasPayload = !payload.empty();
    // With no payload `doc` stays a JSON null, so the cases below test `hasPayload` where its
    // absence matters.
    if (hasPayload && !parseJson(payload, doc, error)) return failure("socket packet: " + error);

    switch (p.type) {
        case SocketPacketType::Connect:
            if (hasPayload && !doc.IsObject()) return failure("connect packet: payload not an object");
            break;
        case SocketPacketType::Disconnect:
            if (hasPayload) return failure("disconnect packet with a payload");
            break;
        case SocketPacketType::ConnectError:
            if (!hasPayload) return failure("connect error without a reason");
            if (doc.IsObject()) {
                const auto m = doc.FindMember("message");
                // `{"message":"no"}` gives no; an object without that member is passed on whole as
                // JSON text.
                p.data = m != doc.MemberEnd() ? asText(m->value) : asText(doc);
            } else if (doc.IsString()) {
                p.data = asText(doc);
            } else {
                return failure("connect error: payload not an object");
            }
            break;
        case SocketPacketType::Event:
        case SocketPacketType::BinaryEvent: {
            // The order counts: Empty() may be asked of an array only.
            if (!hasPayload || !doc.IsArray() || doc.Empty()) return failure("event without a name");
            const rapidjson::Value& name = doc[0];
            if (name.IsString()) p.eventName.assign(name.GetString(), name.GetStringLength());
            else if (name.IsNumber()) p.eventName = asText(name);
            else return failure("event name not a string");
            // The name is not counted: `["chat","hi",true]` has two arguments, and only the first,
            // hi, is kept as data.
            p.argumentCount = static_cast<int>(doc.Size()) - 1;
            if (p.argumentCount > 0) p.data = asText(doc[1]);
            break;
        }
        case SocketPacketType::Ack:
        case SocketPacketType::BinaryAck:
            if (p.ackId < 0) return failure("ack without an id");
            if (!hasPayload || !doc.IsArray()) return failure("ack payload not an array");
            // An ack carries no name, so its arguments start at index 0.
            p.argumentCount = static_cast<int>(doc.Size());
            if (p.argumentCount > 0) p.data = asText(doc[0]);
            break;
    }
    DecodedFrame f;
    f.ok = true;
    f.type = EnginePacketType::Message;
    f.engineData = std::string(text);
    f.socket = std::move(p);
    return f;
}

// With the validating flag the writer returns false at invalid UTF-8 instead of copying it;
// encodeEvent relies on this.
bool appendJsonString(rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                       rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>& w,
                      std::string_view s) {
    return w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

// "/chat" becomes "/chat,", while the default namespace is left out, matching what decodeMessage
// assumes when it sees no slash.
std::string namespacePrefix(std::string_view nsp) {
    if (nsp.empty() || nsp == "/") return {};
    return std::string(nsp) + ",";
}

}  // namespace

DecodedFrame PacketCodec::decode(std::string_view frame) {
    if (frame.empty()) return failure("empty frame");
    const char t = frame[0];
    if (t < '0' || t > '6') return failure("unknown packet type");
    const auto type = static_cast<EnginePacketType>(t - '0');
    const std::string_view data = frame.substr(1);
    switch (type) {
        case EnginePacketType::Open:
            return decodeOpen(data);
        case EnginePacketType::Message:
            return decodeMessage(data);
        default: {
            DecodedFrame f;
            f.ok = true;
            f.type = type;
            f.engineData = std::string(data);
            return f;
        }
    }
}

std::string PacketCodec::encodePong(std::string_view data) { return "3" + std::string(data); }

// "4" is the Engine.IO message and "0" the Socket.IO connect inside it: "/chat" gives `40/chat,`.
std::string PacketCodec::encodeConnect(std::string_view nsp) { return "40" + namespacePrefix(nsp); }

std::string PacketCodec::encodeDisconnect(std::string_view nsp) { return "41" + namespacePrefix(nsp); }

// `out` is cleared first and filled after both strings pass, so no argument may view it. "/chat",
// "say" and "hi" give `42/chat,["say","hi"]`.
bool PacketCodec::encodeEvent(std::string_view nsp, std::string_view name, std::string_view text,
                              std::string& out) {
    out.clear();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteValidateEncodingFlag>
        writer(buffer);
    writer.StartArray();
    if (!appendJsonString(writer, name) || !appendJsonString(writer, text)) return false;
    writer.EndArray();
    out = "42" + namespacePrefix(nsp);
    out.append(buffer.GetString(), buffer.GetSize());
    return true;
}

}  // namespace engine::network
