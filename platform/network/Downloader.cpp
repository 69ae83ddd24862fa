/*
 * Streams a body to a temporary file on the worker thread and reports the outcome on the main
 * thread. download() registers a task in the shared Live record, opens a FileSink and gives the
 * worker a job whose callbacks own that sink. The task map is touched on the main thread only; the
 * callbacks carry just an id and a weak pointer to Live. A task found in the map is still owed a
 * result, so cancelling means erasing it, and a late completion then finds nothing to report.
 */
#include "platform/network/Downloader.h"

#include <curl/curl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/network/CurlWorker.h"
#include "platform/network/HttpClient.h"
#include "platform/network/MainThread.h"
#include "platform/network/Url.h"

namespace engine::network {

namespace {

// Worker-thread side of one download: the temporary file and the progress
// throttle.
struct FileSink {
    std::string tempPath;
    std::string finalPath;
    std::FILE* file = nullptr;
    std::chrono::steady_clock::time_point lastProgress{};

    ~FileSink() { close(); }
    void close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    void discard() {
        close();
        std::error_code ec;
        std::filesystem::remove(tempPath, ec);
    }
    // Flushes to the disk and moves the file into place.
    bool commit(std::string& error) {
        if (!file) {
            error = "no file";
            return false;
        }
        // fflush empties the stdio buffer into the system and fsync pushes that to the disk. Both
        // come before the rename, so the final name is not given to data still held in memory.
        const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        close();
        std::error_code ec;
        if (!flushed) {
            error = "could not write the file";
        } else {
            // On POSIX this replaces an older target in one step, so the old file stays until the
            // new one is complete.
            std::filesystem::rename(tempPath, finalPath, ec);
            if (!ec) return true;
            error = "could not move the file into place: " + ec.message();
        }
        // The message was copied into `error` above, so reusing `ec` here loses nothing.
        std::filesystem::remove(tempPath, ec);
        return false;
    }
};

}  // namespace

Downloader::Downloader() : live_(std::make_shared<Live>()) { live_->owner = this; }

Downloader::~Downloader() {
    cancelAll();
    // A main-thread callback may hold Live through its own lock(), so Live being there does not
    // prove that the owner is; this null does.
    live_->owner = nullptr;
}

std::uint64_t Downloader::download(const std::string& url, const std::string& storagePath,
                                   const std::string& identifier) {
    Task task;
    task.id = CurlWorker::nextId();
    task.url = url;
    task.identifier = identifier;
    FileUtils* files = FileUtils::getInstance();
    task.storagePath = files->isAbsolutePath(storagePath) ? storagePath : files->getWritablePath() + storagePath;
    // Registered before the checks, because fail() only posts an id and the posted function looks
    // the task up here. The caller thus has the id before onError runs.
    live_->tasks.emplace(task.id, task);

    Url parsed;
    // The argument is tested, not task.storagePath, which may already have the writable folder in
    // front.
    if (storagePath.empty() || !Url::parse(url, parsed)) {
        fail(task, storagePath.empty() ? "no storage path" : "bad address");
        return task.id;
    }
    if (!parsed.isHttps()) {
        fail(task, HttpClient::kPlainHttpRefused);
        return task.id;
    }
    const std::filesystem::path target(task.storagePath);
    if (target.has_parent_path()) files->createDirectory(target.parent_path().string());

    auto sink = std::make_shared<FileSink>();
    sink->finalPath = task.storagePath;
    // The id keeps two downloads to one target apart: task 7 for /data/a.zip writes
    // /data/a.zip.part7. Staying in the target's folder lets a plain rename finish the job.
    sink->tempPath = task.storagePath + ".part" + std::to_string(task.id);
    sink->file = std::fopen(sink->tempPath.c_str(), "wb");
    if (!sink->file) {
        fail(task, "could not create " + sink->tempPath);
        return task.id;
    }

    auto job = std::make_shared<CurlJob>();
    job->url = url;
    HttpClient* http = HttpClient::getInstance();
    job->caFile = http->getCaFile();
    job->connectTimeoutMs = static_cast<long>(http->getConnectTimeout() * 1000);
    // A large file may take longer than a request; only a stalled one ends.
    job->timeoutMs = 0;
    // Whole seconds, at least 1, since 0 would switch the stall check off: a setting of 0.5 is cut
    // to 0 and raised to 1.
    job->stallTimeoutSeconds = std::max(1L, static_cast<long>(http->getTimeout()));

    std::weak_ptr<Live> weak = live_;
    const std::uint64_t id = task.id;
    job->onData = [sink](const char* data, std::size_t size) {
        // A short write, as on a full disk, returns false and aborts the transfer; onDone then
        // discards the file.
        return std::fwrite(data, 1, size, sink->file) == size;
    };
    job->onProgress = [sink, weak, id](long long now, long long total) {
        const auto t = std::chrono::steady_clock::now();
        // At most one report per 50 ms: with chunks at 0, 20 and 50 ms, the one at 20 is dropped.
        // The last chunk can be dropped too, so completion is told by onSuccess, not by received
        // == expected.
        if (now == 0 || t - sink->lastProgress < std::chrono::milliseconds(50)) return;
        sink->lastProgress = t;
        runOnMainThread([weak, id, now, total] {
            auto live = weak.lock();
            if (!live || !live->owner) return;
            const auto it = live->tasks.find(id);
            if (it == live->tasks.end() || !live->owner->onProgress) return;
            // A copy, because the callback may cancel this task and so destroy the map entry.
            const Task copy = it->second;
            live->owner->onProgress(copy, now, total);
        });
    };
    job->onDone = [sink, weak, id](bool cancelled, int code, long status, const std::string& error) {
        if (cancelled) {
            sink->discard();
            return;
        }
        std::string why;
        bool ok = false;
        if (code != CURLE_OK) {
            why = error;
        } else if (status < 200 || status > 299) {
            why = "HTTP " + std::to_string(status);
        } else {
            ok = sink->commit(why);
        }
        // After a failed commit the file is already gone and this changes nothing; after a
        // transfer error or a bad status this is what removes it.
        if (!ok) sink->discard();
        runOnMainThread([weak, id, ok, why] {
            auto live = weak.lock();
            if (!live || !live->owner) return;
            const auto it = live->tasks.find(id);
            if (it == live->tasks.end()) return;  // cancelled meanwhile
            const Task task = it->second;
            // Erased before the callback, so activeCount() no longer counts the task and a
            // cancel() from inside the callback does nothing.
            live->tasks.erase(it);
            Downloader* owner = live->owner;
            if (ok) {
                if (owner->onSuccess) owner->onSuccess(task);
            } else {
                engine::log("download: %s failed: %s", Url::redacted(task.url).c_str(), why.c_str());
                if (owner->onError) owner->onError(task, why);
            }
        });
    };
    if (CurlWorker* worker = CurlWorker::getInstance()) worker->start(id, std::move(job));
    return id;
}

void Downloader::fail(const Task& task, const std::string& error) {
    engine::log("download: %s failed: %s", Url::redacted(task.url).c_str(), error.c_str());
    std::weak_ptr<Live> weak = live_;
    const std::uint64_t id = task.id;
    runOnMainThread([weak, id, error] {
        auto live = weak.lock();
        if (!live || !live->owner) return;
        const auto it = live->tasks.find(id);
        if (it == live->tasks.end()) return;
        const Task copy = it->second;
        live->tasks.erase(it);
        if (live->owner->onError) live->owner->onError(copy, error);
    });
}

void Downloader::cancel(std::uint64_t taskId) {
    CurlWorker* worker = CurlWorker::getInstance();
    // An unknown or finished id erases nothing and does not reach the worker. With the entry gone,
    // a completion already posted to the main thread stays silent too.
    if (live_->tasks.erase(taskId) && worker) worker->cancel(taskId);
}

void Downloader::cancelAll() {
    CurlWorker* worker = CurlWorker::getInstance();
    for (const auto& [id, task] : live_->tasks) {
        if (worker) worker->cancel(id);
    }
    live_->tasks.clear();
}

}  // namespace engine::network
