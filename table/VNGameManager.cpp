/*
 * Runs one card table from seating to the result screen, for games on the device and online. A
 * factory fills the fields, init() seats the players and starts the deal, and the deal's end gives
 * the first lead. A placed card flies to its place, and its landing either checks the round or
 * sends the card to the server; a finished round goes through the result banner and the waiting
 * borrows to the next lead. On the device the table judges rounds itself, while online it follows
 * latestResponse. currentSeat, tableCards and tableSprites link these steps, so facts are drawn
 * from the table before it is emptied.
 */
#include "table/VNGameManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/VNGameUtility.h"
#include "core/VNDataManager.h"
#include "platform/engine/ui/Text.h"
#include "online/ServerHandler.h"
#include "core/VNSoundManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Widget.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Spawn.h"
#include "platform/engine/Log.h"
#include "table/TableClips.h"
#include "table/TableParticles.h"
#include "table/CardBorrowController.h"
#include "table/RoundResult.h"
#include "table/TableTutorial.h"
#include "table/VNCardDistributor.h"
#include "table/VNPlayer.h"
#include "table/VNScoreManager.h"

namespace {

// The card a stable sort by id would put last: the last listed of those with
// the highest id; null for no cards.
template <typename It>
const CardProperties* lastOfHighestId(It first, It last) {
    const CardProperties* top = nullptr;
    // The >= lets a later card with an equal id win; a plain > would keep the first one.
    for (It it = first; it != last; ++it)
        if (!top || (*it)->cardId >= top->cardId) top = *it;
    return top;
}

const char* const kDialogTitle = "Request Cards?";
constexpr float kFlightTime = 0.5f;
// The two delays below are added to this move: the marks appear 1.5 s after the end begins and the
// result screen after 5.5 s.
constexpr float kEndPlaceMove = 0.5f;
constexpr float kEndMarkDelay = 1.0f;
constexpr float kEndResultDelay = 5.0f;

}  // namespace

// --- factories and set-up -------------------------------------------------------

std::unique_ptr<VNGameManager> VNGameManager::create(engine::timeline::ActionTimeline* timeline,
                                                     GameMode mode, BotLevel level,
                                                     const PlayerRecordList& records,
                                                     engine::Node* layoutRoot, RoundResult* roundResult,
                                                     CommonPopup* popup, engine::Node* problemReportButton,
                                                     int packSize, Services services) {
    // The count is checked before anything is built, so a refusal leaves the result view and the
    // other passed objects untouched.
    if (records.size() < kMinSeats || records.size() > kMaxSeats) {
        engine::log("VNGameManager: refused a table of %zu seats", records.size());
        return nullptr;
    }
    auto manager = std::make_unique<VNGameManager>(Passkey{});
    manager->timeline = timeline;
    manager->gameMode = mode;
    manager->seatRecords = records;
    manager->playerCount = static_cast<int>(records.size());
    manager->roundResult = roundResult;
    manager->popup = popup;
    manager->problemReportButton = problemReportButton;
    manager->packSize = packSize;
    // When init() fails, the unique_ptr destroys the half-built table here, and the destructor
    // takes back what init() had already attached.
    if (!manager->init(layoutRoot, level, services)) return nullptr;
    return manager;
}

std::unique_ptr<VNGameManager> VNGameManager::createOnline(
    engine::timeline::ActionTimeline* timeline, GameMode mode,
    std::shared_ptr<card_played_response> joinReply, engine::Node* layoutRoot,
    RoundResult* roundResult, CommonPopup* popup, engine::Node* problemReportButton, int packSize,
    Services services) {
    // The reply's player list is the seat list, so without a usable one there is no table to
    // build.
    if (!joinReply || joinReply->player_cards.size() < kMinSeats ||
        joinReply->player_cards.size() > kMaxOnlineSeats) {
        engine::log("VNGameManager: refused an online table without 2 to 7 players");
        return nullptr;
    }
    // The server deals here: a problem report must not list an earlier bot
    // game's hands.
    VNCardDistributor::getInstance()->clearSeatCards();
    auto manager = std::make_unique<VNGameManager>(Passkey{});
    manager->timeline = timeline;
    // Later code chooses its path with isOnlineMode(), so a mode that is not an online one is
    // replaced here; otherwise this table would judge its rounds locally.
    manager->gameMode = isOnlineMode(mode) ? mode : GameModeOnline;
    manager->seatRecords = joinReply->player_cards;
    manager->playerCount = static_cast<int>(joinReply->player_cards.size());
    // The count starts from the server's round and not from the default, so the seats are told the
    // round the server is in.
    manager->roundNumber = joinReply->round_id;
    // This has to be set before init(), which reads the starting player from it.
    manager->latestResponse = joinReply;
    manager->roundResult = roundResult;
    manager->popup = popup;
    manager->problemReportButton = problemReportButton;
    manager->packSize = packSize;
    // init() looks at the bot level in its device branch only, so the value passed here has no
    // influence on an online table.
    if (!manager->init(layoutRoot, BotLevelBasic, services)) return nullptr;
    return manager;
}

VNGameManager::VNGameManager(Passkey) {}

VNGameManager::~VNGameManager() {
    // The timed calls capture this table, so they are dropped before anything they use is taken
    // apart.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // The channel may outlive the table: it must not call back into it.
    if (socket) deleteGamePlayCallbacks();
    // The controller is null when init() failed before making it. The run is cancelled first
    // because its completion callback leads back into this table; the release matches the retain
    // in init().
    if (borrowController) {
        borrowController->cancelRun();
        borrowController->release();
    }
    if (roundResult) roundResult->setGameManager(nullptr);
    // A seat may be held elsewhere for longer than the table lives, so its pointer back is cleared
    // as well as its place in the scene.
    for (VNPlayer* seat : seats) {
        seat->setGameManager(nullptr);
        seat->removeFromParent();
    }
    for (engine::Node* node : ownNodes_) node->removeFromParent();
}

bool VNGameManager::findLayout(engine::Node* layoutRoot) {
    auto find = [layoutRoot](const std::string& name) -> engine::Node* {
        return layoutRoot ? layoutRoot->findDescendantByName(name) : nullptr;
    };
    // A table without its layout (headless games, a missing asset) gets plain
    // nodes in place of the named ones, so the game itself still runs.
    auto standIn = [this](engine::Node* parent, const std::string& name) -> engine::Node* {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        if (parent) {
            parent->addChild(node);
        }
        ownNodes_.pushBack(node);
        return node;
    };
    engine::Node* centerPanel = find("centerPanel");
    // The centre is looked up as a direct child of centerPanel, unlike the names below it, which
    // may lie at any depth.
    centerNode = centerPanel ? centerPanel->getChildByName("center") : nullptr;
    if (!centerNode) centerNode = standIn(layoutRoot, "center");
    // The layout holds a room for each table size, so four players use "room_4", which is made
    // visible here.
    const std::string roomName = "room_" + std::to_string(playerCount);
    engine::Node* room = centerNode->findDescendantByName(roomName);
    if (room) room->setVisible(true);
    if (!room) room = standIn(centerNode, roomName);
    handPanel = centerNode->findDescendantByName("playerCardsPanel");
    if (!handPanel) handPanel = standIn(centerNode, "playerCardsPanel");
    tablePanel = centerNode->findDescendantByName("currentRoundCardPanel");
    if (!tablePanel) tablePanel = standIn(centerNode, "currentRoundCardPanel");

    if (engine::Node* topLeft = find("topLeft"))
        debugText = dynamic_cast<engine::ui::Text*>(topLeft->getChildByName("txtServerDebug"));
    engine::Node* bottomLeft = find("bottomLeft");
    engine::Node* place0 = bottomLeft ? bottomLeft->getChildByName("player_placeholder_0") : nullptr;
    if (place0) {
        // Under the centre it stays where the layout shows it, above the hand.
        const engine::Vec2 world = bottomLeft->convertToWorldSpace(place0->getPosition());
        // The world position was taken before this move because a node's position is relative to
        // its parent. Converted back under the new parent, it puts the node on the same spot of
        // the screen.
        place0->moveToParent(centerNode);
        place0->setPosition(centerNode->convertToNodeSpace(world));
    } else {
        place0 = standIn(centerNode, "player_placeholder_0");
    }
    // The three lists are indexed by seat and end with playerCount entries each. buildSeats() and
    // placeCardOnTable() read them with at() and rely on that.
    seatPlaces.clear();
    resultPlaces.clear();
    tablePlaces.clear();
    seatPlaces.pushBack(place0);
    for (int i = 0; i < playerCount; ++i) {
        const std::string index = std::to_string(i);
        engine::Node* cardPlace = room->findDescendantByName("card_placeholder_" + index);
        // The editor's colour marks the place in the layout only.
        if (auto* panel = dynamic_cast<engine::ui::Layout*>(cardPlace))
            panel->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::None);
        tablePlaces.pushBack(cardPlace ? cardPlace : standIn(room, "card_placeholder_" + index));
        engine::Node* resultPlace = room->findDescendantByName("result_placeholder_" + index);
        resultPlaces.pushBack(resultPlace ? resultPlace : standIn(room, "result_placeholder_" + index));
        // Seat 0 already has its place from the bottom left of the layout, so the room supplies
        // places from seat 1 on.
        if (i >= 1) {
            engine::Node* seatPlace = room->findDescendantByName("player_placeholder_" + index);
            seatPlaces.pushBack(seatPlace ? seatPlace : standIn(room, "player_placeholder_" + index));
        }
    }
    return true;
}

