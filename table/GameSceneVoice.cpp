// The table's voice messages: the broadcast button, which turns the playing
// of other players' clips on and off, and the record button, held to record
// a clip of up to ten seconds that the host uploads when it is released.
#include <cmath>
#include <string>

#include "core/UserDefaultManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "table/GameScene.h"
#include "ui/CommonPopup.h"

namespace {
const char* const kVoiceTick = "voice_tick";
const char* const kPressedClip = "ButtonPressedAction";
const char* const kReleaseClip = "ButtonReleaseAction";
// Answers of startAudioRecord() that startRecording() tells apart: this one brings up the
// permission pop-up, kRecordStarted lets the recording go on, and other values are only logged.
constexpr int kRecordRefused = 3;
constexpr int kRecordStarted = 1;
constexpr int kRecorderPopupType = 3;

const char* soundIconFile(bool enabled) { return enabled ? "sound-on-icon.png" : "sound-off-icon.png"; }

// The start of a recording and its later checks must read this same clock, since only their
// difference is used.
double engineSeconds() { return engine::Director::getInstance()->getVirtualTime(); }
}  // namespace

// Widgets the layout lacks stay null and are tested where they are used. Without the recorder node
// the broadcast button still works, but there is no record button and no countdown.
void GameScene::attachVoiceButtons() {
    soundIcon_ = dynamic_cast<engine::Sprite*>(find("soundIcon"));
    if (soundIcon_) soundIcon_->setTexture(soundIconFile(UserDefaultManager::getInstance()->isBroadCastAudioEnable()));
    broadcastButton_ = dynamic_cast<engine::ui::Widget*>(find("btnBroadCast"));
    bindButton(broadcastButton_, [this] { broadcastButtonPressed(); });
    if (!recorderNode_) return;
    recordButton_ = dynamic_cast<engine::ui::Widget*>(recorderNode_->findDescendantByName("AudioRecordButton"));
    timeCounter_ = dynamic_cast<engine::ui::Text*>(recorderNode_->findDescendantByName("timeCounter"));
    if (recordButton_)
        recordButton_->addTouchEventListener(
            [this](engine::Ref*, engine::ui::TouchEventType type) { recordTouch(type); });
}

// The old setting is read before it is written, as both later steps depend on it. Switching from
// on to off stores false, stops the playing clip and shows sound-off-icon.png; switching on stops
// nothing.
void GameScene::broadcastButtonPressed() {
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    const bool wasOn = settings->isBroadCastAudioEnable();
    settings->setBroadCastAudioEnable(!wasOn);
    // A clip that is playing stops with the switch.
    if (wasOn) VNSoundManager::getInstance()->stopBroadCastPlayer();
    if (soundIcon_) soundIcon_->setTexture(soundIconFile(!wasOn));
}

// The scheduled tick marks a press that is still recording. When the start was refused, or
// voiceTick() has already ended the clip at its limit, no tick is scheduled and lifting the finger
// does nothing.
void GameScene::recordTouch(engine::ui::TouchEventType type) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const bool ticking = scheduler->isScheduled(kVoiceTick, this);
    switch (type) {
        case engine::ui::TouchEventType::Began:
            startRecording();
            break;
        case engine::ui::TouchEventType::Ended:
            if (!ticking) return;
            VNSoundManager::getInstance()->playSoundSFX(1);
            stopVoiceTick();
            // A press of 1.4 s is dropped, one of exactly 2.0 s is sent. In the short case
            // recording_ stays true until the release clip ends, which is what startRecording()
            // checks for; in the long case the recording stops at once while the clip plays.
            if (engineSeconds() - recordingStart_ < kVoiceShortest) {
                // Too short to be a message: dropped once the clip has played.
                playReleaseClip([this] { stopRecording(false); });
            } else {
                playReleaseClip(nullptr);
                stopRecording(true);
            }
            break;
        // A cancelled touch drops the recording whatever its length, and without the button sound.
        case engine::ui::TouchEventType::Canceled:
            if (!ticking) return;
            stopVoiceTick();
            playReleaseClip(nullptr);
            stopRecording(false);
            break;
        case engine::ui::TouchEventType::Moved:
            break;
    }
}

