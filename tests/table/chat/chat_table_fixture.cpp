/*
 * Puts a real online table chat on a running screen and lets tests drive it from both ends. SetUp
 * points the app's singletons at the local test server and registers two players there; openTable
 * then connects the channel, builds controller and panel, links them and brings in the second
 * player's plain client. Outgoing text goes through the panel's input and send button, incoming
 * text through that client's socket, so lines travel over the server. Network waits run through
 * pumpUntil, touches and press delays through advance on the director's clock. The line helpers
 * need openTable first.
 */
#include "tests/table/chat/ChatTable.h"

#include <rapidjson/document.h>

#include <new>

#include "ai/ComputerPlayers.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChannelJson.h"
#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "table/GroupChatNode.h"
#include "table/OpponentPlayer.h"
#include "table/Player.h"
#include "table/TableChatLink.h"
#include "table/VNGameManager.h"
#include "tests/support/AppReset.h"
#include "tests/support/ControlCall.h"
#include "tests/support/MainLoopPump.h"
#include "ui/CommonPopup.h"
#include "ui/VNScene.h"

using testsupport::pumpUntil;

namespace {

// Server user ids, distinct from the room player ids 3 and 9 used at the table. They have to agree
// with the user_id values registered in SetUp, where 43 goes with token-43.
constexpr std::uint64_t kAnnUser = 42;
constexpr std::uint64_t kBoUser = 43;

// A screen with nothing but its pop-up and loading indicator.
class ChatScreen : public VNScene {
public:
    static ChatScreen* create() {
        // Two-step creation: a failed init gives back the reference from new, a good one leaves it
        // to the autorelease pool, so the caller must hand the screen to an owner such as the
        // director.
        auto* screen = new (std::nothrow) ChatScreen();
        if (!screen) return nullptr;
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    using VNScene::init;
    // The using line above keeps the base overloads of init visible, which this override would
    // otherwise hide.
    bool init() override { return VNScene::init(VNSceneTypeGame); }
};

// The room as the controller first sees it: Ann and Bo with a few cards.
std::shared_ptr<card_played_response> joinReply(int ann, int bo) {
    auto reply = std::make_shared<card_played_response>();
    // Ann both starts round 1 and is on turn, so the two ids have to name the same player.
    reply->current_turn_room_player_id = ann;
    reply->round_start_player_id = ann;
    reply->round_id = 1;
    const std::pair<int, std::vector<const char*>> hands[] = {{ann, {"14-1", "5-2", "9-3"}},
                                                              {bo, {"2-1", "7-2", "13-4"}}};
    for (const auto& [roomId, codes] : hands) {
        PlayerProperties* entry = PlayerProperties::create();
        entry->buddyDetail.roomPlayerId = roomId;
        entry->buddyDetail.name = roomId == ann ? "Ann" : "Bo";
        for (const char* code : codes) entry->cards.pushBack(CardProperties::createWithWireCode(code));
        reply->player_cards.pushBack(entry);
    }
    return reply;
}

}  // namespace

// A failed ASSERT here skips the test body but TearDown still runs, with chat, manager and bo_
// possibly still null.
void TableChatTest::SetUp() {
    ASSERT_TRUE(serverRunning()) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    installComputerPlayers();  // the local seat's assistant, as at launch
    ChannelServices::getInstance()->reset();
    ASSERT_TRUE(local().pointChannelsHere(work, "60718"));
    engine::GLView* view = engine::GLView::create("table chat");
    // Half of this width is 1247.5, the x at which openTable places the panel, so the two numbers
    // change together.
    view->setFrameSize(2495.f, 1152.f);
    engine::Director::getInstance()->setOpenGLView(view);

    local().pointServerClientHere("60718");
    // The local identity must match what the server is told below: user 42 with token-42.
    // roomUserId is the id that joinReply gives to Ann's hand.
    ServerHandler* server = ServerHandler::getInstance();
    server->userId = kAnnUser;
    server->accessToken = "token-42";
    server->roomId = kRoomId;
    server->roomUserId = kAnnId;
    // The reset goes before the registrations, so that both players are entered into the fresh
    // state.
    control("reset", "{}");
    control("player", R"({"user_id":42,"name":"Ann","access_token":"token-42"})");
    control("player", R"({"user_id":43,"name":"Bo","access_token":"token-43"})");

    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeGameTable);
    UserDefaultManager::getInstance()->setPlayerName("Ann");
    screen = ChatScreen::create();
    ASSERT_NE(screen, nullptr);
    engine::Director::getInstance()->runWithScene(screen);
    advance(1.f / 60.f);
}

