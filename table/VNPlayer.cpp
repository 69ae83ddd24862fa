/*
 * Runs one seat at the card table, from its hand and icon to its timed turn. A subclass sets the
 * turn times and calls initSeat, which builds the icon, turn ring and card counter. After that,
 * play starts the clock, and each frame lowers remainingTurnTime until a card is played or
 * selectCardAfterTimeout is called. Hands change through dealing, borrowing and server syncs, and
 * these paths refresh the shown count. Layout nodes are looked up by name and may be null, so the
 * game state is kept apart from the pictures.
 */
#include "table/VNPlayer.h"

#include <algorithm>
#include <limits>

#include "core/DisplayText.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ProgressTimer.h"
#include "table/RoundResultDetail.h"
#include "table/VNCard.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "platform/engine/Log.h"
#include "table/CardBorrowController.h"
#include "table/CardBorrowDetail.h"
#include "table/PlayerCardCounter.h"
#include "table/RoundResult.h"
#include "table/TableClips.h"
#include "table/TableParticles.h"
#include "table/TurnRing.h"
#include "table/VNGameManager.h"
#include "ui/CommonPopup.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

// The record is optional: without one the seat starts with an empty hand, no name and zero ids.
// With one, it is retained here and released in the destructor, and its cards are stamped with
// this seat's index as they enter the hand.
VNPlayer::VNPlayer(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
                   engine::Node* tableNode_, RoundResult* roundResult_, CommonPopup* popup_)
    : tableNode(tableNode_), roundResult(roundResult_), popup(popup_), gameMode(mode),
      record_(record), seatIndex_(seatIndex), playerType_(type), facts_(seatIndex) {
    if (record_) {
        record_->retain();
        userId = record_->buddyDetail.userId;
        roomPlayerId = record_->buddyDetail.roomPlayerId;
        name = record_->buddyDetail.name;
        for (CardProperties* card : record_->cards) {
            card->ownerId = seatIndex_;
            hand.pushBack(card);
        }
    }
    // On the device a computer seat's id is its seat index.
    if (playerType_ == PlayerTypeComputer) userId = static_cast<std::uint64_t>(seatIndex_);
    // Must follow the loop above, because the opening beliefs are seeded from the hand the seat
    // has just been given.
    facts_.seedOpeningBeliefs(hand);
    indicator_ = std::make_unique<PlayerTurnIndicator>(nullptr, nullptr, nullptr, nullptr);
}

VNPlayer::~VNPlayer() {
    // The clock and leave-timer callbacks capture `this`, so they have to be gone before the
    // members they use are torn down.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (record_) record_->release();
    if (borrowUnderWay_) borrowUnderWay_->release();
    if (lastPlacedLocally_) lastPlacedLocally_->release();
    if (iconTimeline_) iconTimeline_->release();
    if (particleTimeline_) particleTimeline_->release();
}

// The icon is built before the counter because the counter's holder is looked up under iconRoot_.
// If the holder is missing, the counter hangs directly on the seat.
bool VNPlayer::initSeat() {
    if (!engine::Node::init()) return false;
    setTag(kSeatTag);
    buildIcon();
    counter_ = PlayerCardCounter::create(playerType_);
    if (counter_) {
        const char* holder = playerType_ == PlayerTypeLocal ? "cardCounter_PH_MP" : "cardCounter_PH_OP";
        engine::Node* place = iconRoot_ ? iconRoot_->findDescendantByName(holder) : nullptr;
        (place ? place : this)->addChild(counter_);
    }
    setCardCount(static_cast<int>(hand.size()));
    return true;
}