void VNGameManager::sortPlayerPropertiesBasedOnMyId(std::vector<PlayerProperties*>& records,
                                                   int localRoomPlayerId) {
    // The local player first, then the larger room ids ascending, then the
    // smaller ones ascending.
    auto group = [localRoomPlayerId](const PlayerProperties* r) {
        const int id = r->buddyDetail.roomPlayerId;
        return id == localRoomPlayerId ? 0 : id > localRoomPlayerId ? 1 : 2;
    };
    // With room ids 3, 5, 7, 9 and local id 5 this sort gives 3, 5, 7, 9 and the next one 5, 7, 9,
    // 3. The second sort must be stable, or the ascending order inside the groups would be lost.
    std::stable_sort(records.begin(), records.end(), PlayerProperties::sortByPlayerRoomId);
    std::stable_sort(records.begin(), records.end(),
                     [&group](const PlayerProperties* a, const PlayerProperties* b) { return group(a) < group(b); });
}

// Records, places and seats share one index. A failure leaves the seats made so far in the list,
// and the destructor detaches them.
bool VNGameManager::buildSeats(Services& services) {
    if (!services.makeSeat) {
        engine::log("VNGameManager: no seat factory");
        return false;
    }
    for (int i = 0; i < playerCount; ++i) {
        PlayerProperties* record = seatRecords.at(static_cast<std::size_t>(i));
        // The seat joins the list only further down, so getSeat(i) still returns null while the
        // factory runs.
        VNPlayer* seat = services.makeSeat(*this, i, record);
        if (!seat) {
            engine::log("VNGameManager: seat %d could not be made", i);
            return false;
        }
        seat->setGameManager(this);
        seatPlaces.at(static_cast<std::size_t>(i))->addChild(seat);
        seats.pushBack(seat);
    }
    return true;
}

// The order matters: places come before the seats put on them, and the seats before the facts, the
// neighbour ring and the score keeper that use them. The deal comes last because with empty hands
// it ends inside the call and goes straight on to the first turn.
bool VNGameManager::init(engine::Node* layoutRoot, BotLevel level, Services& services) {
    botLevel = level;
    hooks = services.hooks;
    tutorial = services.tutorial;
    borrowController = CardBorrowController::create(this, gameMode);
    if (!borrowController) return false;
    // The table keeps its own reference, which the destructor gives back.
    borrowController->retain();
    if (roundResult) roundResult->setGameManager(this);
    findLayout(layoutRoot);

    if (isOnlineMode(gameMode)) {
        if (debugText) debugText->setVisible(false);
        setServerResponseData();
        std::vector<PlayerProperties*> ordered(seatRecords.begin(), seatRecords.end());
        sortPlayerPropertiesBasedOnMyId(ordered, services.localRoomPlayerId);
        if (ordered.front()->buddyDetail.roomPlayerId != services.localRoomPlayerId) {
            // Seat 0 is the local player: never build it on someone else's hand.
            engine::log("VNGameManager: the join reply does not list the local player");
            if (hooks.serverResyncRequest) hooks.serverResyncRequest();
            return false;
        }
        // Records and room ids are refilled in the same order, so an index into roomIds is a seat
        // index. findSeatOfRoomId() depends on this.
        seatRecords.clear();
        roomIds.clear();
        for (PlayerProperties* record : ordered) {
            seatRecords.pushBack(record);
            roomIds.push_back(record->buddyDetail.roomPlayerId);
        }
        if (!buildSeats(services)) return false;
        // A starting player who is not listed gives -1, and seat 0 leads instead.
        const int leader = findSeatOfRoomId(latestResponse->round_start_player_id);
        currentSeat = leader < 0 ? 0 : leader;
    } else {
        // The local seat plays as id 0 on the device; the settings store's
        // detail keeps its own id (the record holds a copy).
        PlayerProperties* local = seatRecords.at(0);
        if (services.localPlayerDetail) local->buddyDetail = services.localPlayerDetail();
        // The id is overwritten after the detail is fetched; the other way round the fetched
        // detail would bring its own id back.
        local->buddyDetail.userId = 0;
        if (services.seedComputerNames) services.seedComputerNames();
        for (int i = 1; i < playerCount; ++i) {
            BuddyDetail& detail = seatRecords.at(static_cast<std::size_t>(i))->buddyDetail;
            if (services.nameComputerSeat) services.nameComputerSeat(i, detail);
            detail.isPictureVisible = false;
        }
        if (!buildSeats(services)) return false;
        // The facts are gathered for all seats and handed out once below, after the leader is
        // known.
        facts.clear();
        if (botLevel == BotLevelAdvanced) {
            if (services.makeAdvisor) services.makeAdvisor(*this);
            // At the top level every seat knows every hand.
            for (VNPlayer* seat : seats)
                for (CardProperties* card : seat->hand)
                    facts.pushBack(AIMemory::create(MemoryHolds, card, seat->getSeatIndex()));
        }
        // Seat 0 leads unless some seat holds the ace of spades. Below the advanced level that ace
        // is the one card whose holder is made known; at the advanced level it is already among
        // the facts.
        currentSeat = 0;
        for (VNPlayer* seat : seats) {
            if (CardProperties* ace = seat->haveSpadeOfA()) {
                currentSeat = seat->getSeatIndex();
                if (botLevel != BotLevelAdvanced)
                    facts.pushBack(AIMemory::create(MemoryHolds, ace, seat->getSeatIndex()));
                break;
            }
        }
        giveFactsToSeats();
        if (hooks.logBotPlayersEntered) hooks.logBotPlayersEntered(playerCount);
    }
    // The sum is taken before a card is played, because checkCardsAccountedFor() later compares
    // the cards it finds with it. It counts the hands and not packSize.
    dealtCards_ = 0;
    for (const VNPlayer* seat : seats) dealtCards_ += static_cast<int>(seat->hand.size());
    linkNeighbourRing();
    // The score keeper must exist before the deal starts, since a deal of nothing can run through
    // to the end of the game.
    scoreKeeper = VNScoreManager::create(gameMode, seats, &hooks);
    createAndPlayCardDistributionAnimation([this] { onDealComplete(); });
    return true;
}

// With four seats the right neighbour of seat 0 is seat 3 and that of seat 1 is seat 0. The borrow
// rules use these links to decide who may ask whom.
void VNGameManager::linkNeighbourRing() {
    for (int i = 0; i < playerCount; ++i) {
        VNPlayer* right = getSeat(i == 0 ? playerCount - 1 : i - 1);
        getSeat(i)->setRightPlayer(right, true);
    }
}

// --- the deal ------------------------------------------------------------------------

double VNGameManager::dealStepLength(int seatCount) {
    // The ten seconds are split by the hand size. Four seats give 10 / 13, about 0.77 s; five
    // seats give 10 / (52 / 5 + 1) = 10 / 11, about 0.91 s, where the extra one makes room for the
    // cards of an uneven split.
    if (seatCount <= 0) return 0.0;
    return 10.0 / (seatCount == 4 ? 13 : CardProperties::kPackSize / seatCount + 1);
}

double VNGameManager::dealCardStep(int k, double g) {
    if (k == 0) return 2.5 * g;
    if (k == 1) return 1.2 * g;
    return 0.6 * g;
}

// The delay is the time of the earlier rounds plus the seat's share of this one. For seat 2 of 4
// and k = 1 it is 2.5g + 1.2g * 2 / 4 = 3.1g, about 2.38 s.
double VNGameManager::dealCardDelay(int seat, int k, int seatCount) {
    const double g = dealStepLength(seatCount);
    double delay = 0.0;
    for (int i = 0; i < k; ++i) delay += dealCardStep(i, g);
    return delay + dealCardStep(k, g) * seat / seatCount;
}

