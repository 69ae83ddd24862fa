/*
 * Turns identifiers and file names into lowercase words for a player to read. Both public
 * functions first cut the name down to its last part, split it with words(), and pass the list to
 * withoutFiller(), which drops the words that only tell the kind of thing named.
 */
#include "host/desktop/ReadableName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace desktop {

namespace {

// The casts matter in these helpers: the character functions are undefined for negative values,
// which bytes of non-ASCII text can have.
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Words at case changes ("AIMale" -> "AI", "Male"), between letters and
// digits and at every other character.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) out.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!isWordChar(c)) {
            flush();
            continue;
        }
        if (!word.empty()) {
            // A non-empty word means the previous character was added to it, so i is at least 1
            // here.
            const char prev = s[i - 1];
            const bool next = i + 1 < s.size() && isLower(s[i + 1]);
            // In "AIMale" the split comes at "M", an upper-case letter after another with a
            // lower-case one next, which gives "ai" and "male". "Text12" splits where digits
            // begin.
            if ((isLower(prev) && isUpper(c)) || (isDigit(prev) != isDigit(c)) ||
                (isUpper(prev) && isUpper(c) && next))
                flush();
        }
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    flush();
    return out;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string withoutFiller(const std::vector<std::string>& all, std::initializer_list<const char*> filler,
                          bool onlyTelling = false) {
    std::vector<std::string> kept;
    for (const std::string& w : all)
        if (std::none_of(filler.begin(), filler.end(), [&](const char* f) { return w == f; })) kept.push_back(w);
    if (onlyTelling) {
        // A name of digits alone ("Text_12") tells nothing either.
        const bool letters = std::any_of(kept.begin(), kept.end(), [](const std::string& w) { return !isDigit(w[0]); });
        return letters ? join(kept) : std::string();
    }
    // If everything was filler, the full list is kept: "btnText" gives "btn text" rather than
    // nothing.
    return join(kept.empty() ? all : kept);
}

}  // namespace

std::string readableName(const std::string& name, bool onlyTelling) {
    std::string base = name;
    const std::size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base.erase(0, slash + 1);
    // The folder is already gone, so a dot in a folder name cannot cut the file name. A dot in
    // first place is not taken for an extension.
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return withoutFiller(words(base), {"btn", "button", "txt", "text", "lbl", "label", "img", "image", "icon", "ic",
                                       "value", "val", "node", "sprite", "bg", "slider", "switch", "chk", "field", "scroll", "view"},
                         onlyTelling);
}

std::string readableScreenName(const std::string& className) {
    std::string base = className;
    const std::size_t colons = base.rfind("::");
    if (colons != std::string::npos) base.erase(0, colons + 2);
    // Corrected before the filler is dropped: "LeadeboardScene" becomes "leadeboard scene", then
    // "leaderboard scene", then "leaderboard".
    std::vector<std::string> all = words(base);
    // Class names keep their historical spelling; the player reads the word.
    for (std::string& w : all)
        if (w == "leadeboard") w = "leaderboard";
    return withoutFiller(all, {"scene", "screen"});
}

}  // namespace desktop
