#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HostBridge.h"
#include "tests/support/TempDir.h"

// A host that records every call as text and answers as a test sets.
class RecordingHost : public HostBridge {
public:
    std::vector<std::string> calls;
    bool network = true;
    int recordingAnswer = 0;

    bool isConnetToNetwork() override;
    int startAudioRecording() override;
    void stopAudioRecording(bool send) override;
    void playBroadcastAudio(const std::string& path) override;
    void stopBroadCastPlayer() override;
    void loadCacheAds(const std::string& slot) override;
    void showAdAt(const std::string& slot) override;
    void hideAdAt(const std::string& slot) override;
    void stopAudioPlayer() override;
    void playAudio(const std::string& path, bool loop) override;
    void setIsBGMNeedFullVolume(bool full) override;
    void pauseTheAudio() override;
    void resumeTheAudio() override;

    // The calls whose text starts with prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
};

// Each test gets its own settings store, fresh app singletons, a recording
// host, and sound files the audio engine can find.
class CoreFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys and recreates the core singletons over the same store, as a
    // restart of the app would.
    void restart();

    testsupport::TempDir dir;
    RecordingHost host;
};