// Two tracks run side by side: scheduled calls raise the counters and end the deal, while the
// sprites only show it. The deal therefore ends on time even when no sprite can be made.
void VNGameManager::createAndPlayCardDistributionAnimation(std::function<void()> callback) {
    gameState = GameStateDealing;
    dealing = true;
    dealEnded_ = false;
    if (hooks.setMusicLowered) hooks.setMusicLowered(true);
    // The call is set before the clip starts and clears itself before "Idle" plays, so that the
    // last frame of "Idle" does not trigger it again.
    TableClips::setLastFrameCall(timeline, [this] {
        TableClips::clearLastFrameCall(timeline);
        TableClips::play(timeline, "Idle", true);
    });
    TableClips::play(timeline, "Appear", false);
    dealCompleted = std::move(callback);
    // The hands already hold their cards; only the shown counts start at zero and rise with each
    // landing.
    for (VNPlayer* seat : seats) {
        seat->dealStarted();
        seat->setCardCount(0);
    }
    tableCards.clear();
    tableSprites.clear();

    const double g = dealStepLength(playerCount);
    dealFlightsLeft_ = 0;
    dealKeys_.clear();
    for (VNPlayer* seat : seats) {
        const int j = seat->getSeatIndex();
        // Nothing moves while the deal is set up: one landing place per hand.
        const engine::Vec2 target = dealTarget(seat);
        for (int k = 0; k < static_cast<int>(seat->hand.size()); ++k) {
            const double start = dealCardDelay(j, k, playerCount);
            // The flight lasts one seat's share of the step, so a card lands just as the next
            // seat's card leaves.
            const double landing = start + dealCardStep(k, g) / playerCount;
            // Each call gets a key of its own, such as "deal_2_0" and "deal_2_0_sound".
            // interruptDeal() uses the stored keys to cancel the deal without touching other timed
            // calls.
            const std::string key = "deal_" + std::to_string(j) + "_" + std::to_string(k);
            dealKeys_.push_back(key);
            dealKeys_.push_back(key + "_sound");
            ++dealFlightsLeft_;
            auto* scheduler = engine::Director::getInstance()->getScheduler();
            // The dealing sound goes with the card as it leaves.
            scheduler->schedule([this](float) { playEffect(SfxDealing); }, this, 0.f, 0, static_cast<float>(start),
                                false, key + "_sound");
            scheduler->schedule([this, j](float) { dealCardLanded(j); }, this, 0.f, 0, static_cast<float>(landing),
                                false, key);
            dealCardSprite(seat, seat->hand.at(static_cast<std::size_t>(k)), k, dealCardDelay(j, k, playerCount),
                           dealCardStep(k, g) / playerCount, target);
        }
    }
    // The deal ends after its last landing, whichever hand that card belongs to;
    // at once when there is nothing to deal.
    if (dealFlightsLeft_ == 0) dealEndStep();
}

engine::Vec2 VNGameManager::dealTarget(const VNPlayer* seat) const {
    // The local hand's cards fly to the hand, the others' to their counters.
    if (seat->getSeatIndex() == 0) return handPanel ? handPanel->getPosition() : engine::Vec2(0, 0);
    // The counter's position is taken as a world position and converted, because the flying
    // sprites are children of centerNode.
    return centerNode ? centerNode->convertToNodeSpace(seat->getCardCounterPlaceHolderPosition()) : engine::Vec2(0, 0);
}

void VNGameManager::dealCardSprite(VNPlayer* seat, CardProperties* card, int k, double delay, double flight,
                                   const engine::Vec2& target) {
    VNCard* sprite = VNCard::createFoldedCardWithCardProperties(card);
    // Leaving here costs only the picture; the landing scheduled by the caller still counts this
    // card.
    if (!sprite || !centerNode) return;
    const int j = seat->getSeatIndex();
    sprite->setScale(0.4f);
    // Each card lies under those dealt before it. At four seats the first cards of seats 0 and 1
    // get depths 152 and 151, and seat 0's second card gets 148.
    centerNode->addChild(sprite, 152 - j - playerCount * k, kTableCardTag);
    const bool local = j == 0;
    // Only the local sprites stay after landing and need the list. The others remove themselves,
    // and the tag finds those still flying when the deal is cut short.
    if (local) tableSprites.pushBack(sprite);
    float scale = VNDataManager::getInstance()->getCardScale();
    // A stored scale of zero or less would make the card vanish or turn it over, so 0.6 is used
    // instead.
    if (scale <= 0.f) scale = 0.6f;
    const float time = static_cast<float>(flight);
    // The closing step holds a bare sprite pointer. It runs as an action of that same sprite,
    // which is therefore still there when it is called.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(delay)),
        engine::Spawn::create(engine::MoveTo::create(time, target), engine::ScaleTo::create(time, scale)),
        engine::CallFunc::create([sprite, local] {
            if (local) {
                sprite->cardFlipAction();
            } else {
                sprite->removeFromParent();
            }
        })));
}

// Both ways of removal are needed: the list reaches sprites that have moved to another parent, and
// the tag reaches sprites that are in no list, such as opponents' cards still in flight.
void VNGameManager::clearTableSprites() {
    for (VNCard* sprite : tableSprites) sprite->removeFromParent();
    tableSprites.clear();
    if (centerNode) centerNode->removeAllChildrenWithTag(kTableCardTag);
    if (tablePanel) tablePanel->removeAllChildrenWithTag(kTableCardTag);
}

void VNGameManager::dealCardLanded(int seat) {
    // A landing that arrives after the deal was ended must not raise the counter again.
    if (dealEnded_) return;
    if (VNPlayer* owner = getSeat(seat)) owner->setCardCount(owner->getShownCardCount() + 1);
    if (--dealFlightsLeft_ <= 0) dealEndStep();
}

void VNGameManager::dealEndStep() {
    if (dealEnded_) return;
    // The flag is set before the callback, so an interruptDeal() or a late landing during it finds
    // the deal already over.
    dealEnded_ = true;
    clearTableSprites();
    // The copy keeps the function alive while it runs, even if dealCompleted is replaced by
    // something it calls.
    std::function<void()> done = dealCompleted;
    // The first turn is given inside this call, while dealing is still true; the flag drops only
    // after it.
    if (done) done();
    if (hooks.setMusicLowered) hooks.setMusicLowered(false);
    TableClips::play(timeline, "Disappear", false);
    dealing = false;
    if (hooks.hideBannerAd) hooks.hideBannerAd();
}

// This ends the deal without running dealCompleted, so no seat is told to lead and the caller
// decides how play goes on. The hands are complete already, since the deal only shows them.
void VNGameManager::interruptDeal() {
    if (dealEnded_) return;
    dealEnded_ = true;
    clearTableSprites();
    for (const std::string& key : dealKeys_)
        engine::Director::getInstance()->getScheduler()->unschedule(key, this);
    if (hooks.setMusicLowered) hooks.setMusicLowered(false);
    TableClips::play(timeline, "Disappear", false);
    dealing = false;
    // onDealComplete() normally sets this state; it does not run here, and without the state
    // borrows would stay refused.
    gameState = GameStatePlaying;
    if (hooks.hideBannerAd) hooks.hideBannerAd();
}

void VNGameManager::onDealComplete() {
    if (tutorialStart) tutorialStart();
    gameState = GameStatePlaying;
    // The seats leave their dealing state before one of them is told to lead.
    for (VNPlayer* seat : seats) seat->dealCompleted();
    if (isOnlineMode(gameMode) && latestResponse && latestResponse->resync) {
        // The join reply did not fit: the table is rebuilt from it and play
        // goes on from there; nobody is told to lead here.
        syncGamePlay(latestResponse);
        return;
    }
    VNPlayer* leader = getSeat(currentSeat);
    // The hand can be empty if the deal gave this seat nothing, and then there is no turn for it
    // to play.
    if (leader && leader->holdsCards()) {
        leader->play(RoundTypeLead, roundNumber, tableCards);
    } else {
        setPlayerTurn(RoundTypeLead);  // nobody to lead: pass on, or end an empty game
    }
}

// --- playing cards ---------------------------------------------------------------