void TableChatTest::TearDown() {
    // The link is cut while panel and controller both still exist. The controller goes next, ahead
    // of the channel it was given as its socket.
    TableChatLink::disconnect(chat, manager.get());
    manager.reset();
    // Bo's new_message handler writes to boHeard_ through this, so his client must be gone before
    // the fixture is.
    if (bo_) bo_->release();
    bo_.reset();
    channel.reset();
    testsupport::pumpFor(0.05);  // let retired clients go
    // The handler is a singleton that outlives the test, so Ann's identity is wiped for whichever
    // test comes next.
    ServerHandler* server = ServerHandler::getInstance();
    server->userId = 0;
    server->accessToken.clear();
    server->roomId = server->roomUserId = 0;
    testsupport::endAppTest();
    ChannelServices::getInstance()->reset();
}

std::string TableChatTest::control(const std::string& what, const std::string& body) {
    return testsupport::controlCall(local().server(), "/__game/" + what, body).body;
}

void TableChatTest::openTable(int chatSetting) {
    // Stored before the channel is made, because the channel takes the setting at that moment;
    // later changes go through channel->chatPreference.
    UserDefaultManager::getInstance()->setChatPrefrences(chatSetting);
    // The flag is shared with the callback by value, so an answer arriving after a timed-out wait
    // still writes to live memory.
    auto connected = std::make_shared<bool>(false);
    channel = SocketServerHandler::create([connected] { *connected = true; });
    ASSERT_TRUE(pumpUntil([&] { return *connected; })) << "no connection";
    // A shared box around a pointer that stays null until the reply arrives, which is what the
    // wait checks. The reply's content is not used: the controller starts from joinReply.
    auto reply = std::make_shared<std::shared_ptr<card_played_response>>();
    channel->sendJoinRoomRequest([reply](std::shared_ptr<card_played_response> r) { *reply = std::move(r); });
    ASSERT_TRUE(pumpUntil([&] { return *reply != nullptr; })) << "no join reply";

    root_ = engine::Node::create();
    screen->addChild(root_);
    VNGameManager::Services services;
    services.localRoomPlayerId = kAnnId;
    CommonPopup* shared = popup();
    // The hand panel comes from m, since the manager member is assigned only after createOnline
    // returns. Index 0 becomes the local seat with a drop zone of its own, the others opponents.
    services.makeSeat = [this, shared](VNGameManager& m, int index, PlayerProperties* r) -> VNPlayer* {
        if (index == 0) {
            engine::Node* dropZone = engine::Node::create();
            root_->addChild(dropZone);
            return Player::create(GameModeOnline, r, 0, root_, m.handPanel, dropZone, nullptr, shared);
        }
        return OpponentPlayer::create(GameModeOnline, r, index, root_, nullptr, shared);
    };
    // Looks the pop-up up on each call and passes the texts and button callbacks on unchanged.
    services.hooks.showPopup = [this](const TablePopupMessage& m) {
        if (CommonPopup* p = popup()) p->show(m.type, m.title, m.text, m.firstButton, m.secondButton, m.onFirst,
                                              m.onSecond, 0.f);
    };
    manager = VNGameManager::createOnline(nullptr, GameModeOnline, joinReply(kAnnId, kBoId), root_, nullptr, shared,
                                          nullptr, CardProperties::kPackSize, services);
    ASSERT_TRUE(manager) << "no controller";
    // The game itself stands still: no turn runs out while the chat is tried.
    manager->pause.hold(GamePause::PauseButton);
    manager->newMessageCallback = [this] { ++badgeCalls; };

    chat = GroupChatNode::create();
    ASSERT_NE(chat, nullptr);
    chat->setPosition(engine::Vec2(1247.5f, 0.f));  // the table's "bottomCenter"
    screen->addChild(chat);
    chat->displayMessage(true);
    // The socket is set before the controller registers its callbacks, and the panel is tied on
    // after that. Bo joins last, so whatever he says finds the receiving side ready.
    manager->socket = channel;
    manager->setGamePlayCallbacks();
    TableChatLink::connect(*chat, *manager);
    joinBo();
}

void TableChatTest::joinBo() {
    bo_ = engine::network::SocketIOClient::connect(local().server().url("/"), nullptr, local().certs().caFile);
    ASSERT_TRUE(bo_);
    ASSERT_TRUE(pumpUntil([&] { return bo_->isConnected(); }));
    auto joined = std::make_shared<bool>(false);
    // Both handlers are registered before join_room is sent, so a quick answer is not missed. The
    // first card_played event counts as the proof that Bo is in the room.
    bo_->on("card_played", [joined](engine::network::SocketIOClient*, const std::string&) { *joined = true; });
    bo_->on("new_message", [this](engine::network::SocketIOClient*, const std::string& data) {
        rapidjson::Document d;
        d.Parse(data.c_str());
        // IsObject has to come first, as rapidjson's HasMember may only be asked of an object.
        // Events without a string message are ignored.
        if (d.IsObject() && d.HasMember("message") && d["message"].IsString()) boHeard_.push_back(d["message"].GetString());
    });
    bo_->emit("join_room", JsonObjectText()
                               .add("room_id", kRoomId)
                               .addUnsigned("user_id", kBoUser)
                               .add("access_token", std::string("token-43"))
                               .str());
    ASSERT_TRUE(pumpUntil([&] { return *joined; })) << "Bo did not join";
}

