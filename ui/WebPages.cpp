/*
 * Looks up an address in the user settings and hands it to the platform to open, passing the
 * platform's result back.
 */
#include "ui/WebPages.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"

bool openWebPage(const char* setting) {
    const std::string address = engine::UserDefault::getInstance()->getStringForKey(setting, "");
    if (address.empty()) {
        engine::log("WebPages: no address in the setting %s", setting);
        return false;
    }
    return engine::Application::openURL(address);
}
