/*
 * Follows lines through ScreenLogLayer, from the log call to the labels on screen, with the mask,
 * cutting, redaction, expiry and writers on other threads. A line is held by the layer as soon as
 * log returns, but labels are made and surplus or old lines dropped when a frame runs, so tests
 * call frame() before they look at the children. The fixture makes its layer the shared one and
 * captures printed lines through an engine-wide observer, and both are undone after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "ui/ScreenLogLayer.h"

namespace {

class ScreenLog : public testing::Test {
protected:
    void SetUp() override {
        layer = ScreenLogLayer::create();
        ASSERT_NE(layer, nullptr);
        // The layer is not added to a scene here, so the fixture holds this reference until
        // TearDown.
        layer->retain();
        // 31 is 1 + 2 + 4 + 8 + 16, so those five levels pass and 32 is dropped.
        layer->setLevelMask(31);
        // Far longer than a test runs, so no line expires by accident; OldLinesExpire sets its own
        // timeout.
        layer->setTimeoutSeconds(3000.0f);
        ScreenLogLayer::setShared(layer);
        engine::setLogObserver([this](const std::string& line) { printed.push_back(line); });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to be gone before the fixture is.
        engine::setLogObserver(nullptr);
        // Unshared before the release, so that a later log call cannot reach a layer that no
        // longer exists.
        ScreenLogLayer::setShared(nullptr);
        layer->release();
        engine::AutoreleasePool::getInstance()->clear();
    }
    void frame() { engine::Director::getInstance()->advance(1.0f / 60.0f); }

    ScreenLogLayer* layer = nullptr;
    std::vector<std::string> printed;
};

TEST_F(ScreenLog, TheMaskDecidesWhatIsKept) {
    EXPECT_FALSE(ScreenLogLayer::log(32, "dropped %d", 1));
    EXPECT_TRUE(ScreenLogLayer::log(8, "kept %d", 2));
    // A null format is refused even though level 8 passes the mask, and it leaves neither a kept
    // nor a printed line.
    EXPECT_FALSE(ScreenLogLayer::log(8, nullptr));
    EXPECT_EQ(layer->getLines(), std::vector<std::string>{"kept 2"});
    EXPECT_EQ(printed, std::vector<std::string>{"kept 2"});
}

// At 1022 bytes of what is kept (the request prefix stripped first), and
// never inside a character.
TEST_F(ScreenLog, LongLinesAreCut) {
    const std::string e = "\xC3\xA9";  // one character, two bytes
    // The limit counts bytes. After 1021 x's the two-byte character would end at 1023, so it goes
    // as a whole and 1021 bytes stay; after 1020 it ends exactly at 1022 and is kept.
    const struct {
        std::string text, kept;
    } cases[] = {
        {std::string(1500, 'x'), std::string(1022, 'x')},
        {std::string(1021, 'x') + e + "yy", std::string(1021, 'x')},
        {std::string(1020, 'x') + e + "yy", std::string(1020, 'x') + e},
        {"https://game.example.net/V3/PHP/rest.php?" + std::string(1100, 'x'), std::string(1022, 'x')},
    };
    for (const auto& c : cases) {
        ScreenLogLayer::log(8, "%s", c.text.c_str());
        EXPECT_EQ(layer->getLines().back(), c.kept) << c.text.size();
        if (c.text.find("://") != std::string::npos) continue;  // stripped only by the log
        layer->addLine(8, c.text);
        EXPECT_EQ(layer->getLines().back(), c.kept) << c.text.size();
    }
}

TEST_F(ScreenLog, OutsideTextIsAnArgumentNeverAFormat) {
    // URL-encoded parameters carry '%' sequences that a format would read.
    const std::string url = "https://game.example.net/V3/PHP/rest.php?name=A%2CB%20%s%n&methodName=user.login";
    ScreenLogLayer::log(8, "request %s", url.c_str());
    // The request prefix is removed although it stands after "request ", so it need not open the
    // line.
    EXPECT_EQ(layer->getLines()[0], "request name=A%2CB%20%s%n&methodName=user.login");
}

TEST_F(ScreenLog, OnlyTheFirstRequestPrefixIsRemoved) {
    const std::string prefix = "https://h.example/V3/PHP/rest.php?";
    ScreenLogLayer::log(8, "%sa=1 then %sb=2", prefix.c_str(), prefix.c_str());
    EXPECT_EQ(layer->getLines()[0], "a=1 then " + prefix + "b=2");
}

struct SecretCase {
    const char* in;
    const char* out;
};

// Lets gtest show a failing case by its input instead of the raw bytes of two pointers. It is
// found by argument lookup, so it must stay in the same namespace as SecretCase.
void PrintTo(const SecretCase& c, std::ostream* os) { *os << c.in; }

// Needs no layer, since cleanLine is static and works on the text alone.
class ScreenLogSecrets : public testing::TestWithParam<SecretCase> {};

TEST_P(ScreenLogSecrets, AreRedacted) { EXPECT_EQ(ScreenLogLayer::cleanLine(GetParam().in), GetParam().out); }

// In a query a secret ends at the next '&'; in JSON it ends at the closing quote, and the escaped
// quote inside the value must not end it early. An empty value still becomes ***. A host with
// spaces does not count as a request prefix, so that line stays whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScreenLogSecrets,
    testing::Values(
        SecretCase{"https://h/V3/PHP/rest.php?applicationKey=60718&user_id=5&access_token=abc.def&methodName=x",
                   "applicationKey=***&user_id=5&access_token=***&methodName=x"},
        SecretCase{"emit {\"room_id\":3,\"access_token\":\"t\\\"ok\",\"card\":\"14-1\"}",
                   "emit {\"room_id\":3,\"access_token\":\"***\",\"card\":\"14-1\"}"},
        SecretCase{"access_token=", "access_token=***"},
        SecretCase{"no secrets here", "no secrets here"},
        SecretCase{"x://host with space/V3/PHP/rest.php?a", "x://host with space/V3/PHP/rest.php?a"}));

TEST_F(ScreenLog, LabelsAreMadeOnTheMainThreadWithTheLevelsColour) {
    ScreenLogLayer::log(4, "four");
    ScreenLogLayer::log(8, "eight");
    ScreenLogLayer::log(2, "two");
    // Logging stores only the text; the labels wait for the next frame, which keeps node creation
    // off the threads that write lines.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    frame();
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    const auto& children = layer->getChildren();
    auto* four = dynamic_cast<engine::Label*>(children.at(0));
    auto* eight = dynamic_cast<engine::Label*>(children.at(1));
    auto* two = dynamic_cast<engine::Label*>(children.at(2));
    ASSERT_TRUE(four && eight && two);
    EXPECT_EQ(four->getString(), "four");
    EXPECT_EQ(four->getTextColor(), engine::Color4B(255, 127, 32, 255));
    EXPECT_EQ(eight->getTextColor(), engine::Color4B(32, 255, 32, 255));
    EXPECT_EQ(two->getTextColor(), engine::Color4B(255, 32, 32, 255));
    // Each newer line pushes the older ones up by a line height.
    EXPECT_GT(four->getPositionY(), eight->getPositionY());
    EXPECT_GT(eight->getPositionY(), two->getPositionY());
    frame();
    EXPECT_EQ(layer->getChildrenCount(), 3u);  // made once
}

TEST_F(ScreenLog, OnlyTheNewest65Stay) {
    for (int i = 0; i < 66; ++i) ScreenLogLayer::log(8, "line %d", i);
    EXPECT_EQ(layer->getLineCount(), 66u);
    frame();
    ASSERT_EQ(layer->getLineCount(), 65u);
    EXPECT_EQ(layer->getLines().front(), "line 1");
    EXPECT_EQ(layer->getChildrenCount(), 65u);
}

TEST_F(ScreenLog, OldLinesExpire) {
    layer->setTimeoutSeconds(0.0f);
    ScreenLogLayer::log(8, "old");
    // With a timeout of zero any age is too old, and the short sleep makes sure the line has an
    // age above zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    frame();
    EXPECT_EQ(layer->getLineCount(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ScreenLog, WritersOnOtherThreadsWhileFramesRun) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop moves on while the thread is still starting.
        writers.emplace_back([t, &stop] {
            for (int i = 0; i < 300 && !stop; ++i) ScreenLogLayer::log(8, "writer %d line %d", t, i);
        });
    }
    for (int f = 0; f < 30; ++f) frame();
    // Joined before the last frame, so that frame sees everything written. The four writers log up
    // to 1200 lines, of which no more than 65 may stay, each with one label.
    for (auto& w : writers) w.join();
    frame();
    EXPECT_LE(layer->getLineCount(), 65u);
    EXPECT_EQ(layer->getChildrenCount(), layer->getLineCount());
}

// Runs without the fixture, so no layer is shared: level 16 is still printed and level 64 is still
// masked.
TEST(ScreenLogShared, WithoutALayerLinesStillReachTheEngineLog) {
    std::vector<std::string> printed;
    engine::setLogObserver([&](const std::string& line) { printed.push_back(line); });
    EXPECT_TRUE(ScreenLogLayer::log(16, "plain %s", "line"));
    EXPECT_FALSE(ScreenLogLayer::log(64, "masked"));
    engine::setLogObserver(nullptr);
    EXPECT_EQ(printed, std::vector<std::string>{"plain line"});
}

}  // namespace
