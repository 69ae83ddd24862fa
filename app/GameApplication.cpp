/*
 * Takes the game from launch through background and foreground to shutdown. Launch sets up
 * services, view, search paths, audio and saved data before the loading scene runs. Going to the
 * background stops animation, sound and an online table's server callbacks and notes the time in
 * backgroundTime_; coming back restores them, with the time away deciding how the callbacks are
 * scheduled. A backgroundTime_ of 0 means that no absence is being timed.
 */
#include "app/GameApplication.h"

#include <ctime>

#include "ai/ComputerPlayers.h"
#include "app/HostAutoplay.h"
#include "app/ScreenRoutes.h"
#include "core/HXJniCommunicator.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ChatSocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/host/Shutdown.h"
#include "platform/kit/PluginKit.h"
#include "ui/LoadingScene.h"
#include "ui/ScreenLogLayer.h"
#include "ui/ScreenServices.h"
#include "ui/TableLifecycle.h"
#include "ui/VNScene.h"

namespace {

// The running table screen of an online game, or null.
TableLifecycle* runningOnlineTable() {
    // dynamic_cast passes null through, so a call before any scene runs simply yields null.
    auto* scene = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene());
    if (scene == nullptr || scene->getVNSceneType() != VNSceneTypeGame) return nullptr;
    // A cast across to a second base: it succeeds only when the scene's own class also derives
    // from TableLifecycle.
    auto* table = dynamic_cast<TableLifecycle*>(scene);
    if (table == nullptr) return nullptr;
    // Online games are mode 1 (mode 2 is not used; kept with it).
    const int mode = table->getGameMode();
    return mode == 1 || mode == 2 ? table : nullptr;
}

}  // namespace

GameApplication::GameApplication() {
    log_ = ScreenLogLayer::create();
    if (log_ != nullptr) {
        // The application's own reference, given back in the destructor; it keeps the layer alive
        // for as long as log_ points to it.
        log_->retain();
        log_->setLevelMask(31);
        log_->setFontFile(kLogFont);
        log_->setTimeoutSeconds(3000.0f);
        ScreenLogLayer::setShared(log_);
    }
}

GameApplication::~GameApplication() {
    if (log_ != nullptr) {
        // Another layer may have been made the shared one since, and that one has to stay. The
        // pointer is cleared before the release so that it cannot outlive the layer.
        if (ScreenLogLayer::getShared() == log_) ScreenLogLayer::setShared(nullptr);
        log_->release();
    }
    engine::SimpleAudioEngine::end();
}

GameApplication* GameApplication::createForHost() {
    engine::log("main: the library is loaded, making the application");
    // The old application goes before the new one is built: its destructor ends the audio engine,
    // which would otherwise hit the new application's sound. The new one is handed over as a
    // unique_ptr, so the raw pointer returned here is not the caller's to delete.
    engine::Application::destroyHostInstance();
    auto* app = static_cast<GameApplication*>(
        engine::Application::adoptHostInstance(std::make_unique<GameApplication>()));
    engine::shutdownAtExit();
    return app;
}

void GameApplication::destroyHostInstance() { engine::shutdown(); }

void GameApplication::applicationWillTerminate() {
    // UserDefaultManager is torn down last and so is still there while the others close.
    hostautoplay::close();
    ChatSocketServerHandler::destroyInstance();
    ChatHistroyHandler::destroyInstance();
    VNAdManager::destroyInstance();
    VNSoundManager::destroyInstance();
    VNDataManager::destroyInstance();
    ResolutionManager::destroyInstance();
    UserDefaultManager::destroyInstance();
}

// These settings belong to GLView as a whole and have to be in place before a view is created.
// They ask for 32 colour bits (four channels of 8) and 24 + 8 bits of depth and stencil.
void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

// Counts in whole seconds, the unit of the limit of 3 in applicationWillEnterForeground; clock_,
// when set, replaces the system time.
std::int64_t GameApplication::now() const {
    return clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr));
}

bool GameApplication::applicationDidFinishLaunching() {
    // 1.
    backgroundTime_ = 0;
    // 2.
    kit::PluginKit* kit = kit::PluginKit::getInstance();
    kit->share();
    kit->analytics()->logEvent(kOpenEvent, {{kOpenParameter, kOpenValue}});
    // 3.
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; a second one is not made.
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create(kWindowTitle));
    // 4.
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setClearColor(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    // 5.
    ResolutionManager::getInstance()->addSearchPaths();
    // 6.
    HXJniCommunicator::sharedManager()->initialiseAudio();
    // 7.
    VNDataManager* data = VNDataManager::getInstance();
    // Screen routes and computer players are installed before the first scene runs, so that later
    // screens find both in place.
    installScreenRoutes();
    installComputerPlayers();
    data->loadSavedPlayList();
    // 8.
    data->setCurrentSceneType(SceneTypeLoading);
    // 9.
    LoadingScene* splash = LoadingScene::createScene();
    // Without a first scene there is nothing to run, so the launch reports failure before the
    // director is started.
    if (splash == nullptr) {
        engine::log("GameApplication: the splash screen could not be made");
        return false;
    }
    director->runWithScene(splash);
    return true;
}

// With notices at 100 and 105 and a return at 106, the time away is 6 and not 1, because the
// second notice leaves the first time alone.
void GameApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    // 1.
    director->stopAnimation();
    // 2.
    if (TableLifecycle* table = runningOnlineTable()) table->deleteServerCallbacks();
    // 3.
    VNSoundManager::getInstance()->disableSound();
    // 4. A second notice keeps the first time.
    if (backgroundTime_ == 0) backgroundTime_ = now();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    // 1.
    director->startAnimation();
    // 2. The chat inbox after a push notification. The inbox records its own
    // scene type once it opens; a sign-in that fails leaves the type as it was.
    // An online table that the inbox replaces leaves its room first, so the
    // other players do not wait for a seat that is gone.
    bool switching = false;
    if (ScreenServices::getInstance()->pushNotificationPressed()) {
        switching = VNDataManager::getInstance()->loadNotificationScene(false);
        // The table leaves its room only once the inbox is really being loaded; if that fails, the
        // table plays on and gets its callbacks back below.
        if (switching)
            if (TableLifecycle* table = runningOnlineTable()) table->leavingGame();
    }
    // 3. A table that is being replaced gets no callbacks back.
    if (backgroundTime_ != 0 && !switching) {
        // Left at 100 and back at 102 gives 2, the short way; back at 103 gives 3, which already
        // takes the full scheduling. A foreground notice with no background before it never gets
        // here.
        const std::int64_t elapsed = now() - backgroundTime_;
        if (TableLifecycle* table = runningOnlineTable()) {
            if (elapsed < 3) table->scheduleServerCallbacksForBelow3Seconds();
            else table->scheduleServerCallbacks();
        }
    }
    // 4.
    VNSoundManager::getInstance()->enableSound();
    // Without this reset the next background notice would keep the old time, and the next absence
    // would be measured from the earlier one.
    backgroundTime_ = 0;
}