// Assembles the seat's visuals and ends by replacing the constructor's indicator. Turn times must
// be set beforehand, since the particle speed below is derived from totalTurnTime.
void VNPlayer::buildIcon() {
    for (const char* file : {"Particles/Cut1.plist", "Particles/Cut2.plist"}) {
        // Still until the seat receives cards.
        if (engine::ParticleSystemQuad* cut = TableParticles::create(file)) {
            addChild(cut, 1);
            cut->stopSystem();
            cutParticles_.push_back(cut);
        }
    }
    // A table without the icon layouts keeps a seat without pictures.
    const TableClips::Layout iconLayout = TableClips::load("PlayerIcon.csb");
    const TableClips::Layout particleLayout = TableClips::load("PlayerIconParticle.csb");
    engine::Node* icon = iconLayout.root;
    engine::Node* particles = particleLayout.root;
    engine::ProgressTimer* ring = nullptr;
    engine::Node* timerPlace = nullptr;
    if (icon) {
        addChild(icon);
        iconRoot_ = icon->findDescendantByName("rootNode");
        iconTimeline_ = iconLayout.timeline;
        // Retained because the pointer is used long after this call. The destructor holds the
        // matching release.
        iconTimeline_->retain();
        (iconRoot_ ? iconRoot_ : icon)->runAction(iconTimeline_);
        rankBadge_ = icon->findDescendantByName("nodeRank");
        if (auto* label = dynamic_cast<engine::ui::Text*>(icon->findDescendantByName("Player_Name")))
            label->setString(getValidName(name, 10, false));
        roundStartMarker_ = icon->findDescendantByName("roundStartIndicator");
        if (roundStartMarker_) roundStartMarker_->setVisible(false);
        timerPlace = icon->findDescendantByName("timerPlaceholder");
        auto* timer = dynamic_cast<engine::Sprite*>(icon->findDescendantByName("Timer"));
        if (timer && timerPlace) {
            // Removing the sprite from its parent may drop its last reference, so it is held until
            // the ring has been made from it.
            timer->retain();
            timer->removeFromParent();
            ring = TurnRing::createRing(timer);
            timer->release();
        }
        if (ring) {
            // The ring shows only inside the seat's frame.
            if (engine::ClippingNode* clip = TurnRing::createClip(icon->findDescendantByName("PlayerFrame"))) {
                clip->addChild(ring);
                timerPlace->addChild(clip);
            } else {
                // When no clip could be made, the ring is still shown, just not cut to the frame.
                timerPlace->addChild(ring);
            }
        }
        buildPicture(icon);
    }
    if (particles) {
        addChild(particles);
        particleTimeline_ = particleLayout.timeline;
        particleTimeline_->retain();
        const bool onDevice = gameMode == GameModeBot || gameMode == GameModeTutorial;
        // Scales the animation to the turn length: a 20 s turn gives speed 0.1, a 10 s turn 0.2.
        // In other modes, or with no turn time yet, the speed is 0 and the particles stand still
        // until setIconParticleSpeed is called; the test also avoids a division by zero.
        particleTimeline_->setTimeSpeed(onDevice && totalTurnTime > 0.f ? 2.f / totalTurnTime : 0.f);
        particles->runAction(particleTimeline_);
    }
    PlayerTurnIndicator::RingView view;
    if (ring) {
        view = [ring](const TurnRingState& state) {
            ring->setPercentage(static_cast<float>(state.percent));  // the drawn ring clamps to 0..100
            const engine::Color3B tint{static_cast<std::uint8_t>(state.red), static_cast<std::uint8_t>(state.green),
                                       static_cast<std::uint8_t>(state.blue)};
            // Told every frame; a tint it already has changes nothing.
            const engine::Sprite* picture = ring->getSprite();
            if (ring->getColor() != tint || (picture && picture->getColor() != tint)) ring->setColor(tint);
            ring->setVisible(state.visible);
        };
    }
    // `view` stays empty when there is no ring, and the timelines and particles may be null on a
    // table without layouts.
    indicator_ = std::make_unique<PlayerTurnIndicator>(iconTimeline_, particleTimeline_, view, particles);
}

