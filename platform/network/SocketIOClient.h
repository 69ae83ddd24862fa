#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::network {

class SocketIOSession;
struct SessionNotice;

// A socket.io client (Socket.IO protocol 5 over Engine.IO 4, WebSocket
// transport only, TLS always) for one namespace of one server:
// "https://host:3000/" is the default namespace, "https://host:3000/chat"
// the namespace "/chat". The connection runs on the socket.io worker thread;
// every delegate call and event handler runs on the engine's main thread.
//
// Ends: exactly one of onClose (a clean end: our disconnect(), or the
// server's) or onError (could not connect, certificate refused, malformed
// packet, heartbeat lost, connection dropped) per client. There is no
// automatic reconnection: connect a new client.
//
// Frames: the server may send more than it takes in (its own limit is on
// what it receives), so a frame is read up to kMaxFrameKey bytes, a setting
// of the settings store read at connect() (default kDefaultMaxFrame, 16 MiB;
// the settings hold between 64 KiB and 1 GiB). A larger frame ends the
// connection with onError naming the limit, before it is read into memory.
//
// Texts: a lone half of a UTF-16 surrogate pair (JavaScript cuts a string
// inside an emoji and sends it so) arrives as U+FFFD; numbers are read with
// full precision, so every double arrives as the one the server sent.
//
// Destroying the client (or release()) drops the connection without a close
// handshake, unless disconnect() has already started one, and from then on
// nothing is delivered: no handler runs on a freed object, no timer fires.
// Main thread only.
class SocketIOClient {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onConnect(SocketIOClient* client) { (void)client; }
        // The "message" event (the server's socket.send).
        virtual void onMessage(SocketIOClient* client, const std::string& data) {
            (void)client;
            (void)data;
        }
        virtual void onClose(SocketIOClient* client) { (void)client; }
        virtual void onError(SocketIOClient* client, const std::string& error) {
            (void)client;
            (void)error;
        }
    };

    // `data` is the event's first argument: a JSON string's content as is,
    // any other JSON value as compact JSON text, "" when there is none.
    using EventHandler = std::function<void(SocketIOClient* client, const std::string& data)>;

    enum class State { Connecting, Connected, Closing, Closed };

    static constexpr const char* kMaxFrameKey = "SocketIOMaxFrameBytes";  // integer, bytes
    static constexpr long long kDefaultMaxFrame = 16LL << 20;
    static constexpr long long kMinMaxFrame = 64LL << 10;
    static constexpr long long kMaxMaxFrame = 1LL << 30;

    // Starts connecting at once. `caFile` names the PEM file of the roots to
    // trust ("cacert.pem" is looked up through the engine's search paths); ""
    // trusts the system's store. An unusable address or a missing file is
    // reported through onError on a later frame. Never null.
    static std::unique_ptr<SocketIOClient> connect(const std::string& url, Delegate* delegate,
                                                   const std::string& caFile, double connectTimeout = 20.0);

    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    // Handlers by event name; one per name, a later one replaces it. The
    // handler for "connect" runs right after the delegate's onConnect.
    void on(const std::string& event, EventHandler handler);
    void off(const std::string& event);

    // Sends the event with one string argument. While not connected it is
    // dropped and logged (nothing is kept for later); returns whether it went.
    bool emit(const std::string& event, const std::string& text);

    // The close handshake: the namespace's DISCONNECT, then a WebSocket
    // close. onClose follows. Emits after this are dropped.
    void disconnect();
    // Lets the connection go at once, with no handshake; nothing more is
    // delivered. Also what the destructor does.
    void release();

    // The delegate may change or go (nullptr) at any time; handlers stay.
    void setDelegate(Delegate* delegate) { delegate_ = delegate; }
    Delegate* getDelegate() const { return delegate_; }

    State getState() const { return state_; }
    bool isConnected() const { return state_ == State::Connected; }
    const std::string& getNamespace() const { return nsp_; }
    // The address without its query (safe to log).
    const std::string& getLoggedUrl() const { return loggedUrl_; }

private:
    SocketIOClient() = default;

    // The link between notices coming from the worker and this object: it is
    // cut when the object goes, so late notices find nobody.
    struct Link {
        SocketIOClient* client = nullptr;
    };
    static void dispatch(const std::shared_ptr<Link>& link, const SessionNotice& notice);
    void handle(const SessionNotice& notice, const std::shared_ptr<Link>& link);

    std::shared_ptr<Link> link_;
    std::shared_ptr<SocketIOSession> session_;
    Delegate* delegate_ = nullptr;
    std::unordered_map<std::string, EventHandler> handlers_;
    State state_ = State::Connecting;
    std::string nsp_ = "/";
    std::string loggedUrl_;
};

}  // namespace engine::network
