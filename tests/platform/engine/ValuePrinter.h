#pragma once

#include <ostream>

#include "platform/engine/Value.h"

namespace engine {

// Readable values in test failure messages.
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.getDescription(); }

}  // namespace engine
