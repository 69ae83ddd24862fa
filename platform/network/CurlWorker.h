#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::network {

// One transfer as the worker runs it. Its callbacks run on the worker
// thread; whoever made the job turns them into main-thread work.
struct CurlJob {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::string caFile;  // "" = the system's CA store
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;      // 0 = no overall limit
    long stallTimeoutSeconds = 0;  // >0: ends a transfer that moves nothing that long

    // Each received chunk; returning false aborts the transfer.
    std::function<bool(const char* data, std::size_t size)> onData;
    // Bytes so far and the announced total (0 when unknown).
    std::function<void(long long now, long long total)> onProgress;
    // Exactly once: the end of the transfer, or its cancellation (then
    // `cancelled` is true and nothing else is meaningful).
    std::function<void(bool cancelled, int curlCode, long status, const std::string& error)> onDone;
};

// Owns every libcurl handle, on one thread of its own, driving them with the
// multi interface. Jobs come in and cancellations go out through a locked
// inbox that wakes the thread.
class CurlWorker {
public:
    // Null once the worker has been shut down (process exit), for owners
    // released after it.
    static CurlWorker* getInstance();

    // Starts the job; `id` names it for cancel().
    void start(std::uint64_t id, std::shared_ptr<CurlJob> job);
    // The job stops soon; its onDone gets cancelled = true unless it had
    // finished already.
    void cancel(std::uint64_t id);

    static std::uint64_t nextId();

    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

private:
    CurlWorker();
    void run();
    void addJob(std::uint64_t id, std::shared_ptr<CurlJob> job);
    void finish(void* easy, bool cancelled, int code);

    struct Active;
    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<CurlJob>>> toStart_;
    std::vector<std::uint64_t> toCancel_;
    bool stopping_ = false;
    std::unordered_map<std::uint64_t, std::unique_ptr<Active>> active_;  // worker thread only
    std::thread thread_;
};

}  // namespace engine::network
