#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/network/HttpResponse.h"

namespace engine::network {

class MultipartForm;

// One request for the HTTP client. Plain data: fill it, hand it to
// HttpClient::send or sendImmediate, keep the id to cancel it.
struct HttpRequest {
    enum class Method { Get, Post, Put, Delete };
    using Callback = std::function<void(const HttpResponse&)>;

    Method method = Method::Get;
    std::string url;
    // "Name: value" lines, sent in this order after the client's own.
    std::vector<std::string> headers;
    std::string body;
    // Handed back in the response (a cache file name, a method name).
    std::string tag;
    // Whoever the callback belongs to; HttpClient::cancelAllFor(owner) drops
    // every request of a screen that closes.
    const void* owner = nullptr;
    // Runs on the main thread exactly once, unless the request is cancelled.
    Callback callback;
    // Per-request limits in seconds; 0 takes the client's settings.
    double connectTimeout = 0;
    double timeout = 0;

    // Makes the body the form and sets its Content-Type header.
    void setMultipartForm(const MultipartForm& form);
};

}  // namespace engine::network
