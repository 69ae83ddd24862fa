/*
 * Decides from timestamps alone when a changing screen has settled enough to print. `due` takes in
 * the current state and answers, while `printed` has to follow each print, because it ends the
 * new-screen phase and records what counts as already seen. `busy` restarts the waits without
 * touching the remembered values.
 */
#include "host/desktop/ScreenPace.h"

#include <cctype>

namespace desktop {

std::string ScreenPace::withoutNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto digit = [&](std::size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!digit(i)) {
            out += text[i];
            continue;
        }
        // One mark stands for the whole number: "1,250" gives "#", but "7, 8" gives "#, #", since
        // a separator joins only when a digit follows it.
        out += '#';
        while (digit(i + 1) || ((text[i + 1] == '.' || text[i + 1] == ',') && digit(i + 2))) ++i;
    }
    return out;
}

void ScreenPace::Seen::update(const std::string& now, double time) {
    if (now != value) {
        value = now;
        since = time;
    }
}

bool ScreenPace::due(double now, const void* screen, const std::string& actionable, bool controls,
                     const std::string& shown) {
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
        fresh_ = true;
    }
    action_.update(actionable, now);
    words_.update(withoutNumbers(shown), now);
    text_.update(shown, now);
    if (fresh_)
        return now - text_.since >= kTextSettle || now - screenSince_ >= (controls ? kNewScreenLimit : kSplashLimit);
    // Controls that change and then return to their printed state before settling cause no print.
    return action_.value != action_.printed && now - action_.since >= kActionSettle &&
           (now - words_.since >= kActionSettle || now - action_.since >= kActionLimit);
}

void ScreenPace::busy(double now) {
    screenSince_ = now;
    action_.since = now;
    words_.since = now;
    text_.since = now;
}

void ScreenPace::printed() {
    fresh_ = false;
    action_.printed = action_.value;
}

}  // namespace desktop
