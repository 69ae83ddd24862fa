/*
 * Sends https requests through the worker and answers them on the main thread. Both ways of
 * sending meet in enqueue(), which records a Pending entry under a new id; deliver() and cancel()
 * remove it, so an entry means that a callback is still due. Queued requests share one slot,
 * queuedRunning, where 0 means free; whoever frees it starts the next. Worker callbacks hold the
 * state weakly, so answers arriving after the client is gone are dropped.
 */
#include "platform/network/HttpClient.h"

#include <curl/curl.h>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/CurlWorker.h"
#include "platform/network/MainThread.h"
#include "platform/network/Url.h"

namespace engine::network {

namespace {

// Empty before the first getInstance() and after destroyInstance(); the next getInstance() then
// makes a client with fresh state.
std::unique_ptr<HttpClient>& instanceSlot() {
    static engine::NoDestructor<std::unique_ptr<HttpClient>> instance;
    return *instance;
}

const char* methodName(HttpRequest::Method m) {
    switch (m) {
        case HttpRequest::Method::Get: return "GET";
        case HttpRequest::Method::Post: return "POST";
        case HttpRequest::Method::Put: return "PUT";
        case HttpRequest::Method::Delete: return "DELETE";
    }
    return "GET";
}

void cancelTransfer(std::uint64_t id) {
    if (CurlWorker* worker = CurlWorker::getInstance()) worker->cancel(id);
}

// Rounds to the nearest millisecond for positive values: 0.0126 s gives 12.6 + 0.5 = 13.1, cut to
// 13.
long toMs(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The worker is made first, so that it is there while the client is.
        CurlWorker::getInstance();
        slot.reset(new HttpClient());
    }
    return slot.get();
}

void HttpClient::destroyInstance() { instanceSlot().reset(); }

HttpClient::HttpClient() : state_(std::make_shared<State>()) {
    UserDefault* settings = UserDefault::getInstance();
    // Stored settings go through the setters, so a stored time-out of zero or less also ends up as
    // the default.
    setCaFile(settings->getStringForKey(kCaFileKey, ""));
    setConnectTimeout(settings->getDoubleForKey(kConnectTimeoutKey, kDefaultConnectTimeout));
    setTimeout(settings->getDoubleForKey(kTimeoutKey, kDefaultTimeout));
}

HttpClient::~HttpClient() {
    for (const auto& [id, p] : state_->pending) {
        // Requests still waiting in the queue were not given to the worker, so there is nothing to
        // cancel there.
        if (p.started) cancelTransfer(id);
    }
}

void HttpClient::setCaFile(const std::string& path) {
    if (path.empty() || FileUtils::getInstance()->isAbsolutePath(path)) {
        caFile_ = path;
        return;
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) engine::log("http: CA file %s not found; requests will fail", path.c_str());
    // A missing file is kept as named: falling back to the system store
    // would trust more than asked.
    caFile_ = full.empty() ? path : full;
}

void HttpClient::setConnectTimeout(double seconds) {
    connectTimeout_ = seconds > 0 ? seconds : kDefaultConnectTimeout;
}

void HttpClient::setTimeout(double seconds) { timeout_ = seconds > 0 ? seconds : kDefaultTimeout; }

HttpClient::RequestId HttpClient::send(HttpRequest request) { return enqueue(std::move(request), true); }

HttpClient::RequestId HttpClient::sendImmediate(HttpRequest request) {
    return enqueue(std::move(request), false);
}

HttpClient::RequestId HttpClient::enqueue(HttpRequest request, bool queued) {
    const RequestId id = CurlWorker::nextId();
    Pending p;
    p.callback = std::move(request.callback);
    p.owner = request.owner;
    p.tag = request.tag;
    // Kept here because the request itself is moved away before a failure can be logged.
    p.loggedUrl = Url::redacted(request.url);
    p.queued = queued;
    // Recorded before the address check, so a refused request can still be cancelled, and
    // deliver() finds its callback.
    state_->pending.emplace(id, std::move(p));

    Url parsed;
    const bool usable = Url::parse(request.url, parsed);
    if (!usable || !parsed.isHttps()) {
        // Reported like any other failure, on a later frame. Plain http would
        // carry the query (the access token among it) in clear.
        HttpResponse r;
        r.error = usable ? kPlainHttpRefused : "bad address";
        engine::log("http: %s: %s", r.error.c_str(), Url::redacted(request.url).c_str());
        r.tag = request.tag;
        std::weak_ptr<State> weak = state_;
        runOnMainThread([weak, id, r]() mutable { deliver(weak, id, std::move(r)); });
        return id;
    }
    if (queued) {
        state_->queue.emplace_back(id, std::move(request));
        startNextQueued();
    } else {
        start(id, std::move(request));
    }
    return id;
}

void HttpClient::startNextQueued() {
    State& s = *state_;
    // Loops only to pass over cancelled entries. With 4, 5 and 6 waiting and 4 cancelled, 4 is
    // dropped, 5 takes the slot and ends the loop, and 6 stays.
    while (s.queuedRunning == 0 && !s.queue.empty()) {
        auto [id, request] = std::move(s.queue.front());
        s.queue.pop_front();
        if (!s.pending.count(id)) continue;  // cancelled while waiting
        s.queuedRunning = id;
        start(id, std::move(request));
    }
}

void HttpClient::start(RequestId id, HttpRequest request) {
    // The entry must exist already, or operator[] would add an empty one. From here on a cancel
    // has to reach the worker as well.
    state_->pending[id].started = true;
    auto job = std::make_shared<CurlJob>();
    job->method = methodName(request.method);
    job->url = std::move(request.url);
    job->headers = std::move(request.headers);
    job->body = std::move(request.body);
    job->caFile = caFile_;
    job->connectTimeoutMs = toMs(request.connectTimeout > 0 ? request.connectTimeout : connectTimeout_);
    job->timeoutMs = toMs(request.timeout > 0 ? request.timeout : timeout_);

    // Shared by onData, which fills it, and onDone, which empties it. Both run on the worker
    // thread, so no lock is needed.
    auto body = std::make_shared<std::string>();
    job->onData = [body](const char* data, std::size_t size) {
        body->append(data, size);
        return true;
    };
    std::weak_ptr<State> weak = state_;
    std::string tag = std::move(request.tag);
    job->onDone = [weak, id, body, tag](bool cancelled, int code, long status, const std::string& error) {
        if (cancelled) return;
        HttpResponse r;
        r.status = status;
        r.tag = tag;
        // Set before the outcome is judged, so a failed response still carries the server's error
        // page or whatever part arrived.
        r.body = std::move(*body);
        if (code != CURLE_OK) {
            r.error = error;
        } else if (status < 200 || status > 299) {
            r.error = "HTTP " + std::to_string(status);
        } else {
            r.succeeded = true;
        }
        runOnMainThread([weak, id, r = std::move(r)]() mutable { deliver(weak, id, std::move(r)); });
    };
    if (CurlWorker* worker = CurlWorker::getInstance()) worker->start(id, std::move(job));
}

void HttpClient::deliver(const std::weak_ptr<State>& weak, RequestId id, HttpResponse response) {
    auto state = weak.lock();
    if (!state) return;
    auto it = state->pending.find(id);
    if (it == state->pending.end()) return;  // cancelled
    Pending p = std::move(it->second);
    // Removed before the callback runs, so the callback may freely send, cancel or drop the
    // client.
    state->pending.erase(it);
    if (!response.succeeded) {
        engine::log("http: %s failed: %s", p.loggedUrl.c_str(), response.error.c_str());
    }
    // A refused request is marked queued but never held the slot; comparing ids keeps it from
    // freeing the slot of another one in progress.
    if (p.queued && state->queuedRunning == id) {
        state->queuedRunning = 0;
        // The next request starts before this one's callback: if 5 ends while 6 waits, anything
        // that 5's callback queues goes behind 6.
        if (auto* client = instanceSlot().get(); client && client->state_ == state) client->startNextQueued();
    }
    if (p.callback) p.callback(response);
}

void HttpClient::cancel(RequestId id) {
    State& s = *state_;
    auto it = s.pending.find(id);
    if (it == s.pending.end()) return;
    // Both flags are read before erase, which invalidates `it`. An entry left in the queue is
    // skipped later by startNextQueued().
    const bool started = it->second.started;
    const bool wasQueuedRunning = s.queuedRunning == id;
    s.pending.erase(it);
    if (started) cancelTransfer(id);
    if (wasQueuedRunning) {
        s.queuedRunning = 0;
        startNextQueued();
    }
}

void HttpClient::cancelAllFor(const void* owner) {
    // Null is the default owner, so it would otherwise match every request made without one.
    if (!owner) return;
    // Ids are collected first because cancel() erases from the map being walked. Cancelling a
    // running request may start the owner's next one; that id is in the list too, so it is stopped
    // in turn.
    std::vector<RequestId> ids;
    for (const auto& [id, p] : state_->pending) {
        if (p.owner == owner) ids.push_back(id);
    }
    for (RequestId id : ids) cancel(id);
}

}  // namespace engine::network
