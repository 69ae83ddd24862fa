// The desktop social network against the test server's small social
// network (/social), over verified TLS.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/network/HttpClient.h"
#include "tests/platform/kit/KitFixture.h"
#include "tests/platform/kit/RecordingListeners.h"
#include "tests/platform/network/NetworkFixture.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"

namespace {

using engine::network::HttpClient;

// Adds a local test server and a desktop social network to the kit fixture. The server and the
// HTTP client outlast a single case, so SetUp starts both afresh. Tests set the provider, make a
// call, wait for notices in listener_ and may then ask the server what it received.
class DesktopSocialNetworkTest : public testsupport::LocalServerSuite<KitFixture> {
protected:
    void SetUp() override {
        // A failed assertion leaves SetUp at once and skips the test body, but TearDown still
        // runs, so it has to cope with a null network_.
        ASSERT_TRUE(serverRunning()) << "no test server";
        KitFixture::SetUp();
        // The old client has to go before the next line, which sets up the client for this server;
        // the other way round those settings would be lost.
        HttpClient::destroyInstance();
        local().pointHttpClientHere();
        social().reset();
        social().addUser("100", "Ada Love");
        // The last argument names the user's friends: 200 and 300 both list 100, so Ada's friend
        // list is Bo and Cy.
        social().addUser("200", "Bo", R"(["100"])");
        social().addUser("300", "Cy", R"(["100"])");
        // Built before a test calls useProvider(), so login() has to read the provider setting
        // when it is called.
        network_ = std::make_unique<kit::DesktopSocialNetwork>();
        network_->init(&listener_);
        engine::setLogObserver([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The observer captures this, so it is removed while the members still exist. The network
        // goes next, ahead of the HTTP client it sends through.
        engine::setLogObserver(nullptr);
        network_.reset();
        HttpClient::destroyInstance();
        KitFixture::TearDown();
    }
    // The users, refusals and request log live in the server, so a new control object for each
    // call sees the same state.
    static testsupport::SocialControl social() { return testsupport::SocialControl(local().server()); }
    static void useProvider(const std::string& address) {
        engine::UserDefault::getInstance()->setStringForKey("SocialNetworkProvider", address);
    }
    // Counts notices since the last clear, not since this call: a test that has not cleared heard
    // must ask for the running total. Replies arrive from a worker thread, hence the wait; false
    // means the time limit passed.
    bool heardSoMany(size_t count) {
        return framesUntil([&] { return listener_.heard.size() >= count; });
    }
    // Logs in and clears heard before and after, so the caller's next notice is heard[0]. A
    // refused login brings one notice and not two, so the wait then runs to its limit before false
    // is returned.
    bool loggedIn(const std::vector<std::string>& permissions = {"user_friends", "public_profile"}) {
        listener_.heard.clear();
        network_->login(permissions);
        // "login ok", then the user's notice.
        const bool ok = heardSoMany(2) && listener_.heard[0] == "login ok";
        listener_.heard.clear();
        return ok;
    }
    // What the server has received since reset(), in order of arrival.
    rapidjson::Document requests() { return social().call("requests"); }

    RecordingListener listener_;
    std::unique_ptr<kit::DesktopSocialNetwork> network_;
    std::vector<std::string> logLines_;
};

TEST_F(DesktopSocialNetworkTest, WithoutAProviderEveryCallFailsWithAClearMessage) {
    network_->login({"public_profile"});
    EXPECT_TRUE(listener_.heard.empty());
    nextFrame();
    ASSERT_EQ(listener_.heard.size(), 1u);
    EXPECT_EQ(listener_.heard[0], "login failed: no social network provider is set (setting \"SocialNetworkProvider\")");
    EXPECT_FALSE(network_->isLoggedIn());

    listener_.heard.clear();
    network_->fetchFriends();
    network_->graphRequest("me", "GET", {}, "me");
    network_->requestPermissions({"user_friends"});
    network_->share(kit::SocialPost{"https://x.example/", "t", "x", "", ""}, false);
    network_->requestInvitableFriends();
    network_->inviteFriendsWithInviteIds({"300"}, "t", "x");
    network_->inviteFriends("https://x.example/app", "");
    // Even a failure known without any network traffic must wait for the frame, so a caller never
    // gets its listener called from inside its own call.
    EXPECT_TRUE(listener_.heard.empty());
    nextFrame();
    const std::string why = R"(no social network provider is set (setting "SocialNetworkProvider"))";
    // The text contains a parenthesis followed by a quote, which would end a plain raw string; the
    // x in the delimiter prevents that. The graph and invitable notices have no success flag, so
    // their failure travels as JSON.
    const std::string whyJson = R"x({"error":"no social network provider is set (setting \"SocialNetworkProvider\")"})x";
    EXPECT_EQ(listener_.heard, (std::vector<std::string>{"friends failed: " + why, "graph me " + whyJson,
                                                         "permission failed: " + why, "share failed: " + why,
                                                         "invitable " + whyJson, "invite failed: " + why,
                                                         "app invite failed: " + why}));
}

// Permissions, shares and invitations reach the provider with what they
// carry, and every outcome, the player's cancel included, comes back as its
// own notice.
TEST_F(DesktopSocialNetworkTest, SharesInvitesAndPermissionsGoThroughTheProvider) {
    useProvider(social().address());
    social().addUser("400", "Di", R"(["100"])", false);  // a friend who does not play
    // Decides which account the provider's next login yields.
    social().loginAs("100");
    // Made before any login, this share fails without a request: the list of routes below starts
    // with "login".
    network_->share(kit::SocialPost{"https://x.example/", "t", "x", "", ""}, false);
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "share failed: not logged in");
    // Leaves out user_friends on purpose, so that the steps below have a permission to ask for.
    ASSERT_TRUE(loggedIn({"public_profile"}));

