/*
 * Turns usage events and screen changes into JSON objects and appends them, one a line, to a file.
 * Both public calls build their line in a local buffer, begin it with startLine and pass the text
 * to append, so no state is kept between calls.
 */
#include "platform/kit/DesktopAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <fstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace kit {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Leaves the object open after the time: the caller adds its own members and must call EndObject.
void startLine(Writer& writer) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    writer.StartObject();
    writer.Key("time");
    writer.Int64(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

void DesktopAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    startLine(writer);
    writer.Key("event");
    // The explicit length keeps a name whole even if it holds a null character, which the writer
    // escapes.
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("parameters");
    writer.StartObject();
    for (const auto& [key, value] : parameters) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    writer.EndObject();
    append(buffer.GetString());
}

void DesktopAnalytics::setScreenName(const std::string& name) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    startLine(writer);
    writer.Key("screen");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.EndObject();
    append(buffer.GetString());
}

std::string DesktopAnalytics::getFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

void DesktopAnalytics::append(const std::string& line) const {
    const std::string path = getFilePath();
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << '\n';
    // Writes are buffered, so the flush must precede the test for a full disk to show up there.
    file.flush();
    if (!file) {
        engine::log("analytics: cannot append to %s", path.c_str());
    }
}

}  // namespace kit