// Chooses between the social picture and a plain icon. The picture needs a record that allows it,
// a non-zero facebookId, a clip to sit in and a sprite that could be created; if one of these
// fails, the plain icon shows. Without a record the male icons are used.
void VNPlayer::buildPicture(engine::Node* icon) {
    const BuddyDetail* detail = record_ ? &record_->buddyDetail : nullptr;
    const bool male = detail ? detail->isMale : true;
    plainIcon_ = icon->findDescendantByName(male ? "Player_icon_Male" : "Player_icon_Female");
    computerIcon_ = icon->findDescendantByName(male ? "Player_icon_AI_Male" : "Player_icon_AI_Female");
    engine::Node* place = icon->findDescendantByName("Player_Profile_PH");
    engine::ClippingNode* clip = place ? engine::ClippingNode::create(icon->findDescendantByName("inner_frame")) : nullptr;
    if (clip) {
        clip->setAlphaThreshold(kPictureAlphaThreshold);
        place->addChild(clip);
        pictureClip_ = clip;
    }
    const bool socialPicture = detail && detail->isPictureVisible && detail->facebookId != 0;
    if (socialPicture && clip) {
        const std::string address = socialPictureAddress(detail->facebookId);
        if (SpriteFromUrl* picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false)) {
            picture->setScale(kPictureScale);
            clip->addChild(picture);
            picture_ = picture;
        }
    }
    showsPicture_ = socialPicture && picture_;
    if (pictureClip_) pictureClip_->setVisible(showsPicture_);
    if (plainIcon_) plainIcon_->setVisible(!showsPicture_);
    if (computerIcon_) computerIcon_->setVisible(false);
    // A computer seat shows its computer icon in place of any picture.
    if (playerType_ == PlayerTypeComputer) showComputerIcon();
}

// Hides whichever of picture and plain icon was chosen in buildPicture, then shows the computer
// icon. It serves both computer seats and seats that lose their connection; showsPicture_ keeps
// its value.
void VNPlayer::showComputerIcon() {
    if (showsPicture_ && pictureClip_) {
        pictureClip_->setVisible(false);
    } else if (plainIcon_) {
        plainIcon_->setVisible(false);
    }
    if (computerIcon_) computerIcon_->setVisible(true);
}

// Call after initSeat, because the panel is found under iconRoot_. The stored panel is what
// setWinMark later disables.
void VNPlayer::bindTouchPanel(std::function<void(engine::Ref*, engine::ui::TouchEventType)> listener) {
    engine::Node* panel = iconRoot_ ? iconRoot_->findDescendantByName("touchPanel") : nullptr;
    auto* widget = dynamic_cast<engine::ui::Widget*>(panel);
    if (!widget) return;
    touchPanel_ = widget;
    // The panel draws nothing over the portrait: the seat's name is on its
    // own label beside it.
    widget->addTouchEventListener(std::move(listener));
}

void VNPlayer::showRoundStartMarker(bool shown) {
    // The flag is stored even without a marker node, so isRoundStartMarkerShown answers correctly
    // on a table without the layout.
    roundStartShown_ = shown;
    if (roundStartMarker_) roundStartMarker_->setVisible(shown);
}

// Built from the parent's position and the counter's x; the seat's own position does not enter.
// With the parent at (500, 600) and the counter at x 20, the result is (625, 292). A missing
// parent or counter counts as 0.
engine::Vec2 VNPlayer::getPlaceHolderPosition() const {
    const engine::Vec2 parentAt = getParent() ? getParent()->getPosition() : engine::Vec2(0, 0);
    const float counterX = counter_ ? counter_->getPositionX() : 0.f;
    return engine::Vec2(parentAt.x + counterX + 105.f, parentAt.y - 170.f - 138.f);
}

engine::Vec2 VNPlayer::getCardCounterPlaceHolderPosition() const {
    return counter_ ? counter_->convertToWorldSpace(engine::Vec2(0, 0)) : convertToWorldSpace(engine::Vec2(0, 0));
}

void VNPlayer::setCardCount(int count) {
    // Kept apart from hand.size(), so the number on show can differ from the hand for a while, and
    // can be read without a counter node.
    shownCount_ = count;
    if (counter_) counter_->setCount(count);
}

void VNPlayer::hideCardCounter() {
    if (counter_) counter_->setVisible(false);
}

// Pass joinHand as false when the cards are already in the hand. A seat with 5 cards that borrowed
// 3 through takeBorrowedCards already holds 8; joining again would make it 11. This base version
// ignores the sprites.
void VNPlayer::addPlayerCards(const CardList& cards, const std::vector<VNCard*>&, bool joinHand) {
    for (engine::ParticleSystem* cut : cutParticles_) cut->resetSystem();
    for (CardProperties* card : cards) {
        if (joinHand) hand.pushBack(card);
        card->ownerId = seatIndex_;
        // The cards' place is now known, so older beliefs about who holds them are dropped.
        facts_.forgetHoldersOf(*card);
    }
    setCardCount(static_cast<int>(hand.size()));
}