    testsupport::TempDir dir;
    const std::string photo = dir.file("photo.png");
    // 3000 bytes that are not valid text, so only a transfer that treats the picture as binary
    // data delivers the full count. The stream closes at the end of the statement, so the file is
    // complete before it is shared.
    std::ofstream(photo, std::ios::binary) << std::string(3000, '\x89');
    // Replaces one reply on that route, after which the server answers normally: the first share
    // is cancelled and the second goes through. A cancel is a reply with status 200 whose body
    // says so, and must not be taken for a success.
    social().refuse(R"({"route":"share","status":200,"body":"{\"cancelled\":true}"})");
    social().refuse(R"({"route":"permissions","status":403,"error":"the player said no"})");
    // The order of the steps matters. The two prepared replies are used up by the first share and
    // the first permission request, and fetchFriends succeeds only because the second permission
    // request was granted. The cancelled share takes no post number, so the next two are 100_1 and
    // 100_2.
    const struct {
        std::function<void()> call;
        std::string heard;
    } steps[] = {
        {[&] { network_->share(kit::SocialPost{"https://x.example/p", "Title", "Text", "https://x.example/i.png", ""}, true); },
         "share cancelled"},
        {[&] { network_->share(kit::SocialPost{"https://x.example/p", "Title", "Text", "", ""}, false); }, "shared: 100_1"},
        {[&] { network_->share(kit::SocialPost{"", "", "", "", photo}, false); }, "shared: 100_2"},
        {[&] { network_->share(kit::SocialPost{"", "", "", "", dir.file("missing.png")}, false); },
         "share failed: the picture " + dir.file("missing.png") + " cannot be sent"},
        {[&] { network_->requestPermissions({"user_friends"}); }, "permission failed: the player said no"},
        {[&] { network_->requestPermissions({"user_friends"}); }, "permission ok"},
        {[&] { network_->fetchFriends(); }, "friends ok"},
        {[&] { network_->requestInvitableFriends(); }, R"(invitable {"data":[{"id":"400","name":"Di"}]})"},
        {[&] { network_->inviteFriendsWithInviteIds({"200"}, "Join", "Play"); },
         "invite failed: only friends who do not play can be invited"},
        {[&] { network_->inviteFriendsWithInviteIds({"400"}, "Join", "Play"); }, "invite ok"},
        {[&] { network_->inviteFriends("https://x.example/app", "https://x.example/i.png"); }, "app invite ok"},
    };
    for (const auto& step : steps) {
        listener_.heard.clear();
        step.call();
        EXPECT_TRUE(listener_.heard.empty()) << step.heard;  // never inside the call
        ASSERT_TRUE(heardSoMany(1)) << step.heard;
        EXPECT_EQ(listener_.heard, std::vector<std::string>{step.heard});
    }

