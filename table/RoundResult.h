#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Vector.h"
#include "table/RoundResultDetail.h"

class VNGameManager;

namespace engine {
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// Plays the round results one at a time from a queue: a round folded away, a
// cut, or a show of borrowed cards. While a result plays the game is paused;
// when it ends its follow-up runs and the next result starts. Also writes
// each folded or cut round's line into the controller's round log.
class RoundResult : public engine::Node {
public:
    // How long each kind of result holds the game.
    static constexpr float kCutDuration = 1.75f;
    static constexpr float kFoldAwayDuration = 2.0f;
    // A show of cards lasts its clips; without them, this long.
    static constexpr float kShowCardsDuration = 1.5f;

    static RoundResult* create();
    ~RoundResult() override;

    void setGameManager(VNGameManager* manager) { manager_ = manager; }

    void addNewRoundResult(RoundResultType type, RoundResultDetail::Callback callback,
                           const std::string& message, const CardList& tableCards,
                           const engine::Vector<VNCard*>& tableSprites, const CardList& cards,
                           VNPlayer* lender, VNPlayer* receiver);
    void checkAndShowRoundResult();
    // Drops every pending and playing result without running its follow-up:
    // the table is about to be rebuilt from the server's state, and the
    // follow-ups would move cards and turns a second time.
    void clearOldRoundResults();
    void setMessage(const std::string& message);

    RoundResultDetail* getCurrent() const { return current_; }
    const engine::Vector<RoundResultDetail*>& getQueue() const { return queue_; }
    const std::string& getMessage() const { return message_; }
    // The banner layout's clips (null without the layout).
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }
    engine::Node* getLayout() const { return layout_; }

    // The log line of a folded or cut round (" R2(F->S: 0:A, ..., LP0 NP0)").
    // The message base is 900 wide, or the text's width + 115 when the text
    // is wider than 785.
    static float messageBaseWidth(float textWidth) { return textWidth > 785.f ? textWidth + 115.f : 900.f; }
    // Where card i of n sits on the large banner (more than 13 cards).
    static engine::Vec2 largeBannerPosition(std::size_t index, std::size_t count);

    static std::string roundLogLine(RoundResultType type, int roundNumber, int roundLeader,
                                    const CardList& tableCards);

private:
    RoundResult() = default;
    bool init() override;
    void show(RoundResultDetail* detail);
    void finish(RoundResultDetail* detail);
    void animateTableSprites(RoundResultDetail* detail);
    void showCards(RoundResultDetail* detail);
    // Plays "show" then "backOnTable", whose end finishes the result; false
    // when the layout has no such clips (a timer ends the result instead).
    bool playClipChain(RoundResultDetail* detail, unsigned serial);
    bool isOnBanner(const engine::Node* node) const;
    static std::string finishKey(unsigned serial);

    VNGameManager* manager_ = nullptr;
    engine::Node* layout_ = nullptr;
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::Vector<engine::Node*> placeHolders_;  // "1_cards" to "13_cards", then "13_cardsPlus"
    engine::Node* messageBase_ = nullptr;
    engine::Node* messageText_ = nullptr;
    engine::Vector<RoundResultDetail*> queue_;
    RoundResultDetail* current_ = nullptr;  // retained while playing
    bool holdsPause_ = false;
    std::string message_;
    unsigned serial_ = 0;
};
