#include "core/VNGameUtility.h"

#include <cstdint>
#include <ctime>
#include <vector>

#include "core/HostBridge.h"
#include "platform/network/HttpResponse.h"

namespace {

constexpr std::int64_t kTagOffset = 18278000;

// A letter place: 0 for '@' and below.
std::int64_t letterValue(char ch) {
    const int c = static_cast<unsigned char>(ch);
    return c > '@' ? c - '@' : 0;
}

std::int64_t digitValue(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

bool inLetterRange(char ch) { return ch >= '@' && ch <= 'Z'; }

// The leading decimal number of a text, 0 when it does not start with one
// (an optional sign, then digits; saturates rather than overflowing).
int leadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Far beyond any version part; keeps 100 * part within an int.
        if (value > 1000000) {
            value = 1000000;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int VNGameUtility::getUserIdFromTag(const std::string& tag) {
    if (tag.size() < 7) return 0;
    const std::int64_t id = letterValue(tag[0]) * 17576000 + letterValue(tag[1]) * 676000 +
                            letterValue(tag[2]) * 26000 + digitValue(tag[3]) * 2600 +
                            digitValue(tag[4]) * 260 + digitValue(tag[5]) * 26 +
                            letterValue(tag[6]) - kTagOffset;
    // The shipped decoder works in 32-bit signed arithmetic; keep its
    // wrap-around for the few out-of-range letters rather than overflowing.
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(id)));
}

bool VNGameUtility::isValidTag(const std::string& tag) {
    if (tag.size() != 7 && tag.size() != 8) return false;
    return inLetterRange(tag[0]) && inLetterRange(tag[1]) && inLetterRange(tag[2]) &&
           inLetterRange(tag.back());
}

bool VNGameUtility::checkIsNetworkAvailable() { return HostBridge::get()->isConnetToNetwork(); }

void VNGameUtility::getResponseBuffer(const char* body, std::size_t length,
                                      rapidjson::Document& document) {
    if (body == nullptr) return;
    // Our own terminated copy, one byte longer than the body, so the parser
    // never reads past what the server sent.
    std::vector<char> buffer(body, body + length);
    buffer.push_back('\0');
    document.Parse(buffer.data(), length);
}

void VNGameUtility::getResponseBuffer(const engine::network::HttpResponse* response,
                                      rapidjson::Document& document) {
    if (response == nullptr) return;
    getResponseBuffer(response->body.data(), response->body.size(), document);
}

std::string VNGameUtility::getTimeString() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return "H:" + std::to_string(local.tm_hour) + " M:" + std::to_string(local.tm_min) +
           " S:" + std::to_string(local.tm_sec);
}

std::string VNGameUtility::getCardAlphabetByNumber(int number) {
    switch (number) {
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        case 14: return "A";
        default: break;
    }
    if (number >= 2 && number <= 10) return std::to_string(number);
    return std::string();
}

std::string VNGameUtility::getStringForSuitType(int suit) {
    switch (suit) {
        case 1: return "Spade";
        case 2: return "Heart";
        case 3: return "Clover";
        case 4: return "Diamond";
        default: return std::string();
    }
}

int VNGameUtility::getAPIIntVersion(const std::string& version) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= version.size(); ++i) {
        const std::size_t dot = version.find('.', start);
        const std::size_t end = dot == std::string::npos ? version.size() : dot;
        parts[i] = leadingInt(version.substr(start, end - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return 100 * parts[0] + 10 * parts[1] + parts[2];
}
