// What the main menu does while it shows, without a touch from the player:
// the update check, the unread-message dot, the chat reconnection, the
// leaderboard topper card, the tips, the play buttons' light and the
// player header.
#include "screens/MainMenuScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "core/ResolutionManager.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Animate.h"
#include "platform/engine/Application.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Show.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/PeekNotification.h"
#include "screens/RandomPlayerNotification.h"
#include "table/VNTutorialManager.h"
#include "ui/CommonPopup.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"
#include "ui/StorePage.h"

namespace {

// 0.05 s a frame plays the light at 20 frames a second.
constexpr float kLightFrameSeconds = 0.05f;
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 1.0f;
constexpr float kTipWidthShare = 0.55f;
constexpr float kTipBoxHeightScale = 1.75f;
// The slide is part of both waits below: 1 s of rising leaves 5 s at the top, 1 s of falling
// leaves 4 s at the bottom, and one round takes 11 s.
constexpr float kTipSlideSeconds = 1.0f;
constexpr float kTipUpFor = 6.0f;    // from the start of the rise to the fall
constexpr float kTipDownFor = 5.0f;  // from the start of the fall to the next rise
constexpr float kTipFontLarge = 90.0f;
constexpr float kTipFontSmall = 45.0f;
constexpr float kPictureScale = 0.17f;
constexpr float kLogoShare = 0.65f;
constexpr float kFirstEntryPictureDelay = 3.0f;
// The stored picture preferences with a branch of their own; any other value shows the male icon.
constexpr int kPictureFemale = 2;
constexpr int kPictureSocial = 3;

// The tint of each play button's light, by the button's tag.
engine::Color3B lightTint(int tag) {
    switch (tag) {
        case 1: return engine::Color3B(140, 0, 70);
        case 2: return engine::Color3B(155, 85, 200);
        case 3: return engine::Color3B(255, 200, 30);
        // White leaves the frames in their own colours.
        default: return engine::Color3B::white();
    }
}

}  // namespace

// --- the update check ---

void MainMenuScene::showUpdatePopup(bool needed) {
    if (!needed) return;
    CommonPopup* popup = getCommonPopup();
    popup->show(1, "Update..!", "New update available in store,\nPlease download and continue to play", "OKAY", "",
                [] { engine::Application::openURL(storePageAddress()); }, nullptr, 0.0f);
    popup->setRecentPopupType(CommonPopupTypeUpdateRequired);
}

// --- new chat messages and the chat channel ---

void MainMenuScene::startListeners() {
    // One listener fills both slots, so a message through either of them ends in
    // newChatMsgCallback.
    auto listener = lifeline_.guard([this](const ChatMessagePtr& message) { newChatMsgCallback(message); });
    chatSlots_.take(listener, listener);
}

void MainMenuScene::showUnreadDotWhenNeeded() {
    if (newNotification_ == nullptr) return;
    const auto& friends = VNFacebookManager::sharedManager()->friendList;
    // Null entries in the friend list are skipped, and the search stops at the first friend with a
    // new message.
    const bool unread = std::any_of(friends.begin(), friends.end(),
                                    [](const std::shared_ptr<BuddyDetail>& f) { return f && f->hasNewMessage; });
    // This method only turns the dot on: with no unread message it leaves the dot as it is.
    if (unread) newNotification_->setVisible(true);
}

// The message is not read; the dot depends on the friends' hasNewMessage flags alone, so they must
// be set before this runs.
void MainMenuScene::newChatMsgCallback(const ChatMessagePtr&) { showUnreadDotWhenNeeded(); }

void MainMenuScene::newPeekNotificationCallback(PeekNotificationWithType*) {
    // A notification that is up or on its way up is not started again.
    if (peekNotification_ != nullptr && !peekNotification_->isShowing() && !peekNotification_->isAppearing())
        peekNotification_->show();
}

void MainMenuScene::scheduleForChatConnectionCheck(float) {
    if (!VNGameUtility::checkIsNetworkReachable() || !isConnected()) return;
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    // The same limit as in setServerCallbacks, written the other way round: if it were 3, a count
    // of 2 would still ask and a count of 3 would not.
    if (chat->socketConnected || chatReconnections_ > kChatReconnections - 1) return;
    ++chatReconnections_;
    // The result is ignored: the indicator goes and the notification listening starts whether or
    // not the chat came back.
    chat->reconnectChat(lifeline_.guard([](bool) {
        VNDataManager::getInstance()->hideIndicator();
        ServerHandler::getInstance()->startListeningForNotification();
    }));
}

// --- the leaderboard topper ---

