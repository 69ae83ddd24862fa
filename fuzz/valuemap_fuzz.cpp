// libFuzzer target: reading a peer's JSON into a value map must never crash,
// must give the values of the parsed document converted by getValueFromJSON
// (the reading builds them straight from the text), and, for what it
// accepts, a written map must read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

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
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    engine::Value reference;
    if (!document.HasParseError() && document.IsObject()) reference = VNStringUtils::getValueFromJSON(document);
    if (reference.getType() != engine::Value::Type::MAP) reference = engine::ValueMap();
    if (engine::Value(map) != reference) std::abort();
    const std::string written = VNStringUtils::getStringFromValueMap(map);
    const engine::ValueMap again = VNStringUtils::getValueMapFromString(written);
    if (again != map) std::abort();
    return 0;
}
