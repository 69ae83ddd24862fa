/*
 * Runs the profile screen: it loads the framed layout, binds its buttons, and fills in the
 * picture, name, tag and statistics from the player's own record. Four ace cards are dragged along
 * a row; on release their left-to-right order becomes the suit order, which is written to the data
 * manager and compared with the suit numbers to enable the reset button. Ascending or descending
 * order and the online status go to the stored settings, the latter only with a network. While on
 * screen it also listens for name updates and share results, and it gives up the share listener on
 * exit.
 */
#include "screens/player/PlayerPreferencesScreen.h"

#include <algorithm>
#include <new>

#include "core/CardProperties.h"
#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/EventListenerTouchAllAtOnce.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "platform/kit/PluginKit.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "screens/PlayerRowParts.h"
#include "table/VNCard.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenBindings.h"
#include "ui/StorePage.h"

namespace {

UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
const engine::Color3B kChosen{22, 190, 19};
const engine::Color3B kOther{205, 28, 0};
// A card without its picture (no sprite sheet) still needs a card's size
// to be dragged.
const engine::Size kBareCard{140.0f, 200.0f};
constexpr float kPictureScale = 0.53f;

// A null button, or one whose btnTxt child is missing or is no text, is left as it is. The label
// takes a four-part colour, so full opacity is added to the three-part one.
void colourLabel(engine::ui::Widget* button, const engine::Color3B& colour) {
    if (button == nullptr) return;
    if (auto* label = dynamic_cast<engine::ui::Text*>(button->getChildByName("btnTxt")))
        label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
}

}  // namespace