void VNGameManager::cardPlacedByPlayer(CardProperties* card, VNCard* sprite, bool countsNow) {
    // countsNow decides what happens at the landing: true has the round checked, while false
    // online sends the card to the server, whose answer moves the game on.
    if (!card) {
        engine::log("VNGameManager: the local seat placed no card");
        return;
    }
    if (isOnlineMode(gameMode) && countsNow) {
        // The server reported a card of this seat other than the one shown:
        // the shown one goes back to the hand.
        CardList back;
        // The differing cards are collected first and erased afterwards, because erasing here
        // would disturb the list being walked. The collecting list also keeps the records alive
        // once they leave the table.
        for (CardProperties* shown : tableCards)
            if (shown->ownerId == card->ownerId && !shown->isSameCard(*card)) back.pushBack(shown);
        std::vector<VNCard*> backSprites;
        for (CardProperties* shown : back) {
            const long index = tableCards.getIndex(shown);
            for (VNCard* picture : tableSprites)
                if (picture->getCard() == shown) backSprites.push_back(picture);
            if (index >= 0) tableCards.erase(static_cast<std::size_t>(index));
        }
        // The sprites are retained across their removal from the list and released after the seat
        // has taken them, so none of them can be freed in between.
        for (VNCard* picture : backSprites) {
            picture->retain();
            tableSprites.eraseObject(picture);
        }
        if (!back.empty())
            if (VNPlayer* seat = getSeat(currentSeat)) seat->addPlayerCards(back, backSprites, true);
        for (VNCard* picture : backSprites) picture->release();
    }
    // The card is added after the take-back. If the returned card was the only one on the table,
    // this one then counts as the first and sets the led suit.
    tableCards.pushBack(card);
    if (sprite) {
        sprite->setColor(engine::Color3B{255, 255, 255});
        // A slide within the hand that is still running would pull against the flight to the
        // table.
        sprite->stopAllActions();
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (centerNode) {
            if (sprite->getParent()) {
                // The position is carried over through world space, so the card starts its flight
                // where the player saw it in the hand.
                const engine::Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
                sprite->moveToParent(centerNode);
                sprite->setPosition(centerNode->convertToNodeSpace(world));
            } else {
                centerNode->addChild(sprite);
            }
        }
        // The tag lets clearTableSprites() find a card that came from the hand.
        sprite->setTag(kTableCardTag);
        tableSprites.pushBack(sprite);
    }
    placeCardOnTable(card, sprite, countsNow);
}

void VNGameManager::cardPlacedByOpponent(CardProperties* card, bool countsNow) {
    if (!card) {
        engine::log("VNGameManager: a seat placed no card");
        return;
    }
    // The card counts whether or not a sprite can be made for it; the picture below is optional.
    tableCards.pushBack(card);
    VNCard* sprite = VNCard::createCardWithCardProperties(card);
    if (sprite && centerNode) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The flight starts at the place of the current seat, so currentSeat must still be the
        // seat that plays this card.
        if (VNPlayer* seat = getSeat(currentSeat)) sprite->setPosition(seat->getPlaceHolderPosition());
        sprite->setScale(0.37f);
        centerNode->addChild(sprite, 0, kTableCardTag);
        tableSprites.pushBack(sprite);
    }
    placeCardOnTable(card, sprite, countsNow);
}

void VNGameManager::addPlacingParticles(VNCard* sprite) {
    if (!sprite) return;
    if (engine::ParticleSystemQuad* particles = TableParticles::create("Particles/CardPlaced.plist")) {
        particles->setAutoRemoveOnFinish(true);
        particles->setScale(3.f);
        sprite->addChild(particles, 3);
    }
}

void VNGameManager::placeCardOnTable(CardProperties* card, VNCard* sprite, bool countsNow) {
    playEffect(SfxCardPlaced);
    // The round's first card names the suit everyone must follow.
    if (tableCards.size() == 1) ledSuit = card->suit;
    if (sprite) {
        // The target is chosen by currentSeat, which is why the turn moves on only after the
        // landing and not here.
        engine::Node* place = tablePlaces.at(static_cast<std::size_t>(currentSeat));
        if (place) {
            sprite->setGlobalZOrder(place->getGlobalZOrder());
            sprite->runAction(engine::Spawn::create(engine::MoveTo::create(kFlightTime, place->getPosition()),
                                                    engine::ScaleTo::create(kFlightTime, 0.5f)));
        }
        addPlacingParticles(sprite);
    }
    // The delayed call below holds a bare pointer to the card. This list keeps the record alive
    // until then, even if the table's own list is emptied first.
    inFlight_.pushBack(card);
    // The number is remembered now and compared at the landing to notice a rebuild during the
    // flight.
    const unsigned generation = tableGeneration_;
    scheduleOnce("flight", kFlightTime, [this, card, countsNow, generation] {
        // The table was rebuilt from the server's record meanwhile: this
        // card's round check and sending belong to the table that is gone.
        if (generation != tableGeneration_) return;
        if (countsNow) {
            checkRoundProgress();
        } else if (isOnlineMode(gameMode) && hooks.sendCardDecision) {
            hooks.sendCardDecision(*card);
        }
        // The card is let go last, since this may free it and both branches above may still need
        // it.
        inFlight_.eraseObject(card);
    });
}

void VNGameManager::checkRoundProgress() {
    if (isOnlineMode(gameMode)) {
        checkRoundProgressOnline();
        return;
    }
    // Nothing is left to judge if the cards were taken off the table while the last one was
    // flying.
    if (tableCards.empty()) return;
    const CardProperties* last = tableCards.back();
    // Looking at the last card is enough: an earlier card of another suit would already have ended
    // the round as a cut.
    if (last->suit == ledSuit) {
        // The round is complete once every player still in the game has played
        // (plus the cards of players who lent their hands away during it).
        const int needed = playersLeft() + extraTableCards;
        // If one of four players lends its hand away after playing, three players are left but
        // extraTableCards is 1, so four cards are still awaited.
        if (static_cast<int>(tableCards.size()) < needed) {
            // The next seat may hold no cards; setPlayerTurn() passes over such seats.
            currentSeat = (currentSeat + 1) % playerCount;
            setPlayerTurn(RoundTypeFollow);
            return;
        }
        if (static_cast<int>(tableCards.size()) > needed)
            engine::log("VNGameManager: %zu cards on the table, %d expected", tableCards.size(), needed);
        // On the first completed round of a bot game with a tutorial, clearing the table is handed
        // to the tutorial step as its follow-up, so the cards stay visible while the step is
        // shown.
        if (gameMode == GameModeBot && tutorial && !tutorial->isStepShown(3)) {
            tutorial->showStep(3, [this] { clearRound(); });
        } else {
            clearRound();
        }
        return;
    }
    // Another suit than the led one cuts the round.
    if (gameMode == GameModeBot && tutorial && !tutorial->isStepShown(5)) {
        tutorial->showStep(5, [this] { cutHappen(); });
    } else {
        cutHappen();
    }
}

void VNGameManager::clearRound() {
    extraTableCards = 0;
    roundNumber += 1;
    // The facts are read from tableCards, so this must come before the list is moved away below.
    createRoundEndMemory(RoundEndFoldAway, -1, -1);
    // The table's lists are taken whole: they are left empty.
    const CardList round = std::move(tableCards);
    const engine::Vector<VNCard*> pictures = std::move(tableSprites);
    // All cards follow the led suit, so the highest id is the highest card.
    if (const CardProperties* top = lastOfHighestId(round.begin(), round.end())) currentSeat = top->ownerId;
    // The cards leave play but are kept, so that the count of all dealt cards still comes out
    // right.
    for (CardProperties* card : round) folded_.pushBack(card);
    ledSuit = CardSuitNone;
    // cutPilesTaken counts piles taken in successive cuts, so a round without a cut sets it back
    // for everyone.
    for (VNPlayer* seat : seats) {
        seat->cutPilesTaken = 0;
        seat->resetIndicator();
    }
    auto followUp = [this](RoundResultDetail*) { finishRoundWithBorrows(); };
    // With a result view the sprites are handed over and the game goes on when the view calls
    // followUp. Without one they are removed here and the game goes on at once.
    if (roundResult) {
        roundResult->addNewRoundResult(RoundResultFoldAway, followUp, "", round, pictures, CardList{}, nullptr,
                                       nullptr);
    } else {
        for (VNCard* sprite : pictures) sprite->removeFromParent();
        followUp(nullptr);
    }
}


