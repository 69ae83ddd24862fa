// libFuzzer target: the XML plist reader must return (possibly empty) values
// for any input, and a written plist must read back equal.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/engine/Plist.h"

namespace {

// Equality that counts NaN equal to NaN (a "nan" real reads back as NaN).
bool same(const engine::Value& a, const engine::Value& b) {
    using T = engine::Value::Type;
    // The type counts as well as the number: an integer 1 and a double 1.0 differ.
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case T::DOUBLE:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case T::VECTOR: {
            const auto &x = a.asValueVector(), &y = b.asValueVector();
            // Equal sizes keep y[i] in range below.
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!same(x[i], y[i])) return false;
            return true;
        }
        case T::MAP: {
            const auto &x = a.asValueMap(), &y = b.asValueMap();
            if (x.size() != y.size()) return false;
            // Keys are unique, so with equal sizes finding each key of x in y is enough and no
            // reverse pass is needed.
            for (const auto& [k, v] : x) {
                auto it = y.find(k);
                if (it == y.end() || !same(v, it->second)) return false;
            }
            return true;
        }
        default:
            return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once, so the log is redirected on the first input, before anything
    // is parsed.
    static const bool quiet = [] {
        engine::setLogFile("/dev/null");
        return true;
    }();
    (void)quiet;
    const char* text = reinterpret_cast<const char*>(data);
    // The same bytes go to both readers. They need not end in a zero, so the size goes with them.
    engine::ValueMap map = engine::plist::parseMap(text, size, "fuzz");
    engine::ValueVector list = engine::plist::parseVector(text, size, "fuzz");
    // An empty result has nothing to write back, so that check is skipped.
    if (!map.empty()) {
        const std::string again = engine::plist::write(engine::Value(map));
        engine::Value back(engine::plist::parseMap(again.data(), again.size(), "fuzz-roundtrip"));
        // The trap ends the process, which makes libFuzzer report the input.
        if (!same(back, engine::Value(map))) __builtin_trap();
    }
    if (!list.empty()) {
        const std::string again = engine::plist::write(engine::Value(list));
        engine::Value back(engine::plist::parseVector(again.data(), again.size(), "fuzz-roundtrip"));
        if (!same(back, engine::Value(list))) __builtin_trap();
    }
    return 0;
}
