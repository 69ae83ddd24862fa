#pragma once

#include <functional>

#include "platform/engine/Vec2.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/Widget.h"
#include "table/VNCard.h"
#include "table/VNPlayer.h"

// The seat of the person holding the device (seat 0): the visible hand row,
// dragging and double-tapping cards onto the table, reordering the hand,
// lending and receiving whole hands, and playing the assistant's suggestion
// when the turn clock runs out in a game on the device.
class SeatAssistant;

class Player : public VNPlayer {
public:
    static constexpr int kPulseTag = 1003;
    static constexpr float kHandScale = 0.6f;
    static constexpr float kHandHeight = 124.f;
    static constexpr float kRowY = 61.f;

    // Replaces the assistant's choice for the turn (tests); empty asks the
    // level-2 assistant.
    using Suggestion = std::function<CardProperties*(Player& seat, RoundType type, int round,
                                                     const CardList& tableCards)>;

    static Player* create(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
                          engine::Node* handPanel, engine::Node* dropZone, RoundResult* roundResult,
                          CommonPopup* popup);
    ~Player() override;

    // --- touches (world coordinates) ---------------------------------------
    void checkAndGetPlayerSelectedCard(const engine::Vec2& point);
    // The hand card whose visible part holds the point (the one drawn on
    // top there, greyed or not); null when the point misses the row.
    VNCard* cardUnder(const engine::Vec2& point) const;
    // Whether hand card a is drawn over hand card b (higher z-order, or the
    // same and added later).
    static bool isDrawnOver(const VNCard* a, const VNCard* b);
    void updatePlayerSelectedCardPosition(const engine::Vec2& point);
    void checkAndPlaceTheCardOnTable(const engine::Vec2& point);
    bool placeCardBasedOnDoubleTab();

    void autoArrangeCards();
    void updateCardPositioningSystem();
    void enableCardsBasedOnSuitType(CardSuitType suit);
    void makeVisibleAllCards(bool visible);
    void createCards();
    // Uploads the assistant's knowledge dump through `uploadKnowledge`; the
    // callback gets the transaction id. Nothing is sent without an assistant.
    void captureJsonResponse(std::function<void(int)> callback);
    void playerIconTouched(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- the seat's operations ---------------------------------------------
    void selectCardAfterTimeout() override;
    void addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) override;
    void play(RoundType type, int roundNumber, const CardList& tableCards) override;
    void addMemory(const FactList& facts) override;
    bool sendCardRequest(VNPlayer* target) override;
    void receiveCardRequest(VNPlayer* requester) override;
    void sendCards(VNPlayer* receiver) override;
    void receiveCards(VNPlayer* giver, const CardList& cards) override;
    bool serverPlayed(CardProperties* card) override;
    void syncCards(const CardList& cards) override;
    void endTurn() override;
    void dealStarted() override;
    void dealCompleted() override;
    bool showsHandCards() const override { return !handSprites.empty(); }

    // Reordering inside the hand; true when the point is in the hand panel.
    bool checkAndArrangeTheCard(const engine::Vec2& point);

    VNCard* getSelectedCard() const { return selectedCard_; }
    VNCard* getSuggestedSprite() const { return suggestedSprite_; }
    CardProperties* getSuggestedCard() const { return suggestedCard_; }
    bool mayPlace() const { return mayPlace_; }
    bool isHandArranged() const { return handArranged_; }
    void setHandArranged(bool arranged) { handArranged_ = arranged; }
    int getIconTapCount() const { return iconTapCount_; }
    bool isTickRunning() const { return tickRunning_; }
    float getSlotSpacing() const { return slotSpacing_; }
    float getFirstSlotX() const { return firstSlotX_; }
    engine::Node* getHandPanel() const { return handPanel_; }
    // The assistant as a seat (its mirrored hand and facts); null without one.
    VNPlayer* getAssistant() const;
    engine::Node* getDropZone() const { return dropZone_; }

    engine::Vector<VNCard*> handSprites;
    Suggestion suggestion;
    // Where the dump goes: the server client's problem report unless a
    // test puts another receiver here.
    std::function<void(const std::string& dump, std::function<void(int)> onId)> uploadKnowledge;

private:
    Player(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
           RoundResult* roundResult, CommonPopup* popup);
    bool initPlayer(engine::Node* handPanel, engine::Node* dropZone);

    bool maySendToTable() const;
    void placeSelectedCard();
    // Stops the tick and gives the music back; safe to call more than once.
    void finishTurnExtras();
    void startTick();
    void onTick(float dt);
    void slideBack(VNCard* sprite);
    void dropSelection();
    void takeOutOfHand(VNCard* sprite);
    void askSuggestion();
    void lendFlipStep(VNCard* first);
    static bool containsWorld(engine::Node* node, const engine::Vec2& point);
    void forgetSprite(VNCard* sprite);

    engine::Node* handPanel_ = nullptr;
    SeatAssistant* assistant_ = nullptr;  // a hidden child of the seat
    engine::Node* dropZone_ = nullptr;
    VNCard* selectedCard_ = nullptr;    // one of handSprites, or null
    VNCard* suggestedSprite_ = nullptr;  // one of handSprites, or null
    CardProperties* suggestedCard_ = nullptr;
    VNPlayer* borrowRequester_ = nullptr;
    bool mayPlace_ = false;
    bool handArranged_ = false;
    bool tickRunning_ = false;
    bool musicLowered_ = false;
    int iconTapCount_ = 0;
    float slotSpacing_ = 0.f;
    float firstSlotX_ = 0.f;
};
