#pragma once

#include <string>

// The one place that calls into the host application: reachability, the
// push-notification launch flag, the music picker, voice recording and
// playback, the host's music player and the ad slots. Each method takes its
// fallback (false, 3, nothing) when the host lacks the method or no Java VM
// is registered. Calls run on the calling thread.
class HXJniCommunicator {
public:
    // Where the host's classes live; a host may keep them elsewhere.
    static constexpr const char* kActivityClass = "game/donkey/host/HostActivity";
    static constexpr const char* kAudioPlayerClass = "game/donkey/host/HostAudioPlayer";

    static HXJniCommunicator* sharedManager();

    // Points the bridge at other host classes (another host, tests); empty
    // names restore the defaults. Set before the first call, on the main
    // thread.
    void setHostClasses(const std::string& activityClass, const std::string& audioPlayerClass);

    // Activity.
    bool isConnetToNetwork();
    bool isPressedPushNotification();
    void loadAudioPicker(bool single);
    // 3 when recording is not permitted (also when the host cannot record).
    int startAudioRecording();
    void stopAudioRecording(bool send);
    void playBroadcastAudio(const std::string& path);
    void stopBroadCastPlayer();
    void loadCacheAds(const std::string& slot);
    void showAdAt(const std::string& slot);
    void hideAdAt(const std::string& slot);

    // Audio player.
    void initialiseAudio();
    void stopAudioPlayer();
    void playAudio(const std::string& path, bool loop);
    void setIsBGMNeedFullVolume(bool full);
    void pauseTheAudio();
    void resumeTheAudio();

private:
    HXJniCommunicator();

    std::string activityClass_;
    std::string audioPlayerClass_;
};
