/*
 * Matches a search text against a partner's name or tag, ignoring the case of ASCII letters.
 */
#include "screens/chat/PartnerSearch.h"

#include <algorithm>

namespace {

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool within(const std::string& query, const std::string& field) {
    // The query must be shorter than the field: "ann" finds "anna" but not "ann". An empty field
    // never matches.
    return !field.empty() && query.size() < field.size() && field.find(query) != std::string::npos;
}

}  // namespace

bool partnerMatches(const std::string& query, const std::string& name, const std::string& tag) {
    const std::string wanted = lowerAscii(query);
    return within(wanted, lowerAscii(name)) || within(wanted, lowerAscii(tag));
}
