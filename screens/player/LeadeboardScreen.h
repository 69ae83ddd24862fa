#pragma once

#include <vector>

#include "online/OnlineTypes.h"
#include "online/ServerHandler.h"
#include "screens/FramedScreen.h"
#include "screens/ReplyWait.h"
#include "screens/player/LeaderboardPlayerNode.h"
#include "ui/ScreenBindings.h"
#include "ui/ScrollList.h"

namespace engine::ui {
class ScrollView;
class Slider;
class Text;
}  // namespace engine::ui

// The leaderboard: the player's own rank above a list of up to 100 players,
// the global list in gold, silver and bronze bands or the social-network
// friends' list, switched by a button. Back to the main menu.
class LeadeboardScreen : public FramedScreen {
public:
    static constexpr const char* kLayout = "LeaderboardScreen.csb";
    static constexpr const char* kHeaderLayout = "LeaderboardCategoryNode.csb";
    static constexpr int kLimit = 100;

    static LeadeboardScreen* createScene();

    void backButtonPressed();
    void onKeyReleased();
    void leaderboardChangeButtonPressed();
    // The leaderboard's reply.
    void setLeaderBoardData(const ServerHandler::BuddyList& list);
    void updateLeaderBoardData(LeaderboardType type, const ServerHandler::BuddyList& list);
    void repositionLeaderboardList();
    // The social-network gate of the friends' list.
    bool isFacebookConnected();
    void fbLoggedInCallback(bool ok);
    // What the back key does (nothing calls it).
    void backAction();

    LeaderboardPlayerNode* getOwnRow() const { return ownRow_; }
    const std::vector<engine::Node*>& getEntries() const { return list_.rows(); }
    LeaderboardType getShownList() const { return shownList_; }
    engine::ui::ScrollView* getScrollView() const { return list_.view(); }
    engine::ui::Slider* getSlider() const { return list_.slider(); }

    void onExit() override;

protected:
    LeadeboardScreen();
    ~LeadeboardScreen() override = default;
    bool build();

private:
    void requestList(LeaderboardType type);
    engine::Node* makeHeader(const char* band);

    LeaderboardPlayerNode* ownRow_ = nullptr;   // child of the layout
    ScrollList list_;  // headers and rows in order
    LeaderboardType shownList_ = LeaderboardTypeGlobal;
    // The list whose rows and texts are on screen: a request that fails
    // gives the switch back to it.
    LeaderboardType listedList_ = LeaderboardTypeGlobal;
    engine::ui::Text* subtitle_ = nullptr;
    engine::Node* switchLabel_ = nullptr;
    // The records the rows show, kept while they are listed.
    ServerHandler::BuddyList shown_;
    ReplyWait wait_;
    screen::Lifeline lifeline_;
};
