#pragma once

#include <functional>
#include <string>

#include "core/CardProperties.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "table/VNCard.h"

class VNPlayer;

enum RoundResultType : int {
    RoundResultFoldAway = 0,
    RoundResultCut = 1,
    RoundResultShowCards = 2,
};

// One queued round result: a folded or cut round (its table cards), or a show
// of borrowed cards, with the follow-up that runs when it has played.
class RoundResultDetail : public engine::Ref {
public:
    using Callback = std::function<void(RoundResultDetail*)>;

    static RoundResultDetail* createWith(RoundResultType type, Callback callback,
                                         const std::string& message, const CardList& tableCards,
                                         const engine::Vector<VNCard*>& tableSprites, const CardList& cards,
                                         VNPlayer* lender, VNPlayer* receiver);

    VNPlayer* lender = nullptr;
    VNPlayer* receiver = nullptr;
    CardList tableCards;                     // types 0 and 1: the round's cards
    engine::Vector<VNCard*> tableSprites;    // their pictures, when the table has them
    engine::Vector<VNCard*> bannerSprites;   // the sprites the result animated or made
    CardList cards;                          // type 2: the cards shown
    Callback callback;
    RoundResultType type = RoundResultFoldAway;
    std::string message;
    bool moreThan13 = false;

private:
    RoundResultDetail() = default;
};
