/*
 * Finds the deepest bracket nesting in one pass without recursion; [{"a":[]}] gives 3, a bare
 * number 0. It counts brackets without checking that they match.
 */
#include "platform/network/JsonDepth.h"

#include <algorithm>

namespace engine::network {

int jsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

}  // namespace engine::network