// Adds to the hand and nothing else: owner, card facts and shown count are left to the caller, as
// takeBorrowedCards does.
void VNPlayer::addPlayerCardProperties(const CardList& cards) {
    for (CardProperties* card : cards) hand.pushBack(card);
}

// Starts this seat's turn. A lead also opens a new round: old borrow requests are cleared and this
// seat becomes the round's leader.
void VNPlayer::play(RoundType type, int round, const CardList& table) {
    if (gameManager_ && type == RoundTypeLead) {
        // Requests live only within one round.
        if (gameManager_->getBorrowController()) gameManager_->getBorrowController()->clearData();
        gameManager_->roundLeader = seatIndex_;
        showRoundStartMarker(true);
    }
    roundType = type;
    roundNumber = round;
    tableCards = table;
    turnActive_ = true;
    indicator_->indicate();
    // The clock continues from whatever remainingTurnTime holds. It is full here because endTurn,
    // syncCards and the timeout path each refill it when a turn ends.
    startTurnClock();
}

void VNPlayer::addMemory(const FactList& incoming) { facts_.addMemory(incoming); }

CardProperties* VNPlayer::haveSpadeOfA() const {
    for (CardProperties* card : hand) {
        if (card->isAceOfSpades()) return card;
    }
    return nullptr;
}

// With linkBack, A.setRightPlayer(B, true) sets both A.rightPlayer = B and B.leftPlayer = A. The
// former neighbour's link is not touched.
void VNPlayer::setRightPlayer(VNPlayer* seat, bool linkBack) {
    rightPlayer = seat;
    if (linkBack && seat) seat->leftPlayer = this;
}

// Call once per seat, as each call raises finishedCount. Ranks count from 0: with 4 players, ranks
// 0 to 3 receive the hook's coins, while -1 or 4 receives 0. Rank and coins are set before
// setWinMark, which pays the coins and picks the badge by rank.
void VNPlayer::setPlayerRank(int newRank, int playerCount) {
    if (gameManager_) gameManager_->finishedCount += 1;
    rank = newRank;
    int coins = 0;
    if (gameManager_ && gameManager_->hooks.gameCoins) coins = gameManager_->hooks.gameCoins();
    coinsWon = newRank >= 0 && newRank < playerCount ? coins : 0;
    setWinMark();
}

void VNPlayer::setWinMark() {
    if (playerType_ == PlayerTypeLocal && gameMode == GameModeBot && gameManager_ &&
        gameManager_->hooks.payGameCoins) {
        gameManager_->hooks.payGameCoins(coinsWon);
    }
    // The icon stays; a finished seat takes no touches.
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(touchPanel_)) panel->setTouchEnabled(false);
    playWinParticle();
    // From here on syncCards leaves the seat alone and resetIndicator keeps its win mark.
    finished_ = true;
    indicator_->setWinMark();
    // Leave the ring of seats still playing.
    if (leftPlayer) leftPlayer->rightPlayer = rightPlayer;
    if (rightPlayer) rightPlayer->leftPlayer = leftPlayer;
    hideCardCounter();
    seatState = SeatStateFinished;
    // Badges are named from the zero-based rank, so the first seat to finish, with rank 0, shows
    // "rank_0".
    if (rankBadge_)
        if (engine::Node* badge = rankBadge_->getChildByName("rank_" + std::to_string(rank))) badge->setVisible(true);
}

void VNPlayer::playWinParticle() {
    TableParticles::addBurst(this, {"Particles/WIn0.plist", "Particles/Win1.plist", "Particles/Win2.plist"},
                             engine::Vec2(getContentSize().width / 2.f, 120.f), -1);
}

void VNPlayer::setLooserMark() { indicator_->setLooserMark(); }
void VNPlayer::showRank() { indicator_->showRank(); }

// A finished seat keeps its mark, but the round-start marker is cleared for it too. The turn clock
// is not stopped here; endTurn does that.
void VNPlayer::resetIndicator() {
    if (!finished_) {
        indicator_->reset();
        turnActive_ = false;
    }
    showRoundStartMarker(false);
}

