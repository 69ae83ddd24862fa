#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Value.h"

namespace engine {
namespace plist {

// XML property lists. dict -> ValueMap, array -> ValueVector, string, date
// and data -> string, integer -> int (unsigned or double when it does not
// fit), real -> double, true/false -> bool. Any malformed input gives an
// empty result and a log line naming `source`.
ValueMap parseMap(const char* data, size_t size, const std::string& source);
ValueVector parseVector(const char* data, size_t size, const std::string& source);

// An XML plist whose root is the value (a map, a list or a scalar). Map keys
// are written sorted; null values are written as empty strings.
std::string write(const Value& root);

}  // namespace plist
}  // namespace engine
