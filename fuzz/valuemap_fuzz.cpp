// libFuzzer target: reading a peer's JSON into a value map must never crash
// and, for what it accepts, a written map must read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/VNStringUtils.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged; keep the run quiet.
    engine::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ValueMap map = VNStringUtils::getValueMapFromString(text);
    const std::string written = VNStringUtils::getStringFromValueMap(map);
    const engine::ValueMap again = VNStringUtils::getValueMapFromString(written);
    if (again != map) std::abort();
    return 0;
}
