/*
 * Plays finished rounds and card shows as a sequence of timed banners on the table. A new result
 * joins a queue; when nothing is playing, show() takes the banner's hold on the game pause, sets
 * the message, animates or builds the cards and arms an ending, which is a one-shot timer or the
 * end of a clip chain. The ending leads to finish(), which gives the pause back, runs the
 * follow-up and starts the next result. A serial number, raised on each show and each flush, lets
 * an ending left over from an earlier result see that it is stale.
 */
#include "table/RoundResult.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/VNGameUtility.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/FadeOut.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/ScaleBy.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Spawn.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "table/TableClips.h"
#include "platform/engine/Log.h"
#include "table/TableHooks.h"
#include "table/VNGameManager.h"
#include "ui/UIMangaer.h"

// A failed init() releases the new object here, so the caller gets either null or an autoreleased
// layer that it must add to a parent or retain.
RoundResult* RoundResult::create() {
    auto* layer = new (std::nothrow) RoundResult();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    if (layer) layer->release();
    return nullptr;
}

RoundResult::~RoundResult() {
    // The finish timer's closure captures this layer, so it must not outlive it.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (current_) current_->release();
    if (timeline_) timeline_->release();
}

bool RoundResult::init() {
    if (!engine::Node::init()) return false;
    // Without its layout the layer still keeps the queue, the pause and the
    // round log; it only has nothing to show.
    const TableClips::Layout loaded = TableClips::load("RoundResult.csb");
    layout_ = loaded.root;
    if (!layout_) return true;
    addChild(layout_);
    if (auto fitting = UIMangaer::create(layout_)) fitting->basicLayerSetup();
    timeline_ = loaded.timeline;
    // The layer goes on using the timeline for later results, so it keeps its own reference; the
    // destructor gives it back.
    timeline_->retain();
    layout_->runAction(timeline_);
    // Order matters: showCards() takes the holder for n cards from entry n - 1, so "5_cards"
    // belongs at entry 4, and the large holder is added last to become the fourteenth entry.
    for (int i = 1; i <= 13; ++i) {
        if (engine::Node* holder = layout_->findDescendantByName(std::to_string(i) + "_cards")) {
            holder->setVisible(false);
            placeHolders_.pushBack(holder);
        }
    }
    if (engine::Node* plus = layout_->findDescendantByName("13_cardsPlus")) {
        plus->setVisible(false);
        placeHolders_.pushBack(plus);
    }
    if (engine::Node* top = layout_->findDescendantByName("topCenter")) {
        messageBase_ = top->findDescendantByName("msgBase");
        if (messageBase_) messageText_ = messageBase_->findDescendantByName("txtDescription");
    }
    return true;
}

// Starts the result within this call when nothing is playing; otherwise it waits its turn in the
// queue. If the detail cannot be allocated, nothing is queued and the follow-up does not run.
void RoundResult::addNewRoundResult(RoundResultType type, RoundResultDetail::Callback callback,
                                    const std::string& message, const CardList& tableCards,
                                    const engine::Vector<VNCard*>& tableSprites, const CardList& cards,
                                    VNPlayer* lender, VNPlayer* receiver) {
    RoundResultDetail* detail = RoundResultDetail::createWith(type, std::move(callback), message, tableCards,
                                                              tableSprites, cards, lender, receiver);
    if (!detail) return;
    queue_.pushBack(detail);
    checkAndShowRoundResult();
}

void RoundResult::checkAndShowRoundResult() {
    if (current_ || queue_.empty()) return;
    RoundResultDetail* next = queue_.front();
    // Take a reference before the queue drops the detail; finish(), a flush or the destructor
    // gives it back.
    next->retain();
    queue_.erase(std::size_t{0});
    current_ = next;
    show(next);
}

