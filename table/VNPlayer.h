#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "core/PlayerProperties.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"
#include "table/AIMemory.h"
#include "table/CardFacts.h"
#include "table/GameTypes.h"
#include "table/PlayerTurnIndicator.h"

class CardBorrowDetail;
class CommonPopup;
class PlayerCardCounter;
class RoundResult;
class SpriteFromUrl;
class VNCard;
class VNGameManager;

namespace engine {
class ParticleSystem;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// The base of every seat at the table: the hand, the turn clock with its
// automatic play, the neighbour links, the rank and coins, and the seat's
// facts about the cards. Subclasses (the local player, remote players,
// computer seats) supply how a turn is played and how cards are lent.
//
// What a seat asks of the game controller goes through the few calls of
// VNGameManager listed under "called by the seats" there.
class VNPlayer : public engine::Node {
public:
    static constexpr int kSeatTag = 46639;

    ~VNPlayer() override;

    // --- operations every seat class supplies, in slot order -------------
    virtual void selectCardAfterTimeout() = 0;
    // Cards arrive (a cut pile or borrowed cards). With joinHand the cards
    // join the hand here; the sprites, when there are any, are the cards'
    // pictures for the subclass to animate.
    virtual void addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites,
                                bool joinHand);
    // The turn starts: lead (RoundTypeLead) or follow the table's cards.
    virtual void play(RoundType type, int roundNumber, const CardList& tableCards);
    virtual void addMemory(const FactList& facts);
    // Whether this seat may ask the target for its cards.
    virtual bool sendCardRequest(VNPlayer* target) = 0;
    // This seat lends its whole hand to the requester.
    virtual void receiveCardRequest(VNPlayer* requester) = 0;
    virtual void sendCards(VNPlayer* receiver) = 0;
    virtual void receiveCards(VNPlayer* giver, const CardList& cards) = 0;
    virtual bool serverPlayed(CardProperties* card) = 0;
    virtual void syncCards(const CardList& cards);
    virtual void scheduleLeaveGame(float elapsed);

    // --- hooks for the controller ----------------------------------------
    // The card a seat has chosen for this turn but not yet shown (it is out
    // of the hand meanwhile); null for seats that place at once.
    virtual CardProperties* getPendingCard() const { return nullptr; }
    // Ends a running turn without a card being played (the seat's cards were
    // taken while it was to play). Subclasses stop their own turn extras too.
    virtual void endTurn();
    // The deal begins (the local seat hides its hand until its cards land)
    // and ends, the game starting (the local seat shows and sorts its hand).
    virtual void dealStarted() {}
    virtual void dealCompleted() {}
    // Hand cards shown on the table (the local seat's row); other seats show none.
    virtual bool showsHandCards() const { return holdsCards(); }

    // --- shared operations ------------------------------------------------
    void setGameManager(VNGameManager* manager) { gameManager_ = manager; }
    VNGameManager* getGameManager() const { return gameManager_; }

    void addPlayerCardProperties(const CardList& cards);
    void removeAllMemory() { facts_.removeAllMemory(); }
    void removeMemoryForPlayer(int seat) { facts_.removeMemoryForPlayer(seat); }
    void convertMayHaveMemoryToExactMemory() { facts_.convertMayHaveMemoryToExactMemory(); }
    CardProperties* haveSpadeOfA() const;
    void setRightPlayer(VNPlayer* seat, bool linkBack);
    void setPlayerRank(int rank, int playerCount);
    void setWinMark();
    void setLooserMark();
    void showRank();
    // The win effect over the seat's icon.
    void playWinParticle();
    // The two effects that play whenever the seat receives cards.
    const std::vector<engine::ParticleSystem*>& getCutParticles() const { return cutParticles_; }
    engine::timeline::ActionTimeline* getIconParticleTimeline() const { return particleTimeline_; }
    void resetIndicator();
    void cancelUpdatePalyerWaitTime() { remainingTurnTime = totalTurnTime; }
    void setPlayerDisconnected();
    void hideCardCounter();
    // Where cards fly to and from this seat, in the seat's parent's space;
    // and the card counter's place in world space (the deal aims at it).
    engine::Vec2 getPlaceHolderPosition() const;
    engine::Vec2 getCardCounterPlaceHolderPosition() const;
    bool checkServerResponseCardsAreSame(const CardList& serverCards, const CardProperties* played);
    // Online: the lost-connection watchdog (`scheduleLeaveGame`, repeating),
    // armed when a turn times out and cancelled by every good server reply.
    static constexpr const char* kLeaveTimerKey = "scheduleLeaveGame";
    void armLeaveTimer(float interval);
    void cancelLeaveTimer();
    bool isLeaveTimerRunning() const;
    // Shows the marker of the seat that led the current round (a table
    // rebuilt from the server's record); the seat becomes the round's leader.
    void showRoundStartIndicator();
    // Sorting for the result: ascending rank (an unranked seat is -1).
    static bool sortByPlayerRank(const VNPlayer* a, const VNPlayer* b);