// A scene whose build() fails is released here, which runs the destructor, so the destructor has
// to cope with a card list that is still empty.
PlayerPreferencesScreen* PlayerPreferencesScreen::createScene() {
    auto* scene = new (std::nothrow) PlayerPreferencesScreen();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

// Balances the retain() made for each card in creatPreferenceCards().
PlayerPreferencesScreen::~PlayerPreferencesScreen() {
    for (VNCard* card : cards_) card->release();
}

// The order of the steps matters: nodes are looked up before the helpers that write to them, and
// the cards are made before the reset button is judged. Only a failed frame makes it return false;
// a missing node just leaves its part out.
bool PlayerPreferencesScreen::build() {
    if (!initFramed(kLayout)) return false;
    engine::Node* panel = getPanel();
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    screen::bindButton(panel, "btnFbShare", [this] { fbShareButtonPressed(); });

    // The picture and the name.
    playerIcon_ = engine::ui::NodeFinder::find(panel, "playerIcon");
    if (playerIcon_ != nullptr) {
        nameLabel_ = playerIcon_->getChildByName("Player_Name");
        maleIcon_ = playerIcon_->getChildByName("Player_icon_Male");
        femaleIcon_ = playerIcon_->getChildByName("Player_icon_Female");
    }
    BuddyDetail* own = settings()->getMyBuddyDetail();
    // A first pass, while socialPicture_ is still null, so that name and icon are set even if no
    // picture can be added.
    setPlayerIconAndName();
    // User id 0 has no tag to show, so the row of dashes stands in its place.
    screen::setText(panel, "playerIcon/txtPlayerTagValue", own->userId == 0 ? std::string(kNoTag) : own->tag);
    // An update rewrites the name label alone; which picture is visible does not change.
    nameListener_ = engine::EventListenerCustom::create(VNFacebookManager::kNameUpdatedEvent,
                                                         [this](engine::EventCustom*) { showName(); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(nameListener_, this);
    if (playerIcon_ != nullptr) {
        socialPicture_ = playerrow::addSocialPicture(playerIcon_->getChildByName("Player_Profile_PH"),
                                                     playerIcon_->getChildByName("inner_frame"), own->facebookId,
                                                     kPictureScale);
        // Run again because the picture has only now been made: it must be hidden for preferences
        // 1 and 2 and shown for 3.
        setPlayerIconAndName();
    }
    screen::bindButton(panel, "playerIcon/touchPanel", [this] { onSelectPlayerAvatar(); });
    // The pop-up can change both name and picture, so its callback refreshes the two together.
    namePopup_ = PlayerProfileBasicPopup::create(getCommonPopup(), getLoadingIndicator(),
                                                 [this] { setPlayerIconAndName(); });
    if (namePopup_ != nullptr) addChild(namePopup_, kNamePopupZ);

    // The statistics.
    const struct {
        const char* node;
        int statistic;
    } stats[] = {{"txtTotalGamesPlayedValue", MATCH_PLAYED},
                 {"txtVornelCountValue", MATCH_LOSE},
                 {"txtTotalCoinsValue", COINS_EARNED},
                 {"txtLeaderboardRankValue", LEADERBOARD_RANK}};
    // Each entry pairs a label under playerStats with an index into the record's statistics. The
    // first one writes statistics[MATCH_PLAYED] to playerStats/txtTotalGamesPlayedValue.
    for (const auto& stat : stats)
        screen::setText(panel, std::string("playerStats/") + stat.node, std::to_string(own->statistics[stat.statistic]));

    statusSwitch_ = ToggleButtonHandler::create(engine::ui::NodeFinder::find(panel, "playerPreferences/toggleButton"),
                                                [this](bool on) { statusToggleCallback(on); }, own->onlinePreference);

    // The hand order.
    cardRow_ = engine::ui::NodeFinder::find(panel, "playerCardLayout");
    for (const char* path : {"playerCardLayout/btnReorder", "cardOrder/btnDescending", "cardOrder/btnAscending"}) {
        // The buttons are told apart by their tags.
        auto* button = engine::ui::NodeFinder::findAs<engine::ui::Widget>(panel, path);
        if (button == nullptr) continue;
        const int tag = button->getTag();
        // The tag is captured by value, because the local ends with this turn of the loop. A
        // button with an unknown tag is bound too, but its press falls through to the default
        // case.
        screen::bindButton(button, [this, tag] { onCardOrderButtonPressed(tag); });
        if (tag == kResetTag) reorder_ = button;
        else if (tag == kDescendingTag) descending_ = button;
        else if (tag == kAscendingTag) ascending_ = button;
    }
    // Comes after the loop, as it marks the buttons through ascending_ and descending_. It also
    // stores the value it has just read, which changes nothing.
    changeCardPreference(settings()->getCardOrederPreferences());
    creatPreferenceCards();
    // Reads cards_, so it has to wait until the aces exist.
    updateResetButton();

    screen::bindBackKey(this, [this] { onKeyReleased(); });
    if (kit::Share* share = kit::PluginKit::getInstance()->share()) {
        share->setListener(this);
        // Remembers that this screen registered itself, so onExit() leaves the share plugin alone
        // when it never did.
        shareListening_ = true;
    }
    return true;
}

// --- leaving -------------------------------------------------------------------------

void PlayerPreferencesScreen::onExit() {
    // However the screen goes, the kit must not call it afterwards.
    if (shareListening_) {
        kit::Share* share = kit::PluginKit::getInstance()->share();
        // Removed only while this screen is still the listener; one that registered later keeps
        // its place.
        if (share != nullptr && share->getListener() == this) share->removeListener();
        shareListening_ = false;
    }
    FramedScreen::onExit();
}

// The single way out, shared by the back button, the back key and backAction(). Nothing is saved
// here because each setting is stored as soon as it changes.
void PlayerPreferencesScreen::leave() {
    VNDataManager::getInstance()->openRoute(SceneRoute::MainMenu);
}

void PlayerPreferencesScreen::backButtonPressed() { leave(); }
void PlayerPreferencesScreen::onKeyReleased() { leave(); }
void PlayerPreferencesScreen::backAction() { leave(); }

// --- picture, name and share -------------------------------------------------------

void PlayerPreferencesScreen::showName() {
    screen::setText(playerIcon_, "Player_Name", getValidName(settings()->getPlayerName(), 10, false));
}

// Hides all three pictures first and then shows at most one, so two can never overlap. Preference
// 3 without a social picture, or a value outside 1 to 3, leaves none visible.
void PlayerPreferencesScreen::setPlayerIconAndName() {
    for (engine::Node* node : {maleIcon_, femaleIcon_, socialPicture_})
        if (node != nullptr) node->setVisible(false);
    showName();
    engine::Node* shown = nullptr;
    switch (settings()->getPlayerProfilePicPreference()) {
        case 1: shown = maleIcon_; break;
        case 2: shown = femaleIcon_; break;
        case 3: shown = socialPicture_; break;
        default: break;
    }
    if (shown != nullptr) shown->setVisible(true);
}

void PlayerPreferencesScreen::onSelectPlayerAvatar() {
    if (namePopup_ != nullptr) namePopup_->show();
}

void PlayerPreferencesScreen::fbShareButtonPressed() {
    // Without a share plugin the press does nothing.
    if (kit::Share* share = kit::PluginKit::getInstance()->share())
        share->share(kit::ShareContent{"#Quarrow - vornel card game, Lets play!", "vornel card", "", storePageAddress()});
}

// --- online status -----------------------------------------------------------------

void PlayerPreferencesScreen::statusToggleCallback(bool on) {
    // The new status is stored and sent only with a network. Offline, neither happens, so the
    // stored value is still the old one and can be used to turn the switch back.
    if (VNGameUtility::checkIsNetworkAvailable()) {
        settings()->setOnlineStatusPreference(on);
        // The status travels as 1 for on and 2 for off, not as 1 and 0.
        ServerHandler::getInstance()->updatePlayerDetail(nullptr, "", 0, on ? 1 : 2, 0, 0, 0, false);
        return;
    }
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) return;
    popup->show(1, "Internet not connected", "Your device is not connected\nto Internet, please check.", "OKAY", "",
                [this] {
                    // Runs when the message is confirmed; until then the switch keeps the position
                    // the player gave it.
                    if (statusSwitch_) statusSwitch_->setState(settings()->getOnlineStatusPreference(), false);
                },
                nullptr, 0.0f);
}

// --- hand order ----------------------------------------------------------------------

void PlayerPreferencesScreen::changeCardPreference(int preference) {
    // Both buttons are enabled first, because the one chosen before was disabled and must become
    // pressable again.
    for (engine::ui::Widget* button : {ascending_, descending_})
        if (button != nullptr) button->setEnabled(true);
    // Stored before the value is examined: an unknown preference is kept too, but then the
    // function returns with both buttons enabled and no marks changed.
    settings()->setCardOrderPrefrences(preference);
    engine::ui::Widget* chosen = nullptr;
    engine::ui::Widget* other = nullptr;
    if (preference == CardOrderPreferencesAscending) {
        chosen = ascending_;
        other = descending_;
    } else if (preference == CardOrderPreferencesDescending) {
        chosen = descending_;
        other = ascending_;
    } else {
        return;
    }
    // The button in force cannot be pressed again. Choosing ascending disables ascending_ and
    // leaves descending_ as the only one to press.
    if (chosen != nullptr) chosen->setEnabled(false);
    screen::markChosen(chosen, true);
    screen::markChosen(other, false);
    colourLabel(chosen, kChosen);
    colourLabel(other, kOther);
}

// A change of direction is told to two places with two different enums: the data manager takes
// CardOrder values, the settings take CardOrderPreferences values. Both calls in a case must name
// the same direction.
void PlayerPreferencesScreen::onCardOrderButtonPressed(int tag) {
    VNDataManager* data = VNDataManager::getInstance();
    switch (tag) {
        case kResetTag: reOrderCards(); break;
        case kDescendingTag:
            data->setCardOrderType(CardOrderDescending);
            changeCardPreference(CardOrderPreferencesDescending);
            break;
        case kAscendingTag:
            data->setCardOrderType(CardOrderAscending);
            changeCardPreference(CardOrderPreferencesAscending);
            break;
        default: break;
    }
}

// The reset button's action. Each suit gets its own number as its position, so suit 3 goes to
// place 3, and the cards are then put back in their places.
void PlayerPreferencesScreen::reOrderCards() {
    VNDataManager* data = VNDataManager::getInstance();
    for (VNCard* card : cards_) {
        CardProperties* ace = card->getCard();
        ace->preferenceOrder = ace->suit;
        data->setCardPreferenceNumber(ace->suit, ace->suit);
        card->resttingMainMenuCardPosition(true);
    }
    // Every order now equals its suit, so the button is disabled directly instead of comparing
    // again.
    if (reorder_ != nullptr) reorder_->setEnabled(false);
}

// True when each ace's position equals its suit number. It is also true for an empty list, which
// keeps the reset button disabled when no cards could be made.
bool PlayerPreferencesScreen::isCardsOrdersAreCorrect() const {
    return std::all_of(cards_.begin(), cards_.end(), [](const VNCard* card) {
        return card->getCard()->preferenceOrder == card->getCard()->suit;
    });
}

void PlayerPreferencesScreen::updateResetButton() {
    if (reorder_ != nullptr) reorder_->setEnabled(!isCardsOrdersAreCorrect());
}

// The touch listener is set up even without a card row. In that case cards_ stays empty, so no
// touch can find a card to drag.
void PlayerPreferencesScreen::creatPreferenceCards() {
    touches_ = engine::EventListenerTouchAllAtOnce::create();
    touches_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    touches_->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    touches_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    touches_->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesCancelled(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches_, this);
    if (cardRow_ == nullptr) return;
    // The aces' faces, as at the table (kept once loaded).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(VNCard::kSheet);
    // Made in suit order, 1 to 4, and cards_ keeps that order for good. A card that cannot be made
    // is skipped, so the list may be shorter than four.
    for (int suit = 1; suit <= 4; ++suit) {
        CardProperties* ace = CardProperties::create(suit, CardProperties::kAce);
        VNCard* card = ace != nullptr ? VNCard::createCardWithCardProperties(ace) : nullptr;
        if (card == nullptr) continue;
        if (card->getContentSize().width <= 0.0f) card->setContentSize(kBareCard);
        card->setName("card " + ace->getWireCode());
        card->setScale(kCardScale);
        cardRow_->addChild(card);
        card->resttingMainMenuCardPosition(true);
        // cards_ holds plain pointers, so it needs its own reference beside the row's; the
        // destructor gives it back.
        card->retain();
        cards_.push_back(card);
    }
}

void PlayerPreferencesScreen::rearrangePreferenceOrder() {
    // A copy is sorted, so cards_ itself stays in suit order whatever the player does.
    std::vector<VNCard*> byX = cards_;
    std::sort(byX.begin(), byX.end(), VNCard::sortByPositionX);
    VNDataManager* data = VNDataManager::getInstance();
    for (std::size_t i = 0; i < byX.size(); ++i) {
        CardProperties* ace = byX[i]->getCard();
        // Positions count from 1, as suits do, so that the two can be compared. If the sort gives
        // suits 4, 1, 2, 3, suit 4 gets position 1, suit 1 gets 2, suit 2 gets 3 and suit 3 gets
        // 4.
        ace->preferenceOrder = static_cast<int>(i) + 1;
        data->setCardPreferenceNumber(ace->suit, ace->preferenceOrder);
        // Called for every card, not just the dragged one, since moving one ace shifts the
        // positions of others.
        byX[i]->resttingMainMenuCardPosition(true);
    }
}

// --- dragging ----------------------------------------------------------------------

void PlayerPreferencesScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // One card at a time: further touches are ignored until the current drag ends, and only the
    // first touch of a group is looked at.
    if (dragged_ != nullptr || touches.empty()) return;
    const engine::Vec2 at = touches.front()->getLocation();
    // Goes from the last card to the first, so where two overlap the later one in cards_ is
    // picked.
    for (auto it = cards_.rbegin(); it != cards_.rend(); ++it) {
        VNCard* card = *it;
        // In the card's own space the scale is already undone, so the point is compared with the
        // unscaled content size.
        const engine::Vec2 local = card->convertToNodeSpace(at);
        const engine::Size size = card->getContentSize();
        if (local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height) {
            dragged_ = card;
            // One above the number of cards, 5 with all four, to lift the dragged card over its
            // neighbours.
            card->setLocalZOrder(static_cast<int>(cards_.size()) + 1);
            return;
        }
    }
}

void PlayerPreferencesScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (dragged_ == nullptr || touches.empty() || cardRow_ == nullptr) return;
    // The position is set relative to the row, so the touch is converted to the row's space. Only
    // x is followed, and it is held within the drag limits: -500 becomes -400, and 200 becomes
    // 130.
    const float x = cardRow_->convertToNodeSpace(touches.front()->getLocation()).x;
    dragged_->setPositionX(std::clamp(x, kDragMinX, kDragMaxX));
}

void PlayerPreferencesScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    if (dragged_ == nullptr) return;
    dragged_ = nullptr;
    // Uses the x at which the card was let go; the new orders must be in place before the reset
    // button is judged on the next line.
    rearrangePreferenceOrder();
    updateResetButton();
}
