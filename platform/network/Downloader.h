#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::network {

// Downloads https addresses to files (plain http is refused, as by the
// HTTP client). The data goes to a temporary file beside the
// target, which is renamed into place only once the whole body has arrived;
// a failed, cut or cancelled download leaves no file behind (an older file at
// the target stays untouched). Progress and completion are reported on the
// main thread. Destroying the downloader cancels its tasks: none of its
// callbacks runs afterwards. Main thread only.
class Downloader {
public:
    struct Task {
        std::uint64_t id = 0;
        std::string url;
        std::string storagePath;  // the full target path
        std::string identifier;
    };
    std::function<void(const Task&, long long received, long long expected)> onProgress;  // expected 0 = unknown
    std::function<void(const Task&)> onSuccess;
    std::function<void(const Task&, const std::string& error)> onError;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // A relative storage path is taken inside the writable folder; missing
    // folders are made. Returns the task id.
    std::uint64_t download(const std::string& url, const std::string& storagePath,
                           const std::string& identifier = "");
    void cancel(std::uint64_t taskId);
    void cancelAll();
    std::size_t activeCount() const { return live_->tasks.size(); }

private:
    struct Live {
        Downloader* owner = nullptr;  // null once the downloader is gone
        std::unordered_map<std::uint64_t, Task> tasks;
    };
    void fail(const Task& task, const std::string& error);

    std::shared_ptr<Live> live_;
};

}  // namespace engine::network
