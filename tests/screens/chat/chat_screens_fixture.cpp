/*
 * Builds the ground for the chat tests in layers: touches injected into the engine, an offline app
 * with a screen and pop-up, a second player with a socket of its own, and a client signed in to a
 * local test server. Much of the client's state sits in singletons that outlive a test, so set-up
 * and tear-down both clear it, and the server layer comes up after the app and goes down before
 * it. Socket answers are awaited by pumping the main loop. Peer bypasses the client's own
 * handlers, so a test sees what the other side received.
 */
#include "tests/screens/chat/ChatScreens.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/VNDataManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ChannelServices.h"
#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/AppReset.h"
#include "tests/support/ControlCall.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TestServer.h"
#include "ui/CommonPopup.h"

namespace chattest {

using engine::network::SocketIOClient;

// --- the finger ---

namespace {
engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }
}  // namespace

// The middle is taken in the node's own space and then converted, so the position and scale of the
// node and its parents, and any scrolling, are included. Take it again after the node has moved.
engine::Vec2 Finger::middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}
// All gestures use touch id 1, so they act as one finger: end a press with release() or cancel()
// before the next one begins.
void Finger::press(const engine::Vec2& at) { events()->injectTouchBegan(1, at); }
void Finger::moveTo(const engine::Vec2& at) { events()->injectTouchMoved(1, at); }
void Finger::release(const engine::Vec2& at) { events()->injectTouchEnded(1, at); }
void Finger::cancel(const engine::Vec2& at) { events()->injectTouchCancelled(1, at); }
void Finger::tap(const engine::Node* node) { events()->injectTap(1, middleOf(node)); }

// --- offline ---

void ChatEntryTest::SetUp() {
    testsupport::beginAppTest(dir.file("settings.sqlite"), dir.path() + "/writable/", &host);
    testsupport::useTestFrame(1024.0f, 768.0f);
    // Dropped at both ends of a test, so that no chat history held in memory passes from one test
    // to the next.
    ChatHistroyHandler::destroyInstance();
}

void ChatEntryTest::TearDown() {
    ChatHistroyHandler::destroyInstance();
    testsupport::endAppTest();
}

void ChatEntryTest::show(engine::Scene* scene) {
    // A failed assertion leaves this function but not the test that called it.
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(testsupport::showScene(scene));
}

// Null when the running scene is not a VNScene; popupShows() takes that as not shown.
CommonPopup* ChatEntryTest::popup() {
    auto* screen = dynamic_cast<VNScene*>(running());
    return screen ? screen->getCommonPopup() : nullptr;
}

bool ChatEntryTest::popupShows(const std::string& title) {
    CommonPopup* p = popup();
    // Visibility is checked along with the title, since a hidden pop-up can still carry its last
    // title.
    return p != nullptr && p->isVisible() && p->getTitleText()->getString() == title;
}

// Calls the button handlers directly, without a touch. A pop-up with one button has no way to say
// no, so either answer presses OK there.
void ChatEntryTest::answerPopup(bool yes) {
    CommonPopup* p = popup();
    ASSERT_NE(p, nullptr);
    const bool two = p->getTwoButtonGroup()->isVisible();
    if (yes) p->onOkButtonPressed(nullptr, engine::ui::TouchEventType::Ended);
    else if (two) p->onCancelButtonPressed(nullptr, engine::ui::TouchEventType::Ended);
    else p->onOkButtonPressed(nullptr, engine::ui::TouchEventType::Ended);
    advance(1.0f);  // the closing clip, then the button's callback
}

// --- a second player ---

Peer::Peer(const testsupport::TestServer& server, const std::string& caFile, std::uint64_t id, std::string accessToken)
    : userId(id), token(std::move(accessToken)), server_(server), caFile_(caFile) {}

Peer::~Peer() {
    if (socket_) socket_->release();
}