void MainMenuScene::scheduleFetchLeaderboardTopper(float) {
    // Returning before the unschedule keeps the timer alive, so an unreachable network only puts
    // the fetch off until the next tick.
    if (!VNGameUtility::checkIsNetworkReachable()) return;
    // Makes the timer fire once per round; hideLeaderboardTopper sets the next one.
    unschedule(kTopperFetchKey);
    // The old value picks the list, then the toggle flips. From false, the global list is asked
    // and the toggle turns true; the next round asks the friends' list and turns it back to false.
    // The answer sees the flipped value, so true there goes with the global list.
    const bool friends = topperToggle_;
    topperToggle_ = !topperToggle_;
    ServerHandler::getInstance()->getLeaderboardData(
        friends ? LeaderboardTypeFriends : LeaderboardTypeGlobal,
        lifeline_.guard([this](ServerHandler::BuddyList list) { randomLeaderboardNotification(list); }), 1);
}

void MainMenuScene::randomLeaderboardNotification(const std::vector<std::shared_ptr<BuddyDetail>>& list) {
    // With no topper or no card the cycle ends here: neither the hide nor the next fetch is
    // scheduled, and topperActive_ says so.
    if (list.empty() || list.front() == nullptr || topperCard_ == nullptr) {
        topperActive_ = false;
        return;
    }
    // The toggle has flipped since the request: true now means the friends'
    // list was asked, so the card reads as global when it is true.
    topperCard_->setBuddyDetail(*list.front(), 1, topperToggle_);
    topperShown_ = true;
    // Closes the first half of the round: the hide timer takes the card down and then starts the
    // next fetch.
    schedule([this](float dt) { hideLeaderboardTopper(dt); }, kTopperShown, kTopperHideKey);
}

void MainMenuScene::hideLeaderboardTopper(float) {
    unschedule(kTopperHideKey);
    // No null check is needed, as this timer is set only after the card was found.
    topperCard_->hide();
    topperShown_ = false;
    schedule([this](float dt) { scheduleFetchLeaderboardTopper(dt); }, kTopperFetchDelay, kTopperFetchKey);
}

// --- the tips ---

void MainMenuScene::buildTipBox() {
    engine::Node* place = peekNotification_ ? peekNotification_->getTipPlaceHolder() : nullptr;
    // Without a place the box is never made, and a null tipBox_ makes both move methods return.
    // That is why they may use peekNotification_ without a test once the box exists.
    if (place == nullptr) return;
    tipBox_ = engine::ui::Scale9Sprite::create(kTipBox);
    if (tipBox_ == nullptr) return;
    engine::Node* clip = peekNotification_->getClippingPanel();
    const float clipHeight = clip ? clip->getContentSize().height : 0.0f;
    const float clipZ = clip ? clip->getGlobalZOrder() : 0.0f;
    // Corners 1000 apart give a box 550 wide.
    const float width = (bottomRight_->getPositionX() - bottomLeft_->getPositionX()) * kTipWidthShare;
    tipBox_->setContentSize(engine::Size(width, tipBox_->getContentSize().height * kTipBoxHeightScale));
    // Anchored at the middle of its bottom edge, so y is the lower edge and the box grows upwards
    // when its height changes.
    tipBox_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Starts out of view, using the height just set: a box now 100 high under a clip 40 high sits
    // at -175 - 40 = -215.
    tipBox_->setPosition(engine::Vec2(0.0f, -kTipBoxHeightScale * tipBox_->getContentSize().height - clipHeight));
    // The box lies two below the clip and the label one below it, which keeps the text over the
    // box and both under the clipping panel.
    tipBox_->setGlobalZOrder(clipZ - 2.0f);
    place->addChild(tipBox_, -3);

    const float fontSize = ResolutionManager::getInstance()->isLargeLayout() ? kTipFontLarge : kTipFontSmall;
    // The wrap width is doubled because the label is drawn at half scale: a 550 wide box wraps at
    // 1078, which shows as 539. Height 0 leaves the height to the text, and moveTipPopupUP
    // measures it.
    tipLabel_ = engine::Label::createWithTTF("", kTipFont, fontSize, engine::Size(width * 0.98f * 2.0f, 0.0f),
                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    tipLabel_->setScale(0.5f);
    tipLabel_->setPosition(engine::Vec2(width / 2.0f, tipBox_->getContentSize().height / 2.0f));
    tipLabel_->setGlobalZOrder(clipZ - 1.0f);
    tipBox_->addChild(tipLabel_);
}

void MainMenuScene::moveTipPopupUP() {
    if (tipBox_ == nullptr) return;
    if (tips_.empty()) {
        // The tips are copied on the first rise and kept, so the tutorial manager is needed only
        // here.
        if (std::unique_ptr<VNTutorialManager> tutorial = VNTutorialManager::create()) {
            for (int i = 0; i < tutorial->getTipCount(); ++i) tips_.push_back(tutorial->getTip(i));
        }
        // Returning here sets no fall, so the chain of rises and falls stops.
        if (tips_.empty()) {
            engine::log("MainMenuScene: no tips to show");
            return;
        }
    }
    // 1. Drawn from the list there is; with a single tip it may repeat.
    const int count = static_cast<int>(tips_.size());
    int index = 0;
    if (count > 1) {
        do {
            // Draws again until the tip differs from the last one; with two tips they simply
            // alternate. The count check above matters, since a single tip would keep this loop
            // from ending.
            index = engine::RandomHelper::randomInt(0, count - 1);
        } while (index == lastTipIndex_);
    }
    // The index also decides the next step: tips with an even index (0, 2, 4) bring up the peek
    // notification as well, odd ones come alone.
    lastTipIndex_ = index;
    // 2-3.
    if (index % 2 == 0 && peekNotification_ != nullptr && !peekNotification_->isShowing() &&
        !peekNotification_->isAppearing())
        peekNotification_->show();
    // The banner gives way while the tip is up; moveTipTopupDown asks for it again.
    VNAdManager::getInstance()->hideAdAt(kBannerAd);
    // 4-5.
    tipLabel_->setString(tips_[static_cast<std::size_t>(index)]);
    // Measured after the new text is set and brought to its drawn size: a label 120 high at scale
    // 0.5 counts as 60, which makes a box 66 high.
    const float labelHeight = tipLabel_->getContentSize().height * tipLabel_->getScaleY();
    engine::Node* clip = peekNotification_->getClippingPanel();
    const float clipHeight = clip ? clip->getContentSize().height : 0.0f;
    const float boxHeight = labelHeight * 1.1f;
    tipBox_->setContentSize(engine::Size(tipBox_->getContentSize().width, boxHeight));
    // Puts the top edge of the resized box just under the clip's height: 66 high with a clip of 40
    // starts at -106, whatever the last tip's size was.
    tipBox_->setPosition(engine::Vec2(0.0f, -clipHeight - boxHeight));
    // The box has changed height, so the label is centred again.
    tipLabel_->setPositionY(boxHeight / 2.0f);
    // 6.
    tipBox_->runAction(engine::MoveTo::create(kTipSlideSeconds, engine::Vec2(0.0f, 0.0f)));
    // The wait runs on the scene beside the slide, not after it, so its 6 s include the rise.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTipUpFor),
                                       engine::CallFunc::create([this] { moveTipTopupDown(); })));
}

