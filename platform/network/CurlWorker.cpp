/*
 * Runs HTTPS transfers on one background thread that drives a libcurl multi handle. start and
 * cancel only queue work under the mutex and wake the thread; run takes the queues, turns jobs
 * into easy handles with addJob, and ends them through finish. The job's callbacks run on that
 * thread, so a slow one holds up the other transfers. The multi handle is otherwise used by the
 * worker thread alone, since curl_multi_wakeup is the call libcurl allows from other threads.
 */
#include "platform/network/CurlWorker.h"

#include <curl/curl.h>

#include <atomic>

namespace engine::network {

// One transfer with everything libcurl points into while it runs: the job's body and callbacks,
// the header list and the error buffer. It must stay at one address until the easy handle is
// cleaned up, which the destructor does before freeing the headers.
struct CurlWorker::Active {
    std::uint64_t id = 0;
    std::shared_ptr<CurlJob> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {0};

    ~Active() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Without an onData callback the bytes are counted as taken and dropped.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<CurlJob*>(user);
    const size_t n = size * count;
    if (job->onData && !job->onData(data, n)) return 0;  // aborts with CURLE_WRITE_ERROR
    return n;
}

// Returning 0 lets the transfer go on, so a progress callback cannot stop it; cancel does that.
// dlTotal is 0 while the length is unknown.
int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* job = static_cast<CurlJob*>(user);
    if (job->onProgress) job->onProgress(static_cast<long long>(dlNow), static_cast<long long>(dlTotal));
    return 0;
}

}  // namespace

namespace {
// Kept outside the worker so that it can still be read after the worker's destruction at exit.
std::atomic<bool> workerGone{false};
}  // namespace

// Returns null once the worker's destructor has begun, so callers at exit must check.
CurlWorker* CurlWorker::getInstance() {
    static CurlWorker worker;
    return workerGone ? nullptr : &worker;
}

std::uint64_t CurlWorker::nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

CurlWorker::CurlWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Started last, because run uses multi_ from its first pass.
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    workerGone = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The thread must have left run before multi_ is cleaned up, as it may be inside a call on it.
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Returns before the transfer begins; a failure to start is reported later through onDone.
void CurlWorker::start(std::uint64_t id, std::shared_ptr<CurlJob> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toStart_.emplace_back(id, std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWorker::cancel(std::uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toCancel_.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Sets up one transfer on the worker thread. If it cannot start, onDone is called here and the
// Active frees its handles on return; otherwise active_ takes ownership.
void CurlWorker::addJob(std::uint64_t id, std::shared_ptr<CurlJob> job) {
    auto a = std::make_unique<Active>();
    a->id = id;
    a->job = std::move(job);
    a->easy = curl_easy_init();
    CurlJob& j = *a->job;
    if (!a->easy) {
        if (j.onDone) j.onDone(false, CURLE_FAILED_INIT, 0, "could not make a transfer");
        return;
    }
    CURL* e = a->easy;
    curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
    // Lets finish get from the easy handle back to its Active. The later move into active_ moves
    // only the unique_ptr, so this address stays valid.
    curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->error);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded program.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Peer and host checks are never switched off.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!j.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, j.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, j.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, j.timeoutMs);
    // Ends a transfer that stays below 1 byte a second for the given time; with 30, after 30 such
    // seconds. Zero or less leaves this check off.
    if (j.stallTimeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, j.stallTimeoutSeconds);
    }
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &j);
    if (j.onProgress) {
        // libcurl calls no progress function unless this is switched to 0.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &j);
    }
    if (j.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else if (j.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, j.method.c_str());
    }
    if (j.method != "GET" || !j.body.empty()) {
        // The explicit size lets a body contain zero bytes and makes an empty POST send a length
        // of 0. POSTFIELDS does not copy, so the body must live as long as the transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, j.body.data());
    }
    // No "100-continue" round trip before a body.
    a->headers = curl_slist_append(a->headers, "Expect:");
    for (const auto& h : j.headers) {
        if (h.find_first_of("\r\n") != std::string::npos) continue;  // would split the header block
        a->headers = curl_slist_append(a->headers, h.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        if (j.onDone) j.onDone(false, CURLE_FAILED_INIT, 0, "could not start the transfer");
        return;
    }
    active_[id] = std::move(a);
}

// Ends a transfer, whether completed or cancelled, and reports it once. The entry leaves active_
// before onDone runs, while owned keeps the job and handle alive until the callback returns.
void CurlWorker::finish(void* easy, bool cancelled, int code) {
    Active* a = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, reinterpret_cast<char**>(&a));
    if (!a) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), a->easy);
    long status = 0;
    curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // The buffer holds the more detailed message when libcurl wrote one; otherwise the code's
    // general text is used.
    if (code != CURLE_OK) error = a->error[0] ? a->error : curl_easy_strerror(static_cast<CURLcode>(code));
    auto owned = std::move(active_[a->id]);
    active_.erase(a->id);
    if (owned->job->onDone) owned->job->onDone(cancelled, code, status, error);
}

void CurlWorker::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<CurlJob>>> starting;
        std::vector<std::uint64_t> cancelling;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            // Swapping empties the queues quickly and frees the mutex before any callback runs, so
            // a callback may call start or cancel without a deadlock.
            starting.swap(toStart_);
            cancelling.swap(toCancel_);
        }
        // Starts come before cancels, so a job started and cancelled between two passes is found
        // and reported as cancelled. The other way round, the cancel would miss it and the job
        // would run.
        for (auto& [id, job] : starting) addJob(id, std::move(job));
        for (std::uint64_t id : cancelling) {
            const auto it = active_.find(id);
            // An id that has already finished or was never started is ignored, so no second onDone
            // follows.
            if (it != active_.end()) finish(it->second->easy, true, CURLE_ABORTED_BY_CALLBACK);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            // The result is passed by value because msg is no longer valid once finish removes its
            // handle.
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, false, msg->data.result);
        }
        // Sleeps until there is socket activity, a wakeup or 1000 ms have passed. A wakeup sent
        // before this call makes it return at once, so work queued in between does not wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Leaving: whatever still runs is dropped; its owners are gone too.
    for (auto& [id, a] : active_) curl_multi_remove_handle(multi, a->easy);
    // Frees the remaining transfers without calling their onDone.
    active_.clear();
}

}  // namespace engine::network
