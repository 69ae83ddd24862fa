/*
 * Builds a running app around each room test, with the engine, the client singletons and a
 * signed-in player "Me" all pointed at a local game server, and takes it down again. The state
 * lives in singletons, so SetUp clears the room ids and TearDown stops callbacks and listeners
 * before it resets the engine. Opening a waiting room runs in a chain: join on the server, create
 * the scene, replace the running one. Tests wait in two ways, by pumping until a condition holds
 * or by moving the engine's virtual time in fixed frames.
 */
#include "tests/screens/RoomScreens.h"

#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChannelServices.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "app/ScreenRoutes.h"
#include "screens/WaitingRoom.h"
#include "tests/support/AppReset.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/PlainScreen.h"
#include "ui/CommonPopup.h"
#include "ui/VNScene.h"

namespace roomtest {

void RoomScreenTest::SetUp() {
    // A fatal failure here skips the test body, but googletest still calls TearDown.
    ASSERT_TRUE(serverRunning()) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    engine::GLView* view = engine::GLView::create("rooms");
    view->setFrameSize(2495.f, 1152.f);
    engine::Director::getInstance()->setOpenGLView(view);
    ResolutionManager::getInstance();
    local().pointServerClientHere("60718");
    ASSERT_TRUE(local().pointChannelsHere(work, "60718"));
    control("reset");
    roomCourse(60000);
    installScreenRoutes();

    UserDefaultManager::getInstance()->setPlayerName("Me");
    rapidjson::Document me = control("player", R"({"name":"Me"})");
    // RapidJSON must not be asked for a member that does not exist, so the answer's shape is
    // checked before the id is read.
    ASSERT_TRUE(me.IsObject() && me.HasMember("user_id"));
    ServerHandler* server = ServerHandler::getInstance();
    // The fixture and the client get the same id, so a test can compare players with myUserId
    // without asking the server again.
    server->userId = myUserId = me["user_id"].GetUint64();
    server->accessToken = me["access_token"].GetString();
    // Zero stands for no room, the same value joinRandomRoom returns for a join that failed.
    server->roomId = server->roomUserId = 0;

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(testsupport::PlainScreen::create());
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
    // One frame with the plain screen, so that the test body starts from a running scene.
    director->advance(1.f / 60.f);
}

void RoomScreenTest::TearDown() {
    // The main menu a test reaches connects the chat: it goes while the engine runs.
    ChatSocketServerHandler::destroyInstance();
    // Room callbacks and notifications are dropped before the director resets, so that no server
    // message calls into a scene that is going away.
    ServerHandler::getInstance()->deleteAllWaitingRoomCallbacks();
    ServerHandler::getInstance()->stopListeningForNotification();
    engine::Director::getInstance()->reset();
    testsupport::pumpFor(0.05);  // retired clients go
    ChannelServices::getInstance()->reset();
    testsupport::endAppTest();
}

rapidjson::Document RoomScreenTest::control(const std::string& what, const std::string& body) {
    return testsupport::GameServerControl(local().server()).call(what, body);
}

// The three numbers go out as one JSON object: roomCourse(100, 20, 5) sends
// {"roomWait":100,"joinWait":20,"fillerDelay":5}.
void RoomScreenTest::roomCourse(int roomWait, int joinWait, int fillerDelay) {
    control("rooms", "{\"roomWait\":" + std::to_string(roomWait) + ",\"joinWait\":" + std::to_string(joinWait) +
                         ",\"fillerDelay\":" + std::to_string(fillerDelay) + "}");
}

int RoomScreenTest::joinRandomRoom(int size) {
    // Three states: -1 is no answer yet, 0 a refusal, 1 a join. A refusal makes the function
    // return 0 without failing the test; a wait that runs out also returns 0, but fails the
    // EXPECT.
    int got = -1;
    ServerHandler::getInstance()->joinRoom(size, [&got](bool ok) { got = ok ? 1 : 0; });
    EXPECT_TRUE(waitFor([&got] { return got != -1; }));
    return got == 1 ? ServerHandler::getInstance()->roomId : 0;
}

// The join comes first because the scene is made for a room the client already has. The scene is
// returned without being shown; nullptr means that the join did not succeed.
WaitingRoom* RoomScreenTest::createWaitingRoom(int size, const std::string& title) {
    if (joinRandomRoom(size) == 0) return nullptr;
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
    return WaitingRoom::createScene(title, size);
}

WaitingRoom* RoomScreenTest::openWaitingRoom(int size, const std::string& title) {
    WaitingRoom* room = createWaitingRoom(size, title);
    if (room == nullptr) return nullptr;
    engine::Director::getInstance()->replaceScene(room);
    advance(1.0 / 60.0);
    // A room that was created but is not the running scene after one frame is reported as nullptr,
    // so a caller has just one value to check.
    return running() == room ? room : nullptr;
}

bool RoomScreenTest::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

void RoomScreenTest::advance(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    const double until = director->getVirtualTime() + seconds;
    while (director->getVirtualTime() + 1e-9 < until) director->advance(1.f / 60.f);
}

engine::Scene* RoomScreenTest::running() { return engine::Director::getInstance()->getRunningScene(); }

namespace {
// Gives nullptr when the running scene is no VNScene, has no popup, or has one that is hidden, so
// a popup that was closed does not count.
CommonPopup* shownPopup() {
    auto* screen = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene());
    CommonPopup* popup = screen ? screen->getCommonPopup() : nullptr;
    return popup && popup->isVisible() ? popup : nullptr;
}
}  // namespace

// An empty string means either that no popup is up or that its description is empty; a test that
// needs a popup has to ask for a text that is not empty.
std::string RoomScreenTest::popupText() {
    CommonPopup* popup = shownPopup();
    return popup && popup->getDescriptionText() ? popup->getDescriptionText()->getString() : std::string();
}

std::string RoomScreenTest::popupTitle() {
    CommonPopup* popup = shownPopup();
    return popup && popup->getTitleText() ? popup->getTitleText()->getString() : std::string();
}

}  // namespace roomtest