void GameScene::startRecording() {
    stopVoiceTick();
    // A recording the host still holds (its short-press drop is pending)
    // is not started twice: the music would stay lowered by the second.
    if (recording_) return;
    const int result = VNSoundManager::getInstance()->startAudioRecord();
    if (result == kRecordRefused) {
        CommonPopup* popup = getCommonPopup();
        if (!popup) return;
        popup->show(1, "Recorder Permission",
                    "Please go to your device settings\nand enable the permission to record audio\nto access this "
                    "feature.",
                    "OKAY", "", [popup] { popup->setRecentPopupType(0); }, nullptr, 0.f);
        // Set after show(), which is given type 1, so that the recent type ends up as the
        // recorder's own; OKAY puts it back to 0.
        popup->setRecentPopupType(kRecorderPopupType);
        return;
    }
    if (result != kRecordStarted) {
        engine::log("GameScene: the host did not start recording (%d)", result);
        return;
    }
    // Set only once the host has confirmed the start, so a refused or failed start leaves nothing
    // for stopRecording() to stop.
    recording_ = true;
    if (recorderTimeline_) {
        // A release clip may have left its end function on this timeline; it must not run when the
        // pressed clip ends.
        recorderTimeline_->clearLastFrameCallFunc();
        recorderTimeline_->play(kPressedClip, false);
    }
    recordingStart_ = engineSeconds();
    if (timeCounter_) timeCounter_->setString(std::to_string(kVoiceSeconds));
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { voiceTick(dt); }, this, 1.f, false,
                                                              kVoiceTick);
    VNSoundManager::getInstance()->updateBgmVolumeCounter(false);
}

// At 3.02 s the time rounds to 3 and the counter shows 7. At 10 it shows 0 and the recording still
// runs; the tick that reaches 11 sends it without waiting for the finger to lift.
void GameScene::voiceTick(float) {
    // Ticks come a whole second apart; rounding keeps a frame's lateness
    // from showing as a lost second.
    const long elapsed = std::lround(engineSeconds() - recordingStart_);
    if (timeCounter_) timeCounter_->setString(std::to_string(kVoiceSeconds - elapsed));
    if (static_cast<double>(elapsed) < kVoiceLongest) return;
    playReleaseClip(nullptr);
    stopRecording(true);
    // With the tick gone, the finger's later release is ignored by recordTouch() and the clip is
    // not stopped a second time.
    stopVoiceTick();
}

void GameScene::stopVoiceTick() { engine::Director::getInstance()->getScheduler()->unschedule(kVoiceTick, this); }

void GameScene::playReleaseClip(std::function<void()> atEnd) {
    if (recordButton_) recordButton_->setEnabled(false);
    // Runs atEnd before the button takes touches again, so a short recording is already dropped
    // when the next press can start one.
    auto finish = [this, atEnd] {
        if (recorderTimeline_) recorderTimeline_->clearLastFrameCallFunc();
        if (atEnd) atEnd();
        if (recordButton_) recordButton_->setEnabled(true);
    };
    // With no clip to wait for, the end step runs before this method returns; otherwise the button
    // would stay disabled.
    if (!recorderTimeline_ || !recorderTimeline_->hasClip(kReleaseClip)) {
        finish();
        return;
    }
    recorderTimeline_->setLastFrameCallFunc(finish);
    recorderTimeline_->play(kReleaseClip, false);
}

// The flag limits the host to one stop for each start, whichever of release, cancel, time limit or
// leaving comes first. The argument decides whether the clip is sent or dropped.
void GameScene::stopRecording(bool send) {
    if (!recording_) return;
    recording_ = false;
    VNSoundManager::getInstance()->stopAudioRecord(send);
}

// Needs no test by the caller: with nothing running, both steps do nothing.
void GameScene::dropRecording() {
    stopVoiceTick();
    stopRecording(false);
}
