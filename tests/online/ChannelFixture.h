#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/HostBridge.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "online/ChannelServices.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/AppReset.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TempDir.h"

namespace channeltest {

// A host that only notes the clips it is asked to play.
class ClipHost : public testsupport::SilentHost {
public:
    std::vector<std::string> played;
    void playBroadcastAudio(const std::string& path) override { played.push_back(path); }
};

// The local test server (one per test program), and per test a fresh
// director, settings store, writable folder, "cacert.pem" on the search
// path and the channels' services pointing at the server as user 42 in
// room 7 with room player id 3. Every log line is kept.
class ChannelTest : public testsupport::LocalServerSuite<> {
protected:
    static constexpr std::uint64_t kUserId = 42;
    static constexpr int kRoomId = 7;
    static constexpr int kRoomPlayerId = 3;

    void SetUp() override {
        ASSERT_TRUE(serverRunning()) << "no test server";
        writable = work.path() + "/writable/";
        testsupport::beginAppTest(work.file("settings.sqlite"), writable, &host);
        ASSERT_TRUE(local().pointChannelsHere(work, "app key"));
        useIdentity(kUserId, "token-42");
        VNDataManager::getInstance()->setCurrentSceneType(SceneTypeWaitingRoom);
        engine::setLogObserver([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::setLogObserver(nullptr);
        ChannelServices::getInstance()->reset();
        testsupport::pumpFor(0.05);  // let retired clients go
        testsupport::endAppTest();
    }

    void useIdentity(std::uint64_t userId, const std::string& token, int roomPlayerId = kRoomPlayerId) {
        ChannelServices::getInstance()->identity = [userId, token, roomPlayerId]() {
            ChannelServices::Identity id;
            id.userId = userId;
            id.accessToken = token;
            id.roomId = kRoomId;
            id.roomPlayerId = roomPlayerId;
            return id;
        };
    }

    bool logged(const std::string& part) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    static std::string url(const std::string& path) { return local().server().url(path); }
    static const testsupport::TestCertificates& certs() { return local().certs(); }
    static const testsupport::TestServer& testServer() { return local().server(); }

    testsupport::TempDir work;
    std::string writable;
    ClipHost host;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

}  // namespace channeltest