    const rapidjson::Document seen = requests();
    ASSERT_TRUE(seen.IsArray());
    std::vector<std::string> routes;
    for (const auto& r : seen.GetArray()) routes.emplace_back(r["route"].GetString());
    // Four share steps leave three requests, since the missing picture fails before anything is
    // sent. Calls the provider turned down are listed like the others.
    EXPECT_EQ(routes, (std::vector<std::string>{"login", "share", "share", "share", "permissions", "permissions",
                                                "friends", "invitable_friends", "invite", "invite", "app_invite"}));
    // Index 0 is the login, so this is the first share, the one made with the dialog flag set.
    const auto& dialogLink = seen[1]["body"];
    EXPECT_STREQ(dialogLink["kind"].GetString(), "link");
    EXPECT_TRUE(dialogLink["dialog"].GetBool());
    EXPECT_STREQ(dialogLink["link"].GetString(), "https://x.example/p");
    EXPECT_STREQ(dialogLink["title"].GetString(), "Title");
    EXPECT_STREQ(dialogLink["picture"].GetString(), "https://x.example/i.png");
    EXPECT_STREQ(seen[3]["body"]["kind"].GetString(), "photo");
    EXPECT_EQ(seen[3]["body"]["photo"].GetInt(), 3000);  // the file's bytes arrived
    EXPECT_STREQ(seen[10]["body"]["app_link"].GetString(), "https://x.example/app");
}

TEST_F(DesktopSocialNetworkTest, LogsInFetchesFriendsAndAsksForThePlayersProfile) {
    // The trailing slash must not end up doubled in the request paths; other cases give the
    // address without it.
    useProvider(social().address() + "/");
    network_->login({"user_friends", "public_profile"});
    EXPECT_TRUE(listener_.heard.empty());  // never inside the call
    ASSERT_TRUE(heardSoMany(2));
    EXPECT_EQ(listener_.heard[0], "login ok");
    EXPECT_EQ(listener_.heard[1], "user 100 Ada Love");
    const std::string token = network_->getAccessToken();
    EXPECT_FALSE(token.empty());

    network_->fetchFriends();
    // heard is not cleared in this case, so the counts run on: two from the login, then a third
    // and a fourth.
    ASSERT_TRUE(heardSoMany(3));
    EXPECT_EQ(listener_.heard[2], "friends ok");
    const std::vector<kit::KitUser> friends = network_->getFriends();
    ASSERT_EQ(friends.size(), 2u);
    // Bo and Cy come in the order they were added to the server.
    EXPECT_EQ(friends[0].id, "200");
    EXPECT_EQ(friends[1].name, "Cy");

    // The second parameter has a space in its name and an ampersand in its value, which would
    // break the query if sent unencoded.
    network_->graphRequest("/me", "GET", {{"fields", "id,name,first_name"}, {"a b", "c&d"}}, "me");
    ASSERT_TRUE(heardSoMany(4));
    EXPECT_EQ(listener_.heard[3], R"(graph me {"id":"100","name":"Ada Love","first_name":"Ada"})");

    const rapidjson::Document seen = requests();
    ASSERT_TRUE(seen.IsArray());
    ASSERT_EQ(seen.Size(), 3u);
    EXPECT_STREQ(seen[0]["method"].GetString(), "POST");
    ASSERT_EQ(seen[0]["permissions"].Size(), 2u);
    EXPECT_STREQ(seen[0]["permissions"][0].GetString(), "user_friends");
    EXPECT_STREQ(seen[1]["user"].GetString(), "100");  // the token was sent and known
    // The space becomes a plus, the ampersand %26 and the commas %2C. "a b" comes before "fields"
    // although it was given second.
    EXPECT_STREQ(seen[2]["query"].GetString(), "a+b=c%26d&fields=id%2Cname%2Cfirst_name");
    // The observer has collected the log since SetUp, so this covers the login, the friend list
    // and the graph request.
    for (const std::string& line : logLines_) EXPECT_EQ(line.find(token), std::string::npos) << line;

    network_->logout();
    EXPECT_FALSE(network_->isLoggedIn());
    // Logging out also drops the friends fetched before, at once and without a request.
    EXPECT_TRUE(network_->getFriends().empty());
}

// A launch finds the session the last one made with the same provider, as
// a phone's social-network app keeps it; the file is the owner's alone, and
// a logout ends it for the next launch too.
TEST_F(DesktopSocialNetworkTest, TheSessionIsKeptForTheNextLaunchUntilALogout) {
    useProvider(social().address());
    ASSERT_TRUE(loggedIn());
    const std::string token = network_->getAccessToken();
    const std::string file =
        engine::FileUtils::getInstance()->getWritablePath() + kit::DesktopSocialNetwork::kSessionFile;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A new object over the same folder and settings stands for a restart of the program; whatever
    // it knows of the session comes from the file.
    const auto launch = [this] {
        network_ = std::make_unique<kit::DesktopSocialNetwork>();
        network_->init(&listener_);
    };
    launch();
    ASSERT_TRUE(network_->isLoggedIn());
    EXPECT_EQ(network_->getAccessToken(), token);
    network_->fetchFriends();
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "friends ok");  // the provider knows the token
    listener_.heard.clear();

