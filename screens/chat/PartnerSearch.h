#pragma once

#include <string>

// Whether a partner row answers a search: the query, lowered, lies inside
// the lowered name (and is shorter than it), or else inside the lowered
// player tag (and is shorter than it). An empty query finds every partner
// with a name or a tag. Lowering touches ASCII letters only.
bool partnerMatches(const std::string& query, const std::string& name, const std::string& tag);
