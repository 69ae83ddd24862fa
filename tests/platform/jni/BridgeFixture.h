#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/HXJniCommunicator.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/UserDefault.h"
#include "tests/platform/jni/JavaTestHost.h"
#include "tests/support/TempDir.h"

// A fresh settings store and app core (game data, sound, ad display) and no
// recorded host calls; the bridge points at the given host classes.
class BridgeFixture : public ::testing::Test {
protected:
    explicit BridgeFixture(const char* activity = javatest::kRecordingActivity,
                           const char* audioPlayer = javatest::kRecordingAudioPlayer)
        : activity_(activity), audioPlayer_(audioPlayer) {}

    void SetUp() override {
        engine::UserDefault::setDatabasePath(dir_.file("settings.sqlite"));
        dropAppCore();
        HXJniCommunicator::sharedManager()->setHostClasses(activity_, audioPlayer_);
        javatest::nextFrame();  // nothing left over from an earlier test
        javatest::takeCalls();
    }
    void TearDown() override {
        javatest::nextFrame();
        dropAppCore();
        HXJniCommunicator::sharedManager()->setHostClasses("", "");
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
    static VNDataManager* gameData() { return VNDataManager::getInstance(); }
    static VNAdManager* ads() { return VNAdManager::getInstance(); }

    // The recorded host calls since the last take that contain `part`.
    static std::string callsWith(const std::string& part) {
        std::string all = javatest::takeCalls() + "\n";
        std::string kept;
        for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = all.substr(start, end - start);
            if (line.find(part) != std::string::npos) kept += (kept.empty() ? "" : "\n") + line;
        }
        return kept;
    }

private:
    static void dropAppCore() {
        VNAdManager::destroyInstance();
        VNDataManager::destroyInstance();
        VNSoundManager::destroyInstance();
        UserDefaultManager::destroyInstance();
    }

    testsupport::TempDir dir_;
    const char* activity_;
    const char* audioPlayer_;
};
