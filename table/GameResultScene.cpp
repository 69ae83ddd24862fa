/*
 * Builds the screen shown after a game, pays the coins won and leads back to the main menu.
 * createScene reads the level from the table and calls initResult, which loads the layouts, pays
 * an online win, picks the won or lost parts and registers for key and share events. Coins go out
 * through coinReport and into the local statistics, both for a win and for a first successful
 * share. The leaving and share flags keep later events from repeating those actions, and the share
 * listener is taken off before the scene goes away.
 */
#include "table/GameResultScene.h"

#include <chrono>
#include <cstdint>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "table/GameScene.h"
#include "ui/MainBackground.h"
#include "ui/StorePage.h"
#include "ui/UIMangaer.h"

namespace {
// Keys into the stored player statistics; initResult and shareStateChanged both add to the coins
// entry.
constexpr int kStatWon = 1;
constexpr int kStatLost = 2;
constexpr int kStatCoins = 3;

void logEvent(const std::string& name, const kit::Analytics::Parameters& parameters) {
    // Without an analytics plugin the event is simply dropped.
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics()) analytics->logEvent(name, parameters);
}

void unlock(const std::string& achievement) {
    if (kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount())
        account->unlockAchievement(achievement);
}

void show(engine::Node* node, bool visible) {
    // Null is accepted because the layout lookups below give null for a part that is not there.
    if (node) node->setVisible(visible);
}

void bind(engine::Node* node, std::function<void(engine::Ref*, engine::ui::TouchEventType)> fn) {
    // Only widgets take touch listeners; null or a plain node is passed over.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) widget->addTouchEventListener(std::move(fn));
}
}  // namespace

// Returns a reference to one shared function, so the report can be replaced or emptied; the
// callers test it before calling.
std::function<void(int)>& GameResultScene::coinReport() {
    // A player update that carries the coins alone; no reply is awaited, the
    // local statistics are paid whatever the server answers.
    static std::function<void(int)> report = [](int coins) {
        ServerHandler::getInstance()->updatePlayerDetail(nullptr, "", 0, 0, 0, coins, 0, false);
    };
    return report;
}

