/*
 * Drives screens as a player would, by reading what is shown, tapping it and letting virtual time
 * pass. ScreenDriver advances the director directly, so its frames take no real waiting. LateReply
 * instead pumps in real time, since it waits on a server: its constructor has the reply held, and
 * deliver() lets it go after the test has changed what is on screen. visitsLeaveNoObjects repeats
 * a visit and compares live object counts.
 */
#include "tests/support/ScreenDriver.h"

#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/network/HttpClient.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"

namespace testsupport {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames after a late answer, for whatever it would set off (a clip, a
// scheduled step) to run.
constexpr float kAfterDelivery = 1.0f;

// Shown on screen: the node and every parent visible.
bool shows(const engine::Node* node) {
    // The node's own flag is not enough, as a visible child of a hidden parent is not drawn.
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

// The finger gets its frames and pauses through these callbacks, so a gesture moves the same
// director clock as frame() and pass().
ScreenDriver::ScreenDriver()
    : finger_([this] { frame(); }, [this](double seconds) { pass(static_cast<float>(seconds)); }) {}

void ScreenDriver::frame() { engine::Director::getInstance()->advance(kFrame); }

void ScreenDriver::pass(float seconds) { engine::Director::getInstance()->advance(seconds); }

engine::Scene* ScreenDriver::running() const { return engine::Director::getInstance()->getRunningScene(); }

std::string ScreenDriver::screenText() {
    view_.read(running());
    return view_.render();
}

void ScreenDriver::tap(engine::Node* node) {
    if (node == nullptr) {
        ADD_FAILURE() << "tap on no node";
        return;
    }
    const engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted: a 100 by 40 node is tapped
    // at its local (50, 20), wherever its parents put it.
    finger_.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

// Looks first for a control in the freshly read view, then for a node of that name, which must be
// visible. Finding neither gives false and no test failure, so the caller has to check the result.
bool ScreenDriver::tap(const std::string& what) {
    view_.read(running());
    if (const desktop::TerminalView::Control* control = view_.find(what)) {
        finger_.tap(control->point);
        return true;
    }
    engine::Scene* scene = running();
    engine::Node* node = scene ? scene->findDescendantByName(what) : nullptr;
    if (node == nullptr || !shows(node)) return false;
    tap(node);
    return true;
}

::testing::AssertionResult visitsLeaveNoObjects(int times, const std::function<void()>& visit) {
    // Objects made once and then kept, such as caches, appear during this visit, so the baseline
    // is counted after it.
    visit();
    if (::testing::Test::HasFatalFailure()) return ::testing::AssertionFailure() << "the first visit failed";
    const std::size_t start = engine::Ref::getLiveCount();
    for (int i = 1; i <= times; ++i) {
        visit();
        if (::testing::Test::HasFatalFailure()) return ::testing::AssertionFailure() << "visit " << i << " failed";
        const std::size_t now = engine::Ref::getLiveCount();
        // A lower count fails as well. Checking after each visit makes the message name the first
        // one that changed the count.
        if (now != start)
            return ::testing::AssertionFailure() << "after visit " << i << " of " << times << " the live count is "
                                                 << now << ", not " << start << " as after the first visit";
    }
    return ::testing::AssertionSuccess();
}

LateReply::LateReply(const GameServerControl& control, std::string method)
    : control_(control), method_(std::move(method)) {
    // Counted before the reply is scripted, so deliver() can tell the held request from earlier
    // ones: with two already received, it waits for a third.
    before_ = control_.queries(method_).size();
    // The method name goes into the JSON unescaped, so it must contain no quotes or backslashes.
    control_.script(R"({"method":")" + method_ + R"(","hold":true})");
}

::testing::AssertionResult LateReply::deliver(double seconds) {
    const std::string& method = method_;
    const GameServerControl& control = control_;
    const std::size_t before = before_;
    // The reply may be released only once the request has reached the server. `seconds` bounds
    // this wait and the one below separately, so deliver() can take about twice that.
    if (!pumpUntil([&] { return control.queries(method).size() > before; }, seconds))
        return ::testing::AssertionFailure() << "the server received no " << method;
    control.call("release", R"({"method":")" + method + "\"}");
    // Waits for the whole client to fall idle, so any other request still pending holds this up
    // too.
    if (!pumpUntil([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; }, seconds))
        return ::testing::AssertionFailure() << "the answer to " << method << " never arrived";
    engine::Director::getInstance()->advance(kAfterDelivery);
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
