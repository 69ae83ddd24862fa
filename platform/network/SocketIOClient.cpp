/*
 * Gives the main thread a client object for a connection that lives on the worker. Calls go out as
 * tasks posted to the SocketIOSession, and its notices return through runOnMainThread to
 * dispatch() and handle(), which move `state_` and call the delegate and handlers. Queued notices
 * hold the Link weakly, and release() clears its pointer, so a late notice reaches no destroyed
 * client.
 */
#include "platform/network/SocketIOClient.h"

#include <algorithm>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/MainThread.h"
#include "platform/network/PacketCodec.h"
#include "platform/network/SocketIOSession.h"
#include "platform/network/SocketIOThread.h"
#include "platform/network/Url.h"

namespace engine::network {

namespace {
// The worker may already be gone when a client is released at process exit.
void toWorker(std::function<void()> fn) {
    // When the worker is not running the task is dropped without being run.
    if (SocketIOThread::isRunning()) SocketIOThread::getInstance()->post(std::move(fn));
}
}  // namespace

std::unique_ptr<SocketIOClient> SocketIOClient::connect(const std::string& url, Delegate* delegate,
                                                        const std::string& caFile, double connectTimeout) {
    std::unique_ptr<SocketIOClient> client(new SocketIOClient());
    client->delegate_ = delegate;
    client->loggedUrl_ = Url::redacted(url);
    client->link_ = std::make_shared<Link>();
    client->link_->client = client.get();

    std::weak_ptr<Link> weak = client->link_;
    // Used where no session is created. The failure goes through the same notice path as a
    // session's, so the caller already holds the returned client when onError runs.
    auto failLater = [&](const std::string& why) {
        engine::log("socket.io: %s: %s", client->loggedUrl_.c_str(), why.c_str());
        SessionNotice n;
        n.kind = SessionNotice::Kind::Failed;
        n.data = why;
        runOnMainThread([weak, n] {
            if (auto link = weak.lock()) dispatch(link, n);
        });
    };

    SocketIOSession::Config config;
    if (!Url::parse(url, config.url)) {
        failLater("not a usable address");
        return client;
    }
    // The address's path names the namespace.
    config.nsp = config.url.path.empty() ? "/" : config.url.path;
    while (config.nsp.size() > 1 && config.nsp.back() == '/') config.nsp.pop_back();
    // Taken after trailing slashes are cut ("/chat/" gives "/chat") and before `config` is moved
    // away; emit() needs the same name as the session.
    client->nsp_ = config.nsp;
    if (!caFile.empty()) {
        FileUtils* files = FileUtils::getInstance();
        config.caFile = files->isAbsolutePath(caFile) ? caFile : files->fullPathForFilename(caFile);
        if (config.caFile.empty() || !files->isFileExist(config.caFile)) {
            failLater("certificate file " + caFile + " not found");
            return client;
        }
    }
    config.connectTimeout = connectTimeout > 0 ? connectTimeout : 20.0;
    const long long limit = engine::UserDefault::getInstance()->getIntegerForKey(kMaxFrameKey, 0);
    // Zero or less means the default; other values are pulled into range, so 1000 becomes 65536.
    config.maxFrame = limit <= 0 ? kDefaultMaxFrame : std::clamp(limit, kMinMaxFrame, kMaxMaxFrame);

    // The session calls this on the worker. The weak pointer is locked later, on the main thread,
    // and that lock keeps the Link alive while callbacks run.
    auto sink = [weak](SessionNotice notice) {
        runOnMainThread([weak, notice = std::move(notice)] {
            if (auto link = weak.lock()) dispatch(link, notice);
        });
    };
    client->session_ = std::make_shared<SocketIOSession>(std::move(config), std::move(sink));
    // From here on the client uses `session_` just to post tasks, leaving the session's state to
    // the worker.
    toWorker([session = client->session_] { session->start(); });
    return client;
}

SocketIOClient::~SocketIOClient() { release(); }

// Cutting the link comes first, so notices already queued find no client. A repeated call finds no
// session and changes nothing.
void SocketIOClient::release() {
    if (link_) link_->client = nullptr;
    state_ = State::Closed;
    // The session is handed to the worker, which drops it there.
    if (session_) toWorker([session = std::move(session_)] { session->release(); });
    session_.reset();
}

void SocketIOClient::on(const std::string& event, EventHandler handler) { handlers_[event] = std::move(handler); }

void SocketIOClient::off(const std::string& event) { handlers_.erase(event); }

// True means that the frame was handed on, not that it was written: the session drops it if it is
// no longer connected when the task runs.
bool SocketIOClient::emit(const std::string& event, const std::string& text) {
    if (state_ != State::Connected || !session_) {
        engine::log("socket.io: %s: \"%s\" dropped, not connected", loggedUrl_.c_str(), event.c_str());
        return false;
    }
    std::string frame;
    if (!PacketCodec::encodeEvent(nsp_, event, text, frame)) {
        engine::log("socket.io: %s: \"%s\" dropped, not UTF-8 text", loggedUrl_.c_str(), event.c_str());
        return false;
    }
    toWorker([session = session_, frame = std::move(frame)]() mutable { session->send(std::move(frame)); });
    return true;
}

void SocketIOClient::disconnect() {
    // Still allowed while connecting; the session then ends without a handshake.
    if (state_ == State::Closed || state_ == State::Closing || !session_) return;
    // Emits stop now; the state turns Closed when onClose is delivered.
    state_ = State::Closing;
    toWorker([session = session_] { session->disconnect(); });
}

// The pointer is read and cleared on the main thread alone, so it needs no lock.
void SocketIOClient::dispatch(const std::shared_ptr<Link>& link, const SessionNotice& notice) {
    if (link->client) link->client->handle(notice, link);
}

void SocketIOClient::handle(const SessionNotice& notice, const std::shared_ptr<Link>& link) {
    // Any call below may destroy this client; `link` tells.
    switch (notice.kind) {
        case SessionNotice::Kind::Connected: {
            // A Connected notice queued before disconnect() arrives in state Closing and is
            // ignored.
            if (state_ != State::Connecting) return;
            state_ = State::Connected;
            if (delegate_) delegate_->onConnect(this);
            // Must be tested through the parameter: if the delegate destroyed the client, `link_`
            // is gone with it.
            if (!link->client) return;
            const auto it = handlers_.find("connect");
            if (it != handlers_.end()) {
                // A copy, because the handler may remove or replace itself, or destroy the client,
                // while it runs.
                const EventHandler h = it->second;
                h(this, std::string());
            }
            return;
        }
        case SessionNotice::Kind::Event: {
            if (state_ != State::Connected) return;
            // "message" reaches both the delegate and a handler of that name. The handler is
            // looked up afterwards, since the delegate may have changed the table.
            if (notice.name == "message" && delegate_) {
                delegate_->onMessage(this, notice.data);
                if (!link->client) return;
            }
            const auto it = handlers_.find(notice.name);
            if (it != handlers_.end()) {
                const EventHandler h = it->second;
                h(this, notice.data);
            }
            return;
        }
        case SessionNotice::Kind::Closed:
        case SessionNotice::Kind::Failed: {
            if (state_ == State::Closed) return;
            // Set before the delegate is called, so it sees a closed client whose emit() refuses.
            // No member is touched after that call, which lets the delegate destroy the client.
            state_ = State::Closed;
            // The empty task carries this reference to the worker, so that it is let go there.
            if (session_) toWorker([session = std::move(session_)] { (void)session; });
            session_.reset();
            if (notice.kind == SessionNotice::Kind::Failed) {
                engine::log("socket.io: %s: %s", loggedUrl_.c_str(), notice.data.c_str());
                if (delegate_) delegate_->onError(this, notice.data);
            } else if (delegate_) {
                delegate_->onClose(this);
            }
            return;
        }
    }
}

}  // namespace engine::network