void RoundResult::show(RoundResultDetail* detail) {
    // holdsPause_ pairs each hold with one release, so finish() and a flush can both try to
    // release without doing it twice.
    if (manager_ && !holdsPause_) {
        manager_->pause.hold(GamePause::Banner);
        holdsPause_ = true;
    }
    setMessage(detail->message);
    const unsigned serial = ++serial_;
    float duration = kShowCardsDuration;
    if (detail->type == RoundResultFoldAway || detail->type == RoundResultCut) {
        // The line is logged when the result starts, not when it ends, so a flush in mid-play
        // leaves it in the round log.
        if (manager_) {
            manager_->lastRoundLog = roundLogLine(detail->type, manager_->roundNumber,
                                                  manager_->roundLeader, detail->tableCards);
            manager_->roundLog += manager_->lastRoundLog;
        }
        if (detail->type == RoundResultCut) {
            if (manager_ && manager_->hooks.playSoundEffect) manager_->hooks.playSoundEffect(SfxCardCut);
            duration = kCutDuration;
        } else {
            duration = kFoldAwayDuration;
        }
        animateTableSprites(detail);
    } else {
        showCards(detail);
        // The banner's clips end it: "show", then "backOnTable".
        if (playClipChain(detail, serial)) return;
    }
    // The finish belongs to this detail alone: a flushed or replaced result's
    // timer finds another current detail and does nothing.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, detail, serial](float) {
            if (serial == serial_) finish(detail);
        },
        this, 0.f, 0, duration, false, finishKey(serial));
}

// Ends the playing result; a call for any other detail does nothing. The banner's hold goes first,
// so the follow-up runs without it. current_ is cleared only after the follow-up, so a result
// queued from inside it does not start in the middle but waits for the check on the last line.
void RoundResult::finish(RoundResultDetail* detail) {
    if (detail != current_) return;
    if (manager_ && holdsPause_) {
        manager_->pause.release(GamePause::Banner);
        holdsPause_ = false;
    }
    // Keep the detail alive through its own follow-up.
    RoundResultDetail::Callback callback = detail->callback;
    if (callback) callback(detail);
    // Banner cards that nobody took into a hand leave with the banner.
    if (detail->type == RoundResultShowCards)
        for (VNCard* sprite : detail->bannerSprites)
            if (isOnBanner(sprite)) sprite->removeFromParent();
    if (current_ == detail) {
        current_ = nullptr;
        detail->release();
    }
    checkAndShowRoundResult();
}

void RoundResult::clearOldRoundResults() {
    // This must come before the serial is raised, because the key is built from it: a result shown
    // with serial 3 waits under "round_result_finish_3", and after the increment the lookup would
    // be for 4.
    engine::Director::getInstance()->getScheduler()->unschedule(finishKey(serial_), this);
    TableClips::clearLastFrameCall(timeline_);
    ++serial_;
    queue_.clear();
    if (current_) {
        current_->release();
        current_ = nullptr;
    }
    if (manager_ && holdsPause_) {
        manager_->pause.release(GamePause::Banner);
        holdsPause_ = false;
    }
}

std::string RoundResult::finishKey(unsigned serial) { return "round_result_finish_" + std::to_string(serial); }

