#pragma once

#include <string>

namespace kit {

struct ShareContent {
    std::string text;
    std::string title;
    std::string image;  // a file path
    std::string link;
};

// Receives the outcome of a share, on the engine's main thread.
class ShareListener {
public:
    virtual ~ShareListener() = default;
    virtual void onShareResult(bool ok, const std::string& message) = 0;
};

// The platform's own share sheet.
class Share {
public:
    virtual ~Share() = default;
    // The outcome goes to the listener registered when it arrives (none:
    // dropped).
    virtual void share(const ShareContent& content) = 0;
    void setListener(ShareListener* listener) { listener_ = listener; }
    void removeListener() { listener_ = nullptr; }
    ShareListener* getListener() const { return listener_; }

private:
    ShareListener* listener_ = nullptr;
};

}  // namespace kit
