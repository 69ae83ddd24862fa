/*
 * Sets the client up around the local game server for each test, and gives the test ways to act as
 * a player and to read what the screen shows. SetUp brings up the app, its view and its routes,
 * then resets the server through control calls; a test next adds a player or signs in, shows a
 * screen, taps, and lets the engine's clock run before it checks. Much of the state sits in
 * process-wide managers, not in the fixture, so whatever a test changes there has to be put back
 * in SetUp or TearDown.
 */
#include "tests/support/ServerScreenTest.h"

#include <fstream>
#include <memory>

#include "ai/ComputerPlayers.h"
#include "app/ScreenRoutes.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChannelServices.h"
#include "online/ChatSocketServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/kit/PluginKit.h"
#include "screens/FramedScreen.h"
#include "tests/support/AppReset.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/OnlineReset.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace testsupport {

namespace {

// Hands the kit an empty pointer for each of the four plug-in kinds. The pointer's type tells
// install which kind is meant, so a bare nullptr could not stand in for it.
void freshKit() {
    auto* parts = kit::PluginKit::getInstance();
    parts->install(std::unique_ptr<kit::GamesAccount>());
    parts->install(std::unique_ptr<kit::SocialNetwork>());
    parts->install(std::unique_ptr<kit::Analytics>());
    parts->install(std::unique_ptr<kit::Share>());
}

// Null both when no scene runs and when the running scene is not a VNScene; popup() passes that
// null on, so callers check a single pointer.
VNScene* screen() { return dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene()); }
CommonPopup* popup() { return screen() != nullptr ? screen()->getCommonPopup() : nullptr; }

// The path is relative to the pop-up's "center" node. A failed ASSERT leaves just this helper, so
// the calling test goes on after it with the failure recorded.
void pressPopup(const char* path) {
    CommonPopup* box = popup();
    ASSERT_NE(box, nullptr);
    engine::Node* button = engine::ui::NodeFinder::find(box, std::string("center/") + path);
    ASSERT_NE(button, nullptr) << path;
    engine::Director* director = engine::Director::getInstance();
    // The tap goes by position on screen, so the opening clip has to finish before the button's
    // place is worked out.
    director->advance(0.5f);
    const engine::Size size = button->getContentSize();
    // The middle is taken in the button's own coordinates and then converted: a 200 x 80 button is
    // tapped at its local point (100, 40).
    director->getEventDispatcher()->injectTap(
        1, button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
    director->advance(0.5f);
}

}  // namespace

void ServerScreenTest::SetUp() {
    ASSERT_TRUE(serverRunning()) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1024.0f, 768.0f);
    engine::Director::getInstance()->setOpenGLView(view);
    ResolutionManager::getInstance();
    // The chat channel of the same server (its CA in the work folder), and
    // empty music and effect files there for the audio engine.
    ChannelServices::getInstance()->reset();
    // The routes between screens and the table's computer seats, as at launch.
    installScreenRoutes();
    installComputerPlayers();
    local().pointServerClientHere("60718");
    ASSERT_TRUE(local().pointChannelsHere(work, "60718"));
    // Each stream is a temporary, so a file is written and closed before the loop goes on to the
    // next one.
    for (const char* f : {"ButtonClick.mp3", "Vornel_Dashboard.mp3", "Vornel_GamePlay.mp3"})
        std::ofstream(work.file(f)) << "x";

    // Control calls run engine frames while they wait for the answer, so the director, view and
    // app state above have to be in place first.
    control("reset", "{}");
    // The server's build is the installed one: no update is asked for.
    control("config", R"({"androidBuildVersion":"00.03.85","iosBuildVersion":"00.03.85"})");
    // The server client and the friend-activity notices live for the
    // process: each test starts them as at launch.
    resetOnlineServices();

    freshKit();
    VNLoginManager::getInstance()->deleteAllCallbacks();
    // This manager is shared by the whole process, so its friend lists would otherwise still hold
    // the previous test's friends.
    VNFacebookManager* facebook = VNFacebookManager::sharedManager();
    facebook->friendList.clear();
    facebook->fetchedFriends.clear();
    facebook->friendIdList.clear();
    facebook->installServerLinks();
    social().reset();
    // Written after beginAppTest, so that it lands in this test's own settings store and points
    // the plug-in at the server's social network.
    engine::UserDefault::getInstance()->setStringForKey(kit::DesktopSocialNetwork::kProviderSetting,
                                                       social().address());
}

// googletest calls this even when an ASSERT in SetUp has failed, so it can follow a set-up that
// stopped half way. The fixture's host and work folder are destroyed right after it.
void ServerScreenTest::TearDown() {
    VNLoginManager::getInstance()->deleteAllCallbacks();
    VNFacebookManager::sharedManager()->stopUpdateOnlineStatus();
    ChatSocketServerHandler::destroyInstance();
    ChannelServices::getInstance()->reset();
    server()->stopListeningForNotification();
    resetOnlineServices();
    testsupport::endAppTest();
    freshKit();
}

