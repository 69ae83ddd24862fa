/*
 * A pop-up that lets the player pick one of three levels or dismiss it by its blanket. It is built
 * hidden; showing it plays "Appear", and the level buttons first answer when that clip is done.
 * Every way out runs through the same steps: "Disappear" plays, then the pop-up hides and the
 * callback of the choice runs. A flag marks a choice under way, from the start of closing until
 * the next showing, and holds off the back key meanwhile.
 */
#include "screens/BotPlayPopup.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "ui/ScreenBindings.h"
#include "ui/UIMangaer.h"

using engine::ui::NodeFinder;
using engine::ui::TouchEventType;
using engine::ui::Widget;

BotPlayPopup* BotPlayPopup::create(Callback basic, Callback intermediate, Callback advance, Callback blanket) {
    auto* popup = new BotPlayPopup();
    if (popup->initWith(std::move(basic), std::move(intermediate), std::move(advance), std::move(blanket))) {
        popup->autorelease();
        return popup;
    }
    // A failed init drops the only reference, so the caller gets null and has nothing to free. On
    // success the pop-up is autoreleased, and the caller must add it to a parent or retain it to
    // keep it.
    popup->release();
    return nullptr;
}

bool BotPlayPopup::initWith(Callback basic, Callback intermediate, Callback advance, Callback blanket) {
    if (!engine::Layer::init()) return false;
    basicCallback_ = std::move(basic);
    intermediateCallback_ = std::move(intermediate);
    advanceCallback_ = std::move(advance);
    blanketCallback_ = std::move(blanket);

    engine::Node* layout = clips_.load(this, kLayout);
    if (layout == nullptr) return false;
    // Fitting is optional: without a fitter the layout is used as loaded.
    if (auto fitter = UIMangaer::create(layout)) fitter->basicLayerSetup();

    using namespace std::placeholders;
    buttons_ = NodeFinder::find(layout, "center/buttons");
    btnBasic_ = NodeFinder::findAs<Widget>(buttons_, "btnBasic");
    btnIntermidiate_ = NodeFinder::findAs<Widget>(buttons_, "btnIntermidiate");
    btnAdvance_ = NodeFinder::findAs<Widget>(buttons_, "btnAdvance");
    blanket_ = NodeFinder::findAs<Widget>(layout, "blanket");
    // Checked once here, so the other methods use these four widgets without a null test.
    if (btnBasic_ == nullptr || btnIntermidiate_ == nullptr || btnAdvance_ == nullptr || blanket_ == nullptr) {
        engine::log("BotPlayPopup: layout %s lacks a level button or the blanket", kLayout);
        return false;
    }
    // The listeners hold a bare this, so the widgets must not outlive the pop-up.
    btnBasic_->addTouchEventListener(std::bind(&BotPlayPopup::onBasicButtonPressed, this, _1, _2));
    btnIntermidiate_->addTouchEventListener(std::bind(&BotPlayPopup::onIntermediateButtonPressed, this, _1, _2));
    btnAdvance_->addTouchEventListener(std::bind(&BotPlayPopup::onAdvanceButtonPressed, this, _1, _2));
    blanket_->addTouchEventListener(std::bind(&BotPlayPopup::onBalnketPressed, this, _1, _2));

    // Off until the first "Appear" has finished, which keeps a touch from choosing a level while
    // the buttons are still coming in.
    for (Widget* level : {btnBasic_, btnIntermidiate_, btnAdvance_}) level->setTouchEnabled(false);
    // The back key closes it as the blanket does, without the click; once a
    // choice is under way it waits for that choice.
    screen::bindPopupBackKey(this, [this] {
        if (!choosing_) close(blanket_, [this] { closeAndRun(blanketCallback_, false); });
        return true;
    });
    setVisible(false);
    return true;
}

void BotPlayPopup::show() {
    // Undoes what the last closing left behind: the flag was set, and the blanket may have been
    // switched off by its own touch.
    choosing_ = false;
    blanket_->setTouchEnabled(true);
    // Only switched off by their own touch: on later openings the levels
    // answer during "Appear" too.
    clips_.play("Appear", [this] {
        for (Widget* level : {btnBasic_, btnIntermidiate_, btnAdvance_}) level->setTouchEnabled(true);
    });
    setVisible(true);
}

void BotPlayPopup::choose(Widget* touched, Callback action) {
    screen::playClick();
    close(touched, std::move(action));
}

void BotPlayPopup::close(Widget* touched, Callback action) {
    // Set before the clip starts, so the back key cannot begin a second closing while "Disappear"
    // plays. The action is handed to the clip, not run here.
    choosing_ = true;
    touched->setTouchEnabled(false);
    clips_.play("Disappear", std::move(action));
}

void BotPlayPopup::closeAndRun(const Callback& callback, bool needsCallback) {
    // The level buttons ask for a callback, and without one this returns before hiding. The
    // blanket passes false, so it hides the pop-up with or without a callback.
    if (needsCallback && !callback) return;
    setVisible(false);
    // A copy: the callback may replace the screen, and with it this pop-up.
    if (Callback run = callback) run();
}

void BotPlayPopup::onBalnketPressed(engine::Ref*, TouchEventType type) {
    // A touch reports several stages. Acting on Ended alone makes one touch count as one choice.
    if (type != TouchEventType::Ended) return;
    choose(blanket_, [this] { closeAndRun(blanketCallback_, false); });
}

void BotPlayPopup::onBasicButtonPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    choose(btnBasic_, [this] { closeAndRun(basicCallback_, true); });
}

void BotPlayPopup::onIntermediateButtonPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    choose(btnIntermidiate_, [this] { closeAndRun(intermediateCallback_, true); });
}

void BotPlayPopup::onAdvanceButtonPressed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // The callback is read when the action runs, not when the button is touched.
    choose(btnAdvance_, [this] { closeAndRun(advanceCallback_, true); });
}
