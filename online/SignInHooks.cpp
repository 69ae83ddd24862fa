// Plugs the sign-in chain into the screens' service hooks when the library
// loads, so the main menu opened with sign-in starts it on its own pop-up.
#include "online/SignInHooks.h"

#include "online/VNLoginManager.h"
#include "platform/engine/Log.h"
#include "ui/ScreenServices.h"

void SignInHooks::install() {
    ScreenServices* services = ScreenServices::getInstance();
    services->startInitialSignInOn = [](VNScene* screen) {
        VNLoginManager* login = VNLoginManager::getInstance();
        login->useScreen(screen);
        login->initialLogin([](int code) {
            engine::log("sign-in finished with %d", code);
            if (code == VNLoginManager::kResultSignedIn) VNLoginManager::getInstance()->updatePlayerBasicDetails();
        });
    };
    services->deleteLoginCallbacks = [] { VNLoginManager::getInstance()->deleteAllCallbacks(); };
}

namespace {
const bool installed = (SignInHooks::install(), true);
}  // namespace
