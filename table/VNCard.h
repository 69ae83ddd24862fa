#pragma once

#include <string>

#include "core/CardProperties.h"
#include "platform/engine/Sprite.h"

// The sprite of one card, face up or face down. It keeps its card record
// alive for as long as it lives (table sprites are made from server records
// that a newer record replaces).
class VNCard : public engine::Sprite {
public:
    static constexpr int kSlideActionTag = 303;
    static constexpr const char* kBackFrame = "Card_back.png";
    // The sprite sheet of the faces and the back (tools/art/card_assets.py).
    static constexpr const char* kSheet = "Cards.plist";

    // Null (logged) for a card that names no real card.
    static VNCard* createCardWithCardProperties(CardProperties* card);
    static VNCard* createFoldedCardWithCardProperties(CardProperties* card);
    // A card sprite of any frame, bound to no card.
    static VNCard* spriteWithFrameName(const std::string& frameName);

    ~VNCard() override;

    void resttingCardBasedOnPositionID(bool reorder);
    void reArrangeZOrder(float delay);
    void resttingMainMenuCardPosition(bool reorder);
    void setCardTouchEnable(bool enabled);
    void cardFlipAction();

    static bool sortByCardID(const VNCard* a, const VNCard* b);
    static bool sortByDescendingCardID(const VNCard* a, const VNCard* b);
    static bool sortByCustomCardOrderID(const VNCard* a, const VNCard* b);
    // Ascending, exactly like sortByCustomCardOrderID.
    static bool sortByDescendingCustomCardOrderID(const VNCard* a, const VNCard* b);
    static bool sortByPositionX(const VNCard* a, const VNCard* b);

    CardProperties* getCard() const { return card_; }
    bool isFaceUp() const { return faceUp_; }
    const std::string& getFrameName() const { return frameName_; }

    int positionId = 0;
    bool touchEnabled = true;

private:
    VNCard() = default;
    static VNCard* make(CardProperties* card, bool faceUp, const std::string& frameName);
    bool initWithFrame(const std::string& frameName);
    void showFrame(const std::string& frameName);

    CardProperties* card_ = nullptr;  // retained
    bool faceUp_ = false;
    std::string frameName_;
};
