#include "platform/host/Shutdown.h"

#include <atomic>
#include <cstdlib>

#include "platform/engine/AnimationCache.h"
#include "platform/engine/Application.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/TextInput.h"
#include "platform/host/HostEngine.h"
#include "platform/jni/JniHelper.h"
#include "platform/network/HttpClient.h"

namespace engine {

namespace {

// Something was started that the orderly end has not ended yet.
std::atomic<bool> pending{false};

void endAtExit() {
    if (!pending.load()) return;
    // A frame running on another thread keeps what it uses: the process
    // ends around it rather than under it.
    if (!HostEngine::endForExit()) return;
    // The host may be ending too (after the JVM is destroyed, or with the
    // world stopped for System.exit): every host call takes its fallback.
    JniHelper::setJavaVM(nullptr);
    shutdown();
}

}  // namespace

bool shutdown() {
    Director* director = Director::getInstance();
    if (director->getScheduler()->currentFrame() != 0) {
        log("shutdown: refused inside a frame");
        return false;
    }
    pending.store(false);
    // 1.
    director->reset();
    // 2.
    Application::destroyHostInstance(true);
    // 3.
    ui::TextInput::getInstance()->closeKeyboard();
    // 4.
    SimpleAudioEngine::end();
    // 5.
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    // 6.
    network::HttpClient::destroyInstance();
    // 7.
    FileUtils::destroyInstance();
    // 8.
    UserDefault::destroyInstance();
    // What the destructors above handed to the pool.
    for (int round = 0; round < 8 && AutoreleasePool::getInstance()->size() > 0; ++round)
        AutoreleasePool::getInstance()->clear();
    return true;
}

void shutdownAtExit() {
    pending.store(true);
    static const bool registered = std::atexit(endAtExit) == 0;
    (void)registered;
}

}  // namespace engine
