/*
 * Records a share request as a line of JSON and reports the outcome to the listener later on the
 * main thread. share decides whether there is anything to share, record writes the line, and the
 * result is queued in either case, so a request is answered even when it is refused.
 */
#include "platform/kit/DesktopShare.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <fstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace kit {

void DesktopShare::share(const ShareContent& content) {
    // A title alone is not enough: text, link or image must be filled. The result rests on this
    // test; a failed append in record is only logged.
    const bool ok = !(content.text.empty() && content.link.empty() && content.image.empty());
    if (ok) {
        engine::log("share: \"%s\" %s %s %s", content.title.c_str(), content.text.c_str(),
                    content.link.c_str(), content.image.c_str());
        record(content);
    }
    const std::string message = ok ? "shared" : "nothing to share";
    runOnMainThread(lifeline_.guard([this, ok, message] {
        // The listener registered now, not at the request, hears it.
        if (ShareListener* listener = getListener()) listener->onShareResult(ok, message);
    }));
}

std::string DesktopShare::getFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

void DesktopShare::record(const ShareContent& content) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Passes the length along so that a value with a null character inside is written whole.
    const auto put = [&writer](const char* key, const std::string& value) {
        writer.Key(key);
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    writer.StartObject();
    writer.Key("time");
    writer.Int64(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    put("title", content.title);
    put("text", content.text);
    put("link", content.link);
    put("image", content.image);
    writer.EndObject();
    const std::string path = getFilePath();
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << buffer.GetString() << '\n';
    // Flushed before the test because a write error may surface only when the buffer is emptied.
    file.flush();
    if (!file) engine::log("share: cannot append to %s", path.c_str());
}

}  // namespace kit