// Must succeed before say() or delayNextMessage(), which use the socket unchecked. The handlers
// are set before the join is sent, so its answer cannot arrive unheard. False means that the
// connection or the answer did not come in time.
bool Peer::join() {
    socket_ = SocketIOClient::connect(server_.url("/chat"), nullptr, caFile_);
    if (!socket_ || !testsupport::pumpUntil([this] { return socket_->isConnected(); })) return false;
    bool joined = false;
    socket_->on("chat_joined", [&joined](SocketIOClient*, const std::string&) { joined = true; });
    // The event name carries the listener's id, for example "chatUser_77" for user 77. Data
    // without a string "message" is passed over. The handler holds `this`, so a joined Peer must
    // stay at its address, which the unique_ptr from peer() sees to.
    socket_->on("chatUser_" + std::to_string(userId), [this](SocketIOClient*, const std::string& data) {
        rapidjson::Document d;
        d.Parse(data.c_str(), data.size());
        if (d.IsObject() && d.HasMember("message") && d["message"].IsString()) heard.push_back(d["message"].GetString());
    });
    socket_->emit("join_chat",
                  "{\"user_id\":" + std::to_string(userId) + ",\"access_token\":\"" + token + "\"}");
    const bool ok = testsupport::pumpUntil([&joined] { return joined; });
    // The handler refers to the local `joined`, so it has to go before the function returns, also
    // after a timeout. delayNextMessage() does the same with `set`.
    socket_->on("chat_joined", nullptr);
    return ok;
}

void Peer::say(std::uint64_t to, const std::string& text) {
    rapidjson::Document d(rapidjson::kObjectType);
    auto& a = d.GetAllocator();
    d.AddMember("sender_id", rapidjson::Value(static_cast<uint64_t>(userId)), a);
    d.AddMember("access_token", rapidjson::Value(token.c_str(), a), a);
    d.AddMember("receiver_id", rapidjson::Value(static_cast<uint64_t>(to)), a);
    // The writer escapes quotes and line breaks, and the explicit length keeps a text with a zero
    // byte whole. Nothing waits for delivery here.
    d.AddMember("message", rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a), a);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    d.Accept(writer);
    socket_->emit("message", out.GetString());
}

// Waits for the server's confirmation, so that a message sent after a true result meets a delay
// already in force.
bool Peer::delayNextMessage(int ms) {
    bool set = false;
    socket_->on("chat_delay_set", [&set](SocketIOClient*, const std::string&) { set = true; });
    socket_->emit("chat_delay", "{\"ms\":" + std::to_string(ms) + "}");
    const bool ok = testsupport::pumpUntil([&set] { return set; });
    socket_->on("chat_delay_set", nullptr);
    return ok;
}

// Goes over plain requests and needs no join(). The token is encoded here, but `parameters` is
// appended as it stands: it must begin with '&' and be encoded by the caller.
std::string Peer::request(const std::string& method, const std::string& parameters) const {
    const std::string path = std::string(ServerHandler::kPath) + "?applicationKey=60718&user_id=" +
                             std::to_string(userId) + "&access_token=" + ServerHandler::urlencode(token) +
                             "&methodName=" + method + parameters;
    return testsupport::controlCall(server_, path).body;
}

// --- against the server ---

void ChatServerTest::SetUp() {
    ChatEntryTest::SetUp();
    ASSERT_TRUE(serverRunning()) << "no test server";
    local().pointServerClientHere("60718");
    control("reset", "{}");
    ASSERT_TRUE(local().copyCaFile(work.file("cacert.pem")));
    engine::FileUtils::getInstance()->addSearchPath(work.path(), true);
    ChannelServices::getInstance()->reset();
    // Set after reset(), so that the reset cannot undo it, and before the socket handler is next
    // created.
    ChannelServices::getInstance()->socketPort = local().server().port();
    ChatSocketServerHandler::destroyInstance();

    ServerHandler* s = ServerHandler::getInstance();
    s->roomId = s->roomUserId = s->totalPlayers = 0;
    s->lastNotificationId = -1;
    s->requestStatus[0] = s->requestStatus[1] = ServerRequestStatusIdle;
    s->networkStatus = NetworkCurrentStatusNormal;
    s->links = OnlineLinks();
    s->gameRequestListener = nullptr;
    s->notifications.clear();
    PeekNotificationHandler::getInstance()->noticeQueue.clear();
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    social->friendList.clear();
    social->fetchedFriends.clear();
    social->friendIdList.clear();
    social->unknownSenderListener = nullptr;
    // Comes after `links` was emptied above; in the other order, links set by this call would be
    // wiped.
    social->installServerLinks();

    // The player is made on the freshly reset server, and its id and token then sign the client
    // in.
    me = addPlayer(R"({"name":"Ann"})");
    s->userId = me.userId;
    s->accessToken = me.token;
    recordRoutes();
}

