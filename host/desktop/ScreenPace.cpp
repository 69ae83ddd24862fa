#include "host/desktop/ScreenPace.h"

#include <cctype>

namespace desktop {

namespace {

// The text with every number as "#": what stays when only numbers change.
std::string withoutNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inNumber = false;
    for (char c : text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (digit && !inNumber) out += '#';
        if (!digit) out += c;
        inNumber = digit;
    }
    return out;
}

}  // namespace

bool ScreenPace::Seen::update(const std::string& now, double time) {
    if (now != value) {
        value = now;
        since = time;
    }
    return value != printed;
}

bool ScreenPace::due(double now, const void* screen, const std::string& actionable, const std::string& shown) {
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
        fresh_ = true;
    }
    action_.update(actionable, now);
    text_.update(withoutNumbers(shown), now);
    numbers_.update(shown, now);
    if (fresh_) return now - text_.since >= kTextSettle || now - screenSince_ >= kNewScreenLimit;
    const bool action = action_.update(actionable, now) && now - action_.since >= kActionSettle;
    const bool text = text_.update(withoutNumbers(shown), now) && now - text_.since >= kTextSettle;
    const bool numbers = numbers_.update(shown, now) && now - numbers_.since >= kNumberSettle;
    return action || text || numbers;
}

void ScreenPace::printed() {
    fresh_ = false;
    action_.printed = action_.value;
    text_.printed = text_.value;
    numbers_.printed = numbers_.value;
}

}  // namespace desktop
