/*
 * Brackets a test with the same clearing at both ends: the director is reset, then the singletons
 * are dropped. beginAppTest clears before it sets anything up, so a test whose predecessor never
 * reached endAppTest still gets fresh singletons. FileUtils is not among the shared drops: only
 * endAppTest destroys it.
 */
#include "tests/support/AppReset.h"

#include "core/HostBridge.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "ui/ScreenServices.h"

namespace testsupport {

namespace {

void dropSingletons() {
    engine::network::HttpClient::destroyInstance();
    VNAdManager::destroyInstance();
    VNSoundManager::destroyInstance();
    VNDataManager::destroyInstance();
    UserDefaultManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    ResolutionManager::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::SimpleAudioEngine::end();
    ScreenServices::getInstance()->reset();
}

}  // namespace

void beginAppTest(const std::string& settingsFile, const std::string& writable, HostBridge* host) {
    engine::Director::getInstance()->reset();
    dropSingletons();
    // Comes after the old UserDefault is gone and before this function asks for a new one, so the
    // next instance is made with the path already in place.
    engine::UserDefault::setDatabasePath(settingsFile);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(writable);
    files->setWritablePath(writable);
    HostBridge::install(host);
}

void endAppTest() {
    engine::Director::getInstance()->reset();
    dropSingletons();
    // The host belongs to the caller, so its pointer must not stay installed once the test that
    // made it has ended.
    HostBridge::install(nullptr);
    engine::FileUtils::destroyInstance();
    engine::UserDefault::setDatabasePath("");
}

}  // namespace testsupport