void VNGameManager::cutHappen() {
    roundNumber += 1;
    // All the work waits in this follow-up, so during the banner the cards are still on the table
    // and currentSeat is still the cutter.
    auto followUp = [this](RoundResultDetail* detail) {
        const int cutter = currentSeat;
        // The pile is copied because the table's list is emptied before the taker receives the
        // cards.
        CardList pile = tableCards;
        // The highest card of the led suit takes the pile, the cut card (the
        // last one) with it.
        const CardProperties* top = pile.empty() ? nullptr : lastOfHighestId(pile.begin(), pile.end() - 1);
        // If hearts 5, the king of hearts and spade 2 lie there, the last card is left out of the
        // comparison and the owner of the king takes all three. A pile of a single card has no led
        // card to compare, so it goes to the cutter.
        const int taker = top ? top->ownerId : cutter;
        currentSeat = taker;
        // This needs the table still filled and the owners as they were during the round, so it
        // comes before the hand-over.
        createRoundEndMemory(RoundEndCut, cutter, taker);
        std::vector<VNCard*> pictures;
        // When the result view has shown the cards, its sprites are the ones on screen and go to
        // the taker; otherwise the table's own are used.
        if (detail) {
            pictures.assign(detail->bannerSprites.begin(), detail->bannerSprites.end());
        } else {
            pictures.assign(tableSprites.begin(), tableSprites.end());
        }
        engine::Vector<VNCard*> keep = tableSprites;  // alive through the hand-over
        tableCards.clear();
        tableSprites.clear();
        ledSuit = CardSuitNone;
        extraTableCards = 0;
        // The taker keeps its count, so its successive piles add up, while the other seats start
        // again from zero.
        for (VNPlayer* seat : seats) {
            if (seat->getSeatIndex() != taker) seat->cutPilesTaken = 0;
            seat->resetIndicator();
        }
        if (VNPlayer* takerSeat = getSeat(taker)) {
            takerSeat->addPlayerCards(pile, pictures, true);
            takerSeat->cutPilesTaken += 1;
        }
        finishRoundWithBorrows();
    };
    if (roundResult) {
        roundResult->addNewRoundResult(RoundResultCut, followUp, "", tableCards, tableSprites, CardList{}, nullptr,
                                       nullptr);
    } else {
        followUp(nullptr);
    }
}

void VNGameManager::finishRoundWithBorrows() {
    // The callback reads currentSeat when the borrows are done. A leader who lends its hand away
    // has passed the lead to the borrower by then.
    borrowController->showCardBorrowFromAllRequest(currentSeat, [this] { setPlayerTurn(RoundTypeLead); });
}

void VNGameManager::createRoundEndMemory(RoundEndType type, int cutter, int taker) {
    // The shared list is refilled at each round's end; what the seats learned earlier stays in
    // their own memories.
    facts.clear();
    // One fact per card, one strength per low card and two for the cutter.
    facts.reserve(tableCards.size() * 2 + 2);
    // After a cut the taker is known to hold the whole pile, and the cutter has shown that it
    // lacks the led suit. In a folded round the cards are recorded as gone from the game.
    if (type == RoundEndCut) {
        for (CardProperties* card : tableCards) facts.pushBack(AIMemory::create(MemoryHolds, card, taker));
        const CardSuitType led = tableCards.empty() ? CardSuitNone : tableCards.front()->suit;
        facts.pushBack(AIMemory::create(MemoryLacksSuit, led, cutter));
        facts.pushBack(AIMemory::create(MemoryCutStrength, CutStrengthUltimate, led, cutter));
    } else {
        for (CardProperties* card : tableCards) facts.pushBack(AIMemory::create(MemoryLeftGame, card));
    }
    // A low card also says something about its owner: a heart 4 played by seat 2 adds a strong cut
    // mark for seat 2 in hearts, while a 7 adds nothing.
    for (CardProperties* card : tableCards) {
        if (card->number <= 6)
            facts.pushBack(AIMemory::create(MemoryCutStrength, CutStrengthStrong, card->suit, card->ownerId));
    }
    giveFactsToSeats();
    if (problemReportButton) {
        const VNPlayer* local = getMainPlayer();
        // Enabled for another report; it stays as hidden as the table keeps it.
        if (local && !local->isFinished())
            if (auto* button = dynamic_cast<engine::ui::Widget*>(problemReportButton)) button->setEnabled(true);
    }
}

void VNGameManager::giveFactsToSeats(const std::vector<VNPlayer*>& except) {
    for (VNPlayer* seat : seats) {
        // The named seats are left out; a call without a list reaches the whole table.
        if (std::find(except.begin(), except.end(), seat) != except.end()) continue;
        seat->addMemory(facts);
    }
}

// --- giving the turn ----------------------------------------------------------------

void VNGameManager::setPlayerTurn(RoundType type) {
    if (gameOver_ || seats.empty()) return;
    // Ranking and the test for the game's end happen only when a new round starts. A seat that
    // plays its last card in the middle of a round is thus ranked after the round is settled, when
    // it may have been given a pile.
    if (type == RoundTypeLead) {
        VNPlayer* local = getMainPlayer();
        if (gameMode == GameModeBot && tutorial && local) {
            const std::size_t held = local->hand.size();
            if ((held == 6 || held == 7) && !tutorial->isStepShown(6)) tutorial->showStep(6, nullptr);
            else if (held == 5 && !tutorial->isStepShown(7)) tutorial->showStep(7, nullptr);
        }
        // The ranks must be given before finishedCount is tested, or the end would be noticed a
        // round late.
        rankSeatsWithoutCards();
        // One seat left over is enough to end the game: with four players it is over once three
        // have finished.
        if (finishedCount >= playerCount - 1) {
            if (handPanel) handPanel->setVisible(false);
            createAndPlayEndGameAnimation();
            return;
        }
        if (local && local->isFinished())
            congratulateLocalFinish("Your have completed your GAME!\nAnd achieved " + getRankString(local->rank) +
                                    " Rank!\nIf you want you can Watch\nthe remaining game");
    }
    // Seats without cards are passed over, at most once round the table.
    for (int step = 0; step < playerCount && !getSeat(currentSeat)->holdsCards(); ++step)
        currentSeat = (currentSeat + 1) % playerCount;
    VNPlayer* seat = getSeat(currentSeat);
    // The search came back without finding a hand, so giving a turn would leave the game waiting
    // for a card that cannot come.
    if (!seat->holdsCards()) {
        engine::log("VNGameManager: no seat holds cards; ending the game");
        createAndPlayEndGameAnimation();
        return;
    }
    // The seat gets the table's cards with the turn, so it can see which suit was led; for a lead
    // the list is empty.
    seat->play(type, roundNumber, tableCards);
    if (gameMode == GameModeBot && tutorial && tutorial->hasBubbleLayer() && currentSeat == 0)
        tutorial->showStep(2, nullptr);
}

void VNGameManager::setIsDebugEnabled(bool enabled) {
    debugEnabled = enabled;
    if (debugText) debugText->setVisible(enabled);
}

void VNGameManager::setServerResponseData() {
    if (!debugText || VNSoundManager::getInstance()->getCurrentBGMtag() != BGMtagGamePlay) return;
    // Without a response both ids are shown as 0.
    const int response = latestResponse ? latestResponse->response_id : 0;
    const int round = latestResponse ? latestResponse->round_id : 0;
    debugText->setString("Room Id: " + std::to_string(ServerHandler::getInstance()->roomId) + "\n" +
                         "Response Id: " + std::to_string(response) + "\n" + "Round Id: " + std::to_string(round) +
                         "\n" + ServerHandler::kDefaultBuildVersion);
}

void VNGameManager::allCardsAreEnabled() {
    if (tutorial) tutorial->showStep(4, nullptr);
}

void VNGameManager::playerTurnIsFirst() {
    if (tutorial && tutorial->hasBubbleLayer() && currentSeat == 0) tutorial->showStep(2, nullptr);
}

// --- finishing -------------------------------------------------------------------

void VNGameManager::rankSeat(VNPlayer* seat) {
    // A seat that already has a rank is passed over without using up a number, so the different
    // ways of finishing can all call this.
    if (!seat || seat->isFinished()) return;
    seat->setPlayerRank(nextRank, playerCount);
    nextRank += 1;
}

void VNGameManager::rankSeatsWithoutCards() {
    std::vector<VNPlayer*> ranked;
    // Seats that ran out in the same round are ranked in playing order. With leader 2 at a table
    // of four the order is 2, 3, 0, 1; an unset or impossible leader starts the walk at seat 0.
    const int start = roundLeader >= 0 && roundLeader < playerCount ? roundLeader : 0;
    for (int step = 0; step < playerCount; ++step) {
        VNPlayer* seat = getSeat((start + step) % playerCount);
        if (!seat->isFinished() && !seat->holdsCards()) {
            rankSeat(seat);
            ranked.push_back(seat);
        }
    }
    if (!ranked.empty()) cleanUpFactsAfterRanking(ranked);
}

