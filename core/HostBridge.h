#pragma once

#include <string>

// The host operations the game data, the sound manager and the ad display
// use, behind one interface so that their decisions can be checked without
// a host. The installed bridge forwards to HXJniCommunicator; tests install
// a recorder of their own.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // The bridge in use (the host's, unless one was installed).
    static HostBridge* get();
    // Installs a bridge (not owned); null restores the host's.
    static void install(HostBridge* bridge);

    virtual bool isConnetToNetwork() = 0;
    virtual int startAudioRecording() = 0;
    virtual void stopAudioRecording(bool send) = 0;
    virtual void playBroadcastAudio(const std::string& path) = 0;
    virtual void stopBroadCastPlayer() = 0;
    virtual void loadCacheAds(const std::string& slot) = 0;
    virtual void showAdAt(const std::string& slot) = 0;
    virtual void hideAdAt(const std::string& slot) = 0;
    virtual void stopAudioPlayer() = 0;
    virtual void playAudio(const std::string& path, bool loop) = 0;
    virtual void setIsBGMNeedFullVolume(bool full) = 0;
    virtual void pauseTheAudio() = 0;
    virtual void resumeTheAudio() = 0;
};
