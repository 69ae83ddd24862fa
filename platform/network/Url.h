#pragma once

#include <string>
#include <string_view>

namespace engine::network {

// The parts of an absolute http(s) address that the network layer needs.
struct Url {
    std::string scheme;  // lower case: "http" or "https"
    std::string host;    // without brackets for IPv6 literals
    unsigned short port = 0;  // the scheme's default when none is given
    std::string path;    // at least "/"
    std::string query;   // without the '?'; may be empty

    // False for anything but a well-formed http or https address.
    static bool parse(std::string_view text, Url& out);

    // The address without its query: what may go into a log line, since the
    // query carries the access token. "…?<hidden>" marks that there was one.
    static std::string redacted(std::string_view text);

    bool isHttps() const { return scheme == "https"; }
    bool isHostAnIpLiteral() const;
    // host[:port] as a Host header wants it (brackets for IPv6).
    std::string hostHeader() const;
};

}  // namespace engine::network
