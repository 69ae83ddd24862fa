/*
 * Holds the state the screens share: scene type, hand order, bot names, playlist and the callbacks
 * of the registered table and sound screen. It opens screens through sceneOpener_ and sceneMaker_
 * and signs in through serverSignIn_, checking that each callback is set before calling it. Hand
 * order and playlist live in members backed by the settings store, with song paths escaped and
 * joined into one text. Results leave through the host bridge, the sound manager and the event
 * dispatcher.
 */
#include "core/VNDataManager.h"

#include <cstdlib>
#include <ctime>

#include "core/HostBridge.h"
#include "core/UserDefaultManager.h"
#include "core/VNSoundManager.h"
#include "core/Random.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"

namespace {

std::unique_ptr<VNDataManager>& holder() {
    static engine::NoDestructor<std::unique_ptr<VNDataManager>> instance;
    return *instance;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Together with the target this names the delayed title update; scheduling and both unschedule
// calls must use the same text.
const char* const kSoundTitleKey = "VNDataManager.soundTitles";

const char* const kMaleNames[] = {"Adam", "Ben",  "Carl", "Dev",  "Eric", "Finn", "Gary",
                                  "Hugo", "Ivan", "Jack", "Kyle", "Liam", "Max",  "Neil",
                                  "Omar", "Paul", "Raj",  "Sam",  "Tom"};
const char* const kFemaleNames[] = {"Amy",  "Bella", "Cara", "Dina", "Emma", "Fay",  "Gina",
                                    "Hana", "Ivy",   "Jane", "Kate", "Lily", "Mia",  "Nora",
                                    "Olga", "Pam",   "Rita", "Sara", "Tina"};

// The longest prefix within limit bytes that ends on a UTF-8 boundary.
std::string boundedText(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back over continuation bytes (10xxxxxx) so that no character is split. With limit 4,
    // the five bytes of "abcé" have a continuation byte at index 4; cut moves to 3 and "abc" is
    // returned.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

}  // namespace

VNDataManager* VNDataManager::getInstance() {
    if (!holder()) {
        holder().reset(new VNDataManager());
        holder()->init();
    }
    return holder().get();
}

void VNDataManager::destroyInstance() {
    if (!holder()) return;
    // Timers scheduled on this object capture its address, so they must go before it is freed; the
    // destructor leaves the engine alone.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(holder().get());
    holder().reset();
}

VNDataManager::VNDataManager() = default;

// At process exit the engine may already be gone: nothing engine-side here.
VNDataManager::~VNDataManager() = default;

void VNDataManager::init() {
    maleNames_.assign(std::begin(kMaleNames), std::end(kMaleNames));
    femaleNames_.assign(std::begin(kFemaleNames), std::end(kFemaleNames));
}

engine::EventDispatcher* VNDataManager::dispatcher() const {
    return engine::Director::getInstance()->getEventDispatcher();
}

// --- hand order ---

int VNDataManager::getCardPreferenceNumber(int suit) {
    if (suit < 1 || suit > 4) {
        engine::log("VNDataManager: no hand position for suit %d", suit);
        return 0;
    }
    // 0 marks a position not loaded yet; the -1 makes the setter read it from the store.
    if (suitOrder_[suit] == 0) setCardPreferenceNumber(suit, -1);
    return suitOrder_[suit];
}

void VNDataManager::setCardPreferenceNumber(int suit, int position) {
    if (suit < 1 || suit > 4) {
        engine::log("VNDataManager: no hand position for suit %d", suit);
        return;
    }
    const std::string key = "CardOrder_" + std::to_string(suit);
    if (position == -1) {
        // A suit without a stored position takes its own number, so the default order is 1, 2, 3,
        // 4.
        suitOrder_[suit] = store()->getIntegerForKey(key, suit);
    } else if (position != suitOrder_[suit]) {
        suitOrder_[suit] = position;
        store()->setIntegerForKey(key, position);
    }
}

int VNDataManager::getCardOrderType() {
    if (orderType_ == 0) orderType_ = store()->getIntegerForKey("OrderType", CardOrderAscending);
    return orderType_;
}

void VNDataManager::setCardOrderType(int type) {
    orderType_ = type;
    store()->setIntegerForKey("OrderType", type);
}

// --- screens ---

void VNDataManager::openRoute(SceneRoute route, const RouteArgs& args) {
    if (!sceneOpener_) {
        engine::log("VNDataManager: no screen framework to open the %s", routeName(route));
        return;
    }
    sceneOpener_(route, args);
}

engine::Scene* VNDataManager::makeScene(SceneRoute route, const RouteArgs& args) const {
    if (!sceneMaker_) {
        engine::log("VNDataManager: no screen framework to make the %s", routeName(route));
        return nullptr;
    }
    return sceneMaker_(route, args);
}

void VNDataManager::openChatInbox() {
    // Three ways on: a signed-in user goes straight to the inbox, a missing games account leads to
    // the main menu's sign-in, and otherwise the login runs first and its callback opens the
    // inbox. A failed login opens nothing.
    const std::uint64_t userId = serverSignIn_.userId ? serverSignIn_.userId() : 0;
    if (userId != 0) {
        openRoute(SceneRoute::ChatInbox);
        return;
    }
    const std::string googleId = UserDefaultManager::getInstance()->getGoogleId();
    if (googleId.empty() || googleId == UserDefaultManager::kNotSet) {
        // No games account to sign in with: the main menu's own sign-in
        // asks the player for one.
        engine::log("VNDataManager: chat inbox needs a sign-in, no games account yet");
        openRoute(SceneRoute::MainMenuWithSignIn);
        return;
    }
    if (!serverSignIn_.login) {
        engine::log("VNDataManager: no server client to sign in for the chat inbox");
        return;
    }
    serverSignIn_.login(googleId, "", [this](bool success) {
        if (success) {
            openRoute(SceneRoute::ChatInbox);
        } else {
            engine::log("VNDataManager: sign-in for the chat inbox failed");
        }
    });
}

void VNDataManager::loadScene(int sceneType) {
    // Set directly, not through setCurrentSceneType, so the music tag is untouched. Types without
    // a case below only have their number recorded; no screen opens for them.
    currentSceneType_ = sceneType;
    switch (sceneType) {
        case SceneTypeMainMenu:
            openRoute(SceneRoute::MainMenu);
            break;
        case SceneTypeRoomSize:
            openRoute(SceneRoute::RoomSize);
            break;
        case SceneTypeChatInbox:
            openChatInbox();
            break;
        default:
            break;
    }
}

bool VNDataManager::loadNotificationScene(bool announce) {
    const int before = currentSceneType_;
    // Must precede loadScene: that stores the type itself, and the setter ignores a type equal to
    // the current one, so the music tag would not be chosen.
    if (announce) setCurrentSceneType(SceneTypeChatInbox);
    loadScene(SceneTypeChatInbox);
    const bool switching = engine::Director::getInstance()->hasPendingScene();
    // No switch started, for instance while a login is still running: the old screen is still on
    // display, so its type comes back. From the table the type goes 8, 7 and back to 8, and the
    // setter selects the table's music tag again.
    if (!switching && currentSceneType_ == SceneTypeChatInbox && before != SceneTypeChatInbox)
        setCurrentSceneType(before);
    return switching;
}

void VNDataManager::setCurrentSceneType(int sceneType) {
    if (sceneType == currentSceneType_) return;
    currentSceneType_ = sceneType;
    const int tag = musicTagFor(sceneType);
    if (tag != BGMtagNone) VNSoundManager::getInstance()->setCurrentBGMtag(tag, false);
}

void VNDataManager::onNetworkChnaged() {
    if (networkChanged_) networkChanged_();
}

void VNDataManager::backButtonAction() { openRoute(backRouteFor(previousSceneType_)); }

bool VNDataManager::isItInGameScene() const {
    return currentSceneType_ == SceneTypeGameTable || currentSceneType_ == SceneTypeWaitingRoom;
}

// --- registered screens ---

void VNDataManager::setCurrentGameScene(GameScene* scene, std::function<void()> sendAudioRecordedFile) {
    gameScene_ = scene;
    uploadRecordedAudio_ = scene ? std::move(sendAudioRecordedFile) : std::function<void()>();
}

void VNDataManager::clearCurrentGameScene(const GameScene* scene) {
    if (scene != nullptr && scene != gameScene_) return;  // a newer table took over
    gameScene_ = nullptr;
    uploadRecordedAudio_ = nullptr;
}

void VNDataManager::registerSoundScreen(SoundSelectionScene* screen, SoundScreenCalls calls) {
    // A title update still pending for the previous screen must not reach the new one.
    engine::Director::getInstance()->getScheduler()->unschedule(kSoundTitleKey, this);
    soundScreen_ = screen;
    soundScreenCalls_ = screen ? std::move(calls) : SoundScreenCalls();
}

void VNDataManager::unregisterSoundScreen(const SoundSelectionScene* screen) {
    if (screen != nullptr && screen != soundScreen_) return;
    engine::Director::getInstance()->getScheduler()->unschedule(kSoundTitleKey, this);
    soundScreen_ = nullptr;
    soundScreenCalls_ = SoundScreenCalls();
}

// --- settings ---

bool VNDataManager::getBasicProfileUpdated() { return store()->getBoolForKey("basicProfileUpdated", false); }
void VNDataManager::setBasicProfileUpdated(bool value) { store()->setBoolForKey("basicProfileUpdated", value); }

std::string VNDataManager::getDeviceToken() {
    deviceToken_ = store()->getStringForKey("deviceToken", kNoDeviceToken);
    return deviceToken_;
}

void VNDataManager::setDeviceToken(const std::string& token) {
    deviceToken_ = token;
    store()->setStringForKey("deviceToken", token);
}

// --- voice clips ---

void VNDataManager::setRecordedAudioPath(const std::string& path) {
    recordedAudioPath_ = path;
    if (gameScene_ == nullptr || !uploadRecordedAudio_) {
        engine::log("VNDataManager: recorded clip kept, no table to upload it");
        return;
    }
    uploadRecordedAudio_();
}

void VNDataManager::setIsNeedDecreseVolume(bool lower) {
    VNSoundManager::getInstance()->updateBgmVolumeCounter(!lower);
}

// --- bot identities ---

int VNDataManager::getRandomBuddyId(int seed) {
    // -1 continues the running sequence; any other seed restarts it, and the C library's rand as
    // well, so the same seed gives the same id. With seed 0 the generator steps to 123456789, and
    // with 38 names the remainder is 33. next() is never negative, so the result is a valid index.
    if (seed != -1) {
        Random::setSeed(seed);
        std::srand(static_cast<unsigned>(seed));
    }
    return Random::next() % getBotNameCount();
}

int VNDataManager::getBotNameSeed() const {
    const auto seed = botNameSeedFixed_ ? static_cast<std::uint64_t>(botNameSeed_)
                                        : static_cast<std::uint64_t>(std::time(nullptr));
    // Never -1, which asks for no reseed.
    return static_cast<int>(seed & 0x7fffffffu);
}

void VNDataManager::fixBotNameSeed(std::uint32_t seed) {
    botNameSeedFixed_ = true;
    botNameSeed_ = seed;
}

std::unique_ptr<BuddyDetail> VNDataManager::getRandomBuddyDetail(int index) {
    const int count = getBotNameCount();
    if (index == -1) {
        index = Random::next() % count;
    } else if (index < 0 || index >= count) {
        engine::log("VNDataManager: bot index %d outside 0..%d", index, count - 1);
        // Wraps into range, also for negatives, whose C++ remainder is negative: with 38 names, 40
        // becomes 2, and -3 becomes -3 + 38 = 35.
        index = ((index % count) + count) % count;
    }
    auto detail = std::make_unique<BuddyDetail>();
    const int males = static_cast<int>(maleNames_.size());
    // Indices run through the male names first, then the female ones: with 19 male names, 18 is
    // Tom and 33 is female entry 14, Olga.
    if (index < males) {
        detail->name = maleNames_[static_cast<std::size_t>(index)];
        detail->isMale = true;
    } else {
        detail->name = femaleNames_[static_cast<std::size_t>(index - males)];
        detail->isMale = false;
    }
    return detail;
}

std::unique_ptr<BuddyDetail> VNDataManager::getRandomBuddyDetailsForName(int) { return getRandomBuddyDetail(-1); }

// --- the player's own music ---

namespace {

// Frees '@' to serve as the separator. '%' is escaped too, or a path holding a literal "%40" would
// come back with '@': "a%40b" is stored as "a%2540b".
std::string escapedPath(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (c == '%') out += "%25";
        else if (c == '@') out += "%40";
        else out += c;
    }
    return out;
}

// One pass from left to right: in "%2540" the "%25" becomes '%' and is skipped, so the "40" after
// it stays text. Two whole-text replacements could decode it twice. Other '%' sequences are copied
// as they are.
std::string unescapedPath(const std::string& piece) {
    std::string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '%' && piece.compare(i, 3, "%40") == 0) {
            out += '@';
            i += 2;
        } else if (piece[i] == '%' && piece.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else {
            out += piece[i];
        }
    }
    return out;
}

}  // namespace