// Besides stopping the clock this refills the turn time, so the next play starts with a full turn.
// The hand is not changed.
void VNPlayer::endTurn() {
    indicator_->reset();
    stopTurnClock();
    cancelUpdatePalyerWaitTime();
    indicator_->setPlayedForCurrentRound();
    turnActive_ = false;
}

// Changes the state and the icon alone; the seat keeps its cards, its links and its place in the
// ring.
void VNPlayer::setPlayerDisconnected() {
    seatState = SeatStateDisconnected;
    showComputerIcon();
}

// Replaces the hand with the given cards and closes a running turn. Don't pass this seat's own
// `hand`: it is cleared before `cards` is read, which would leave the seat empty.
void VNPlayer::syncCards(const CardList& cards) {
    if (finished_) return;
    indicator_->reset();
    showRoundStartMarker(false);
    turnActive_ = false;
    indicator_->setPlayedForCurrentRound();
    if (clockRunning_) stopTurnClock();
    remainingTurnTime = totalTurnTime;
    hand.clear();
    for (CardProperties* card : cards) {
        card->ownerId = seatIndex_;
        hand.pushBack(card);
    }
    setCardCount(static_cast<int>(hand.size()));
}

void VNPlayer::setLastPlacedLocally(CardProperties* card) {
    // The new card is retained before the old one is released, so passing the same card again
    // cannot free it in between.
    if (card) card->retain();
    if (lastPlacedLocally_) lastPlacedLocally_->release();
    lastPlacedLocally_ = card;
}

// Compares the hand with the server's cards, plus `played`, minus the card sent from here. If the
// server still lists {3, 7, 9} and 9 was just sent, a hand of {3, 7} matches. If it lists {3, 7}
// with 5 played and nothing sent, the hand must still be {3, 5, 7}.
bool VNPlayer::checkServerResponseCardsAreSame(const CardList& serverCards, const CardProperties* played) {
    // The same cards, not only the same id sum: {2, 5} and {3, 4} must differ.
    // An empty card (id 0, a move without a card) counts for nothing.
    std::vector<int> expected;
    for (const CardProperties* card : serverCards)
        if (card->cardId > 0) expected.push_back(card->cardId);
    if (played && played->cardId > 0) expected.push_back(played->cardId);
    if (lastPlacedLocally_) {
        const auto sent = std::find(expected.begin(), expected.end(), lastPlacedLocally_->cardId);
        if (sent != expected.end()) {
            expected.erase(sent);
        } else {
            // Ids of real cards are positive, so the negated id has no partner in the hand and the
            // comparison fails.
            expected.push_back(-lastPlacedLocally_->cardId);  // the server does not know it: differ
        }
        // The sent card counts for one check alone, whatever its result; the next check goes by
        // the server's list until another card is sent.
        setLastPlacedLocally(nullptr);
    }
    std::vector<int> held;
    for (const CardProperties* card : hand) held.push_back(card->cardId);
    // Sorting makes the order of cards irrelevant, while a duplicate id on one side still counts
    // as a difference.
    std::sort(expected.begin(), expected.end());
    std::sort(held.begin(), held.end());
    return expected == held;
}

void VNPlayer::scheduleLeaveGame(float) {
    // This also removes the repeating leave timer, so the message appears once. The turn clock
    // goes with it, which is why clockRunning_ is cleared by hand.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    clockRunning_ = false;
    if (!gameManager_) return;
    const TableHooks& hooks = gameManager_->hooks;
    if (hooks.stopReconnecting) hooks.stopReconnecting();
    // The way out replaces whatever the pop-up holds: a message that
    // refuses others would leave the player at a table that no longer plays.
    CommonPopup* shown = popup ? popup : gameManager_->popup;
    if (shown) shown->setRecentPopupType(CommonPopupTypeNone);
    TablePopupMessage message;
    message.type = 1;
    message.title = "Sorry";
    message.text = "Seems like you lost connection\nPlease join some other room";
    message.firstButton = "OKAY";
    message.onFirst = hooks.leaveTable;
    if (hooks.showPopup) hooks.showPopup(message);
    // Set after showing, so that the pop-up is marked as the connection message from now on.
    if (shown) shown->setRecentPopupType(CommonPopupTypeConnectionLost);
}

