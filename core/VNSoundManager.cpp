/*
 * Plays the game's effects and keeps one music slot, menu or table, running through one of two
 * players: the audio engine for the default tracks and the host for the player's own. A change of
 * tag starts a slot from the beginning, while a re-assert of the same tag resumes it. Ducking and
 * the sound switch both act on that slot, so they share the current tag and the full-volume flag.
 */
#include "core/VNSoundManager.h"

#include <memory>

#include "core/HostBridge.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"

namespace {

std::unique_ptr<VNSoundManager>& holder() {
    static engine::NoDestructor<std::unique_ptr<VNSoundManager>> instance;
    return *instance;
}

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
HostBridge* host() { return HostBridge::get(); }

// Indexed by effect id minus one, so the order must follow the ids: id 3 gives "Place-Card.mp3".
const char* const kEffectFiles[] = {
    "ButtonClick.mp3", "Alert.mp3",         "Place-Card.mp3",        "CARD CUT.mp3",
    "WINNING SOUND 2.mp3", "CARD FOLDING.mp3", "Timer.mp3",        "LOSING SOUND 2.mp3",
    "Waiting.mp3",     "Card_Dealing_Fx.mp3", "Card-Shuffling.mp3", "CARD BORROW.mp3",
};

std::string singleMusic() { return engine::UserDefault::getInstance()->getStringForKey("singleMusic", ""); }

}  // namespace

VNSoundManager* VNSoundManager::getInstance() {
    if (!holder()) {
        // The constructor runs before the holder is filled, so nothing it calls may come back to
        // getInstance, which would construct a second manager.
        holder().reset(new VNSoundManager());
    }
    return holder().get();
}

void VNSoundManager::destroyInstance() { holder().reset(); }

VNSoundManager::VNSoundManager() {
    if (!settings()->isAudioEnable()) {
        audio()->pauseBackgroundMusic();
        host()->pauseTheAudio();
    }
}

const char* VNSoundManager::effectFile(int sfx) {
    if (sfx < SFXButtonClick || sfx > SFXCardBorrow) return nullptr;
    return kEffectFiles[sfx - 1];
}

void VNSoundManager::playSoundSFX(int sfx) {
    const char* file = effectFile(sfx);
    if (file == nullptr || !settings()->isAudioEnable()) return;
    audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool VNSoundManager::slotEnabled(int tag) const {
    if (tag == BGMtagMainMenu) return settings()->getMainMenuBGMEnable();
    if (tag == BGMtagGamePlay) return settings()->getGameSceneBGMEnable();
    return false;
}

bool VNSoundManager::slotUsesHost(int tag) const {
    // A chosen menu track that was never picked falls back to the default
    // one instead of asking the host to play nothing.
    if (tag == BGMtagMainMenu) return settings()->getCustomMainMenuBGMEnable() && !singleMusic().empty();
    if (tag == BGMtagGamePlay) return settings()->getCustomGamePlayBGMEnable();
    return false;
}

void VNSoundManager::startSlot(int tag) {
    // Both players stop before the slot's setting is read, so entering a disabled slot leaves
    // silence rather than the previous screen's track.
    audio()->stopBackgroundMusic(false);
    host()->stopAudioPlayer();
    if (!slotEnabled(tag)) return;
    if (tag == BGMtagMainMenu) {
        if (slotUsesHost(tag)) {
            host()->playAudio(singleMusic(), true);
        } else {
            audio()->playBackgroundMusic(kMenuMusic, true);
        }
        return;
    }
    if (slotUsesHost(tag)) {
        // The first track; the host asks for the next one when it ends, so
        // the play list's position starts here too.
        VNDataManager* data = VNDataManager::getInstance();
        const std::vector<std::string>& list = data->getPlayList();
        data->setPlayListIndex(0);
        // An empty play list starts nothing; the default table track does not step in.
        if (!list.empty()) host()->playAudio(list.front(), false);
    } else {
        audio()->playBackgroundMusic(kTableMusic, true);
    }
}

void VNSoundManager::resumeSlot(int tag) {
    if (!slotEnabled(tag)) return;
    if (slotUsesHost(tag)) {
        host()->resumeTheAudio();
    } else {
        audio()->resumeBackgroundMusic();
    }
}

// A tag other than the two slots is only recorded, and the music already playing goes on. The same
// tag without reassert does nothing.
void VNSoundManager::setCurrentBGMtag(int tag, bool reassert) {
    if (tag == currentTag_) {
        if (reassert) resumeSlot(tag);
        return;
    }
    currentTag_ = tag;
    if (tag == BGMtagMainMenu || tag == BGMtagGamePlay) startSlot(tag);
}

void VNSoundManager::disableSound() {
    audio()->pauseBackgroundMusic();
    host()->pauseTheAudio();
}

void VNSoundManager::enableSound() {
    audio()->resumeAllEffects();
    audio()->setEffectsVolume(1.0f);
    if (slotEnabled(currentTag_)) {
        // resumeSlot (through the re-assert) resumes only the player the
        // slot uses, so a stopped default track never joins the own one.
        setCurrentBGMtag(currentTag_, true);
        // If a duck is still held, this pauses again the music that the re-assert has just
        // resumed.
        setBGMVolumeByPercentage(fullVolume_ ? BGMVolumeFull : BGMVolumeDucked);
        host()->setIsBGMNeedFullVolume(fullVolume_);
    }
}

// The current tag stays, so setting the same tag again does not restart the track; a change of tag
// does.
void VNSoundManager::stopBackgroundMusic() {
    audio()->stopBackgroundMusic(false);
    host()->stopAudioPlayer();
}

// The counter is zero or minus the number of ducks held. Two ducks give -2, the first release
// gives -1 and stays quiet, the second gives 0 and brings the music back. A surplus release is
// clamped to 0, so the next duck still takes effect.
void VNSoundManager::updateBgmVolumeCounter(bool release) {
    const int b = duckCounter_ + (release ? 1 : -1);
    duckCounter_ = b < 0 ? b : 0;
    const bool full = b >= 0;
    if (full != fullVolume_) {
        fullVolume_ = full;
        setBGMVolumeByPercentage(full ? BGMVolumeFull : BGMVolumeDucked);
        host()->setIsBGMNeedFullVolume(full);
    }
}

void VNSoundManager::setBGMVolumeByPercentage(int state) {
    if (!settings()->isAudioEnable()) {
        audio()->setBackgroundMusicVolume(0.0f);
        return;
    }
    // Ducking pauses both players instead of lowering the volume; the full state resumes the slot
    // through the re-assert below.
    if (state == BGMVolumeDucked) {
        audio()->pauseBackgroundMusic();
        host()->pauseTheAudio();
        return;
    }
    audio()->setBackgroundMusicVolume(static_cast<float>(state) / 10.0f);
    setCurrentBGMtag(currentTag_, true);
}

int VNSoundManager::startAudioRecord() { return host()->startAudioRecording(); }

void VNSoundManager::stopAudioRecord(bool send) {
    host()->stopAudioRecording(send);
    // Gives back one duck. startAudioRecord takes none itself, so the matching one has to come
    // from its caller's side.
    updateBgmVolumeCounter(true);
}

void VNSoundManager::playRecordedAudio(const std::string& path) {
    lastClip_ = path;
    host()->playBroadcastAudio(path);
}

void VNSoundManager::stopBroadCastPlayer() { host()->stopBroadCastPlayer(); }