testsupport::SocialControl ServerScreenTest::social() { return testsupport::SocialControl(local().server()); }

rapidjson::Document ServerScreenTest::control(const std::string& what, const std::string& body) {
    return testsupport::GameServerControl(local().server()).call(what, body);
}

// With signIn the new id and token are written straight into the server client; no login request
// is made, unlike signIn() below. A reply that is not a JSON object gives back a player with id 0
// and an empty token, and leaves the client as it was.
ServerPlayer ServerScreenTest::addPlayer(const std::string& json, bool signIn) {
    rapidjson::Document d = control("player", json);
    ServerPlayer p;
    if (!d.IsObject()) return p;
    p.userId = d["user_id"].GetUint64();
    p.accessToken = d["access_token"].GetString();
    if (signIn) {
        server()->userId = p.userId;
        server()->accessToken = p.accessToken;
    }
    return p;
}

std::vector<std::string> ServerScreenTest::queries(const std::string& method) {
    return testsupport::GameServerControl(local().server()).queries(method);
}

void ServerScreenTest::script(const std::string& json) { control("script", json); }

bool ServerScreenTest::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntilAtFrameRate(done, seconds);
}

// Runs the app's real sign-in chain and pumps the loop until its callback has answered. The
// optionals tell "no answer yet" from an answer of failure, so a refusal ends the wait at once
// instead of using up the time-out. Code 1 is the one result that counts as signed in; the social
// link is tried after that.
bool ServerScreenTest::signIn(bool socialToo) {
    std::optional<int> result;
    VNLoginManager::getInstance()->initialLogin([&result](int code) { result = code; });
    if (!testsupport::pumpUntil([&result] { return result.has_value(); }) || *result != 1) return false;
    if (!socialToo) return true;
    std::optional<bool> linked;
    VNLoginManager::getInstance()->facebookLogin([&linked](bool ok) { linked = ok; });
    return testsupport::pumpUntil([&linked] { return linked.has_value(); }) && *linked;
}

void ServerScreenTest::show(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    // runWithScene is for the first scene of a fresh director; later ones replace the running
    // scene. Either way the frame below has to pass before running() returns the new scene.
    if (director->getRunningScene() == nullptr) director->runWithScene(scene);
    else director->replaceScene(scene);
    advance(1.0f / 60.0f);
    ASSERT_EQ(running(), scene);
}

// Injects the tap without running a frame, so a test that waits for a clip or a scene change has
// to advance the clock itself.
void ServerScreenTest::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    engine::Director::getInstance()->getEventDispatcher()->injectTap(
        1, node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

bool ServerScreenTest::tap(const std::string& path, engine::Node* root) {
    engine::Node* node = engine::ui::NodeFinder::find(root != nullptr ? root : running(), path);
    if (node == nullptr) return false;
    tapNode(node);
    return true;
}

// False when the running screen is not a FramedScreen, as well as when the path finds nothing
// under its panel.
bool ServerScreenTest::tapOnPanel(const std::string& path) {
    auto* framed = dynamic_cast<FramedScreen*>(running());
    return framed != nullptr && tap(path, framed->getPanel());
}

// The frame lets the screen that the route asks for become the running one before the caller looks
// at it.
void ServerScreenTest::openRoute(SceneRoute route) {
    VNDataManager::getInstance()->openRoute(route);
    driver.frame();
}

// Unlike tap(), this finds the control by its visible title or number, or its node name, not by a
// path. The default settle of 0.6 s is 36 frames of 1/60 s.
bool ServerScreenTest::press(const std::string& what, float settle) {
    if (!driver.tap(what)) return false;
    driver.pass(settle);
    return true;
}

void ServerScreenTest::backKey() { engine::Director::getInstance()->getEventDispatcher()->injectBackKey(); }

std::string ServerScreenTest::popupTitle() {
    CommonPopup* box = popup();
    return box != nullptr && box->isVisible() ? box->getTitleText()->getString() : "<none>";
}

// Does not look at visibility, unlike popupTitle(): a hidden pop-up still gives its last text, so
// check the title first to know that it is open.
std::string ServerScreenTest::popupText() {
    CommonPopup* box = popup();
    return box != nullptr ? box->getDescriptionText()->getString() : "";
}

void ServerScreenTest::pressPopupOk() {
    CommonPopup* box = popup();
    ASSERT_NE(box, nullptr);
    // Both button groups have a btnOK, so the visible group decides which one is pressed.
    pressPopup(box->getOneButtonGroup()->isVisible() ? "oneButton/btnOK" : "twoButton/btnOK");
}

void ServerScreenTest::pressPopupCancel() { pressPopup("twoButton/btnCancel"); }

bool ServerScreenTest::busy() {
    VNScene* current = screen();
    return current != nullptr && current->getLoadingIndicator() != nullptr &&
           current->getLoadingIndicator()->isVisible();
}

}  // namespace testsupport
