#pragma once

#include "core/HostBridge.h"

#include <string>

namespace testsupport {

// A host that is online and does nothing else; a test overrides the few
// answers it cares about.
class SilentHost : public HostBridge {
public:
    bool isConnetToNetwork() override { return true; }
    int startAudioRecording() override { return 0; }
    void stopAudioRecording(bool) override {}
    void playBroadcastAudio(const std::string&) override {}
    void stopBroadCastPlayer() override {}
    void loadCacheAds(const std::string&) override {}
    void showAdAt(const std::string&) override {}
    void hideAdAt(const std::string&) override {}
    void stopAudioPlayer() override {}
    void playAudio(const std::string&, bool) override {}
    void setIsBGMNeedFullVolume(bool) override {}
    void pauseTheAudio() override {}
    void resumeTheAudio() override {}
};

}  // namespace testsupport
