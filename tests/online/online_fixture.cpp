#include "tests/online/OnlineFixture.h"

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/PeekNotificationHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "tests/support/AppReset.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"

using engine::network::HttpClient;

namespace onlinetest {

void OnlineTest::SetUpTestSuite() {
    dir_ = std::make_unique<testsupport::TempDir>();
    certs_ = std::make_unique<testsupport::TestCertificates>();
    ASSERT_TRUE(certs_->make(dir_->path())) << certs_->error;
    server_ = std::make_unique<testsupport::TestServer>();
    ASSERT_TRUE(server_->start(*certs_)) << server_->error();
}

void OnlineTest::TearDownTestSuite() {
    server_.reset();
    certs_.reset();
    dir_.reset();
}

void OnlineTest::SetUp() {
    ASSERT_TRUE(server_ && server_->port() > 0) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    HttpClient::getInstance()->setCaFile(certs_->caFile);
    control("reset", "{}");

    ServerHandler* s = server();
    s->configure("127.0.0.1", server_->port(), "60718");
    s->userId = 0;
    s->accessToken.clear();
    s->roomId = s->roomUserId = s->totalPlayers = 0;
    s->socketWaitTime = s->socketRoundOverWaitTime = 0.0f;
    s->lastNotificationId = -1;
    s->requestStatus[0] = s->requestStatus[1] = ServerRequestStatusIdle;
    s->networkStatus = NetworkCurrentStatusNormal;
    s->links = OnlineLinks();
    s->gameRequestListener = nullptr;
    s->notifications.clear();
    s->friendIdList.clear();
    PeekNotificationHandler::getInstance()->noticeQueue.clear();
    PeekNotificationHandler::getInstance()->noticeListener = nullptr;
    PeekNotificationHandler::getInstance()->onlineFriendCount = 0;
    PeekNotificationHandler::getInstance()->inRoomFriendCount = 0;
}

void OnlineTest::TearDown() {
    server()->stopListeningForNotification();
    testsupport::endAppTest();
}

bool OnlineTest::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

void OnlineTest::settle(double seconds) { testsupport::pumpFor(seconds); }

rapidjson::Document OnlineTest::control(const std::string& what, const std::string& body) {
    return testsupport::GameServerControl(*server_).call(what, body);
}

Player OnlineTest::addPlayer(const std::string& json, bool signIn) {
    rapidjson::Document d = control("player", json);
    Player p;
    if (!d.IsObject()) return p;
    p.userId = d["user_id"].GetUint64();
    p.accessToken = d["access_token"].GetString();
    p.googleId = d["google_id"].GetString();
    if (signIn) {
        server()->userId = p.userId;
        server()->accessToken = p.accessToken;
    }
    return p;
}

std::vector<std::string> OnlineTest::queries(const std::string& method) {
    return testsupport::GameServerControl(*server_).queries(method);
}

std::vector<std::string> OnlineTest::bodies(const std::string& method) {
    return testsupport::GameServerControl(*server_).bodies(method);
}

void OnlineTest::script(const std::string& json) { control("script", json); }

std::string OnlineTest::afterPrefix(const std::string& query) const {
    const std::string prefix = "applicationKey=60718&user_id=" + std::to_string(server()->userId) +
                               "&access_token=" + ServerHandler::urlencode(server()->accessToken);
    if (query.compare(0, prefix.size(), prefix) != 0) return "<no prefix>" + query;
    return query.substr(prefix.size());
}

}  // namespace onlinetest
