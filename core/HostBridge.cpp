#include "core/HostBridge.h"

namespace {

// Until the JNI bridge is linked in, host calls take the answers of a host
// that lacks the method: false, 3 (recording not permitted), nothing.
class AbsentHostBridge final : public HostBridge {
public:
    bool isConnetToNetwork() override { return false; }
    int startAudioRecording() override { return 3; }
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

HostBridge* g_installed = nullptr;

}  // namespace

HostBridge* HostBridge::get() {
    static AbsentHostBridge host;
    return g_installed != nullptr ? g_installed : &host;
}

void HostBridge::install(HostBridge* bridge) { g_installed = bridge; }
