#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace engine::network {
struct HttpResponse;
}

// Small static helpers used across the game: player tags, the JSON body of a
// server reply, log texts, card names and build versions.
class VNGameUtility {
public:
    VNGameUtility() = delete;

    // The user id a player tag stands for (the inverse of
    // BuddyDetail::setTag). Needs at least seven characters (callers check
    // isValidTag first); a shorter text gives 0.
    static int getUserIdFromTag(const std::string& tag);
    // A tag of 7 or 8 characters whose first three and last characters lie in
    // '@'..'Z'. The digit places are not checked (see getUserIdFromTag).
    static bool isValidTag(const std::string& tag);

    // The host's answer on network reachability (no host: no network).
    static bool checkIsNetworkAvailable();
    // Asked before every request; there is no separate check to make.
    static bool checkIsNetworkReachable() { return true; }

    // Parses a reply body into the document; the caller checks
    // document.HasParseError(). A null body leaves the document untouched
    // (not an object).
    static void getResponseBuffer(const char* body, std::size_t length,
                                  rapidjson::Document& document);
    // The same for a server reply's body; a null reply leaves the document
    // untouched.
    static void getResponseBuffer(const engine::network::HttpResponse* response,
                                  rapidjson::Document& document);

    // The local time as "H:9 M:5 S:7" for log lines.
    static std::string getTimeString();
    // "2" to "10", "J", "Q", "K", "A" for 2 to 14; empty otherwise.
    static std::string getCardAlphabetByNumber(int number);
    // "Spade", "Heart", "Clover", "Diamond" for suits 1 to 4; empty otherwise.
    static std::string getStringForSuitType(int suit);
    // "a.b.c" as 100a + 10b + c; a part that is missing or not a number
    // counts 0, parts after the third are ignored.
    static int getAPIIntVersion(const std::string& version);
};
