#include "table/ProblemReport.h"

#include <gtest/gtest.h>

#include "platform/engine/Director.h"

namespace {

// A table screen that records what the report does to it, and a server
// whose answer the test gives.
struct Table {
    bool buttonEnabled = true;
    bool loading = false;
    std::string loadingText;
    bool paused = false;
    std::string transaction;
    std::string failure;
    std::vector<std::string> sent;
    std::function<void(int)> answer;

    // The callbacks hold a pointer to this Table, so it must stay in place and outlive the report.
    // The tests declare it first, which destroys it last.
    ProblemReport::Screen screen() {
        ProblemReport::Screen s;
        s.setButtonEnabled = [this](bool on) { buttonEnabled = on; };
        s.showLoading = [this](const std::string& text) {
            loading = true;
            loadingText = text;
        };
        s.hideLoading = [this] { loading = false; };
        s.setPaused = [this](bool on) { paused = on; };
        s.setTransactionText = [this](const std::string& text) { transaction = text; };
        s.showFailure = [this](const std::string& text) { failure = text; };
        return s;
    }
    // Uploads `dump`; the answer waits for the test.
    ProblemReport::Upload upload(const std::string& dump) {
        return [this, dump](std::function<void(int)> onId) {
            sent.push_back(dump);
            // Storing the callback instead of calling it keeps the report pending; the next
            // accepted send overwrites it.
            answer = std::move(onId);
        };
    }
};

class ProblemReportTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    static void wait(float seconds) { engine::Director::getInstance()->advance(seconds); }
};

TEST_F(ProblemReportTest, AnIdIsShownAndTheTableGoesOn) {
    Table table;
    ProblemReport report(GameModeBot, table.screen());
    ASSERT_TRUE(report.send(table.upload("{\"a\":1}")));
    EXPECT_EQ(table.sent, std::vector<std::string>{"{\"a\":1}"});
    EXPECT_TRUE(table.loading);
    EXPECT_EQ(table.loadingText, "Getting Transaction Id");
    EXPECT_TRUE(table.paused);
    EXPECT_FALSE(table.buttonEnabled);
    EXPECT_FALSE(report.send(table.upload("again"))) << "one upload at a time";
    // The refused send must not run its upload either, so the list keeps one entry.
    EXPECT_EQ(table.sent.size(), 1u);
    table.answer(4711);
    EXPECT_EQ(table.transaction, "Transaction ID: 4711");
    EXPECT_FALSE(table.loading);
    EXPECT_FALSE(table.paused);
    EXPECT_TRUE(table.failure.empty());
    // The controller enables the button again at the next round end.
    EXPECT_FALSE(table.buttonEnabled);
    EXPECT_FALSE(report.isPending());
}

TEST_F(ProblemReportTest, EveryFailureFreesTheTable) {
    struct Case {
        const char* what;
        std::function<void(Table&)> fail;
    };
    const Case cases[] = {
        {"no answer in time", [](Table&) { wait(ProblemReport::kTimeoutSeconds + 1.f); }},
        {"an answer without an id", [](Table& t) { t.answer(0); }},
    };
    for (const Case& c : cases) {
        Table table;
        ProblemReport report(GameModeBot, table.screen());
        ASSERT_TRUE(report.send(table.upload("{}")));
        // Shows that the report is still waiting one second in, so the freed state checked below
        // comes from the failure itself.
        wait(1.f);
        EXPECT_TRUE(table.loading) << c.what;
        c.fail(table);
        EXPECT_FALSE(table.loading) << c.what;
        EXPECT_FALSE(table.paused) << c.what;
        EXPECT_TRUE(table.buttonEnabled) << c.what;
        EXPECT_FALSE(table.failure.empty()) << c.what;
        EXPECT_TRUE(table.transaction.empty()) << c.what;
        EXPECT_TRUE(report.send(table.upload("{}"))) << c.what << ": a new report may be sent";
    }
}

TEST_F(ProblemReportTest, LateOrOrphanAnswersAreDropped) {
    Table table;
    std::function<void(int)> late;
    {
        ProblemReport report(GameModeBot, table.screen());
        report.send(table.upload("{}"));
        wait(ProblemReport::kTimeoutSeconds + 1.f);
        // Copied because the second send replaces table.answer. Called after the time limit, it
        // must not show ID 12.
        late = table.answer;
        late(12);
        EXPECT_TRUE(table.transaction.empty()) << "given up already";
        report.send(table.upload("{}"));
    }
    // The Table outlives the inner scope, so a write by the orphaned callback would show up in its
    // transaction text.
    table.answer(13);  // the report is gone with its table
    EXPECT_TRUE(table.transaction.empty());
}

TEST_F(ProblemReportTest, OnlineTheGameIsNotPaused) {
    Table table;
    ProblemReport report(GameModeOnline, table.screen());
    report.send(table.upload("{}"));
    EXPECT_FALSE(table.paused);
    table.answer(5);
    EXPECT_EQ(table.transaction, "Transaction ID: 5");
}

}  // namespace