void ChatServerTest::TearDown() {
    ServerHandler* s = ServerHandler::getInstance();
    // Polling stops before the screens and handlers go, so no new request starts while they are
    // taken down.
    s->stopListeningForNotification();
    engine::Director::getInstance()->reset();  // the screens go first
    ChatSocketServerHandler::destroyInstance();
    VNFacebookManager::sharedManager()->friendList.clear();
    VNFacebookManager::sharedManager()->unknownSenderListener = nullptr;
    s->gameRequestListener = nullptr;
    s->userId = 0;
    s->accessToken.clear();
    ChannelServices::getInstance()->reset();
    settle(0.05);  // let retired clients go
    ChatEntryTest::TearDown();
}

// Routes are recorded and not opened, so the screen under test stays in place. Both vectors grow
// together: routeArgs[i] belongs to routes[i].
void ChatServerTest::recordRoutes() {
    VNDataManager::getInstance()->setSceneOpener([this](SceneRoute route, const RouteArgs& args) {
        routes.push_back(route);
        routeArgs.push_back(args);
    });
}

ChatServerTest::Player ChatServerTest::addPlayer(const std::string& json) {
    rapidjson::Document d = testsupport::GameServerControl(local().server()).call("player", json);
    Player p;
    // A reply that is no object gives a default Player.
    if (!d.IsObject()) return p;
    p.userId = d["user_id"].GetUint64();
    p.token = d["access_token"].GetString();
    return p;
}

// Adds to the local friend list and tells the server nothing. The list and the caller share one
// record, so a change made through either is seen by both.
std::shared_ptr<BuddyDetail> ChatServerTest::addFriend(const Player& player, const std::string& name) {
    auto record = std::make_shared<BuddyDetail>();
    record->userId = player.userId;
    record->name = name;
    record->setTag();
    VNFacebookManager::sharedManager()->friendList.push_back(record);
    return record;
}

bool ChatServerTest::connectChat() {
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    chat->reconnectChat(nullptr);
    // The flag says that the socket is up, not that the join has arrived, hence the short fixed
    // wait after it.
    if (!waitFor([chat] { return chat->socketConnected; })) return false;
    settle(0.1);  // the join reaches the server
    return true;
}

std::unique_ptr<Peer> ChatServerTest::peer(const Player& player) {
    auto p = std::make_unique<Peer>(local().server(), local().certs().caFile, player.userId, player.token);
    EXPECT_TRUE(p->join());
    return p;
}

std::string ChatServerTest::control(const std::string& what, const std::string& body) const {
    return testsupport::controlCall(local().server(), "/__game/" + what, body).body;
}

std::vector<std::string> ChatServerTest::queries(const std::string& method) const {
    return testsupport::GameServerControl(local().server()).queries(method);
}

void ChatServerTest::script(const std::string& json) const { control("script", json); }

bool ChatServerTest::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

bool ChatServerTest::waitAtFrameRate(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntilAtFrameRate(done, seconds);
}

void ChatServerTest::settle(double seconds) { testsupport::pumpFor(seconds); }

// Finds one value in a query and decodes it: for "text" in "a=1&text=hi%21+x" the first field does
// not match, the search goes on behind the '&', and the result is "hi! x". A name matches at the
// start of a field, so "id" is not found in "user_id=7". A missing and an empty value both give
// "".
std::string ChatServerTest::parameter(const std::string& query, const std::string& name) {
    const std::string key = name + "=";
    std::size_t at = 0;
    while (at < query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        if (query.compare(at, key.size(), key) == 0) {
            std::string value;
            for (std::size_t i = at + key.size(); i < end; ++i) {
                if (query[i] == '%' && i + 2 < end + 1 && i + 2 < query.size()) {
                    value += static_cast<char>(std::stoi(query.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    value += query[i] == '+' ? ' ' : query[i];
                }
            }
            return value;
        }
        at = end + 1;
    }
    return "";
}

}  // namespace chattest
