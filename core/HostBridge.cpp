/*
 * Decides which HostBridge callers get. An installed pointer wins; otherwise get returns a
 * stateless forwarder that hands each call, with its arguments and result unchanged, to the shared
 * HXJniCommunicator.
 */
#include "core/HostBridge.h"

#include "core/HXJniCommunicator.h"

namespace {

// The host's bridge: every call goes to HXJniCommunicator, which takes the
// answers of a host that lacks the method (false, 3, nothing) when no Java
// VM is registered.
class JniHostBridge final : public HostBridge {
public:
    bool isConnetToNetwork() override { return jni()->isConnetToNetwork(); }
    int startAudioRecording() override { return jni()->startAudioRecording(); }
    void stopAudioRecording(bool send) override { jni()->stopAudioRecording(send); }
    void playBroadcastAudio(const std::string& path) override { jni()->playBroadcastAudio(path); }
    void stopBroadCastPlayer() override { jni()->stopBroadCastPlayer(); }
    void loadCacheAds(const std::string& slot) override { jni()->loadCacheAds(slot); }
    void showAdAt(const std::string& slot) override { jni()->showAdAt(slot); }
    void hideAdAt(const std::string& slot) override { jni()->hideAdAt(slot); }
    void stopAudioPlayer() override { jni()->stopAudioPlayer(); }
    void playAudio(const std::string& path, bool loop) override { jni()->playAudio(path, loop); }
    void setIsBGMNeedFullVolume(bool full) override { jni()->setIsBGMNeedFullVolume(full); }
    void pauseTheAudio() override { jni()->pauseTheAudio(); }
    void resumeTheAudio() override { jni()->resumeTheAudio(); }

private:
    static HXJniCommunicator* jni() { return HXJniCommunicator::sharedManager(); }
};

// A plain pointer without a lock, so install must not run while another thread is in get.
HostBridge* g_installed = nullptr;

}  // namespace

HostBridge* HostBridge::get() {
    static JniHostBridge host;
    // The choice is made at each call, so an install shows at the next get, while a pointer kept
    // from an earlier get still leads to the previous bridge.
    return g_installed != nullptr ? g_installed : &host;
}

// The installed object must outlive its use; call install with null before destroying it.
void HostBridge::install(HostBridge* bridge) { g_installed = bridge; }