// Text without '@' is one piece; adjacent separators give an empty piece, so "a@@b" has three.
// Empty text gives none, not one empty piece.
std::vector<std::string> VNDataManager::splittedPath(const std::string& joined) {
    std::vector<std::string> pieces;
    if (joined.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = joined.find('@', start);
        if (at == std::string::npos) {
            pieces.push_back(unescapedPath(joined.substr(start)));
            return pieces;
        }
        pieces.push_back(unescapedPath(joined.substr(start, at - start)));
        start = at + 1;
    }
}

std::string VNDataManager::joinedPath(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        if (!joined.empty()) joined += '@';
        joined += escapedPath(path);
    }
    return joined;
}

void VNDataManager::storePlayList(const std::vector<std::string>& paths) {
    const std::string joined = joinedPath(paths);
    store()->setStringForKey("selectedMusic", joined);
    // Split from the stored text, so the list in memory is what loadSavedPlayList would read after
    // a restart.
    playList_ = splittedPath(joined);
}

// With single, the path replaces the stored one and plays at once if a sound screen is registered.
// Otherwise it joins the stored playlist, unless it is empty, or already there and keepDuplicates
// is false.
void VNDataManager::addSoundPath(const std::string& path, bool single, bool keepDuplicates) {
    if (single) {
        store()->setStringForKey("singleMusic", path);
        if (soundScreen_ == nullptr) return;
        if (soundScreenCalls_.changeBackGroundText) soundScreenCalls_.changeBackGroundText(path);
        VNSoundManager::getInstance()->stopBackgroundMusic();
        HostBridge::get()->playAudio(store()->getStringForKey("singleMusic", ""), true);
        return;
    }
    // Read from the store, not playList_, so songs saved earlier are not overwritten when the list
    // has not been loaded yet.
    std::vector<std::string> list = splittedPath(store()->getStringForKey("selectedMusic", ""));
    bool add = !path.empty();
    if (add && !keepDuplicates) {
        for (const std::string& piece : list) {
            if (piece == path) {
                add = false;
                break;
            }
        }
    }
    if (add) {
        list.push_back(path);
        storePlayList(list);
    } else {
        playList_ = list;
    }
}

