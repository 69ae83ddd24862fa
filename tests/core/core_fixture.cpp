/*
 * Gives each test an app in a known state and a host that logs calls as text. SetUp() clears old
 * singletons, then points settings and sound lookup at the test's own directory before a manager
 * is created. TearDown() undoes this, while restart() drops the objects and keeps the stored
 * settings.
 */
#include "tests/core/CoreFixture.h"

#include <fstream>

#include "core/Random.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/engine/UserDefault.h"

bool RecordingHost::isConnetToNetwork() {
    calls.push_back("isConnetToNetwork");
    return network;
}
int RecordingHost::startAudioRecording() {
    calls.push_back("startAudioRecording");
    return recordingAnswer;
}
// A bool is written as 1 or 0, so sending gives "stopAudioRecording 1".
void RecordingHost::stopAudioRecording(bool send) { calls.push_back("stopAudioRecording " + std::to_string(send)); }
void RecordingHost::playBroadcastAudio(const std::string& path) { calls.push_back("playBroadcastAudio " + path); }
void RecordingHost::stopBroadCastPlayer() { calls.push_back("stopBroadCastPlayer"); }
void RecordingHost::loadCacheAds(const std::string& slot) { calls.push_back("loadCacheAds " + slot); }
void RecordingHost::showAdAt(const std::string& slot) { calls.push_back("showAdAt " + slot); }
void RecordingHost::hideAdAt(const std::string& slot) { calls.push_back("hideAdAt " + slot); }
void RecordingHost::stopAudioPlayer() { calls.push_back("stopAudioPlayer"); }
void RecordingHost::playAudio(const std::string& path, bool loop) {
    calls.push_back("playAudio " + path + " " + std::to_string(loop));
}
void RecordingHost::setIsBGMNeedFullVolume(bool full) { calls.push_back("setIsBGMNeedFullVolume " + std::to_string(full)); }
void RecordingHost::pauseTheAudio() { calls.push_back("pauseTheAudio"); }
void RecordingHost::resumeTheAudio() { calls.push_back("resumeTheAudio"); }

// Keeps the order of the calls. A text shorter than the prefix does not match, and an empty prefix
// returns the full log.
std::vector<std::string> RecordingHost::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

namespace {

void dropSingletons() {
    VNAdManager::destroyInstance();
    VNSoundManager::destroyInstance();
    VNDataManager::destroyInstance();
    UserDefaultManager::destroyInstance();
    engine::SimpleAudioEngine::end();
}

}  // namespace

void CoreFixture::SetUp() {
    dropSingletons();
    engine::UserDefault::setDatabasePath(dir.file("settings.sqlite"));
    // Empty sound files where the audio engine looks for them.
    const char* files[] = {"ButtonClick.mp3", "Alert.mp3", "Place-Card.mp3", "CARD CUT.mp3",
                           "WINNING SOUND 2.mp3", "CARD FOLDING.mp3", "Timer.mp3", "LOSING SOUND 2.mp3",
                           "Waiting.mp3", "Card_Dealing_Fx.mp3", "Card-Shuffling.mp3", "CARD BORROW.mp3",
                           "Vornel_Dashboard.mp3", "Vornel_GamePlay.mp3"};
    for (const char* f : files) std::ofstream(dir.file(f)) << "x";
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    // Must come before the first use of the managers, since creating VNAdManager already calls the
    // host.
    HostBridge::install(&host);
    // A fixed seed gives each test the same random sequence.
    Random::setSeed(Random::kInitialSeed);
}

void CoreFixture::TearDown() {
    dropSingletons();
    // The host is a member of the fixture and dies with it, so the global pointer must be cleared
    // first.
    HostBridge::install(nullptr);
    engine::FileUtils::destroyInstance();
    engine::UserDefault::setDatabasePath("");
}

// Nothing is rebuilt here; that happens at the next getInstance(). The database path stays set, so
// the settings are read from the same file, and the host stays installed with its log intact.
void CoreFixture::restart() {
    dropSingletons();
    engine::UserDefault::destroyInstance();
}