void MainMenuScene::moveTipTopupDown() {
    if (tipBox_ == nullptr) return;
    // The ad returns as the tip starts to fall, but only with a reachable network.
    if (VNGameUtility::checkIsNetworkReachable()) VNAdManager::getInstance()->showAdAt(kBannerAd);
    engine::Node* clip = peekNotification_->getClippingPanel();
    const float clipHeight = clip ? clip->getContentSize().height : 0.0f;
    // Worked out from the present box height, which changes with each tip: 66 high and a clip of
    // 40 give -115.5 - 40 = -155.5.
    const float down = -kTipBoxHeightScale * tipBox_->getContentSize().height - clipHeight;
    tipBox_->runAction(engine::MoveTo::create(kTipSlideSeconds, engine::Vec2(0.0f, down)));
    // The two methods keep each other going: this wait ends in the next rise, and that one
    // schedules the next fall.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTipDownFor),
                                       engine::CallFunc::create([this] { moveTipPopupUP(); })));
}

// --- the play buttons' light ---

engine::Vector<engine::SpriteFrame*> MainMenuScene::getButtonLightingAnimationFrames() const {
    engine::Vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    char name[40];
    for (int i = 0; i < kLightFrames; ++i) {
        // The number is padded to nine digits, so 7 gives "button_light_000000007.png". A frame
        // missing from the cache is left out and the rest keep their order.
        std::snprintf(name, sizeof name, "button_light_%09d.png", i);
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.pushBack(frame);
    }
    return frames;
}

void MainMenuScene::addButtonLightingForButton(engine::ui::Widget* button, float fx, float fy) {
    if (button == nullptr) return;
    const engine::Vector<engine::SpriteFrame*> frames = getButtonLightingAnimationFrames();
    // Without frames the light is skipped, which also keeps at(0) off an empty list; the button
    // still pulses.
    if (!frames.empty()) {
        engine::Sprite* light = engine::Sprite::createWithSpriteFrame(frames.at(0));
        light->setColor(lightTint(button->getTag()));
        const engine::Size& size = button->getContentSize();
        // fx and fy are shares of the button's size: 0.5 and 0.5 put the light in the middle.
        light->setPosition(engine::Vec2(size.width * fx, size.height * fy));
        // A negative local order draws the light behind the button.
        button->addChild(light, -1);
        light->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kLightFrameSeconds))));
    }
    pulse(button);
}