void TableChatTest::say(const std::string& text, int playerId, const std::string& name, int preference) {
    ASSERT_TRUE(bo_);
    // Sends and returns without waiting. The token stays Bo's whatever player id and name are
    // passed, which is how a test speaks as a sender without a seat.
    bo_->emit("message", JsonObjectText()
                             .add("room_id", kRoomId)
                             .add("player_id", playerId)
                             .add("access_token", std::string("token-43"))
                             .add("user_name", name)
                             .add("message", text)
                             .add("chat_preference", preference)
                             .str());
}

void TableChatTest::type(const std::string& text) {
    chat->getInput()->setString(text);
    tap(chat->getSendButton());
}

bool TableChatTest::waitForLines(std::size_t count, double seconds) {
    // count is the panel's total, not the number of new lines: with one line showing, waiting for
    // the next one means passing 2.
    return pumpUntil([&] { return chat->getLines().size() >= count; }, seconds);
}

std::vector<std::string> TableChatTest::boHeard() { return boHeard_; }

void TableChatTest::advance(float seconds) { engine::Director::getInstance()->advance(seconds); }

engine::Vec2 TableChatTest::centreOf(const engine::Node* node) {
    // Half the size is taken in the node's own space and then converted, so the result also holds
    // for turned nodes such as chat lines. A 200 by 40 label gives (100, 20) before conversion.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

void TableChatTest::tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Director::getInstance()->getEventDispatcher()->injectTap(1, centreOf(node));
    advance(1.f / 60.f);
}

void TableChatTest::press(const engine::Vec2& at) {
    // Leaves the finger down. press, moveTo, release and cancel share touch id 1, so calls in a
    // row form one gesture, and each also lets one frame of 1/60 s pass.
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(1, at);
    advance(1.f / 60.f);
}

void TableChatTest::moveTo(const engine::Vec2& to) {
    engine::Director::getInstance()->getEventDispatcher()->injectTouchMoved(1, to);
    advance(1.f / 60.f);
}

void TableChatTest::release(const engine::Vec2& at) {
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(1, at);
    advance(1.f / 60.f);
}

void TableChatTest::cancel(const engine::Vec2& at) {
    engine::Director::getInstance()->getEventDispatcher()->injectTouchCancelled(1, at);
    advance(1.f / 60.f);
}

CommonPopup* TableChatTest::popup() const { return screen ? screen->getCommonPopup() : nullptr; }

bool TableChatTest::popupShows(const std::string& title) const {
    CommonPopup* p = popup();
    // The title must match to the last character, trailing spaces included, and a hidden pop-up
    // never counts.
    return p && p->isVisible() && p->getTitleText() && p->getTitleText()->getString() == title;
}

void TableChatTest::answerPopup(bool first) {
    CommonPopup* p = popup();
    ASSERT_TRUE(p && p->isVisible());
    engine::Node* button = p->findDescendantByName(first ? "btnOK" : "btnCancel");
    // For YES the search is narrowed to the two-button group when there is one, so a btnOK
    // elsewhere in the pop-up is not tapped instead.
    if (first)
        if (engine::Node* group = p->getTwoButtonGroup()) button = group->findDescendantByName("btnOK");
    ASSERT_NE(button, nullptr);
    tap(button);
    advance(1.f);  // the pop-up's closing clip, then its callback
}

std::vector<TableChatTest::Report> TableChatTest::reports() {
    rapidjson::Document d;
    // Asks the server afresh on each call. A state without a reports array gives an empty list,
    // which lets callers poll until one turns up.
    d.Parse(control("state").c_str());
    std::vector<Report> out;
    if (!d.IsObject() || !d.HasMember("reports") || !d["reports"].IsArray()) return out;
    for (const auto& r : d["reports"].GetArray()) {
        Report report;
        // A field that is missing or of another type keeps its default, 0 or empty, and the report
        // is still listed.
        if (r.HasMember("chat_type") && r["chat_type"].IsInt()) report.chatType = r["chat_type"].GetInt();
        if (r.HasMember("message_id") && r["message_id"].IsString()) report.messageId = r["message_id"].GetString();
        if (r.HasMember("message") && r["message"].IsString()) report.message = r["message"].GetString();
        out.push_back(report);
    }
    return out;
}
