#pragma once

#include <string>

#include "core/CoreTypes.h"

// The sound effects and the background music of the menus and the table:
// the default tracks on the engine's audio engine, or the player's own
// tracks on the host's player; and ducking, which pauses the music while
// voice clips are recorded or played. Main thread only (the host's notices
// reach it through the main thread).
class VNSoundManager {
public:
    static VNSoundManager* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    static constexpr const char* kMenuMusic = "Vornel_Dashboard.mp3";
    static constexpr const char* kTableMusic = "Vornel_GamePlay.mp3";
    // The file of an effect, null outside 1..12.
    static const char* effectFile(int sfx);

    void playSoundSFX(int sfx);
    // Switches to the tag's music; with the current tag, reassert resumes it.
    void setCurrentBGMtag(int tag, bool reassert);
    int getCurrentBGMtag() const { return currentTag_; }
    void disableSound();
    void enableSound();
    void stopBackgroundMusic();
    // false takes one duck, true releases one; surplus releases are ignored.
    void updateBgmVolumeCounter(bool release);
    void setBGMVolumeByPercentage(int state);
    bool isFullVolume() const { return fullVolume_; }
    int getDuckCounter() const { return duckCounter_; }

    int startAudioRecord();
    void stopAudioRecord(bool send);
    void playRecordedAudio(const std::string& path);
    const std::string& getLastRecordedAudio() const { return lastClip_; }
    void stopBroadCastPlayer();

    VNSoundManager(const VNSoundManager&) = delete;
    VNSoundManager& operator=(const VNSoundManager&) = delete;

private:
    VNSoundManager();
    bool slotEnabled(int tag) const;
    // Whether the tag's music plays on the host's player rather than the
    // engine's (the player's own track is chosen and there is one).
    bool slotUsesHost(int tag) const;
    void startSlot(int tag);
    void resumeSlot(int tag);

    int currentTag_ = BGMtagNone;
    bool fullVolume_ = true;
    int duckCounter_ = 0;  // minus the ducks held
    std::string lastClip_;
};
