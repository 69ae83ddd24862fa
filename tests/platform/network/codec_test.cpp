/*
 * Feeds text frames to the packet codec and checks the decoded struct, whose ok flag tells whether
 * its other fields can be read. A frame opens with one digit for the engine packet; after 4, a
 * message, comes a digit for the socket packet, then the optional parts and the JSON. Encoded
 * events are decoded again to show that name and text survive, and also compared with the exact
 * characters sent. Frames that break the format must come back with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/network/PacketCodec.h"

using engine::network::DecodedFrame;
using engine::network::EnginePacketType;
using engine::network::PacketCodec;
using engine::network::SocketPacketType;

namespace {

TEST(PacketCodecTest, OpenPacketGivesSessionAndHeartbeat) {
    const DecodedFrame f = PacketCodec::decode(
        R"(0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":5000,"maxPayload":1000000})");
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(f.type, EnginePacketType::Open);
    EXPECT_EQ(f.open.sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(f.open.pingIntervalMs, 25000);
    EXPECT_EQ(f.open.pingTimeoutMs, 5000);
    EXPECT_EQ(f.open.maxPayload, 1000000);
}

// The data is whatever follows the type digit: "2probe" is a ping with "probe", and a bare "2" is
// a ping with empty data.
TEST(PacketCodecTest, EnginePacketsWithoutPayload) {
    struct Case {
        const char* frame;
        EnginePacketType type;
        const char* data;
    } cases[] = {
        {"1", EnginePacketType::Close, ""},       {"2", EnginePacketType::Ping, ""},
        {"2probe", EnginePacketType::Ping, "probe"}, {"3", EnginePacketType::Pong, ""},
        {"5", EnginePacketType::Upgrade, ""},     {"6", EnginePacketType::Noop, ""},
    };
    for (const auto& c : cases) {
        const DecodedFrame f = PacketCodec::decode(c.frame);
        ASSERT_TRUE(f.ok) << c.frame;
        EXPECT_EQ(f.type, c.type) << c.frame;
        EXPECT_EQ(f.engineData, c.data) << c.frame;
    }
}

// In 42/chat,12["m",1,2] the 4 and 2 give message and event, the comma ends the namespace, 12 is
// the ack id and "m" the event name. The data holds only the first argument, "1", while the count
// covers both. Without a namespace the result is "/", without an id -1. In 451-[...] the 1 before
// the dash is the attachment count, and the placeholder object is passed on as an ordinary
// argument.
TEST(PacketCodecTest, SocketPackets) {
    struct Case {
        const char* frame;
        SocketPacketType type;
        const char* nsp;
        long long ackId;
        const char* event;
        const char* data;
        int args;
    } cases[] = {
        {R"(40{"sid":"a"})", SocketPacketType::Connect, "/", -1, "", "", 0},
        {R"(40/chat,{"sid":"a"})", SocketPacketType::Connect, "/chat", -1, "", "", 0},
        {"41/chat,", SocketPacketType::Disconnect, "/chat", -1, "", "", 0},
        {"41", SocketPacketType::Disconnect, "/", -1, "", "", 0},
        // A string argument reaches handlers unquoted ...
        {R"(42["echo","{\"room_id\":4}"])", SocketPacketType::Event, "/", -1, "echo", R"({"room_id":4})", 1},
        // ... any other value as compact JSON.
        {R"(42/chat,["chatUser_9", {"user_id": 3, "message": "hi"}])", SocketPacketType::Event, "/chat", -1,
         "chatUser_9", R"({"user_id":3,"message":"hi"})", 1},
        {R"(42/chat,12["m",1,2])", SocketPacketType::Event, "/chat", 12, "m", "1", 2},
        {R"(42["no_argument"])", SocketPacketType::Event, "/", -1, "no_argument", "", 0},
        {R"(43/chat,7[true])", SocketPacketType::Ack, "/chat", 7, "", "true", 1},
        {R"(44/chat,{"message":"Invalid namespace"})", SocketPacketType::ConnectError, "/chat", -1, "",
         "Invalid namespace", 0},
        {R"(451-["up",{"_placeholder":true,"num":0}])", SocketPacketType::BinaryEvent, "/", -1, "up",
         R"({"_placeholder":true,"num":0})", 1},
    };
    for (const auto& c : cases) {
        const DecodedFrame f = PacketCodec::decode(c.frame);
        ASSERT_TRUE(f.ok) << c.frame << ": " << f.error;
        // The socket fields below are filled for message packets, so the loop stops here if the
        // frame was taken for another type.
        ASSERT_EQ(f.type, EnginePacketType::Message) << c.frame;
        EXPECT_EQ(f.socket.type, c.type) << c.frame;
        EXPECT_EQ(f.socket.nsp, c.nsp) << c.frame;
        EXPECT_EQ(f.socket.ackId, c.ackId) << c.frame;
        EXPECT_EQ(f.socket.eventName, c.event) << c.frame;
        // For a connect error this is the text of the "message" member, with no argument counted.
        // The body of a connect packet, such as its sid, does not show up here.
        EXPECT_EQ(f.socket.data, c.data) << c.frame;
        EXPECT_EQ(f.socket.argumentCount, c.args) << c.frame;
    }
}

TEST(PacketCodecTest, MalformedFramesAreRefusedWithAReason) {
    // Well-formed JSON, yet 201 arrays deep counting the event's own, so the decoder has to limit
    // nesting as well as check syntax.
    const std::string deep = "42[\"e\"," + std::string(200, '[') + std::string(200, ']') + "]";
    // The frames fail at different stages: an unknown type digit, a JSON value of the wrong kind,
    // a ping interval that is zero, quoted or out of range, or a body where the packet takes none.
    // The overlong ack id has 17 digits and would still fit in 64 bits, so its refusal rests on a
    // tighter limit than the integer type's.
    const char* cases[] = {
        "",
        "7",
        "x",
        "0",                                   // open without a body
        "0{}",                                 // no session
        R"(0{"sid":"a","pingInterval":0,"pingTimeout":5})",
        R"(0{"sid":"a","pingInterval":"25000","pingTimeout":5})",
        R"(0{"sid":"a","pingInterval":1e300,"pingTimeout":5})",
        "0[1,2]",
        "4",                                   // message without a socket packet
        "49",
        "42",                                  // event without a name
        "42[]",
        "42[null]",
        "42{\"a\":1}",
        R"(42["echo", {"open": )",             // JSON cut short
        "42[\"\xff\xfe\"]",                    // not UTF-8
        "41/chat,{}",
        "40[1]",
        "43[1]",                               // ack without an id
        "4312345678901234567[1]",              // ack id too long
        "45[\"e\"]",                           // binary without a count
        "45x-[\"e\"]",
        R"(44/chat,12)",
        deep.c_str(),
    };
    for (const char* frame : cases) {
        const DecodedFrame f = PacketCodec::decode(frame);
        EXPECT_FALSE(f.ok) << "accepted: " << frame;
        EXPECT_FALSE(f.error.empty()) << frame;
    }
}

// A lone half of a surrogate pair becomes U+FFFD wherever it stands; whole
// pairs, other escapes and an escaped backslash before "u" stay as they are.
TEST(PacketCodecTest, LoneSurrogatesBecomeTheReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* payload;  // the event's argument, as JSON
        std::string data;     // what the handler gets
    } cases[] = {
        {R"("\ud83d")", fffd},
        {R"("\uDC00x")", fffd + "x"},
        {R"("\ud83d\ud83d\ude00")", fffd + "\xF0\x9F\x98\x80"},
        {R"("\ud83d\u0041")", fffd + "A"},
        {R"("\\ud83d")", "\\ud83d"},
        {R"("\\\ud83d\"")", "\\" + fffd + "\""},
        {R"(["\ud83d",1])", "[\"" + fffd + "\",1]"},
        {R"("end\ud83")", ""},  // not an escape at all: refused below
    };
    for (const auto& c : cases) {
        const std::string frame = std::string(R"(42["ev",)") + c.payload + "]";
        const DecodedFrame f = PacketCodec::decode(frame);
        // Empty data marks a frame that must be refused. No accepted case in the table expects an
        // empty text, so the two meanings can't clash.
        if (c.data.empty()) {
            EXPECT_FALSE(f.ok) << frame;
            continue;
        }
        ASSERT_TRUE(f.ok) << frame << ": " << f.error;
        EXPECT_EQ(f.socket.data, c.data) << frame;
    }
    // The replacement reaches event names too. Here a high half stands directly before the closing
    // quote.
    const DecodedFrame named = PacketCodec::decode(R"(42["\udbff",""])");
    ASSERT_TRUE(named.ok) << named.error;
    EXPECT_EQ(named.socket.eventName, fffd);
}

// Numbers come through as the doubles their texts stand for, whatever the
// text: long fractions of zeros, the edges of the double range, integers
// beyond 64 bits; a number no double holds is refused.
TEST(PacketCodecTest, NumbersArriveAsTheDoublesTheirTextsStandFor) {
    // Too small and too large differ: 1e-400 becomes 0.0, but 1e400 is refused. 4.9e-324 comes
    // back as 5e-324, another spelling of the same smallest double. 9007199254740993 is 2^53 + 1,
    // which no double holds, and keeps its last digit because it fits a 64-bit integer; 2^64 does
    // not fit, so it returns as a rounded double with ".0".
    const struct {
        std::string number;
        const char* data;  // "" = refused
    } cases[] = {
        {"0." + std::string(500, '0'), "0.0"},
        {"-0.0e-5", "-0.0"},
        {"0.1", "0.1"},
        {"2.2250738585072014e-308", "2.2250738585072014e-308"},
        {"4.9e-324", "5e-324"},
        {"1e-400", "0.0"},
        {"1.7976931348623157e308", "1.7976931348623157e308"},
        {"1e400", ""},
        {"-2147483648", "-2147483648"},
        {"4294967296", "4294967296"},
        {"18446744073709551616", "18446744073709553000.0"},
        {"9007199254740993", "9007199254740993"},
        {"1" + std::string(400, '0'), ""},
    };
    for (const auto& c : cases) {
        const DecodedFrame f = PacketCodec::decode("42[\"n\",[" + c.number + "]]");
        if (*c.data == '\0') {
            EXPECT_FALSE(f.ok) << c.number;
            continue;
        }
        ASSERT_TRUE(f.ok) << c.number.substr(0, 40) << ": " << f.error;
        EXPECT_EQ(f.socket.data, "[" + std::string(c.data) + "]") << c.number.substr(0, 40);
    }
}

TEST(PacketCodecTest, EncodedEventsDecodeToTheSameNameAndText) {
    // The texts include JSON, a line break, quotes, a backslash, a control character and a
    // two-byte character. The argument travels as a JSON string, so even the text that is JSON
    // itself must come back unparsed.
    const std::string texts[] = {"", R"({"room_id":4,"access_token":"t"})", "line\nbreak \"quoted\" \\ \x01",
                                 "caf\xc3\xa9"};
    for (const char* nsp : {"/", "/chat"}) {
        for (const auto& text : texts) {
            std::string frame;
            ASSERT_TRUE(PacketCodec::encodeEvent(nsp, "join_room", text, frame));
            const DecodedFrame f = PacketCodec::decode(frame);
            ASSERT_TRUE(f.ok) << frame << ": " << f.error;
            EXPECT_EQ(f.socket.nsp, nsp);
            EXPECT_EQ(f.socket.eventName, "join_room");
            EXPECT_EQ(f.socket.data, text);
        }
    }
}

TEST(PacketCodecTest, ClientFramesOnTheWire) {
    std::string frame;
    ASSERT_TRUE(PacketCodec::encodeEvent("/", "echo", "hi", frame));
    EXPECT_EQ(frame, R"(42["echo","hi"])");
    // The same string is passed again, so the exact comparison also shows that encoding replaces
    // the earlier frame and does not append to it.
    ASSERT_TRUE(PacketCodec::encodeEvent("/chat", "message", "{}", frame));
    EXPECT_EQ(frame, R"(42/chat,["message","{}"])");
    // The root namespace is left out of the frame. Any other is written with its closing comma
    // even when no body follows, as in "40/chat,".
    EXPECT_EQ(PacketCodec::encodeConnect("/"), "40");
    EXPECT_EQ(PacketCodec::encodeConnect("/chat"), "40/chat,");
    EXPECT_EQ(PacketCodec::encodeDisconnect("/chat"), "41/chat,");
    EXPECT_EQ(PacketCodec::encodePong(), "3");
    // A pong carries the data of the ping it answers: "2probe" is met with "3probe".
    EXPECT_EQ(PacketCodec::encodePong("probe"), "3probe");
}

TEST(PacketCodecTest, TextThatIsNotUtf8IsNotEncoded) {
    std::string frame = "stale";
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" can't continue it. The frame held "stale"
    // before the call, so the next check proves that a failed encode clears it.
    EXPECT_FALSE(PacketCodec::encodeEvent("/", "echo", "\xc3(", frame));
    EXPECT_TRUE(frame.empty());
}

}  // namespace
