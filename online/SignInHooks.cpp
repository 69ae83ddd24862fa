// Plugs the sign-in manager into the screens' service hooks when the library
// loads, so the splash below the online services can cut its chains off.
#include "online/SignInHooks.h"

#include "online/VNLoginManager.h"
#include "ui/ScreenServices.h"

void SignInHooks::install() {
    ScreenServices* services = ScreenServices::getInstance();
    services->deleteLoginCallbacks = [] { VNLoginManager::getInstance()->deleteAllCallbacks(); };
}

namespace {
const bool installed = (SignInHooks::install(), true);
}  // namespace