void MainMenuScene::pulse(engine::Node* node) {
    if (node == nullptr) return;
    // One round takes 2 s. The scales are absolute, so the node swings between 1.05 and 1 whatever
    // its scale was before.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f))));
}

// --- the player header ---

void MainMenuScene::fitName() {
    if (txtPlayerName_ == nullptr || topLeft_ == nullptr || topCenter_ == nullptr) return;
    // The room runs from the name to the middle of the screen, less 65% of the logo's drawn width.
    // With the centre at 960, the corner at 0, the name at 200 and a logo 400 wide, 760 - 260
    // leaves 500.
    float room = topCenter_->getPositionX() - topLeft_->getPositionX() - txtPlayerName_->getPositionX();
    if (gameLogo_ != nullptr) room -= kLogoShare * gameLogo_->getContentSize().width * gameLogo_->getScaleX();
    const float width = txtPlayerName_->getContentSize().width;
    // A name 625 wide in a room of 500 shrinks to 0.8. One that fits, an empty one or a room of
    // zero or less gets scale 1. The content size ignores the scale, so fitting twice gives the
    // same result.
    txtPlayerName_->setScale(width > 0.0f && width >= room && room > 0.0f ? room / width : 1.0f);
}

// Runs again after sign-ins and profile changes, so each part starts from a known state instead of
// adding to the last fill.
void MainMenuScene::setPlayerDetails() {
    VNDataManager* data = VNDataManager::getInstance();
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    // 1.
    pictureRevealDelay_ = data->isFirstMenuAfterLaunch() ? kFirstEntryPictureDelay : 0.0f;
    // 2.
    if (txtPlayerName_ != nullptr) {
        // The text comes first, as fitName measures it.
        txtPlayerName_->setString(getValidName(settings->getPlayerName(), kNameLength));
        fitName();
    }
    // 3. The boxes grow from their laid-out widths, so a second fill does
    // not grow them again.
    if (txtCoins_ != nullptr) {
        // The larger of the stored figure and the running total is shown, so one that lags behind
        // does not lower the count.
        const int coins = std::max(settings->getPlayerStatistics(COINS_EARNED), data->getCoinTotal());
        txtCoins_->setString(getCoinCountString(coins));
        // If the room were 100, a text 130 wide would widen both boxes by 30; a narrower one adds
        // nothing.
        const float excess = std::max(0.0f, txtCoins_->getContentSize().width - kCoinTextRoom);
        if (coinBoxYellow_ != nullptr)
            coinBoxYellow_->setContentSize(engine::Size(coinBoxYellowSize_.width + excess, coinBoxYellowSize_.height));
        if (coinBoxBlue_ != nullptr)
            coinBoxBlue_->setContentSize(engine::Size(coinBoxBlueSize_.width + excess, coinBoxBlueSize_.height));
    }
    // 4.
    for (engine::Node* node : {maleIcon_, femaleIcon_, static_cast<engine::Node*>(pictureClip_)})
        if (node != nullptr) node->setVisible(false);
    // The pictures were hidden just above, so the branch taken here is the only one to show again.
    // When the clip or the female icon its choice needs is missing, the male icon stands in.
    const int preference = settings->getPlayerProfilePicPreference();
    if (preference == kPictureSocial && pictureClip_ != nullptr) {
        // One picture at a time: a refill replaces the last.
        pictureClip_->stopAllActions();
        // The actions are stopped before this, so a delayed reveal left from an earlier fill
        // cannot show the clip too soon.
        pictureClip_->removeAllChildren();
        // Text that does not begin with a number turns into id 0.
        const std::string address = socialPictureAddress(std::strtoull(settings->getFacebookPlayerId().c_str(), nullptr, 10));
        if (SpriteFromUrl* picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false)) {
            picture->setScale(kPictureScale);
            pictureClip_->addChild(picture);
        }
        // On the first menu after launch the clip stays hidden for 3 s; on later fills it shows at
        // once.
        if (pictureRevealDelay_ > 0.0f)
            pictureClip_->runAction(
                engine::Sequence::create(engine::DelayTime::create(pictureRevealDelay_), engine::Show::create()));
        else
            pictureClip_->setVisible(true);
    } else if (preference == kPictureFemale && femaleIcon_ != nullptr) {
        femaleIcon_->setVisible(true);
    } else if (maleIcon_ != nullptr) {
        maleIcon_->setVisible(true);
    }
}