void VNGameManager::cleanUpFactsAfterRanking(const std::vector<VNPlayer*>& ranked) {
    // A finished seat no longer needs its memory, and what the others remember about it would
    // mislead their choices.
    for (VNPlayer* done : ranked) {
        done->removeAllMemory();
        for (VNPlayer* seat : seats)
            if (seat != done) seat->removeMemoryForPlayer(done->getSeatIndex());
    }
    // With two players left, a card that a seat may hold can only be in the one other hand, so
    // guesses become certain.
    if (playersLeft() == 2)
        for (VNPlayer* seat : seats) seat->convertMayHaveMemoryToExactMemory();
}

std::string VNGameManager::getRankString(int rank) {
    switch (rank) {
        case 1: return "first";
        case 2: return "second";
        case 3: return "third";
        case 4: return "fourth";
        case 5: return "fifth";
        default: return "";
    }
}

void VNGameManager::checkServerWinner() {
    if (!latestResponse || gameOver_) return;
    std::vector<VNPlayer*> ranked;
    // The server's list sets the order of the ranks. Unknown room ids and seats ranked earlier are
    // skipped, so the same list can arrive again without harm.
    for (int roomId : latestResponse->player_finished) {
        VNPlayer* seat = getPlayerByPlayerRoomId(roomId);
        if (!seat || seat->isFinished()) continue;
        rankSeat(seat);
        ranked.push_back(seat);
    }
    // Facts about finished seats are cleaned up once for the whole group, after their ranks are
    // set.
    if (!ranked.empty()) cleanUpFactsAfterRanking(ranked);
    // As long as more than one player is unfinished the game goes on, and only the local player is
    // told about having finished.
    if (finishedCount < playerCount - 1) {
        VNPlayer* local = getMainPlayer();
        if (local && local->isFinished())
            congratulateLocalFinish("You completed the game securing the\n" + getRankString(local->rank) +
                                        " position. You can continue\nwatching the game or quit the room.",
                                    true);
        return;
    }
    createAndPlayEndGameAnimation();
}

void VNGameManager::congratulateLocalFinish(const std::string& text, bool leaveRoomForResult) {
    // The local player is congratulated once, whichever way they went out.
    VNPlayer* local = getMainPlayer();
    if (!local || local->finishPopupShown) return;
    // The mark is set before the pop-up opens. showBorrowedOutPopup() uses the same mark, so the
    // two do not both congratulate.
    local->finishPopupShown = true;
    TablePopupMessage message;
    message.type = 2;
    message.title = "Congratulations";
    message.text = text;
    message.firstButton = "WATCH";
    message.secondButton = "RESULT";
    // Online, a player who watches is paid now (the result screen then pays
    // nothing again); on the device the ranking paid already.
    message.onFirst = [this] {
        if (isOnlineMode(gameMode) && hooks.payGameCoins) hooks.payGameCoins(hooks.gameCoins ? hooks.gameCoins() : 0);
    };
    message.onSecond = [this, leaveRoomForResult] {
        // Online the channel is closed before the result is shown, because choosing the result
        // means leaving the room.
        if (leaveRoomForResult && isOnlineMode(gameMode) && hooks.closeChannel) hooks.closeChannel();
        scoreKeeper->showResult();
    };
    showPopup(message);
}

void VNGameManager::createAndPlayEndGameAnimation() {
    // The end plays once, whoever notices it first.
    if (gameOver_) return;
    // The flag also stops later turns, new borrows and server rankings, which test it before they
    // act.
    gameOver_ = true;
    // Only the first unfinished seat is treated, which is the one left with cards at a normal end.
    for (VNPlayer* seat : seats) {
        if (!seat->isFinished()) {
            seat->hideCardCounter();
            break;
        }
    }
    // The seats move by moving their places, so whatever hangs on a place travels with it. The
    // loop stops at the shorter list.
    for (std::size_t i = 0; i < seatPlaces.size() && i < resultPlaces.size(); ++i) {
        engine::Node* place = seatPlaces.at(i);
        const engine::Vec2 target = resultPlaces.at(i)->getPosition();
        place->runAction(engine::MoveTo::create(kEndPlaceMove, target));
    }
    // The marks wait until the seats have reached their result places, half a second after the
    // start, plus one second of rest.
    scheduleOnce("end_marks", kEndPlaceMove + kEndMarkDelay, [this] {
        for (VNPlayer* seat : seats) {
            // The loser is the seat left holding cards, or the one ranked last.
            if (seat->isFinished() && seat->rank != playerCount) {
                seat->showRank();
            } else {
                seat->setLooserMark();
            }
        }
    });
    scheduleOnce("end_result", kEndPlaceMove + kEndResultDelay, [this] { scoreKeeper->showResult(); });
}

// --- borrowing ------------------------------------------------------------------

const char* VNGameManager::localBorrowRefusal(const VNPlayer* seat) const {
    // A null result means that the request is allowed; otherwise the text names the first rule
    // that forbids it. The tests on local's state come after the one that rules out a missing
    // seat.
    const VNPlayer* local = getMainPlayer();
    if (!seat || !local) return "there is no such seat";
    if (seat == local) return "that seat is yours";
    if (gameState != GameStatePlaying) return "the game is not under way";
    if (!local->showsHandCards()) return "you hold no cards";
    if (local->seatState != SeatStateActive) return "your seat is not in play";
    if (finishedCount == 1 && !borrowController->getQueue().empty())
        return "a request for cards already waits for the round's end";
    // With two hands left, lending one would leave a single player with cards and nobody to play
    // against.
    if (playersHoldingCards() < 3) return "only two players hold cards";
    return nullptr;
}

void VNGameManager::mainPlayerTouched(VNPlayer* seat) {
    // A touch that the rules forbid is ignored without a sound or a pop-up.
    if (localBorrowRefusal(seat) != nullptr) return;
    VNPlayer* local = getMainPlayer();
    playEffect(SfxClick);
    // The seat is remembered because the answer comes later, through the pop-up's button.
    // cardBorrow() then tests the rules again, since the game runs on in the meantime.
    touchedSeat = seat;
    // The dialog is built in a lambda because it is needed from two places, one of them a tutorial
    // callback that runs after this method has returned.
    auto confirm = [this](const std::string& text) {
        TablePopupMessage message;
        message.type = 2;
        message.title = kDialogTitle;
        message.text = text;
        message.firstButton = "REQUEST";
        message.secondButton = "CANCEL";
        message.onFirst = [this] {
            if (touchedSeat) cardBorrow(getMainPlayer(), touchedSeat);
        };
        showPopup(message);
    };
    auto refusal = [this] {
        TablePopupMessage message;
        message.type = 1;
        message.title = kDialogTitle;
        message.text = "Already cards requested\nfrom this player";
        message.firstButton = "OKAY";
        message.secondButton = "CANCEL";
        showPopup(message);
    };
    if (local->sendCardRequest(seat)) {
        if (gameMode == GameModeBot && tutorial && !tutorial->isStepShown(5)) {
            // The test for an earlier request sits inside the callback, so it sees the queue as it
            // is once the step is done and not as it was at the touch.
            tutorial->showStep(6, [this, seat, confirm, refusal] {
                if (borrowController->checkIsPlayerAlreadyRequested(seat)) {
                    refusal();
                } else {
                    confirm("Requesting cards takes place\nwhen you don't have good cards.\nTaking cards from "
                            "other players\nhelps get better cards to play.");
                }
            });
        } else if (borrowController->checkIsPlayerAlreadyRequested(seat)) {
            refusal();
        } else {
            confirm("You are going to request\nall the cards of the player.");
        }
        return;
    }
    // A touch on a finished seat needs no answer; for other seats the player is told who can be
    // asked.
    if (seat->isFinished()) return;
    TablePopupMessage message;
    message.type = 1;
    message.title = kDialogTitle;
    message.text = "You can request cards\nto your adjacent players";
    message.firstButton = "OKAY";
    message.secondButton = "CANCEL";
    showPopup(message);
}

