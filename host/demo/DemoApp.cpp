/*
 * Sets up a card table whose whole run is laid out in advance by timers and actions, then hands it
 * to the director. The deal ends at about 2 s, injected taps at 2.5 s play two cards through the
 * same touch listeners a finger would use, and an injected back key at 6 s ends the run. Playing a
 * card dispatches a custom event that carries the card's node. Reports from the callbacks go
 * through one printing helper that stamps them with virtual time.
 */
#include "host/demo/DemoApp.h"

#include <cstdarg>
#include <string>
#include <thread>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventCustom.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"

using namespace engine;

namespace demo {

namespace {

// Together these set the length of the deal: the last card waits 3 * 0.5 = 1.5 s and lands at 2 s.
// The taps at 2.5 s rely on that, so raising either value means moving them too.
constexpr int kCards = 4;
constexpr float kDealTime = 0.5f;

}  // namespace

void DemoApp::say(const char* fmt, ...) {
    // A longer message is cut to 255 characters, as vsnprintf keeps room for the terminator.
    char line[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::fprintf(out_, "[%7.3f s] %s\n", Director::getInstance()->getVirtualTime(), line);
}

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithRect("Donkey demo", Rect(0.f, 0.f, 1280.f, 720.f));
    // Frame and design size are both 16:9, so the scale is 2/3 on both axes and NoBorder crops
    // nothing.
    view->setDesignResolutionSize(1920.f, 1080.f, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setClearColor(Color4F(0.f, 0.f, 0.f, 0.f));
    const Size visible = director->getVisibleSize();
    say("launched: frame 1280x720, design 1920x1080, visible %.0fx%.0f", visible.width,
        visible.height);

    Scene* table = Scene::create();
    // Order -1 keeps the felt under the cards, which use 0 to 3. It is also a child of the scene,
    // which the card count in the back key handler allows for.
    table->addChild(LayerColor::create(Color4B(0, 90, 40, 255)), -1, "felt");
    const Vec2 centre(960.f, 540.f);

    // Deal: each card slides from the deck to its place, one after another.
    for (int i = 0; i < kCards; ++i) {
        Node* card = Node::create();
        card->setContentSize(Size(120.f, 180.f));
        card->setAnchorPoint(Vec2(0.5f, 0.5f));
        card->setPosition(centre);
        card->setTag(i + 1);
        table->addChild(card, i, "card" + std::to_string(i + 1));
        // The places are 660, 860, 1060 and 1260 across. Cards are 120 wide, so 80 stays free
        // between neighbours and a tap falls on one dealt card at most.
        const Vec2 place(660.f + 200.f * static_cast<float>(i), 200.f);
        card->runAction(Sequence::create(
            DelayTime::create(kDealTime * static_cast<float>(i)),
            EaseSineOut::create(MoveTo::create(kDealTime, place)),
            CallFuncN::create([this](Node* n) {
                say("dealt %s to (%.0f, %.0f)", n->getName().c_str(), n->getPositionX(),
                    n->getPositionY());
            }),
            nullptr));

        // A tap on a dealt card plays it onto the table.
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Returning true claims the touch; onTouchEnded comes only for a claimed one. The box is
        // in the scene's coordinates, since the card is its direct child.
        touch->onTouchBegan = [card](Touch* t, Event*) {
            return card->getBoundingBox().containsPoint(t->getLocation());
        };
        touch->onTouchEnded = [this, card, centre](Touch*, Event*) {
            say("tapped %s", card->getName().c_str());
            // The steps take 0.5 + 1 + 0.25 = 1.75 s, so a card tapped at 2.5 s is gone by about
            // 4.25 s. The event is sent while the card is still in the scene, as its listener
            // reads the node; RemoveSelf has to stay last.
            card->runAction(Sequence::create(
                Spawn::create(MoveTo::create(0.5f, centre), RotateBy::create(0.5f, 15.f), nullptr),
                CallFuncN::create([this](Node* n) {
                    say("%s is on the table", n->getName().c_str());
                    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                        "card_played", n);
                }),
                DelayTime::create(1.f), FadeOut::create(0.25f), RemoveSelf::create(), nullptr));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, card);
    }

    director->getEventDispatcher()->addCustomEventListener("card_played", [this](EventCustom* e) {
        // The cast holds only because the dispatch above passes a Node as user data; another
        // sender of this event must do the same.
        say("event card_played: %s", static_cast<Node*>(e->getUserData())->getName().c_str());
    });

    // The turn clock: every 0.5 s, ten times.
    table->schedule([this](float) { say("turn clock tick"); }, 0.5f, 9, 2.f, "turnClock");

    // A worker thread's result reaches the main thread at the next frame.
    table->scheduleOnce([this](float) {
        // The join holds this frame until the thread has finished, so "worker done" is printed
        // before the result, 5050, which is queued for the main thread.
        std::thread([this] {
            int sum = 0;
            for (int i = 1; i <= 100; ++i) sum += i;
            Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [this, sum] { say("worker result on the main thread: %d", sum); });
        }).join();
        say("worker done");
    }, 1.f, "worker");

    // The player taps two cards once they are dealt, then presses back.
    table->scheduleOnce([](float) {
        Scene* s = Director::getInstance()->getRunningScene();
        for (const char* name : {"card2", "card4"}) {
            Node* card = s->getChildByName(name);
            // The card's position serves as the tap point because it is the centre of the card,
            // its anchor being (0.5, 0.5).
            if (card) Director::getInstance()->getEventDispatcher()->injectTap(1, card->getPosition());
        }
    }, 2.5f, "taps");
    table->scheduleOnce([](float) {
        Director::getInstance()->getEventDispatcher()->injectBackKey();
    }, 6.f, "back");

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key != KeyCode::Back) return;
        // One is taken off for the felt: after two played cards three children remain, and 2 is
        // printed.
        say("back key: ending, %zu cards left", Director::getInstance()
                                                    ->getRunningScene()
                                                    ->getChildrenCount() - 1);
        Director::getInstance()->end();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, table);

    director->runWithScene(table);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

}  // namespace demo
