#pragma once

#include <string>

#include "platform/kit/MainThread.h"
#include "platform/kit/Share.h"

namespace kit {

// A desktop has no share sheet: each share is kept as a JSON line in the
// writable folder's record, {"time":ms,"title","text","link","image"}, and
// counts as done (an empty one fails and is not kept).
class DesktopShare : public Share {
public:
    static constexpr const char* kFileName = "shares.jsonl";

    void share(const ShareContent& content) override;
    std::string getFilePath() const;

private:
    void record(const ShareContent& content) const;

    Lifeline lifeline_;
};

}  // namespace kit
