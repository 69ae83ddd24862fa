/*
 * Works the record button of an online table by simulated touches and checks what the host is
 * told. SetUp installs a host that notes its calls, joins a channel and opens the table; from then
 * on touches go through the event dispatcher to the table, and the table calls the host. Time
 * passes through advance(), so the countdown, the two-second limit and the release clip can be met
 * at chosen moments. The upload tests follow a clip further, from the host's report on another
 * thread to the requests the server has seen. The playback switch and the tables without voice
 * messages are checked at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/HostBridge.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/MainMenuScene.h"
#include "table/GameScene.h"
#include "tests/support/SilentHost.h"
#include "tests/table/screens/OnlineScreenFixture.h"
#include "ui/CommonPopup.h"

namespace {

// A host whose recorder answers as told and which notes every stop.
class RecorderHost : public testsupport::SilentHost {
public:
    // What the table is told when it asks to record: 1 means that recording has begun, and 3 leads
    // to the request for permission. The tests treat any other answer as a plain refusal.
    int startAnswer = 1;
    int starts = 0;
    std::vector<bool> stops;  // the send flag of each stop
    int playbackStops = 0;

    int startAudioRecording() override {
        ++starts;
        return startAnswer;
    }
    void stopAudioRecording(bool send) override { stops.push_back(send); }
    void stopBroadCastPlayer() override { ++playbackStops; }
};

using Stops = std::vector<bool>;

// Room ids 3 (this device, seat 0) and 5; 5 leads, so the local seat's turn
// clock does not touch the music while the tests watch it.
const OnlineScreenFixture::Hands kDealt = {{3, {"14-1", "3-2"}}, {5, {"5-1", "4-2"}}};

// One frame in seconds; the touch helpers run one after each event so that the table has dealt
// with it.
constexpr float kFrame = 1.f / 60.f;

class VoiceMessageTest : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        // Installed after the base set-up and before the table opens, so that the table's calls
        // reach the recorder.
        HostBridge::install(&recorder);
        ASSERT_TRUE(joinChannel());
        table = openTable(state(0, 0, "", 5, {}, kDealt, false, false, 5));
        ASSERT_NE(table, nullptr);
        button = dynamic_cast<engine::ui::Widget*>(table->findDescendantByName("AudioRecordButton"));
        counter = dynamic_cast<engine::ui::Text*>(table->findDescendantByName("timeCounter"));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(counter, nullptr);
        // The parent counts too: a button inside a hidden parent is not on the screen, and the
        // presses below would prove nothing.
        ASSERT_TRUE(button->isVisible() && button->getParent()->isVisible());
        // The tests look at the change from this value, so whatever the counter held before does
        // not matter.
        ducksBefore = VNSoundManager::getInstance()->getDuckCounter();
    }

    engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }
    void press() {
        // The finger stays down after this call; release() or slideOffAndLift() ends the touch.
        events()->injectTouchBegan(1, centreOf(button));
        advance(kFrame);
    }
    void release() {
        events()->injectTouchEnded(1, centreOf(button));
        advance(kFrame);
    }
    // The finger slides off the button and lifts there.
    void slideOffAndLift() {
        // 600 units above the centre is meant to be well clear of the button. The move gets a
        // frame of its own before the finger lifts, so the table sees the finger leave first.
        const engine::Vec2 away = centreOf(button) + engine::Vec2(0.f, 600.f);
        events()->injectTouchMoved(1, away);
        advance(kFrame);
        events()->injectTouchEnded(1, away);
        advance(kFrame);
    }
    // YES on the leave confirmation, with a second finger while the first
    // may still hold the record button.
    void leaveWithSecondFinger() {
        table->backAction();
        advance(kFrame);
        CommonPopup* popup = table->getCommonPopup();
        ASSERT_TRUE(popup->isVisible());
        // Touch id 2, because id 1 may still be holding the record button and must not be ended by
        // this tap.
        events()->injectTap(2, centreOf(popup->getTwoButtonGroup()->findDescendantByName("btnOK")));
        advance(1.f);
        ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    }
    // The counter goes down when the music is lowered, so the difference is taken this way round:
    // from 0 to -1 gives 1 hold, and 0 means that the music is back.
    int ducksHeld() const { return ducksBefore - VNSoundManager::getInstance()->getDuckCounter(); }
    std::string label() const { return counter->getString(); }

    RecorderHost recorder;
    GameScene* table = nullptr;
    engine::ui::Widget* button = nullptr;
    engine::ui::Text* counter = nullptr;
    int ducksBefore = 0;
};

TEST_F(VoiceMessageTest, PressCountsDownFromTenWithTheMusicLowered) {
    press();
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(label(), "10");
    EXPECT_EQ(ducksHeld(), 1);
    EXPECT_TRUE(table->isRecordingVoice());
    // The label follows the whole seconds since the press: 10 at the start, 9 after one second,
    // and 6 after 1 + 3 = 4 seconds.
    advance(1.f);
    EXPECT_EQ(label(), "9");
    advance(3.f);
    EXPECT_EQ(label(), "6");
    // Still recording, so the host has not been told to stop.
    EXPECT_TRUE(recorder.stops.empty());
    release();
}

// Released before or after the two-second limit: what is sent, and when the
// host is told.
TEST_F(VoiceMessageTest, AReleaseSendsOnlyAfterTwoSecondsAndTheButtonWaitsForTheClip) {
    struct Case {
        float held;
        Stops atRelease;
        Stops afterClip;
    };
    const Case cases[] = {
        {0.5f, {}, {false}},     // too short: dropped once the release clip ends
        {1.9f, {}, {false}},
        {2.1f, {true}, {true}},  // long enough: sent at once
        {6.0f, {true}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // The cases share one table and one recorder, so each starts with an empty list. That a
        // new press works at all also shows that the case before left the button usable.
        recorder.stops.clear();
        press();
        // press() has already run one frame, so it is taken off here. For 2.1 seconds the finger
        // is down for 1/60 + (2.1 - 1/60), which is 2.1 in all.
        advance(c.held - kFrame);
        release();
        // A long press is sent at the release. A short one leaves the list empty until the release
        // clip has ended, and then a stop that drops the recording arrives.
        EXPECT_EQ(recorder.stops, c.atRelease);
        EXPECT_FALSE(button->isEnabled()) << "disabled while the release clip plays";
        advance(1.f);
        EXPECT_EQ(recorder.stops, c.afterClip);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(ducksHeld(), 0) << "the music comes back";
        EXPECT_FALSE(table->isRecordingVoice());
    }
}

TEST_F(VoiceMessageTest, HeldToElevenSecondsIsSentOnceAutomatically) {
    press();
    // Ten seconds bring the label to 0, but recording goes on for one second more; the eleventh
    // takes it to -1 and sends the clip with the finger still down.
    advance(10.f);
    EXPECT_EQ(label(), "0");
    EXPECT_TRUE(recorder.stops.empty());
    advance(1.f);
    EXPECT_EQ(label(), "-1");
    EXPECT_EQ(recorder.stops, Stops{true});
    EXPECT_FALSE(button->isEnabled());
    // The button comes back after its clip even though the first finger has not been lifted.
    advance(1.f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(ducksHeld(), 0);
    advance(3.f);
    // This release belongs to a recording that has already been sent, so it must not stop the host
    // again or change the label.
    release();  // the finger that was still down
    advance(1.f);
    EXPECT_EQ(recorder.stops, Stops{true}) << "sent once";
    EXPECT_EQ(label(), "-1");
}

TEST_F(VoiceMessageTest, SlidingOffTheButtonDropsTheRecording) {
    press();
    advance(3.f);
    slideOffAndLift();
    // Three seconds would have been long enough to send, so it is leaving the button that drops
    // the clip. The host is told at once, unlike after a short press.
    EXPECT_EQ(recorder.stops, Stops{false});
    EXPECT_FALSE(button->isEnabled());
    advance(1.f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(ducksHeld(), 0);
}

TEST_F(VoiceMessageTest, ARefusedRecorderAsksForThePermissionAndRecordsNothing) {
    recorder.startAnswer = 3;
    press();
    CommonPopup* popup = table->getCommonPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getTitleText()->getString(), "Recorder Permission");
    EXPECT_EQ(popup->getDescriptionText()->getString(),
              "Please go to your device settings\nand enable the permission to record audio\nto access this feature.");
    EXPECT_EQ(popup->getRecentPopupType(), 3);
    // The music must not stay lowered when nothing is being recorded.
    EXPECT_EQ(ducksHeld(), 0);
    release();
    advance(2.f);
    // The release and the two seconds after it must not send the host a stop for a recording that
    // never started.
    EXPECT_TRUE(recorder.stops.empty()) << "nothing was recording";
    EXPECT_EQ(label(), "10");
    ASSERT_TRUE(answerPopup());
    advance(1.f);
    // The type goes back to 0 once the pop-up has been answered, so a later pop-up is not taken
    // for the permission request.
    EXPECT_EQ(popup->getRecentPopupType(), 0);

    // Any other answer than 1 or 3 starts nothing either.
    recorder.startAnswer = 0;
    press();
    release();
    advance(2.f);
    // The same pop-up object as before; it stays hidden, as this answer is not about a permission.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(recorder.stops.empty());
    EXPECT_EQ(ducksHeld(), 0);
}

TEST_F(VoiceMessageTest, LeavingWhileRecordingDropsTheClipAndGivesTheMusicBack) {
    press();
    advance(3.f);
    leaveWithSecondFinger();
    // Exactly one stop, with the send flag off, although three seconds would have been enough to
    // send.
    EXPECT_EQ(recorder.stops, Stops{false});
    EXPECT_EQ(ducksHeld(), 0);
}

TEST_F(VoiceMessageTest, LeavingDuringAShortPressesClipStillStopsTheHost) {
    press();
    advance(0.5f);
    release();
    // The stop is still owed at this point: a short press tells the host only when the release
    // clip ends, and the table is left before that. Leaving has to deliver it, or the host would
    // go on recording.
    ASSERT_TRUE(recorder.stops.empty());
    leaveWithSecondFinger();
    EXPECT_EQ(recorder.stops, Stops{false});
    EXPECT_EQ(ducksHeld(), 0);
}

// The host reports the finished clip on its own thread; the table uploads it
// from the main thread, and a report after the table is gone uploads nothing.
TEST_F(VoiceMessageTest, ASentClipThatTheHostReportsIsUploadedOnlyWhileTheTableLasts) {
    const std::string clip = work.file("clip.mp3");
    // A real file, so that the upload has something to read.
    std::ofstream(clip, std::ios::binary) << "recorded";
    auto uploads = [&] {
        const std::string seen = control("requests?method=room.sendAudioFile", "");
        const std::string mark = R"("method":"room.sendAudioFile")";
        std::size_t n = 0;
        // Counts how often the method name occurs in the list of requests. The search goes on one
        // character past each match, so it does not find the same one again.
        for (std::size_t at = seen.find(mark); at != std::string::npos; at = seen.find(mark, at + 1)) ++n;
        return n;
    };
    // The report is made on a thread of its own, as by a real host. The join means that the call
    // has returned before the test goes on, while the upload may still be waiting for the main
    // thread.
    auto hostReports = [&] { std::thread([&] { VNDataManager::getInstance()->setRecordedAudioPath(clip); }).join(); };
    // Counted before the clip is made, so the checks below look at the increase and not at the
    // total.
    const std::size_t before = uploads();

    press();
    advance(3.f);
    release();
    ASSERT_EQ(recorder.stops, Stops{true});
    hostReports();
    ASSERT_TRUE(waitFor([&] { return uploads() == before + 1; })) << "the clip reached the server";

    leaveWithSecondFinger();
    // The host may report late, when the table has gone; the same path is given again, so only the
    // missing table can explain that no upload follows.
    hostReports();
    // Gives the main thread a second to act on the report, so that an upload which should not
    // happen would have time to show.
    advance(1.f);
    EXPECT_EQ(uploads(), before + 1);
}

// The host has said only that it handed the clip over; an upload the server
// refuses (this room is not one of its rooms) must not pass for sent.
TEST_F(VoiceMessageTest, ARefusedUploadTellsThePlayerTheClipWasNotSent) {
    const std::string clip = work.file("clip.mp3");
    std::ofstream(clip, std::ios::binary) << "recorded";
    press();
    advance(3.f);
    release();
    ASSERT_EQ(recorder.stops, Stops{true});
    std::thread([&] { VNDataManager::getInstance()->setRecordedAudioPath(clip); }).join();
    CommonPopup* popup = table->getCommonPopup();
    // The refusal comes back over the network, so the test waits for the pop-up instead of
    // expecting it after a set number of frames.
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); })) << "the refusal reached the player";
    EXPECT_EQ(popup->getTitleText()->getString(), "Voice message");
    EXPECT_EQ(popup->getDescriptionText()->getString(), "Your voice message could not be sent.");
}

TEST_F(VoiceMessageTest, TheBroadcastButtonFlipsPlaybackAndItsIcon) {
    // Two icons of different sizes tell which one is shown.
    for (const auto& [file, side] : {std::pair<const char*, int>{"sound-on-icon.png", 11}, {"sound-off-icon.png", 7}}) {
        // Four bytes for each pixel, all 255, make a plain opaque white square: 11 x 11 x 4 = 484
        // bytes for the first icon.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 4), 255);
        engine::Image* image = engine::Image::create();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), side, side));
        ASSERT_TRUE(image->saveToFile(work.file(file)));
    }
    // Put at the front of the search paths, so that these two pictures are found before any others
    // of the same names.
    engine::FileUtils::getInstance()->addSearchPath(work.path(), true);
    auto* icon = dynamic_cast<engine::Sprite*>(table->findDescendantByName("soundIcon"));
    ASSERT_NE(icon, nullptr);
    engine::Node* broadcast = table->findDescendantByName("btnBroadCast");
    ASSERT_NE(broadcast, nullptr);
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    // Playback starts switched on, so the first tap turns it off and the second turns it on again.
    ASSERT_TRUE(settings->isBroadCastAudioEnable());

    tap(broadcast);
    EXPECT_FALSE(settings->isBroadCastAudioEnable());
    EXPECT_EQ(recorder.playbackStops, 1) << "a clip that plays stops";
    // A width of 7 is the sound-off picture; after the second tap a width of 11 is the sound-on
    // one.
    EXPECT_FLOAT_EQ(icon->getContentSize().width, 7.f);

    tap(broadcast);
    EXPECT_TRUE(settings->isBroadCastAudioEnable());
    EXPECT_EQ(recorder.playbackStops, 1) << "turning it on stops nothing";
    EXPECT_FLOAT_EQ(icon->getContentSize().width, 11.f);
}

// Bot and tutorial tables have no voice messages: the recorder and the
// broadcast button are hidden and take no touches.
TEST_F(TableScreenFixture, BotAndTutorialTablesHideTheVoiceButtons) {
    RecorderHost recorder;
    HostBridge::install(&recorder);
    for (GameMode mode : {GameModeBot, GameModeTutorial}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameScene* table = GameScene::createScene(mode, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        engine::Node* button = table->findDescendantByName("AudioRecordButton");
        engine::Node* broadcast = table->findDescendantByName("btnBroadCast");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(broadcast, nullptr);
        EXPECT_FALSE(broadcast->isVisible());
        // Touches are injected at the button's place without asking whether it is shown. They are
        // held for three seconds, longer than the two that a sent message needs, so a recorder
        // that still listened would be noticed.
        engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(1, centreOf(button));
        advance(3.f);
        engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(1, centreOf(button));
        advance(kFrame);
        EXPECT_EQ(recorder.starts, 0);
        EXPECT_FALSE(table->isRecordingVoice());
    }
    // The recorder is local to this test and ends with it, while the tear-down comes later. The
    // fixture's own host is put back so that nothing calls an object that is gone.
    HostBridge::install(&host);
}

}  // namespace