void VNPlayer::armLeaveTimer(float interval) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // Arming again restarts the wait instead of adding a second timer. The interval is passed as
    // the first delay too.
    scheduler->unschedule(kLeaveTimerKey, this);
    scheduler->schedule([this](float dt) { scheduleLeaveGame(dt); }, this, interval,
                        engine::Scheduler::kRepeatForever, interval, false, kLeaveTimerKey);
}

void VNPlayer::cancelLeaveTimer() {
    engine::Director::getInstance()->getScheduler()->unschedule(kLeaveTimerKey, this);
}

bool VNPlayer::isLeaveTimerRunning() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(kLeaveTimerKey, this);
}

// Marks the leader without starting a turn; unlike a lead in play, it leaves borrow requests and
// the clock alone.
void VNPlayer::showRoundStartIndicator() {
    if (gameManager_) gameManager_->roundLeader = seatIndex_;
    showRoundStartMarker(true);
}

void VNPlayer::setIconParticleSpeed(float speed) {
    if (particleTimeline_) particleTimeline_->setTimeSpeed(speed);
}

// Unranked seats come first: ranks 2, -1, 0 sort to -1, 0, 2.
bool VNPlayer::sortByPlayerRank(const VNPlayer* a, const VNPlayer* b) { return a->rank < b->rank; }

void VNPlayer::setBorrowUnderWay(CardBorrowDetail* detail) {
    // Retain first, then release, so that setting the same request again keeps it alive.
    if (detail) detail->retain();
    if (borrowUnderWay_) borrowUnderWay_->release();
    borrowUnderWay_ = detail;
}

// --- the turn clock --------------------------------------------------------

bool VNPlayer::isClockRunning() const { return clockRunning_; }

// Besides the frame callback, the scheduler gets clockIdleTime, which tells it for how many
// seconds the clock has nothing that must happen.
void VNPlayer::startTurnClock() {
    clockRunning_ = true;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) { onClockFrame(dt); }, this, 0, false, [this] { return clockIdleTime(); });
}

