#pragma once

#include "platform/kit/MainThread.h"
#include "platform/kit/Share.h"

namespace kit {

// A desktop has no share sheet: the content is logged and the share counts
// as done (an empty one fails).
class DesktopShare : public Share {
public:
    void share(const ShareContent& content) override;

private:
    Lifeline lifeline_;
};

}  // namespace kit
