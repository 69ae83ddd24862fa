#include "platform/kit/DesktopShare.h"

#include "platform/engine/Log.h"

namespace kit {

void DesktopShare::share(const ShareContent& content) {
    const bool ok = !(content.text.empty() && content.link.empty() && content.image.empty());
    if (ok) {
        engine::log("share: \"%s\" %s %s %s", content.title.c_str(), content.text.c_str(),
                    content.link.c_str(), content.image.c_str());
    }
    const std::string message = ok ? "shared" : "nothing to share";
    runOnMainThread(lifeline_.guard([this, ok, message] {
        // The listener registered now, not at the request, hears it.
        if (ShareListener* listener = getListener()) listener->onShareResult(ok, message);
    }));
}

}  // namespace kit