    // The kept session is passed over but not deleted: going back to the first address below finds
    // it again.
    useProvider(social().address() + "/other");  // another network's token stays unused
    launch();
    EXPECT_FALSE(network_->isLoggedIn());
    useProvider(social().address());
    launch();
    ASSERT_TRUE(network_->isLoggedIn());
    network_->logout();
    launch();
    EXPECT_FALSE(network_->isLoggedIn());
    // stat fails because logout removed the file itself, not just the token in it.
    EXPECT_NE(stat(file.c_str(), &info), 0);
}

// A host that starts its provider on a new port each launch names it by
// what stays: the session follows that name to the new address, and only
// that name.
TEST_F(DesktopSocialNetworkTest, ASessionKeptUnderTheProvidersIdentityFollowsItToANewAddress) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Both settings are written before the object is built, because the kept session is looked for
    // as it starts up.
    const auto launchAt = [this, settings](const std::string& address, const std::string& identity) {
        useProvider(address);
        settings->setStringForKey(kit::DesktopSocialNetwork::kProviderIdentitySetting, identity);
        network_ = std::make_unique<kit::DesktopSocialNetwork>();
        network_->init(&listener_);
    };
    launchAt(social().address(), "local state A");
    ASSERT_TRUE(loggedIn());
    const std::string token = network_->getAccessToken();

    // The rows run against one kept session, and a row that does not match must leave it in place,
    // as the last row finds it again. The third row shows that a session kept under an identity is
    // not found by its address alone.
    const struct {
        const char* name;
        std::string address;
        const char* identity;
        bool kept;
    } cases[] = {
        {"the same identity at a new address", social().address() + "/moved", "local state A", true},
        {"another identity at the same address", social().address(), "local state B", false},
        {"no identity: the address alone", social().address(), "", false},
        {"the same identity again", social().address(), "local state A", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launchAt(c.address, c.identity);
        EXPECT_EQ(network_->isLoggedIn(), c.kept);
        // A session that is passed over must not show its token either.
        EXPECT_EQ(network_->getAccessToken(), c.kept ? token : "");
    }
    // The last row left the network logged in, so this proves that the provider still accepts the
    // kept token.
    network_->fetchFriends();
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "friends ok");
    settings->setStringForKey(kit::DesktopSocialNetwork::kProviderIdentitySetting, "");
}

