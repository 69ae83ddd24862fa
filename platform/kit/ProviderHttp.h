#pragma once

#include <functional>
#include <string>

namespace kit {

// What a provider's reply brings: the HTTP status (0 when no reply came),
// the body, and why no reply came.
using ProviderDone = std::function<void(long status, const std::string& body, const std::string& error)>;

// Replies longer than this are treated as unreadable.
constexpr std::size_t kMaxProviderReply = 1 << 20;

// One request to a social-network provider through the engine's HTTP client
// (TLS verified, the query kept out of the log). Main thread; `done` runs on
// the main thread once. body is sent as JSON for POST; GET sends none.
void providerRequest(const std::string& method, const std::string& url, const std::string& body,
                     ProviderDone done);

// Percent-encodes a query value.
std::string urlEncode(const std::string& text);

}  // namespace kit
