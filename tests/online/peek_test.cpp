/*
 * Tests the peek notice handler alone, with no server: default texts, notices about friend counts,
 * the queue and removal from it. The handler is a singleton, so the fixture clears its queue and
 * counts before a test. Two views are compared throughout: heard takes every notice as it is
 * raised, and queued shows what the handler still holds.
 */
#include <gtest/gtest.h>

#include "online/PeekNotificationHandler.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"

namespace {

class PeekTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler = PeekNotificationHandler::getInstance();
        handler->noticeQueue.clear();
        handler->onlineFriendCount = handler->inRoomFriendCount = 0;
        handler->noticeListener = [this](PeekNotificationWithType* n) { heard.push_back(n->text); };
    }
    void TearDown() override {
        handler->noticeQueue.clear();
        // The listener points into this fixture and the handler outlives it, so it has to go
        // before the fixture does.
        handler->noticeListener = nullptr;
        engine::Director::getInstance()->reset();
    }
    static std::vector<std::shared_ptr<BuddyDetail>> friends(std::initializer_list<int> statuses) {
        std::vector<std::shared_ptr<BuddyDetail>> out;
        for (int s : statuses) {
            auto b = std::make_shared<BuddyDetail>();
            b->status = s;
            out.push_back(b);
        }
        return out;
    }
    // The type's number goes in front, so that equal texts of different types stay apart, as in
    // "3- same" and "4- same".
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (auto* n : handler->noticeQueue) out.push_back(std::to_string(n->type) + n->text);
        return out;
    }
    static PeekNotificationWithType* notice(PeekNotificationType type, const std::string& text) {
        auto* n = PeekNotificationWithType::createWithType(type);
        n->text = text;
        return n;
    }
    PeekNotificationHandler* handler = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PeekTest, DefaultTexts) {
    // In the order of the enum's values, since the loop index is cast to the type.
    const char* texts[] = {"- 0 friends are in game room", "- 0 friends are online", "- A friend's leader board rank up",
                           "- A friend left game room", "- A friend just joined game", "- A friend just logged in"};
    for (int t = 0; t < 6; ++t) {
        auto* n = PeekNotificationWithType::createWithType(static_cast<PeekNotificationType>(t));
        EXPECT_EQ(n->text, texts[t]);
        EXPECT_EQ(n->defaultText, texts[t]);
    }
    // A value outside 0 to 5 still gives a notice, with both texts empty.
    auto* odd = PeekNotificationWithType::createWithType(static_cast<PeekNotificationType>(7));
    EXPECT_TRUE(odd->text.empty());
    EXPECT_TRUE(odd->defaultText.empty());
}

TEST_F(PeekTest, CountNoticesOnlyWhenACountChanges) {
    // Status 1 counts as online (two friends) and status 3 as in a room (one friend); status 2
    // adds to neither.
    handler->setOnlineStatusMsg(friends({1, 1, 3, 2}));
    EXPECT_EQ(queued(), (std::vector<std::string>{"1- 2 friends are online", "0- 1 friend is in game room"}));
    heard.clear();
    handler->setOnlineStatusMsg(friends({1, 1, 3, 2}));
    EXPECT_TRUE(heard.empty());

    handler->setOnlineStatusMsg(friends({2, 2}));      // 0: nothing, count kept
    handler->setOnlineStatusMsg(friends({1, 1}));      // back to 2: still nothing
    EXPECT_TRUE(heard.empty());
    // Three differs from the kept count of 2, so one notice is raised. It joins the two still
    // queued from the first call.
    handler->setOnlineStatusMsg(friends({1, 1, 1}));
    EXPECT_EQ(heard, (std::vector<std::string>{"- 3 friends are online"}));
    EXPECT_EQ(handler->noticeQueue.size(), 3u);
    // An empty list acts like a count of zero: the kept 3 stays, so the single friend below counts
    // as a change.
    handler->setOnlineStatusMsg({});
    EXPECT_EQ(handler->onlineFriendCount, 3);
    handler->setOnlineStatusMsg(friends({1}));
    EXPECT_EQ(heard.back(), "- 1 friend is online");
}

TEST_F(PeekTest, EqualNoticesQueueOnceButEveryOneIsHeard) {
    handler->addNotification(notice(PeekNotificationTypeFriendLoggedIn, "- A friend just logged in"));
    handler->addNotification(notice(PeekNotificationTypeFriendLoggedIn, "- A friend just logged in"));
    // Equal text with another type is another notice, so of the four heard three are queued.
    handler->addNotification(notice(PeekNotificationTypeFriendLeftRoom, "- same"));
    handler->addNotification(notice(PeekNotificationTypeFriendJoinedGame, "- same"));
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(queued(), (std::vector<std::string>{"5- A friend just logged in", "3- same", "4- same"}));

    // Queued notices outlive the frame that made them.
    engine::Director::getInstance()->advance(0.1f);
    EXPECT_EQ(queued().size(), 3u);
    // After the frame the queue's own reference is the only one left.
    EXPECT_EQ(handler->noticeQueue.at(0)->getReferenceCount(), 1u);
}

TEST_F(PeekTest, RemovalTakesOnlyTheOldestEqualNotice) {
    auto* a = notice(PeekNotificationTypeFriendLeftRoom, "- x");
    auto* b = notice(PeekNotificationTypeFriendJoinedGame, "- y");
    // Pushed straight into the queue, because addNotification would not take the second "- x".
    handler->noticeQueue.pushBack(a);
    handler->noticeQueue.pushBack(b);
    handler->noticeQueue.pushBack(notice(PeekNotificationTypeFriendLeftRoom, "- x"));
    // The argument is a new object, so the match is by type and text, not by pointer. The first "-
    // x" goes, b moves to the front and the later "- x" stays.
    handler->removeNotification(notice(PeekNotificationTypeFriendLeftRoom, "- x"));
    ASSERT_EQ(handler->noticeQueue.size(), 2u);
    EXPECT_EQ(handler->noticeQueue.at(0), b);
    // Neither a notice without an equal nor a null pointer changes the queue.
    handler->removeNotification(notice(PeekNotificationTypeFriendLoggedIn, "- none"));
    handler->removeNotification(nullptr);
    EXPECT_EQ(handler->noticeQueue.size(), 2u);
}

}  // namespace
