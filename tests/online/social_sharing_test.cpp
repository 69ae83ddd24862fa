// The social-network manager's shares and invitations on this machine: the
// desktop plug-in kit with the test server's social network as its
// provider. A share's outcome shows the engine's message box.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/UserDefaultManager.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/kit/PluginKit.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/SocialControl.h"

namespace {

using MessageBoxShown = std::pair<std::string, std::string>;  // title, text

// Looks at both ends of a share: the message boxes, which a handler collects in shown, and the
// provider's record of requests, read back through the control routes. Each test begins logged in
// as user 100, because SetUp runs the real login against the provider before handing over.
class SocialSharingTest : public onlinetest::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        kit::PluginKit::getInstance()->install(std::unique_ptr<kit::SocialNetwork>());  // a fresh desktop one
        social().reset();
        social().addUser("100", "Ada Love");
        social().loginAs("100");
        // Has to be stored before the login below, which is the first thing here to contact the
        // provider.
        engine::UserDefault::getInstance()->setStringForKey(kit::DesktopSocialNetwork::kProviderSetting,
                                                           social().address());
        engine::setMessageBoxHandler([this](const std::string& title, const std::string& text) {
            shown.emplace_back(title, text);
        });
        // The manager is shared between tests, and a path left from another one would count as a
        // chosen photo.
        facebook()->picturePath.clear();
        bool loggedIn = false;
        facebook()->loginToFaceBook([&loggedIn](bool ok) { loggedIn = ok; });
        // A refused login leaves loggedIn false as well, so the set-up stops here both on a
        // refusal and on silence.
        ASSERT_TRUE(waitFor([&loggedIn] { return loggedIn; }));
    }
    void TearDown() override {
        // The handler points into this fixture and must not outlive it.
        engine::setMessageBoxHandler(nullptr);
        facebook()->picturePath.clear();
        kit::PluginKit::getInstance()->install(std::unique_ptr<kit::SocialNetwork>());
        OnlineTest::TearDown();
    }
    static VNFacebookManager* facebook() { return VNFacebookManager::sharedManager(); }
    // A new control object for each call, since the users and the recorded requests are kept on
    // the server.
    static testsupport::SocialControl social() { return testsupport::SocialControl(testServer()); }
    // The provider's record of the requests of a route, oldest first.
    static std::vector<std::string> routesSeen() {
        std::vector<std::string> routes;
        const rapidjson::Document seen = social().call("requests");
        for (const auto& r : seen.GetArray()) routes.emplace_back(r["route"].GetString());
        return routes;
    }
    static rapidjson::Document lastBody() {
        const rapidjson::Document seen = social().call("requests");
        rapidjson::Document body;
        // Copied with the result's own allocator, because seen and its memory are gone on return.
        // At least one request must have been recorded, as Size() is unsigned and would wrap at
        // zero.
        body.CopyFrom(seen[seen.Size() - 1]["body"], body.GetAllocator());
        return body;
    }

    std::vector<MessageBoxShown> shown;
};

// Each sample share reaches the provider, and its outcome (done, refused,
// cancelled by the player) shows the message box with the kit's message.
TEST_F(SocialSharingTest, EveryShareShowsItsOutcomeInTheMessageBox) {
    testsupport::TempDir pictures;
    const std::string photo = pictures.file("photo.png");
    std::ofstream(photo, std::ios::binary) << std::string(1234, 'p');
    // The order of the rows matters. The provider numbers the posts of a user, so the four that
    // succeed expect 100_1 to 100_4, and a share put in between would shift the later ones.
    const struct {
        const char* name;
        std::string refusal;  // the provider's next share answers so
        std::function<void()> share;
        MessageBoxShown shows;
        const char* kind;
        bool dialog;
    } cases[] = {
        {"link", "", [] { facebook()->shareLink(); }, {"share success", "100_1"}, "link", false},
        {"link dialog", "", [] { facebook()->onDialogLink(); }, {"share success", "100_2"}, "link", true},
        {"photo", "", [&] { facebook()->picturePath = photo; facebook()->onSharePhoto(); }, {"share success", "100_3"},
         "photo", false},
        {"photo dialog", "", [&] { facebook()->picturePath = photo; facebook()->onDialogPhoto(); },
         {"share success", "100_4"}, "photo", true},
        {"cancelled", R"({"route":"share","status":200,"body":"{\"cancelled\":true}"})", [] { facebook()->shareLink(); },
         {"share cancel", ""}, "link", false},
        {"refused", R"({"route":"share","status":403,"error":"posting is not allowed"})",
         [] { facebook()->onDialogLink(); }, {"share failed", "posting is not allowed"}, "link", true},
    };
    for (const auto& c : cases) {
        shown.clear();
        // Set immediately before the share it is meant for, as it applies to the next one. An
        // empty string leaves the provider to answer normally.
        if (!c.refusal.empty()) social().refuse(c.refusal);
        c.share();
        ASSERT_TRUE(waitFor([this] { return !shown.empty(); })) << c.name;
        // The whole list is compared, so a second box for the same share would fail.
        EXPECT_EQ(shown, std::vector<MessageBoxShown>{c.shows}) << c.name;
        const rapidjson::Document body = lastBody();
        EXPECT_STREQ(body["kind"].GetString(), c.kind) << c.name;
        EXPECT_EQ(body["dialog"].GetBool(), c.dialog) << c.name;
        // 1234 is the size of the file written above, so its full content has reached the provider
        // and not just its path.
        if (std::string(c.kind) == "photo") EXPECT_EQ(body["photo"].GetInt(), 1234) << c.name;
        else EXPECT_FALSE(std::string(body["link"].GetString()).empty()) << c.name;
    }
}

// A photo that is not there is not shared; the app invite and a grant of
// permissions show nothing, and the stored token stays.
TEST_F(SocialSharingTest, AMissingPhotoSendsNothingAndInvitesAndPermissionsShowNothing) {
    // The login in SetUp may have left requests already, so the test counts from here and not from
    // zero.
    const std::size_t before = routesSeen().size();
    facebook()->picturePath = work.file("not-there.png");
    facebook()->onSharePhoto();
    // The second way to have no photo: an empty path, after one that names a file which does not
    // exist.
    facebook()->picturePath.clear();
    facebook()->onDialogPhoto();
    settle(0.3);
    EXPECT_EQ(routesSeen().size(), before);

    const std::string token = UserDefaultManager::getInstance()->getFacebookAccessToken();
    facebook()->inviteFriends();
    kit::PluginKit::getInstance()->socialNetwork()->requestPermissions({"user_friends"});
    // Waits for exactly two more requests, so a stray share would keep the count from matching
    // once it went past.
    ASSERT_TRUE(waitFor([&] { return routesSeen().size() == before + 2; }));
    // Gives an unwanted message box time to appear before shown is checked.
    settle(0.3);
    const std::vector<std::string> routes = routesSeen();
    EXPECT_EQ(std::vector<std::string>(routes.end() - 2, routes.end()),
              (std::vector<std::string>{"app_invite", "permissions"}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(UserDefaultManager::getInstance()->getFacebookAccessToken(), token);
}

}  // namespace
