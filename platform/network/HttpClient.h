#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"

namespace engine::network {

// Asynchronous HTTP(S) requests. Transfers run on the network worker
// thread; every callback runs on the engine's main thread, once per request
// (success or failure: the time-outs guarantee an end), never for a
// cancelled one. TLS peer and host checks are always on, and only https
// addresses are fetched: a plain http one fails with kPlainHttpRefused,
// without a connection.
// Call it from the main thread only.
class HttpClient {
public:
    using RequestId = std::uint64_t;

    // Settings keys read from the settings store when the client is made.
    static constexpr const char* kCaFileKey = "NetworkCaFile";                  // string
    static constexpr const char* kConnectTimeoutKey = "NetworkConnectTimeout";  // seconds
    static constexpr const char* kTimeoutKey = "NetworkTimeout";                // seconds
    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;
    static constexpr const char* kPlainHttpRefused = "plain http refused: only https addresses are fetched";

    static HttpClient* getInstance();
    // Drops the client; pending callbacks are then never called (tests).
    static void destroyInstance();

    // Queued sending: requests run one after another, in order.
    RequestId send(HttpRequest request);
    // Sent at once, beside anything else running.
    RequestId sendImmediate(HttpRequest request);

    // The callback will not run. Unknown or finished ids are ignored.
    void cancel(RequestId id);
    // Cancels every request made with this owner.
    void cancelAllFor(const void* owner);

    // A PEM file of trusted roots; "" uses the system's store. A relative
    // name is looked up through the engine's search paths.
    void setCaFile(const std::string& path);
    const std::string& getCaFile() const { return caFile_; }
    void setConnectTimeout(double seconds);
    void setTimeout(double seconds);
    double getConnectTimeout() const { return connectTimeout_; }
    double getTimeout() const { return timeout_; }

    // Requests waiting or running whose callback is still due.
    std::size_t pendingCount() const { return state_->pending.size(); }

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();

    struct Pending {
        HttpRequest::Callback callback;
        const void* owner = nullptr;
        std::string tag;
        std::string loggedUrl;
        bool queued = false;
        bool started = false;
    };
    // Shared with the callbacks in flight, which find it gone after
    // destroyInstance.
    struct State {
        std::unordered_map<RequestId, Pending> pending;
        std::deque<std::pair<RequestId, HttpRequest>> queue;
        RequestId queuedRunning = 0;
    };

    RequestId enqueue(HttpRequest request, bool queued);
    void start(RequestId id, HttpRequest request);
    void startNextQueued();
    static void deliver(const std::weak_ptr<State>& weak, RequestId id, HttpResponse response);

    std::shared_ptr<State> state_;
    std::string caFile_;
    double connectTimeout_ = kDefaultConnectTimeout;
    double timeout_ = kDefaultTimeout;
};

}  // namespace engine::network
