#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "core/SceneRoute.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/SilentHost.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TempDir.h"
#include "ui/VNScene.h"

namespace engine {
class Node;
}

namespace testsupport {

// A host that records the music and picker calls and answers whether the
// device is online.
class MusicHost : public testsupport::SilentHost {
public:
    bool connected = true;
    std::vector<std::string> calls;
    bool isConnetToNetwork() override { return connected; }
    void stopAudioPlayer() override { calls.push_back("stop"); }
    void playAudio(const std::string& path, bool loop) override {
        calls.push_back("play " + path + (loop ? " loop" : ""));
    }
    void pauseTheAudio() override { calls.push_back("pause"); }
    void resumeTheAudio() override { calls.push_back("resume"); }
};

struct ServerPlayer {
    std::uint64_t userId = 0;
    std::string accessToken;
};

// Screens against the local game server (one a test program) and the
// desktop plug-in kit whose social network is the server's: a fresh
// director on a 1024 x 768 view, settings store, writable folder and server
// state per test, the screen routes and computer players installed as at
// launch, and the sound files the audio engine looks for.
class ServerScreenTest : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override;
    void TearDown() override;

    static ServerHandler* server() { return ServerHandler::getInstance(); }
    static testsupport::SocialControl social();
    rapidjson::Document control(const std::string& what, const std::string& body = "");
    // A player held by the server; the client is signed in as it when `signIn`.
    ServerPlayer addPlayer(const std::string& json = "{}", bool signIn = true);
    // The raw queries (after '?') the server received for a method.
    std::vector<std::string> queries(const std::string& method);
    void script(const std::string& json);
    // Frames at the frame rate (virtual time keeps pace with the clock, so
    // a screen's time-out does not run ahead of a real reply) until `done`.
    static bool waitFor(const std::function<bool()>& done, double seconds = 10.0);
    // Signs the app in to the games account and the server, as the sign-in
    // chain does; with `social`, links the social-network account too.
    bool signIn(bool socialToo = false);

    // Shows the scene (entered at the next frame).
    void show(engine::Scene* scene);
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }
    // A finger's tap on the middle of a node found by path under `root`
    // (the running screen when null); false when there is no such node.
    static bool tap(const std::string& path, engine::Node* root = nullptr);
    static void tapNode(engine::Node* node);
    // The same under the running framed screen's own panel.
    static bool tapOnPanel(const std::string& path);
    static void backKey();
    // The running screen's pop-up: its title ("<none>" while hidden) and text.
    static std::string popupTitle();
    static std::string popupText();
    // Presses the pop-up's OK (or its single button) or its cancel button
    // once its opening clip has played, then plays its closing clip.
    static void pressPopupOk();
    static void pressPopupCancel();
    static bool busy();

    // As a player at the desktop host does: the screen opened as the menu
    // opens it (the game data's route), a control tapped by its title or
    // name and its clip let play; false when no such control shows.
    void openRoute(SceneRoute route);
    bool press(const std::string& what, float settle = 0.6f);
    template <class T>
    static bool on() {
        return dynamic_cast<T*>(running()) != nullptr;
    }

    ScreenDriver driver;
    MusicHost host;
    testsupport::TempDir work;
};

}  // namespace testsupport
