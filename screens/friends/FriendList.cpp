/*
 * Keeps an ordered vector of friend rows and turns it into positions inside a scroll view.
 * attach() must succeed first, since the other methods measure from the placeholder it finds.
 * Changing the order moves nothing on screen: placeAll() or showOnly() then sizes the content and
 * puts the rows in place. search() yields indexes into the current order, which showOnly() takes,
 * so they are stale once rows are added, removed or reordered.
 */
#include "screens/friends/FriendList.h"

#include <algorithm>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "screens/chat/PartnerSearch.h"
#include "ui/ScreenBindings.h"

// Gives back the one reference add() took on each row; the view is not touched.
FriendList::~FriendList() {
    for (FbFriendListPlayer* row : rows_) row->release();
}

bool FriendList::attach(engine::ui::ScrollView* view, engine::ui::Slider* slider) {
    view_ = view;
    slider_ = slider;
    if (view_ == nullptr) return false;
    view_->setScrollBarEnabled(false);
    if (slider_ != nullptr) {
        slider_->setPropagateTouchEvents(false);
        screen::bindScrollSlider(view_, slider_);
    }
    placeholder_ = view_->getChildByName("startPosition_PH");
    return placeholder_ != nullptr;
}

void FriendList::add(FbFriendListPlayer* row) {
    if (row == nullptr || view_ == nullptr) return;
    row->retain();
    rows_.push_back(row);
    view_->addChild(row, kRowZ);
}

void FriendList::remove(FbFriendListPlayer* row) {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    if (it == rows_.end()) return;
    // The row leaves the vector first and is released last, so the list's own reference keeps it
    // alive through removeFromParent().
    rows_.erase(it);
    row->removeFromParent();
    row->release();
}

// No reference count changes here, so the new order must hold exactly the rows already kept, each
// once.
void FriendList::setOrder(std::vector<FbFriendListPlayer*> rows) { rows_ = std::move(rows); }

bool FriendList::resize(std::size_t count) {
    if (view_ == nullptr || placeholder_ == nullptr) return false;
    const float height = kRowPitch * static_cast<float>(count);
    // With a least height of 900, 4 rows need 740 and the content stays 900 with the slider
    // hidden; 5 rows need 925, so the content grows and the slider shows.
    const float inner = std::max(height, leastHeight_);
    view_->setInnerContainerSize(engine::Size(view_->getInnerContainerSize().width, inner));
    placeholder_->setPositionY(inner - depth_);
    const bool longer = height > leastHeight_;
    if (slider_ != nullptr) slider_->setVisible(longer);
    return longer;
}

void FriendList::place(engine::Node* row, std::size_t k) const {
    if (row == nullptr || placeholder_ == nullptr) return;
    row->setPosition(placeholder_->getPositionX(), placeholder_->getPositionY() - kRowPitch * static_cast<float>(k));
}

void FriendList::placeAll() {
    resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) place(rows_[i], i);
}

void FriendList::showOnly(const std::vector<int>& hits) {
    resize(hits.size());
    for (FbFriendListPlayer* row : rows_) row->setVisible(false);
    std::size_t k = 0;
    for (int index : hits) {
        // An index outside the rows is passed over without advancing k, so the hits after it leave
        // no gap.
        if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) continue;
        rows_[static_cast<std::size_t>(index)]->setVisible(true);
        place(rows_[static_cast<std::size_t>(index)], k++);
    }
}

std::vector<int> FriendList::search(const std::string& query) const {
    std::vector<int> hits;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const BuddyDetail& friendDetail = *rows_[i]->getDetail();
        if (partnerMatches(query, friendDetail.name, friendDetail.tag)) hits.push_back(static_cast<int>(i));
    }
    return hits;
}

// Rows A B C D with the ids of C, a stranger and A become C A B D. Unknown and repeated ids are
// skipped, so each row stays in the list once and the retain counts still match.
void FriendList::putFirst(const std::vector<std::uint64_t>& userIds) {
    std::vector<FbFriendListPlayer*> order;
    for (std::uint64_t id : userIds) {
        FbFriendListPlayer* row = rowFor(id);
        if (row != nullptr && std::find(order.begin(), order.end(), row) == order.end()) order.push_back(row);
    }
    for (FbFriendListPlayer* row : rows_)
        if (std::find(order.begin(), order.end(), row) == order.end()) order.push_back(row);
    rows_ = std::move(order);
}

std::vector<FbFriendListPlayer::BuddyPtr> FriendList::friendsInOrder() {
    std::vector<FbFriendListPlayer::BuddyPtr> order = VNFacebookManager::sharedManager()->friendList;
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    // Works on a copy, so the manager's own order stays. The stable partition keeps the order
    // within both groups; an empty record counts as no favourite.
    std::stable_partition(order.begin(), order.end(), [settings](const FbFriendListPlayer::BuddyPtr& f) {
        return f && settings->getFavoriteStateForFacbookId(f->userId);
    });
    return order;
}

FbFriendListPlayer* FriendList::rowFor(std::uint64_t userId) const {
    for (FbFriendListPlayer* row : rows_)
        if (row->getPLayerUserID() == userId) return row;
    return nullptr;
}