// True means that the borrow was carried out or sent to the server at once. False covers both a
// refusal and a request placed in the queue for the round's end.
bool VNGameManager::cardBorrow(VNPlayer* borrower, VNPlayer* lender) {
    if (!borrower || !lender || borrower == lender) {
        engine::log("VNGameManager: refused a borrow without two distinct seats");
        return false;
    }
    // Not with two players left, and never by the assistant.
    if (playersLeft() == 2 || borrower->getPlayerType() == PlayerTypeAssistant) return false;
    // The request may have waited in a pop-up: the seats must still be
    // neighbours in the game, the lender must hold cards, the game must be on.
    if (gameOver_ || gameState != GameStatePlaying || borrower->isFinished() || lender->isFinished() ||
        !lender->holdsCards() || (borrower->leftPlayer != lender && borrower->rightPlayer != lender)) {
        engine::log("VNGameManager: refused a borrow of seat %d from seat %d", borrower->getSeatIndex(),
                    lender->getSeatIndex());
        return false;
    }
    playEffect(SfxBorrow);
    // Online only the local player's own request is sent from here; the other players' borrows
    // arrive through cardBorrowServer().
    const bool localOnline = isOnlineMode(gameMode) && borrower->getPlayerType() == PlayerTypeLocal;
    // On the borrower's own turn, or between rounds, the hands can change at once. In the middle
    // of someone else's turn the request must wait.
    if (borrower->getSeatIndex() == currentSeat || tableCards.empty()) {
        // The cards do not move yet: the server's answer carries the borrow out, so this device
        // does not run ahead of the others.
        if (localOnline) {
            if (hooks.sendRequestCards) hooks.sendRequestCards(lender->roomPlayerId);
            return true;
        }
        return cardBorrowWithoutServerSending(borrower, lender);
    }
    // A hand can be lent once, so a second request for the same lender is turned away instead of
    // being queued.
    if (borrowController->checkIsPlayerAlreadyRequested(lender)) {
        // Only the local player asked through a pop-up; a computer seat's
        // refused request needs no words.
        if (borrower->getPlayerType() == PlayerTypeLocal) {
            TablePopupMessage message;
            message.type = 1;
            message.title = kDialogTitle;
            message.text = "Already cards requested\nfrom this player";
            message.firstButton = "OKAY";
            message.secondButton = "CANCEL";
            showPopup(message);
        }
        return false;
    }
    // The server is told as well, but the hand-over still waits in the queue until the round is
    // finished.
    if (localOnline && hooks.sendRequestCards) hooks.sendRequestCards(lender->roomPlayerId);
    borrowController->addCardBorrowDetail(lender, borrower);
    return false;
}

bool VNGameManager::cardBorrowServer(int requesterRoomId, int lenderRoomId) {
    // The server is there: the seats' watchdogs wait their whole time again.
    rescheduleAfterReconnecting();
    // The server names players by room id, so both are turned into seats first; an id that fits no
    // seat ends the matter here.
    VNPlayer* borrower = getPlayerByPlayerRoomId(requesterRoomId);
    VNPlayer* lender = getPlayerByPlayerRoomId(lenderRoomId);
    if (!borrower || !lender || borrower == lender) {
        engine::log("VNGameManager: ignored a server borrow %d <- %d", requesterRoomId, lenderRoomId);
        return false;
    }
    return cardBorrowWithoutServerSending(borrower, lender);
}

void VNGameManager::reassignLenderTableCard(VNPlayer* lender, VNPlayer* borrower) {
    // The lender's card stays on the table and now counts as the borrower's,
    // while the lender no longer counts as a player.
    for (CardProperties* card : tableCards) {
        // The search stops at the first match, as a seat has one card in a round. The count raised
        // here makes up for the lender leaving playersLeft(), so the round still waits for the
        // right number of cards.
        if (card->ownerId == lender->getSeatIndex()) {
            card->ownerId = borrower->getSeatIndex();
            extraTableCards += 1;
            return;
        }
    }
}

bool VNGameManager::cardBorrowWithoutServerSending(VNPlayer* borrower, VNPlayer* lender) {
    // The rules are tested again because cardBorrowServer() comes here directly, without passing
    // through cardBorrow().
    if (!borrower || !lender || borrower == lender) return false;
    if (playersLeft() == 2 || borrower->getPlayerType() == PlayerTypeAssistant) return false;
    if (lender->isFinished() || !lender->holdsCards()) {
        engine::log("VNGameManager: seat %d has no cards to lend", lender->getSeatIndex());
        return false;
    }
    // The facts are gathered before the hand-over, which takes the cards out of the lender's hand.
    facts.clear();
    for (CardProperties* card : lender->hand)
        facts.pushBack(AIMemory::create(MemoryHolds, card, borrower->getSeatIndex()));
    // A card already chosen but not yet laid down is no longer in the hand list, yet it goes to
    // the borrower too.
    if (CardProperties* pending = lender->getPendingCard())
        facts.pushBack(AIMemory::create(MemoryHolds, pending, borrower->getSeatIndex()));
    for (VNPlayer* seat : seats) {
        if (seat == lender) continue;
        // The old facts about the lender go before the new ones come, so a seat does not remember
        // one card in two hands. The lender itself needs neither.
        seat->removeMemoryForPlayer(lender->getSeatIndex());
        if (!facts.empty()) seat->addMemory(FactList(facts));
    }
    if (lender->isTurnActive()) reassignLenderTableCard(lender, borrower);

    const bool lenderIsCurrent = lender->getSeatIndex() == currentSeat;
    // The clock is read before endTurn(), since the answer is needed further down, after the turn
    // has been stopped.
    const bool lenderWasPlaying = lenderIsCurrent && lender->isClockRunning();
    // Stop the lender's turn, but hand the cards over before the turn moves:
    // a computer lender gives back the card it has chosen only while the turn
    // is still its own.
    if (lenderWasPlaying) lender->endTurn();
    // Giving away the whole hand finishes the lender, who takes the next free rank.
    rankSeat(lender);
    lender->receiveCardRequest(borrower);
    cleanUpFactsAfterRanking({lender});
    // The borrower takes over the lender's turn along with its cards. With an empty table that
    // means leading, otherwise following the suit already led.
    if (lenderIsCurrent) {
        currentSeat = borrower->getSeatIndex();
        // Between rounds the coming completion gives the turn; only a turn
        // that was running passes on now.
        if (lenderWasPlaying)
            borrower->play(tableCards.empty() ? RoundTypeLead : RoundTypeFollow, roundNumber, tableCards);
    }
    showBorrowedOutPopup(false);
    return true;
}

bool VNGameManager::cardBorrowAfterRoundFinish(int nextLeader, VNPlayer* borrower, VNPlayer* lender) {
    // This is the queued form of the borrow, run between a round's end and the next lead, so there
    // is no running turn to stop.
    if (!borrower || !lender || borrower == lender) return false;
    // These facts tell the other seats where the lender's cards have gone; they must be made while
    // the hand is still full.
    facts.clear();
    for (CardProperties* card : lender->hand)
        facts.pushBack(AIMemory::create(MemoryHolds, card, borrower->getSeatIndex()));
    // An earlier borrow in the same run may have emptied this hand, and then nothing is left to
    // lend.
    if (!lender->holdsCards()) return false;
    // A seat that lent its cards earlier in this run takes none later in it,
    // and no borrow is carried out while only two players hold cards.
    if (borrower->isFinished() || playersLeft() <= 2 || playersHoldingCards() <= 2) {
        engine::log("VNGameManager: dropped the borrow of seat %d from seat %d", borrower->getSeatIndex(),
                    lender->getSeatIndex());
        return false;
    }
    // Only a borrow that is carried out sounds.
    playEffect(SfxBorrow);
    for (VNPlayer* seat : seats) {
        if (seat == lender) continue;
        seat->removeMemoryForPlayer(lender->getSeatIndex());
        seat->addMemory(FactList(facts));
    }
    // If seat 2 was to lead and lends its cards to seat 1, then seat 1 leads the next round.
    // Otherwise the lead stays as it was.
    if (lender->getSeatIndex() == nextLeader) currentSeat = borrower->getSeatIndex();
    lender->receiveCardRequest(borrower);
    rankSeat(lender);
    cleanUpFactsAfterRanking({lender});
    if (lender->isTurnActive()) reassignLenderTableCard(lender, borrower);
    showBorrowedOutPopup(true);
    return true;
}

void VNGameManager::showBorrowedOutPopup(bool atRoundEnd) {
    VNPlayer* local = getMainPlayer();
    // Both kinds of borrow call this for whichever seat lent, so it first makes sure that it was
    // the local player who went out.
    if (!local || !local->isFinished() || local->finishPopupShown) return;
    if (isOnlineMode(gameMode)) {
        congratulateLocalFinish(
            "Your all cards being borrowed by a player\nIf you want you can Watch\nthe remaining game", true);
        return;
    }
    local->finishPopupShown = true;
    TablePopupMessage message;
    message.type = 1;
    message.title = "Congratulations";
    message.text = atRoundEnd ? "Your all cards being borrowed by aplayer" : "Your all cards being borrowed by a player";
    message.firstButton = "OKAY";
    message.onFirst = [this] { scoreKeeper->showResult(); };
    showPopup(message);
}

// --- online rounds ------------------------------------------------------------