void VNDataManager::getNextSongPath() {
    if (!UserDefaultManager::getInstance()->getGameSceneBGMEnable()) return;
    if (playList_.empty()) {
        playListIndex_ = 0;
        return;
    }
    const int size = static_cast<int>(playList_.size());
    // Starts at 0 from a negative index and wraps at the end; the remainder also brings an index
    // back in range when the list has shrunk. With three songs, 1 leads to 2 and 2 to 0.
    playListIndex_ = playListIndex_ < 0 ? 0 : (playListIndex_ + 1) % size;
    HostBridge::get()->playAudio(playList_[static_cast<std::size_t>(playListIndex_)], false);
}

void VNDataManager::addSoundTitlePath() {
    if (soundScreen_ == nullptr) return;
    // Runs only while that screen is still registered: unregistering
    // cancels it.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            if (soundScreen_ != nullptr && soundScreenCalls_.updateScrollView) {
                // A copy, so the screen's callback may change playList_ without upsetting the list
                // it was given.
                const std::vector<std::string> copy = playList_;
                soundScreenCalls_.updateScrollView(copy);
            }
        },
        this, 0.0f, 0, 1.0f, false, kSoundTitleKey);
}

void VNDataManager::loadSavedPlayList() {
    playList_ = splittedPath(store()->getStringForKey("selectedMusic", ""));
    playListIndex_ = 0;
}

// --- busy indicator ---

void VNDataManager::showIndicator(const std::string& text) {
    // The event carries a bare pointer into this local string: listeners must not write through
    // it, and must copy the text if they need it after the dispatch.
    std::string bounded = boundedText(text, kIndicatorTextLimit);
    dispatcher()->dispatchCustomEvent(kShowIndicatorEvent, const_cast<char*>(bounded.c_str()));
}

void VNDataManager::hideIndicator() { dispatcher()->dispatchCustomEvent(kHideIndicatorEvent, nullptr); }