TEST_F(DesktopSocialNetworkTest, TheProvidersRefusalsAreFailuresWithItsMessage) {
    useProvider(social().address());
    struct Case {
        const char* name;
        std::vector<std::string> permissions;
        const char* refusal;  // of the friend list, after a good login
        const char* heard;
    };
    // In the second row the refusal is null and the server's own rule applies, because the login
    // did not ask for user_friends. In the last row the body is empty, so the message has to be
    // made from the status, 500.
    const Case cases[] = {
        {"refused", {"user_friends"}, R"({"route":"friends","status":503,"error":"try later"})",
         "friends failed: try later"},
        {"no permission", {"public_profile"}, nullptr, "friends failed: permission user_friends not granted"},
        {"unreadable", {"user_friends"}, R"({"route":"friends","status":200,"body":"not json"})",
         "friends failed: the provider's friend list is unreadable"},
        {"status without a text", {"user_friends"}, R"({"route":"friends","status":500,"body":""})",
         "friends failed: the social network provider answered with status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs in again for each row, over the session of the row before, and leaves heard empty
        // for the reply.
        ASSERT_TRUE(loggedIn(c.permissions));
        if (c.refusal) social().refuse(c.refusal);
        network_->fetchFriends();
        ASSERT_TRUE(heardSoMany(1));
        EXPECT_EQ(listener_.heard[0], c.heard);
        // A failed fetch must leave no friends to read, even when the reply had status 200 as in
        // the "unreadable" row.
        EXPECT_TRUE(network_->getFriends().empty());
    }

    listener_.heard.clear();
    network_->logout();
    social().refuse(R"({"route":"login","status":403,"error":"account suspended"})");
    network_->login({});
    ASSERT_TRUE(heardSoMany(1));
    EXPECT_EQ(listener_.heard[0], "login failed: account suspended");
    EXPECT_FALSE(network_->isLoggedIn());

    // Status 200 is not enough: a reply without an access token has to count as a failed login.
    social().refuse(R"({"route":"login","status":200,"body":"{\"user\":{}}"})");
    network_->login({});
    // The refusal before is still in heard, so this outcome is the second entry.
    ASSERT_TRUE(heardSoMany(2));
    EXPECT_EQ(listener_.heard[1], "login failed: the provider gave no access token");
}

TEST_F(DesktopSocialNetworkTest, ARevokedTokenIsRefusedByTheNetwork) {
    useProvider(social().address());
    ASSERT_TRUE(loggedIn());
    // Ends the token on the server alone. The client learns of it only from the replies to the
    // calls that follow.
    social().call("revoke", R"({"id":"100"})");
    network_->graphRequest("me", "GET", {}, "me");
    // Waiting here before the next call fixes the order of the two notices.
    ASSERT_TRUE(heardSoMany(1));
    network_->fetchFriends();
    ASSERT_TRUE(heardSoMany(2));
    // A graph notice carries a tag and JSON but no success flag, so the refusal is wrapped in an
    // "error" member.
    EXPECT_EQ(listener_.heard[0], R"(graph me {"error":"the access token is not valid"})");
    EXPECT_EQ(listener_.heard[1], "friends failed: the access token is not valid");
}

TEST_F(DesktopSocialNetworkTest, AnUnreachableOrUntrustedProviderIsAFailure) {
    const int port = local().server().port();
    // Nothing is expected to listen on port 1, so the connection itself fails.
    useProvider("https://127.0.0.1:1/social");
    network_->login({});
    ASSERT_TRUE(heardSoMany(1));
    // rfind with position 0 tests for a prefix; the rest of the message depends on the cause and
    // is left open.
    EXPECT_EQ(listener_.heard[0].rfind("login failed: the social network provider cannot be reached", 0), 0u)
        << listener_.heard[0];

    // A certificate from a CA the client does not trust: no login.
    HttpClient::getInstance()->setCaFile(local().certs().otherCaFile);
    // The same server that serves the other cases, so the changed CA file is what makes this login
    // fail.
    useProvider("https://127.0.0.1:" + std::to_string(port) + "/social");
    network_->login({});
    ASSERT_TRUE(heardSoMany(2));
    EXPECT_EQ(listener_.heard[1].rfind("login failed: the social network provider cannot be reached", 0), 0u)
        << listener_.heard[1];
    EXPECT_FALSE(network_->isLoggedIn());
}

// The provider's address is a setting: one of plain http would carry the
// access token in clear, so nothing is sent to it and the login fails.
TEST_F(DesktopSocialNetworkTest, APlainHttpProviderIsNeverReached) {
    networktest::SilentPort port;
    useProvider(port.httpUrl("/social"));
    network_->login({"public_profile"});
    ASSERT_TRUE(heardSoMany(1));
    // Here the reason is a fixed text, so the whole message is compared and not just its start.
    EXPECT_EQ(listener_.heard[0], std::string("login failed: the social network provider cannot be reached: ") +
                                      HttpClient::kPlainHttpRefused);
    EXPECT_FALSE(network_->isLoggedIn());
    // The failure message alone would not show that nothing was sent; the port's own record does.
    EXPECT_FALSE(port.wasConnected());
}

TEST_F(DesktopSocialNetworkTest, AReplyAfterTheNetworkIsGoneIsDropped) {
    useProvider(social().address());
    // The delay holds the reply back, so the network is destroyed while its request is still under
    // way.
    social().refuse(R"({"route":"login","status":403,"error":"late","delay":200})");
    network_->login({});
    network_.reset();
    // No notice is expected, so the wait watches the HTTP client's pending count instead of the
    // listener.
    ASSERT_TRUE(framesUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
    // A few more frames give anything still queued the chance to run, so an empty heard means the
    // reply was dropped and not just late.
    for (int i = 0; i < 5; ++i) nextFrame();
    EXPECT_TRUE(listener_.heard.empty());
}

}  // namespace