    bool isFinished() const { return finished_; }
    bool isRoundStartMarkerShown() const { return roundStartShown_; }
    bool isTurnActive() const { return turnActive_; }
    bool isClockRunning() const;
    bool holdsCards() const { return !hand.empty(); }
    int getSeatIndex() const { return seatIndex_; }
    PlayerType getPlayerType() const { return playerType_; }
    void setPlayerType(PlayerType type) { playerType_ = type; }
    const CardFacts& getFacts() const { return facts_; }
    CardFacts& getFacts() { return facts_; }
    PlayerProperties* getRecord() const { return record_; }
    PlayerTurnIndicator& getTurnIndicator() { return *indicator_; }
    PlayerCardCounter* getCardCounter() const { return counter_; }
    void setCardCount(int count);
    int getShownCardCount() const { return shownCount_; }
    // The icon layout's "rootNode" and the picture from the social network
    // (null when the seat shows an icon instead).
    engine::Node* getIconRoot() const { return iconRoot_; }
    SpriteFromUrl* getPicture() const { return picture_; }
    engine::Node* getPictureClip() const { return pictureClip_; }

    // The request that will take this seat's cards while a borrow run is on.
    void setBorrowUnderWay(CardBorrowDetail* detail);
    CardBorrowDetail* getBorrowUnderWay() const { return borrowUnderWay_; }

    // --- the seat's state, read by the controller and the computer players
    std::uint64_t userId = 0;
    int roomPlayerId = 0;
    std::string name;
    SeatState seatState = SeatStateActive;
    CardList hand;  // each card's ownerId is this seat's index
    CardList tableCards;  // the table as it was when this turn started
    RoundType roundType = RoundTypeLead;
    int roundNumber = 0;
    float remainingTurnTime = 0.f;
    float totalTurnTime = 0.f;
    int autoPlayThreshold = 0;
    VNPlayer* leftPlayer = nullptr;   // plays after this seat
    VNPlayer* rightPlayer = nullptr;  // plays before this seat
    int cutPilesTaken = 0;
    int rank = -1;
    int coinsWon = 0;
    bool finishPopupShown = false;  // the local player was congratulated once
    engine::Node* tableNode = nullptr;
    RoundResult* roundResult = nullptr;
    CommonPopup* popup = nullptr;
    GameMode gameMode = GameModeBot;

protected:
    VNPlayer(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
             engine::Node* tableNode, RoundResult* roundResult, CommonPopup* popup);
    // Second phase: the seat's node, counter and indicator. Subclasses set the
    // turn times before calling it.
    bool initSeat();

    void startTurnClock();
    void stopTurnClock();
    // The icon particles' pace (a seat whose turn length changes each turn).
    void setIconParticleSpeed(float speed);

    // The common borrow protocol of seats that show no hand: lend the whole
    // hand, or take a whole hand in (queuing the borrowed-cards banner for up
    // to 13 cards). Computer and remote seats build on these.
    void lendWholeHand(VNPlayer* receiver);
    // Up to 13 cards show on the banner and then fly from it into this seat
    // (this seat's addPlayerCards with the banner's sprites); more fly in
    // face down from the giver. The banner shows `bannerMessage` (none when empty).
    void takeBorrowedCards(VNPlayer* giver, const CardList& cards, const std::string& bannerMessage = "");
    // The cards fly face down from the giver's place to this seat's, one
    // every 0.1 s, the first after 0.1 s; the base addPlayerCards takes
    // them (into the hand with joinHand).
    void flyInFaceDown(VNPlayer* giver, const CardList& cards, bool joinHand);
    // Makes the icon layout's "touchPanel" this seat's touch panel, with the
    // seat's own listener (nothing on a table without the layout).
    void bindTouchPanel(std::function<void(engine::Ref*, engine::ui::TouchEventType)> listener);

private:
    void onClockFrame(float dt);
    double clockIdleTime() const;

    VNGameManager* gameManager_ = nullptr;
    PlayerProperties* record_ = nullptr;  // retained
    int seatIndex_ = 0;
    PlayerType playerType_ = PlayerTypeComputer;
    CardFacts facts_;
    std::unique_ptr<PlayerTurnIndicator> indicator_;
    PlayerCardCounter* counter_ = nullptr;  // a child node of the seat
    int shownCount_ = 0;
    bool finished_ = false;
    bool turnActive_ = false;
    CardBorrowDetail* borrowUnderWay_ = nullptr;  // retained while set
    CardProperties* lastPlacedLocally_ = nullptr;  // retained while set
    bool clockRunning_ = false;
    bool roundStartShown_ = false;
    void showRoundStartMarker(bool shown);
    void buildIcon();
    // The icon's parts; all missing on a table without its layouts.
    engine::Node* iconRoot_ = nullptr;
    engine::Node* rankBadge_ = nullptr;
    engine::Node* roundStartMarker_ = nullptr;
    engine::timeline::ActionTimeline* iconTimeline_ = nullptr;      // retained
    engine::timeline::ActionTimeline* particleTimeline_ = nullptr;  // retained
    std::vector<engine::ParticleSystem*> cutParticles_;               // children of the seat
    bool iconParticlesHeld_ = false;  // paused by the clock while the game is
    engine::Node* plainIcon_ = nullptr;
    engine::Node* computerIcon_ = nullptr;
    // The social-network picture, cut to the icon's inner frame.
    static constexpr float kPictureAlphaThreshold = 0.35f;
    static constexpr float kPictureScale = 0.53f;
    static constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";
    engine::Node* pictureClip_ = nullptr;
    SpriteFromUrl* picture_ = nullptr;
    bool showsPicture_ = false;
    void buildPicture(engine::Node* icon);
    void showComputerIcon();

protected:
    engine::Node* touchPanel_ = nullptr;  // set by each seat class

public:
    // Set by the local seat when it sends a card online; the hand check
    // forgets it.
    void setLastPlacedLocally(CardProperties* card);
};
