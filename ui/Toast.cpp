/*
 * Builds a banner with a greeting and an icon, adds it to a parent node and takes it away by a
 * timer. create() does the setup through initWith(), which joins the parent only once the parts
 * are built, so a failed build leaves the parent untouched. Two clocks then run side by side: an
 * action sequence moves the banner, and a scheduled callback calls dismiss() to remove the whole
 * layer.
 */
#include "ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "core/ResolutionManager.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace {
const char* const kDismissKey = "Toast.dismiss";
// Seconds for one slide. A toast of 3 seconds slides for 0.25, waits 2.5 and slides back for 0.25;
// under 0.5 seconds the wait is 0 and the timer removes the toast while it is still sliding.
constexpr float kSlide = 0.25f;
}  // namespace

Toast* Toast::create(const char* name, float seconds, engine::Node* parent) {
    return create(std::string(name != nullptr ? name : ""), seconds, parent);
}

Toast* Toast::create(const std::string& name, float seconds, engine::Node* parent) {
    if (parent == nullptr) {
        engine::log("Toast: no screen to show it on");
        return nullptr;
    }
    Toast* toast = new Toast();
    if (toast->initWith(name, seconds, parent)) {
        toast->autorelease();
        return toast;
    }
    // Gives back the reference from new, as autorelease() is reached only on success.
    toast->release();
    return nullptr;
}

bool Toast::initWith(const std::string& name, float seconds, engine::Node* parent) {
    if (!engine::Layer::init()) return false;
    // NaN, infinite and negative times become 0, so the delay and the timer get a usable number.
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size V = director->getVisibleSize();
    const engine::Vec2 O = director->getVisibleOrigin();

    // 1-2. The banner, just above the top edge, slides in.
    auto* banner = engine::ui::Scale9Sprite::create(kBannerImage);
    if (banner == nullptr) return false;
    const float bannerHeight = 0.165f * V.height;
    banner->setContentSize(engine::Size(O.x + V.width, bannerHeight));
    banner->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The anchor is the banner's top centre. With a visible height of 1000 and origin 0 the banner
    // is 165 high: at y = 1165 its lower edge just touches the top of the screen, at 1000 it is
    // fully in view.
    const engine::Vec2 hidden(O.x + V.width / 2.0f, O.y + V.height + bannerHeight);
    const engine::Vec2 shown(O.x + V.width / 2.0f, O.y + V.height);
    banner->setPosition(hidden);
    banner->setColor(engine::Color3B(225, 225, 225));
    addChild(banner, 0);
    banner_ = banner;

    // 3. The greeting.
    const bool large = ResolutionManager::getInstance()->getLayoutWidth() == ResolutionManager::kLargeLayoutWidth;
    engine::Label* label = engine::Label::createWithSystemFont("Welcome back, " + name, "Fonts/arial.ttf",
                                                               large ? 90.0f : 45.0f);
    if (label == nullptr) return false;
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setScale(0.5f);
    label->setPosition(banner->getContentSize().width / 2.0f, banner->getContentSize().height / 2.0f);
    banner->addChild(label, 1);
    label_ = label;

    // 4. In, then out again from (seconds - 0.25) on, counted from the
    // start: the banner is back above the edge when the toast goes.
    banner->runAction(engine::Sequence::create(engine::MoveTo::create(kSlide, shown),
                                               engine::DelayTime::create(std::max(0.0f, seconds - 2.0f * kSlide)),
                                               engine::MoveTo::create(kSlide, hidden), nullptr));

    // 5. The games-account icon on a white square, left of the text.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIconFrame)) {
        icon->setScale(0.25f);
        // The label is shown at half scale, so a quarter of its unscaled width reaches its left
        // edge; the icon's own shown width is then added. A label 400 wide and an icon 200 wide
        // give an offset of 100 + 50 = 150.
        const engine::Vec2 at(label->getPositionX() - 0.25f * label->getContentSize().width -
                                  icon->getContentSize().width * icon->getScaleX(),
                              label->getPositionY());
        if (auto* square = engine::ui::Scale9Sprite::create(kBannerImage)) {
            const float side = 1.2f * icon->getContentSize().height * icon->getScaleY();
            square->setContentSize(engine::Size(side, side));
            square->setPosition(at);
            // The square and the icon share the same order, so the square is added first to lie
            // behind.
            banner->addChild(square, 2);
        }
        icon->setPosition(at);
        banner->addChild(icon, 2);
    } else {
        engine::log("Toast: sprite frame %s is not loaded, no icon", kIconFrame);
    }

    // 6.
    parent->addChild(this, kZOrder);
    schedule([this](float dt) { dismiss(dt); }, seconds, kDismissKey);
    return true;
}

void Toast::dismiss(float) {
    // The timer was set with an interval and no repeat count, so it is ended here to fire just
    // once.
    unschedule(kDismissKey);
    // Kept until the frame ends: this runs inside the toast's own schedule.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
