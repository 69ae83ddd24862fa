#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/AdvancedFollow.h"
#include "ai/AdvancedLead.h"
#include "ai/BasicStrategy.h"
#include "ai/LevelThreeAdvisor.h"
#include "ai/SuitRating.h"
#include "platform/engine/Value.h"
#include "platform/engine/ui/Widget.h"
#include "table/VNPlayer.h"

// A computer player's seat. At the start of each of its turns it picks its
// card with its level's strategy and takes it out of its hand; the card is
// shown when the turn clock passes the auto-play threshold, about a second
// later. It lends its whole hand when asked and takes a lent hand in.
//
// Levels: 0 basic, 2 intermediate, 3 advanced (leads through the shared
// advisor; without one it plays as level 2). Levels above 0 rate their
// suits at construction and before every choice.
class AIPlayer : public VNPlayer {
public:
    static constexpr float kTurnTime = 5.f;
    static constexpr float kAutoPlayShare = 0.8f;

    // Null when the seat cannot be set up. A level the level choice does
    // not offer (anything but 0, 2 and 3) is played as level 0 (logged).
    static AIPlayer* create(GameMode mode, int level, PlayerProperties* record, int seatIndex,
                            engine::Node* tableNode, RoundResult* roundResult);
    ~AIPlayer() override;

    // --- the seat's operations ----------------------------------------------
    void selectCardAfterTimeout() override;
    void addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) override;
    void play(RoundType type, int roundNumber, const CardList& tableCards) override;
    bool sendCardRequest(VNPlayer* target) override;
    void receiveCardRequest(VNPlayer* requester) override;
    void sendCards(VNPlayer* receiver) override;
    void receiveCards(VNPlayer* giver, const CardList& cards) override;
    // A computer seat never plays in an online game.
    bool serverPlayed(CardProperties*) override { return false; }
    CardProperties* getPendingCard() const override { return chosen_; }

    // The icon's touch: a tap asks the game controller to borrow from this seat.
    void playerIconTouched(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- the strategies ---------------------------------------------------
    CardProperties* get_CP_Mode_Basic_Round_New();
    CardProperties* get_CP_Mode_Basic_Round_OnGoing();
    CardProperties* get_CP_Mode_Advance_Round_New();
    CardProperties* get_CP_Mode_Advance_Round_OnGoing();
    CardProperties* get_CP_Mode_Advance_Round_OnGoingV1();

    // --- suit ratings -----------------------------------------------------
    void updateSuitKind();
    bool isSuitTypeOfSuitKind(int suit, int kind);
    int getSuitTypeKind(int suit) const { return rating_.getSuitTypeKind(suit); }
    void setSuitTypeKind(int suit, int kind) { rating_.setSuitTypeKind(suit, kind); }

    // --- reading the other seats -------------------------------------------
    SuitList getSuitTypePlayerDontHave(VNPlayer* seat);
    SuitList getSuitTypePlayerHave(VNPlayer* seat);
    CardList getMyCardsThatPlayerCantCutBy(VNPlayer* seat);
    bool isPlayerMayHaveLowerCardsOfSuitType(VNPlayer* seat, int suit);
    CutCardStrength getCutCardStrengthOfSuitTypeByPlayer(int suit, VNPlayer* seat);
    CardList getCardsWithPlayerMayHave(VNPlayer* seat);
    // A copy of the hand of the seat at that position of the controller's
    // seat list; empty (logged) for a position the table does not have.
    CardList getCardsWithPlayerBySure(int seatIndex) const;
    // The assistant (PlayerType 4) never borrows: it answers false without
    // asking the table.
    bool borrowCards();

    // --- the knowledge dump (only the assistant's is ever sent) -------------
    std::string captureJsonResponse() const;
    engine::ValueMap getDistributedCardsDetails() const;
    static std::string getStringForSuitKind(int kind);
    static std::string getStringForSetOfCards(const CardList& cards);
    static std::string getStringNumberForSetOfCards(const CardList& cards);
    std::string getStringForCardFoldAwayForSuitType(int suit) const;

    // The card the given seat placed on its last turn (null before its first).
    static CardProperties* getPreviousPlayedCard(const AIPlayer* seat);
    int getLevel() const { return level_; }
    // The seat's view of the table for the choosers, brought up to date.
    SeatSituation& situation();
    CardChoice cardChoice() { return CardChoice(situation()); }

    // Level 3: the shared advisor (not owned); null plays as level 2.
    void setAdvisor(LevelThreeAdvisor* advisor) {
        advisorShare_.reset();
        advisor_ = advisor;
    }
    // The table's advisor, shared by its computer seats: it goes with the
    // last of them.
    void shareAdvisor(std::shared_ptr<LevelThreeAdvisor> advisor) {
        advisor_ = advisor.get();
        advisorShare_ = std::move(advisor);
    }
    LevelThreeAdvisor* getAdvisor() const { return advisor_; }
    const std::shared_ptr<LevelThreeAdvisor>& sharedAdvisor() const { return advisorShare_; }
    // Where the "PlayerFirstTurn" flag lives (the settings store unless set; not owned).
    void setFirstTurnFlag(FirstTurnFlag* flag) { firstTurnFlag_ = flag; }

    // The advanced lead's borrowing step (on unless a measurement turns it off).
    void setLeadBorrowing(bool allowed) { situation_.leadMayBorrow = allowed; }

    // Observers for headless games and measurements: a turn starts (before
    // the choice), and a card is placed.
    std::function<void(AIPlayer& seat)> onTurnStart;
    std::function<void(AIPlayer& seat, CardProperties& card)> onCardPlaced;
    // Picks the turn's card in place of the level's strategy (a headless
    // seat played as the local seat's assistant plays it); null, or a card
    // not in the hand, falls back to a random card as any bad choice does.
    std::function<CardProperties*(AIPlayer& seat, RoundType type)> chooser;

protected:
    AIPlayer(GameMode mode, int level, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
             RoundResult* roundResult);
    bool initAIPlayer();

private:
    CardProperties* chooseCard(RoundType type);
    void refreshSituation();
    static NeighbourInfo neighbourInfo(const VNPlayer* seat);
    void setChosen(CardProperties* card);
    void setPrevious(CardProperties* card);
    FirstTurnFlag& firstTurnFlag();

    int level_ = 0;
    SuitRating rating_;
    SeatSituation situation_;
    // Both held with a reference of their own: the chosen card is out of the
    // hand until it is placed, and the advisor reads the previous card later.
    CardProperties* chosen_ = nullptr;
    CardProperties* previous_ = nullptr;
    LevelThreeAdvisor* advisor_ = nullptr;
    std::shared_ptr<LevelThreeAdvisor> advisorShare_;
    FirstTurnFlag* firstTurnFlag_ = nullptr;
    SettingsFirstTurnFlag settingsFlag_;
};