// The steps add up to the durations show() waits for, so change them together: a cut takes 0.25 +
// 1.5 = 1.75 s, a fold 0.25 + 1.5 + 0.25 = 2.0 s. The folded backs then play for another 0.75 s by
// themselves, after the result's timer is due.
void RoundResult::animateTableSprites(RoundResultDetail* detail) {
    const bool fold = detail->type == RoundResultFoldAway;
    // Negative, so the backs slide left by a fifth of the visible width: 256 units on a width of
    // 1280.
    const float slide = -0.2f * engine::Director::getInstance()->getVisibleSize().width;
    for (VNCard* sprite : detail->tableSprites) {
        // A move or scale still running on the sprite would mix with the steps below.
        sprite->stopAllActions();
        detail->bannerSprites.pushBack(sprite);
        if (!fold) {
            // A cut's cards stay enlarged for the controller's hand-over.
            sprite->runAction(engine::Sequence::create(engine::ScaleBy::create(0.25f, 1.5f), engine::DelayTime::create(1.5f)));
            continue;
        }
        // Runs as one of the sprite's own actions, once the sprite has been squeezed to zero
        // width. It needs the sprite's parent, position and depth, so it has to stand before the
        // RemoveSelf step.
        auto foldStep = engine::CallFunc::create([sprite, slide] {
            engine::Node* parent = sprite->getParent();
            VNCard* back = parent ? VNCard::createFoldedCardWithCardProperties(sprite->getCard()) : nullptr;
            if (!back) return;
            back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            back->setPosition(sprite->getPosition());
            // The back starts as flat as the sprite ended and then opens to its height, which
            // looks like a card turning over. A sprite at scale 0.5 grows to 0.75 and shrinks to
            // (0, 0.75); the back starts there and opens to (0.75, 0.75).
            back->setScale(sprite->getScaleX(), sprite->getScaleY());
            parent->addChild(back, sprite->getLocalZOrder());
            back->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.25f, sprite->getScaleY(), sprite->getScaleY()),
                engine::Spawn::create(engine::MoveBy::create(0.5f, engine::Vec2(slide, 0)), engine::FadeOut::create(0.5f)),
                engine::RemoveSelf::create()));
        });
        sprite->runAction(engine::Sequence::create(engine::ScaleBy::create(0.25f, 1.5f), engine::DelayTime::create(1.5f),
                                                   engine::ScaleBy::create(0.25f, 0.f, 1.f), foldStep,
                                                   engine::RemoveSelf::create()));
    }
}

// Cards stand 80 apart and each row is centred on x = 0. With 17 cards the top row has 8, from x =
// -280 to 280 at y = 200, and the lower row has 9, from x = -320 to 320 at y = -130. The index
// must be below the count.
engine::Vec2 RoundResult::largeBannerPosition(std::size_t index, std::size_t count) {
    // Up to 16 cards in one row; more in two, the first floor(n / 2) on top.
    const std::size_t top = count <= 16 ? count : count / 2;
    const bool firstRow = index < top;
    const std::size_t inRow = firstRow ? top : count - top;
    const std::size_t at = firstRow ? index : index - top;
    const float x = -40.f * static_cast<float>(inRow - 1) + 80.f * static_cast<float>(at);
    return engine::Vec2(x, firstRow ? 200.f : -130.f);
}

bool RoundResult::playClipChain(RoundResultDetail* detail, unsigned serial) {
    // A layer off the screen holds its clips still; a timer ends its results.
    if (!timeline_ || !timeline_->hasClip("show") || !isRunning()) return false;
    // Each step checks that its own result still plays: a flush or a newer
    // result replaces the clips, and a stale end must do nothing.
    auto backOnTable = [this, detail, serial] {
        if (serial != serial_) return;
        // With no second clip, the end of "show" is the end of the result.
        if (!timeline_->hasClip("backOnTable")) {
            TableClips::clearLastFrameCall(timeline_);
            finish(detail);
            return;
        }
        TableClips::setLastFrameCall(timeline_, [this, detail, serial] {
            if (serial != serial_) return;
            // Clear the call before finish(), not after it: finish() may start the next result,
            // which installs a call of its own.
            TableClips::clearLastFrameCall(timeline_);
            finish(detail);
        });
        TableClips::play(timeline_, "backOnTable", false);
    };
    TableClips::setLastFrameCall(timeline_, backOnTable);
    TableClips::play(timeline_, "show", false);
    return true;
}

// Looks through the ancestors only, so a sprite that the follow-up moved to another parent, or
// left with none, is not on the banner. Without a layout nothing matches.
bool RoundResult::isOnBanner(const engine::Node* node) const {
    for (const engine::Node* at = node ? node->getParent() : nullptr; at; at = at->getParent())
        if (at == layout_) return true;
    return false;
}

