/*
 * Brings the app up against a local test server for each menu test and takes it down again
 * afterwards. Every screen change asked for through the scene maker is recorded in opened, and
 * only the two main-menu routes get their real scene; other routes get a named StandIn, so a test
 * can check where the menu leads without building that screen. Game tables are recorded in games
 * in the same way. The helpers for menus and pop-ups start from the director's running scene, so
 * they see a new screen only once a frame has made it current.
 */
#include "tests/screens/MenuFixture.h"

#include "app/ScreenRoutes.h"
#include "core/ResolutionManager.h"
#include "core/VNAdManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "tests/support/AppReset.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/OnlineReset.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenServices.h"

namespace menutest {

namespace {
constexpr const char* kApplicationKey = "60718";
}  // namespace

// A failed init is answered with release, since the object is not yet in the autorelease pool. On
// success the pool holds the only reference, so the caller must run the scene or retain it before
// the pool is emptied.
StandIn* StandIn::create(const std::string& what) {
    auto* screen = new StandIn();
    if (!screen->init(VNSceneTypeOther)) {
        screen->release();
        return nullptr;
    }
    screen->what_ = what;
    screen->setName(what);
    screen->autorelease();
    return screen;
}

void MenuFixture::SetUp() {
    ASSERT_TRUE(serverRunning()) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    // The desktop host's window.
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(960.0f, 640.0f);
    engine::Director::getInstance()->setOpenGLView(view);
    // Dropped after the new view is set, so the manager made by the next call starts without
    // anything kept from an earlier test.
    ResolutionManager::destroyInstance();
    ResolutionManager::getInstance()->addSearchPaths();

    local().pointServerClientHere(kApplicationKey);
    ASSERT_TRUE(local().pointChannelsHere(work, kApplicationKey, true));
    control().call("reset", "{}");
    // The server's builds are the installed one: no update is asked for.
    control().call("config", R"({"androidBuildVersion":"00.03.85","iosBuildVersion":"00.03.85"})");
    testsupport::resetOnlineServices();
    ChatSocketServerHandler::destroyInstance();
    kit = std::make_unique<testsupport::ScriptedKit>();
    VNLoginManager::getInstance()->deleteAllCallbacks();
    VNFacebookManager::sharedManager()->friendList.clear();

    // The host has its banner loaded.
    VNAdManager::getInstance()->setBannerAdReady();
    installScreenRoutes();
    // Set after installScreenRoutes, so that this maker is the one in force during the test.
    VNDataManager::getInstance()->setSceneMaker([this](SceneRoute route, const RouteArgs& args) -> engine::Scene* {
        // A route the test has put in missing yields no scene and is not recorded, which lets a
        // test play a screen that cannot be made.
        for (SceneRoute absent : missing)
            if (absent == route) return nullptr;
        opened.push_back({route, args});
        if (route == SceneRoute::MainMenu || route == SceneRoute::MainMenuWithSignIn)
            return createSceneForRoute(route, args);
        return StandIn::create(routeName(route));
    });
    ScreenServices::getInstance()->createGameScene = [this](int mode, int level, int seats) -> engine::Scene* {
        games.emplace_back(mode, level, seats);
        return StandIn::create("table");
    };
}

void MenuFixture::TearDown() {
    VNLoginManager::getInstance()->deleteAllCallbacks();
    VNFacebookManager::sharedManager()->stopUpdateOnlineStatus();
    ServerHandler::getInstance()->stopListeningForNotification();
    // A network change a test made must not hold the next test's features back.
    ServerHandler::getInstance()->setCurrentNetworkStatus(NetworkCurrentStatusNormal);
    ChatSocketServerHandler::destroyInstance();
    testsupport::endAppTest();
    // The scripted kit goes last, so it is still there while the app is being ended.
    kit.reset();
}

// The first scene of a test has to be started and later ones replace it. The frame that follows
// lets the replacement take effect before the check. Expectations are used because a fatal
// assertion cannot stand in a function that returns a value.
MainMenuScene* MenuFixture::openMenu(bool doLogin) {
    MainMenuScene* scene = MainMenuScene::createScene(doLogin);
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) director->runWithScene(scene);
    else director->replaceScene(scene);
    driver.frame();
    EXPECT_EQ(running(), scene);
    return scene;
}

MainMenuScene* MenuFixture::menu() const { return dynamic_cast<MainMenuScene*>(running()); }

engine::Scene* MenuFixture::running() const { return engine::Director::getInstance()->getRunningScene(); }

bool MenuFixture::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

// Takes the id and token the test server gives for this player and stores them directly, without
// running the login chain. The stored login flag and the scripted games account are set as well,
// so that all three agree.
void MenuFixture::signIn(const std::string& playerJson) {
    rapidjson::Document d = control().call("player", playerJson);
    ASSERT_TRUE(d.IsObject());
    ServerHandler* server = ServerHandler::getInstance();
    server->userId = d["user_id"].GetUint64();
    server->accessToken = d["access_token"].GetString();
    UserDefaultManager::getInstance()->setPlayerLoggedIn(true);
    kit->gamesAccount().setSignedIn(true);
}

void MenuFixture::nameEntered() { VNDataManager::getInstance()->setBasicProfileUpdated(true); }

bool MenuFixture::popupShows() const {
    auto* screen = dynamic_cast<VNScene*>(running());
    return screen != nullptr && screen->getCommonPopup()->isVisible();
}

// The cast result is used only after popupShows has found it non-null; with no pop-up the title is
// empty.
std::string MenuFixture::popupTitle() const {
    auto* screen = dynamic_cast<VNScene*>(running());
    return popupShows() ? screen->getCommonPopup()->getTitleText()->getString() : std::string();
}

// A pop-up with one button is answered by that button whatever ok says: answerPopup(false) then
// taps oneButton/btnOK. With two buttons ok picks between btnOK and btnCancel. The half second
// afterwards gives the pop-up time to close.
void MenuFixture::answerPopup(bool ok) {
    auto* screen = dynamic_cast<VNScene*>(running());
    ASSERT_TRUE(popupShows());
    CommonPopup* popup = screen->getCommonPopup();
    const bool two = popup->getTwoButtonGroup()->isVisible();
    const char* path = !two ? "oneButton/btnOK" : ok ? "twoButton/btnOK" : "twoButton/btnCancel";
    driver.tap(engine::ui::NodeFinder::find(popup->getBox()->getParent(), path));
    pass(0.5f);
}

}  // namespace menutest