void VNPlayer::stopTurnClock() {
    clockRunning_ = false;
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

double VNPlayer::clockIdleTime() const {
    // The frame in which a pause begins or ends holds or frees the icon's particles.
    const bool particlesPlaying = particleTimeline_ && particleTimeline_->isPlaying();
    // When paused with the particles still playing, one more frame is needed to stop them, hence
    // 0. Once they are held, nothing is due until the pause ends.
    if (gameManager_ && gameManager_->isPaused()) return particlesPlaying ? 0.0 : std::numeric_limits<double>::max();
    // The pause is over but the particles are still held, so a frame is due at once to resume
    // them.
    if (iconParticlesHeld_) return 0.0;
    // Time left until automatic play: 12 s remaining with a threshold of 2 gives 10. It is kept
    // from going below 0.
    return std::max(0.0, static_cast<double>(remainingTurnTime) - autoPlayThreshold);
}

void VNPlayer::onClockFrame(float dt) {
    if (!clockRunning_) return;
    // The clock stands still while the game is paused, and so do the icon's particles.
    if (gameManager_ && gameManager_->isPaused()) {
        if (particleTimeline_ && particleTimeline_->isPlaying()) {
            particleTimeline_->pause();
            // Records that the clock itself paused the particles, so that the code below resumes
            // just what was stopped here.
            iconParticlesHeld_ = true;
        }
        return;
    }
    // Paused frames return above, so time spent in a pause is not taken from the turn.
    remainingTurnTime -= dt;
    const double percent = TurnRing::percent(totalTurnTime, remainingTurnTime);
    indicator_->setRing(percent, TurnRing::tintLevel(percent));
    if (iconParticlesHeld_) {
        iconParticlesHeld_ = false;
        if (particleTimeline_) particleTimeline_->resume();
    }
    // Strictly below: with a threshold of 2 the turn goes on at exactly 2.0 s and times out at 1.9
    // s.
    if (remainingTurnTime < static_cast<float>(autoPlayThreshold)) {
        // Stopped before the card is chosen, so that a clock started by the choice is not cut off.
        // The time is refilled afterwards, so the subclass still sees the expired value while
        // choosing.
        stopTurnClock();
        selectCardAfterTimeout();
        remainingTurnTime = totalTurnTime;
    }
}

// --- the common borrow protocol ---------------------------------------------

void VNPlayer::lendWholeHand(VNPlayer* receiver) {
    // Lending to itself is refused because the hand would be emptied and then handed back as
    // borrowed cards. The hand stays as it was.
    if (!receiver || receiver == this) {
        engine::log("VNPlayer: seat %d refused to lend its cards to itself or nobody", seatIndex_);
        return;
    }
    // A copy is needed, since the hand is cleared before the receiver gets the cards. That way no
    // card is in both hands while receiveCards runs.
    const CardList cards = hand;
    hand.clear();
    receiver->receiveCards(this, cards);
    setCardCount(0);
}

// The cards enter the hand at once; banner and flight are just the show. The game stays in the
// borrowing state until the banner's callback, or until the face-down flights have been started.
void VNPlayer::takeBorrowedCards(VNPlayer* giver, const CardList& cards, const std::string& bannerMessage) {
    if (gameManager_) gameManager_->setCurrentGameState(GameStateBorrowing);
    addPlayerCardProperties(cards);
    // A card in a hand always names its holder, also while the banner plays.
    for (CardProperties* card : cards) card->ownerId = seatIndex_;
    // 13 cards still use the banner; 14, or a table without a roundResult, take the face-down path
    // below.
    if (cards.size() <= 13 && roundResult) {
        roundResult->addNewRoundResult(
            RoundResultShowCards,
            [this](RoundResultDetail* detail) {
                // The banner's cards leave it where they show, for this seat.
                std::vector<VNCard*> sprites;
                for (VNCard* sprite : detail->bannerSprites) {
                    // Ends moves the banner may still be running, which would otherwise pull the
                    // sprite away from its new place.
                    sprite->stopAllActions();
                    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.f));
                    if (tableNode && sprite->getParent()) {
                        // The world position must be read before moveToParent, because it depends
                        // on the old parent. Converting it back into the table's space keeps the
                        // sprite where it was on screen.
                        const engine::Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
                        sprite->moveToParent(tableNode);
                        sprite->setPosition(tableNode->convertToNodeSpace(world));
                    }
                    sprites.push_back(sprite);
                }
                // A virtual call, so a subclass can animate the sprites. joinHand is false because
                // the cards joined the hand before the banner was queued.
                addPlayerCards(detail->cards, sprites, false);
                if (gameManager_) gameManager_->setCurrentGameState(GameStatePlaying);
            },
            bannerMessage, CardList{}, engine::Vector<VNCard*>{}, cards, giver, this);
        return;
    }
    flyInFaceDown(giver, cards, false);
    // Play resumes as soon as the flights are set going, not when the last card lands.
    if (gameManager_) gameManager_->setCurrentGameState(GameStatePlaying);
}

void VNPlayer::flyInFaceDown(VNPlayer* giver, const CardList& cards, bool joinHand) {
    // Without a giver, the cards start at this seat's own place.
    const engine::Vec2 from = giver ? giver->getPlaceHolderPosition() : getPlaceHolderPosition();
    std::vector<VNCard*> backs;
    for (CardProperties* card : cards) {
        VNCard* back = VNCard::createFoldedCardWithCardProperties(card);
        if (!back) continue;
        back->setScale(0.4f);
        back->setPosition(from);
        if (tableNode) tableNode->addChild(back);
        backs.push_back(back);
    }
    // The qualified name bypasses a subclass's override, which could animate the backs a second
    // time. The hand and count are updated before the first back moves.
    VNPlayer::addPlayerCards(cards, backs, joinHand);
    const engine::Vec2 to = getPlaceHolderPosition();
    float delay = 0.1f;
    for (VNCard* back : backs) {
        // Each back waits, flies for 0.5 s and removes itself. The first leaves at 0.1 s and is
        // gone at 0.6 s; the fourteenth leaves at 1.4 s and is gone at 1.9 s.
        back->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(0.5f, to),
                                                 engine::RemoveSelf::create()));
        delay += 0.1f;
    }
}