// Picks the holder made for this number of cards and fills it with new sprites. When there is no
// fitting holder, no sprites are made, but the message and the ending still take place.
void RoundResult::showCards(RoundResultDetail* detail) {
    for (engine::Node* holder : placeHolders_) holder->setVisible(false);
    const std::size_t n = detail->cards.size();
    // No place-holder for zero cards: the clips still play and finish.
    engine::Node* holder = nullptr;
    if (n > 13) {
        // The last entry is sure to be the large holder only when all fourteen were found.
        holder = placeHolders_.size() == 14 ? placeHolders_.back() : nullptr;
    } else if (n >= 1 && n <= placeHolders_.size()) {
        holder = placeHolders_.at(n - 1);
    }
    for (std::size_t i = 0; holder && i < n; ++i) {
        VNCard* sprite = VNCard::createCardWithCardProperties(detail->cards.at(i));
        if (!sprite) continue;
        sprite->setScale(0.5f);
        if (n > 13) {
            sprite->setPosition(largeBannerPosition(i, n));
            holder->addChild(sprite);
        } else {
            // Slots count from 0 while holders count from 1: five cards go into
            // "card_placeholder_0" to "card_placeholder_4" of "5_cards". If the slot or its front
            // is missing, the card goes straight onto the holder.
            engine::Node* slot = holder->findDescendantByName("card_placeholder_" + std::to_string(i));
            if (auto* panel = dynamic_cast<engine::ui::Layout*>(slot))
                panel->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::None);
            engine::Node* front = slot ? slot->findDescendantByName("Card_front") : nullptr;
            (front ? front : holder)->addChild(sprite);
        }
        // finish() goes through this list to remove the cards still on the banner.
        detail->bannerSprites.pushBack(sprite);
    }
    if (holder) holder->setVisible(true);
}

// The text is remembered even without a layout; an empty one hides the message base.
void RoundResult::setMessage(const std::string& message) {
    message_ = message;
    if (!messageBase_) return;
    messageBase_->setVisible(!message.empty());
    if (message.empty()) return;
    auto* text = dynamic_cast<engine::ui::Text*>(messageText_);
    if (!text) return;
    text->setString(message);
    const engine::Size base = messageBase_->getContentSize();
    // The width is read after setString(), since it depends on the new text. A text 800 wide gives
    // a base of 915, one of 785 still gives 900, and the text is then placed at half the base's
    // width.
    const float width = messageBaseWidth(text->getContentSize().width);
    messageBase_->setContentSize(engine::Size(width, base.height));
    text->setPositionX(width / 2.f);
}

// The number written is one less than roundNumber, so 3 gives " R2(". A fold names the suit once,
// from its first card, and lists owner and number; a cut gives the suit with each card.
std::string RoundResult::roundLogLine(RoundResultType type, int roundNumber, int roundLeader,
                                      const CardList& tableCards) {
    std::string line = " R" + std::to_string(roundNumber - 1) + "(";
    if (type == RoundResultFoldAway) {
        line += "F->" + CardProperties::getCardSuitShortString(tableCards.empty() ? 0 : tableCards.front()->suit) + ": ";
        for (const CardProperties* card : tableCards)
            line += std::to_string(card->ownerId) + ":" + VNGameUtility::getCardAlphabetByNumber(card->number) + ", ";
    } else {
        line += "C->";
        for (const CardProperties* card : tableCards)
            line += "{" + std::to_string(card->ownerId) + ":" + CardProperties::getCardSuitShortString(card->suit) +
                    ":" + VNGameUtility::getCardAlphabetByNumber(card->number) + "}, ";
    }
    // The highest card: for a cut, among the cards before the cutting one.
    std::vector<CardProperties*> ranked(tableCards.begin(), tableCards.end());
    // The cutting card is the last one in the list. A cut holding just that card leaves nothing to
    // rank, and the LP and NP part is left out.
    if (type == RoundResultCut && !ranked.empty()) ranked.pop_back();
    if (!ranked.empty()) {
        // Sorts a copy of the pointers, so the order of play in tableCards stays as it was. The
        // owner of the card that ends up last is written as NP.
        std::stable_sort(ranked.begin(), ranked.end(), CardProperties::sortByCardID);
        line += "LP" + std::to_string(roundLeader) + " NP" + std::to_string(ranked.back()->ownerId);
    }
    return line + ")";
}
