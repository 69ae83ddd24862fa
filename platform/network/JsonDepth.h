#pragma once

#include <string_view>

namespace engine::network {

// Deepest nesting of arrays and objects in a JSON text, strings (with their
// escapes) skipped. Checked before parsing or walking outside JSON, since
// both recurse.
int jsonNestingDepth(std::string_view text);

}  // namespace engine::network
