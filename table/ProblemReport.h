#pragma once

#include <functional>
#include <memory>
#include <string>

#include "table/GameTypes.h"

// The table's problem report: uploads a knowledge dump and shows the
// transaction id the server answers with, so that a report can be matched
// with the game afterwards. While the upload is under way the table shows
// its busy indicator and, in bot play, stands paused; every way the upload
// can end (an id, a refusal, no answer in time) takes both away again.
class ProblemReport {
public:
    static constexpr float kTimeoutSeconds = 30.f;
    static constexpr const char* kLoadingText = "Getting Transaction Id";
    static constexpr const char* kFailedText = "The report could not be sent. Please try again later.";

    // Builds the dump and hands it to the server; `onId` receives the
    // transaction id, or never comes when the reply is not valid.
    using Upload = std::function<void(std::function<void(int id)> onId)>;

    // What the table screen lends the report. Every entry may be empty.
    struct Screen {
        std::function<void(bool enabled)> setButtonEnabled;
        std::function<void(const std::string& text)> showLoading;
        std::function<void()> hideLoading;
        std::function<void(bool paused)> setPaused;
        std::function<void(const std::string& text)> setTransactionText;
        std::function<void(const std::string& message)> showFailure;
    };

    ProblemReport(GameMode mode, Screen screen);
    ~ProblemReport();
    ProblemReport(const ProblemReport&) = delete;
    ProblemReport& operator=(const ProblemReport&) = delete;

    // The send-data button: false (logged) while an upload is under way or
    // with no way to send.
    bool send(const Upload& upload);
    bool isPending() const { return pending_; }
    // "Transaction ID: " + the id.
    static std::string transactionText(int id);

private:
    void finish(unsigned serial, bool ok, int id);
    std::string timeoutKey() const;

    GameMode mode_;
    Screen screen_;
    bool pending_ = false;
    unsigned serial_ = 0;
    // Replies hold it weakly: one that comes after the report is gone is dropped.
    std::shared_ptr<ProblemReport*> self_;
};
