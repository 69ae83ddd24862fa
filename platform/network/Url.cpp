/*
 * Splits an absolute http or https address into its parts, and puts the host and port together
 * again for a Host header. Parsing works from the outside in: scheme, fragment, authority, then
 * host and port, and last path and query. It is strict, so what comes through has a known scheme,
 * a host, a port other than zero and a path. Redacting works on the raw text instead and needs no
 * successful parse.
 */
#include "platform/network/Url.h"

#include <arpa/inet.h>

#include <cctype>

namespace engine::network {

namespace {

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The colon is left out on purpose of the split below: "a:b:80" is cut at its last colon, and the
// host "a:b" then fails here.
bool validHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

bool Url::parse(std::string_view text, Url& out) {
    // Cleared first and filled step by step, so after a false return out may hold some of the
    // parts. Use it only after true.
    out = Url{};
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    out.scheme = lower(text.substr(0, schemeEnd));
    if (out.scheme != "http" && out.scheme != "https") return false;
    std::string_view rest = text.substr(schemeEnd + 3);
    // A fragment never goes on the wire.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const auto authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return false;  // no user info

    std::string_view portText;
    // "[::1]:8080" gives the host "::1" and the port text "8080". After the bracket only a colon
    // or the end may come. The literal keeps its case, while host names are lowered.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            portText = after.substr(1);
        }
        in6_addr probe{};
        if (inet_pton(AF_INET6, out.host.c_str(), &probe) != 1) return false;
    } else {
        const auto colon = authority.rfind(':');
        out.host = lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        if (out.host.empty()) return false;
        for (char c : out.host) {
            if (!validHostChar(c)) return false;
        }
    }
    if (out.host.empty()) return false;
    if (!portText.empty()) {
        // At most five digits keeps the value at 99999 or less, so the sum cannot overflow before
        // the range check. Leading zeros count towards the five.
        if (portText.size() > 5) return false;
        unsigned value = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return false;
        out.port = static_cast<unsigned short>(value);
    } else {
        out.port = out.scheme == "https" ? 443 : 80;
    }

    const auto q = tail.find('?');
    out.path = std::string(tail.substr(0, q));
    if (q != std::string_view::npos) out.query = std::string(tail.substr(q + 1));
    if (out.path.empty()) out.path = "/";
    // Spaces and control characters would break the request line that carries the target. The cast
    // lets bytes above 127 pass, which a signed char would make negative.
    for (char c : out.path) {
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    for (char c : out.query) {
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    return true;
}

std::string Url::redacted(std::string_view text) {
    const auto cut = text.find_first_of("?#");
    if (cut == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, cut));
    if (text[cut] == '?') out += "?<hidden>";
    return out;
}

bool Url::isHostAnIpLiteral() const {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

std::string Url::hostHeader() const {
    in6_addr v6{};
    // Parsing strips the brackets of an IPv6 host, so they are put back here. The port is left out
    // only when it is the scheme's own: https on 8443 gives "h:8443", and http on 443 gives
    // "h:443".
    std::string h = inet_pton(AF_INET6, host.c_str(), &v6) == 1 ? "[" + host + "]" : host;
    const bool defaultPort = (scheme == "https" && port == 443) || (scheme == "http" && port == 80);
    if (!defaultPort) h += ":" + std::to_string(port);
    return h;
}

}  // namespace engine::network