void VNGameManager::checkRoundProgressOnline() {
    // Without a response there is no verdict to follow, and the table waits for one.
    if (!latestResponse) return;
    const card_played_response& state = *latestResponse;
    const int round = state.round_id;
    // The server decides whether the round is over; the suits and the number of cards on the table
    // are not judged here.
    if (state.is_cut || state.show_result) {
        const int next = findSeatOfRoomId(state.current_turn_room_player_id);
        const int cutter = findSeatOfRoomId(state.last_turn_room_player_id);
        // The next player is needed in both cases, the cutter only after a cut. An unknown one
        // means that this table differs from the server's, so a fresh state is asked for before
        // anything is changed.
        if (next < 0 || (state.is_cut && cutter < 0)) {
            engine::log("VNGameManager: the server names a player who is not at the table");
            requestResync();
            return;
        }
        roundNumber += 1;
        // After a cut the next player is also the one who takes the pile, so the follow-up finds
        // the taker in currentSeat.
        currentSeat = next;
        // The result banner delays the follow-up, and a newer response may have come by then. It
        // therefore works with copies of these values and not with latestResponse.
        const bool wasCut = state.is_cut;
        // The cards are still on the table here, as the facts require; the follow-up empties it
        // later.
        createRoundEndMemory(wasCut ? RoundEndCut : RoundEndFoldAway, cutter, next);
        extraTableCards = 0;
        auto followUp = [this, wasCut, round](RoundResultDetail* detail) {
            CardList pile = tableCards;
            std::vector<VNCard*> pictures;
            if (detail) {
                pictures.assign(detail->bannerSprites.begin(), detail->bannerSprites.end());
            } else {
                pictures.assign(tableSprites.begin(), tableSprites.end());
            }
            // The second list holds references to the sprites while the table's own list is
            // emptied, so the plain pointers in pictures stay valid until the follow-up returns.
            engine::Vector<VNCard*> keep = tableSprites;
            tableSprites.clear();
            // Without a cut the cards leave the game and are kept for the count. After a cut they
            // go back into a hand and must not be counted as folded.
            if (!wasCut)
                for (CardProperties* card : pile) folded_.pushBack(card);
            tableCards.clear();
            ledSuit = CardSuitNone;
            for (VNPlayer* seat : seats) seat->resetIndicator();
            // The players the server reports as finished are ranked before the pile is given out,
            // so the next test sees the current number of players.
            checkServerWinner();
            if (playersLeft() < 2 || gameOver_) {
                // The game is over, so no hand takes these sprites; they are hidden and no further
                // turn is given.
                for (VNCard* sprite : pictures) sprite->setVisible(false);
                if (handPanel) handPanel->setVisible(false);
                return;
            }
            if (wasCut)
                if (VNPlayer* taker = getSeat(currentSeat)) taker->addPlayerCards(pile, pictures, true);
            // The seat is looked up when the borrows are done, because one of them may have passed
            // the lead to the borrower.
            borrowController->showCardBorrowFromAllRequest(currentSeat, [this, round] {
                if (VNPlayer* leader = getSeat(currentSeat)) leader->play(RoundTypeLead, round, tableCards);
            });
        };
        if (roundResult) {
            roundResult->addNewRoundResult(wasCut ? RoundResultCut : RoundResultFoldAway, followUp, "", tableCards,
                                           tableSprites, CardList{}, nullptr, nullptr);
        } else {
            followUp(nullptr);
        }
        return;
    }
    const int next = findSeatOfRoomId(state.current_turn_room_player_id);
    if (next < 0) {
        engine::log("VNGameManager: the server gives the turn to a player who is not at the table");
        requestResync();
        return;
    }
    // The round goes on with the seat the server names, which need not be the next one round the
    // table.
    currentSeat = next;
    getSeat(currentSeat)->play(RoundTypeFollow, round, tableCards);
}

// --- queries ------------------------------------------------------------------

VNPlayer* VNGameManager::getMainPlayer() const { return getSeat(0); }

// An index outside the list gives null, so getMainPlayer() is null as long as no seats have been
// built.
VNPlayer* VNGameManager::getSeat(int index) const {
    if (index < 0 || index >= static_cast<int>(seats.size())) return nullptr;
    return seats.at(static_cast<std::size_t>(index));
}

VNPlayer* VNGameManager::getPlayerByPlayerRoomId(int roomId) const {
    for (VNPlayer* seat : seats)
        if (seat->roomPlayerId == roomId) return seat;
    return nullptr;
}

int VNGameManager::getPositionIdBasedOnRoomId(int roomId) const {
    // An unknown id falls back to seat 0. Code that must notice a stranger uses
    // findSeatOfRoomId(), which answers -1.
    const int seat = findSeatOfRoomId(roomId);
    return seat < 0 ? 0 : seat;
}

int VNGameManager::findSeatOfRoomId(int roomId) const {
    for (std::size_t i = 0; i < roomIds.size(); ++i)
        if (roomIds[i] == roomId) return static_cast<int>(i);
    return -1;
}

int VNGameManager::playersHoldingCards() const {
    int n = 0;
    for (const VNPlayer* seat : seats) n += seat->holdsCards() ? 1 : 0;
    return n;
}

std::string VNGameManager::getCurrentRoundCardsDetails() const {
    std::string text;
    for (const CardProperties* card : tableCards)
        text += " {" + VNGameUtility::getStringForSuitType(card->suit) +
                VNGameUtility::getCardAlphabetByNumber(card->number) + "}";
    return text;
}

// Each dealt card must be in exactly one spot: a hand, a choice just being made, the table or the
// folded pile. With 52 dealt, 30 in hands, 3 on the table and 19 folded add up. The first problem
// found is logged and, if wanted, copied to fault.
bool VNGameManager::checkCardsAccountedFor(std::string* fault) const {
    // One extra entry lets a card id from 1 to 52 be its own index.
    std::vector<int> seen(CardProperties::kPackSize + 1, 0);
    int total = 0;
    std::string problem;
    auto count = [&](const CardProperties* card, const std::string& where) {
        ++total;
        // An impossible id still counts towards the total but must not be used as an index.
        if (card->cardId < 1 || card->cardId > CardProperties::kPackSize) {
            if (problem.empty()) problem = "impossible card in " + where;
            return;
        }
        if (++seen[static_cast<std::size_t>(card->cardId)] > 1 && problem.empty())
            problem = "card " + card->getWireCode() + " twice (again in " + where + ")";
    };
    for (const VNPlayer* seat : seats) {
        const std::string where = "seat " + std::to_string(seat->getSeatIndex());
        for (const CardProperties* card : seat->hand) {
            count(card, where);
            // The owner noted on a card decides who takes a round, so a card in a hand has to name
            // that very seat.
            if (card->ownerId != seat->getSeatIndex() && problem.empty())
                problem = "card " + card->getWireCode() + " in " + where + " names seat " +
                          std::to_string(card->ownerId);
        }
        // A chosen card is in neither the hand nor the table list, and without this step the total
        // would be one short during a turn.
        if (seat->isTurnActive())
            if (const CardProperties* pending = seat->getPendingCard()) count(pending, where + " (chosen)");
    }
    for (const CardProperties* card : tableCards) count(card, "the table");
    for (const CardProperties* card : folded_) count(card, "the folded cards");
    // The total is compared last and only if nothing else was wrong, since a more exact message is
    // worth more than a bare number.
    if (problem.empty() && total != dealtCards_)
        problem = std::to_string(total) + " cards in play, " + std::to_string(dealtCards_) + " dealt";
    if (!problem.empty()) {
        engine::log("VNGameManager: %s", problem.c_str());
        if (fault) *fault = problem;
        return false;
    }
    return true;
}

// --- small helpers --------------------------------------------------------------

void VNGameManager::showPopup(TablePopupMessage message) {
    if (hooks.showPopup) hooks.showPopup(message);
}

void VNGameManager::playEffect(int effect) {
    if (hooks.playSoundEffect) hooks.playSoundEffect(effect);
}

std::string VNGameManager::scheduleKey(const char* what) {
    // The growing number makes keys such as "flight_1" and "flight_2". Two cards can be in flight
    // at once, and with a shared key their calls would get in each other's way.
    return std::string(what) + "_" + std::to_string(++scheduleSerial_);
}

void VNGameManager::scheduleOnce(const char* what, float delay, std::function<void()> fn) {
    // An interval and a repeat count of zero make the call run once after the delay. It is
    // registered for this table, so the destructor's unscheduleAllForTarget() cancels it if it is
    // still waiting.
    engine::Director::getInstance()->getScheduler()->schedule([fn = std::move(fn)](float) { fn(); }, this, 0.f, 0,
                                                             delay, false, scheduleKey(what));
}