GameResultScene* GameResultScene::createScene(int position, int playerCount, GameMode mode) {
    // The level is read now, while the table that played the game still exists.
    GameScene* table = VNDataManager::getInstance()->getCurrentGameScene();
    // Without a current table the basic level is assumed, which selects the ordinary title and
    // badge.
    const BotLevel level = table ? table->getLevel() : BotLevelBasic;
    auto* scene = new GameResultScene();
    scene->position_ = position;
    scene->playerCount_ = playerCount;
    scene->mode_ = mode;
    if (!scene->initResult(level)) {
        // Autorelease comes only after a successful setup, so a failed scene is still owned here
        // and is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameResultScene::~GameResultScene() { stopListeningToShares(); }

bool GameResultScene::initResult(BotLevel level) {
    if (!VNScene::init(VNSceneTypeOther)) return false;
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    if (settings->isFacbookLogin()) ServerHandler::getInstance()->startListeningForNotification();
    VNDataManager* data = VNDataManager::getInstance();
    const engine::Size size = getContentSize();
    engine::Sprite* background = engine::Sprite::create("MainBackground.png");
    if (background) {
        background->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        addChild(background);
    }
    engine::Node* base = engine::LayoutLoader::createNode("CommonBlueBaseScreen.csb");
    if (base) {
        addChild(base);
        if (auto ui = UIMangaer::create(base)) {
            ui->basicLayerSetup();
            if (background) background->setScale(mainBackgroundScale(*ui));
        }
        engine::Node* centre = base->findDescendantByName("centerPanel");
        engine::Node* back = centre ? centre->findDescendantByName("btnBack") : nullptr;
        bind(back, [this](engine::Ref* s, engine::ui::TouchEventType t) { backButtonPressed(s, t); });
        // The shared base layout brings a back button; it is wired up but kept hidden on this
        // screen, where the Back key does the same job without the sound.
        show(back, false);
    }
    layout_ = engine::LayoutLoader::createNode("GameResult.csb");
    // The result layout is the one layout the screen cannot do without; a missing background or
    // base is tolerated.
    if (!layout_) {
        engine::log("GameResultScene: GameResult.csb could not be loaded");
        return false;
    }
    addChild(layout_);
    if (auto ui = UIMangaer::create(layout_)) ui->basicLayerSetup();
    engine::Node* centre = layout_->findDescendantByName("centerPanel");
    auto part = [centre](const char* name) { return centre ? centre->findDescendantByName(name) : nullptr; };
    bind(part("btnPlayAgain"), [this](engine::Ref* s, engine::ui::TouchEventType t) { playAgainButtonPressed(s, t); });
    bind(part("btnFbShare"), [this](engine::Ref* s, engine::ui::TouchEventType t) { fbShareButtonPressed(s, t); });
    engine::Node* won = part("youWon");
    engine::Node* lost = part("youLoss");
    engine::Node* place = part("yourPosition");
    engine::Node* rankNode = part("nodeRank");
    // Read once, so the amount paid and the amount shown in txtCoins are the same. A lost game
    // shows it too.
    const int coins = data->getGameCoins();

    // Online games are paid here, once; only a finishing place below the
    // player count wins (the last place is a lost game).
    if (!isLost() && position_ >= 1 && position_ <= 3 && isOnlineMode(mode_) && !data->isGameCoinsPaid()) {
        // The paid flag lives in the data manager rather than in this scene, so building a second
        // result scene for the same game does not pay again.
        data->setGameCoinsPaid(true);
        if (coinReport()) coinReport()(coins);
        const int total = settings->getPlayerStatistics(kStatCoins) + coins;
        settings->setPlayerStatistics(kStatCoins, total);
        // The new total goes to the settings, the data manager and the player's own buddy entry
        // alike: 500 stored and 100 won puts 600 in all three.
        data->setCoinTotal(total);
        if (BuddyDetail* mine = settings->getMyBuddyDetail()) mine->statistics[COINS_EARNED] = total;
    }
    if (isLost()) {
        // Reports the stored count plus one, so 4 stored losses are sent as "5"; the stored count
        // itself is not changed here.
        logEvent("Finished Lost", {{"Finished Lost", std::to_string(settings->getPlayerStatistics(kStatLost) + 1)}});
        if (settings->isDonkeyKing()) unlock("Donkey King");
        show(lost, true);
        show(won, false);
        show(place, false);
        VNSoundManager::getInstance()->playSoundSFX(8);
        show(part("vornelImage"), true);
    } else {
        const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // Both times are widened to 64 bits before subtracting, since milliseconds since 1970 do
        // not fit in 32; only the difference is narrowed.
        const std::int64_t taken = static_cast<std::int64_t>(nowMs) - static_cast<std::int64_t>(data->getGameStartTime());
        logEvent("player finished game", {{"player finished game", "player finished game"},
                                          {"time taken per player", std::to_string(static_cast<std::int32_t>(taken))}});
        if (position_ == 1) {
            logEvent("Finished first", {{"Finished first", std::to_string(settings->getPlayerStatistics(kStatWon) + 1)}});
            // At most one of these is unlocked per first place: the checks run in this order and
            // stop at the first that holds.
            if (settings->isFirstSteps()) {
                unlock("First Steps");
            } else if (settings->isHighFive()) {
                unlock("High Five");
            } else if (settings->isWayToVictory()) {
                unlock("Way to victory");
            }
        }
        show(won, true);
        show(lost, false);
        show(place, true);
        VNSoundManager::getInstance()->playSoundSFX(5);
        // The advanced level has its own title and shows no place badge. At other levels the badge
        // is found by name, so place 2 shows "rank_2".
        if (level == BotLevelAdvanced) {
            show(part("txtTitleAdvance"), true);
            show(part("txtTitle"), false);
        } else {
            show(part("placeImage"), true);
            engine::Node* badge = rankNode ? rankNode->getChildByName("rank_" + std::to_string(position_)) : nullptr;
            if (badge) {
                badge->setVisible(true);
            } else {
                engine::log("GameResultScene: no badge for place %d", position_);
            }
            show(part("txtTitleAdvance"), false);
            show(part("txtTitle"), true);
        }
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(part("txtCoins"))) text->setString(std::to_string(coins));

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        // Acts on release, and the listener is tied to this scene because its callback uses this.
        if (key == engine::KeyCode::Back) leaveToMenu(false);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Registered last, when setup can no longer fail. The plugin then points at this scene, so
    // leaveToMenu and the destructor both undo it.
    if (kit::Share* share = kit::PluginKit::getInstance()->share()) share->setListener(this);
    return true;
}

void GameResultScene::stopListeningToShares() {
    kit::Share* share = kit::PluginKit::getInstance()->share();
    // Removes the listener only if it is still this scene, so one registered by a later scene
    // stays. That also lets this run twice, or after a setup that failed before registering.
    if (share && share->getListener() == this) share->removeListener();
}

void GameResultScene::leaveToMenu(bool withSound) {
    // Once the change of scene is under way, a second press or key does nothing.
    if (leaving_) return;
    if (withSound) VNSoundManager::getInstance()->playSoundSFX(1);
    stopListeningToShares();
    if (engine::Scene* menu = VNDataManager::getInstance()->makeScene(SceneRoute::MainMenu)) {
        // Set only when a menu was made; if none was, the player can try again.
        leaving_ = true;
        engine::Director::getInstance()->replaceScene(menu);
    }
}

void GameResultScene::backButtonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) leaveToMenu(true);
}

void GameResultScene::playAgainButtonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // The ad is asked for before the scene changes, and the button then goes to the main menu, not
    // straight to a new table.
    VNAdManager::getInstance()->showAdAt("InteristialAd");
    leaveToMenu(true);
}

void GameResultScene::fbShareButtonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    VNSoundManager::getInstance()->playSoundSFX(1);
    // Unlocked by the press itself, whatever becomes of the share; the coins wait for
    // onShareResult.
    unlock("The social person");
    if (kit::Share* share = kit::PluginKit::getInstance()->share())
        share->share(kit::ShareContent{"#Quarrow - vornel card game, Lets play!", "vornel card", "", storePageAddress()});
}

// Turns the plugin's yes or no into a state number, of which only 3 earns the reward.
void GameResultScene::onShareResult(bool ok, const std::string&) { shareStateChanged(ok ? 3 : 0); }

void GameResultScene::shareStateChanged(int state) {
    if (state != 3 || shareRewarded_) return;
    // Set before paying, so each result scene rewards one share at most, however many succeed.
    // Unlike the game's coins, this is paid in any mode and after a loss as well.
    shareRewarded_ = true;
    if (coinReport()) coinReport()(kShareReward);
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    settings->setPlayerStatistics(kStatCoins, settings->getPlayerStatistics(kStatCoins) + kShareReward);
}
