/*
 * Builds a modal layer over the running scene and takes it away again. showOverRunningScene
 * creates it, initWith lays out a touch-swallowing blanket, a centred box with the names and the
 * button, and both the button and the back key end in close. The layout is computed once from the
 * visible size, so the popup does not follow later changes to the list or the screen.
 */
#include "platform/kit/AchievementsPopup.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"

namespace kit {

namespace {

const char* const kFont = "Fonts/arial.ttf";
const engine::Color3B kBoxColour{30, 60, 110};

engine::ui::Text* line(const std::string& text, float size, const engine::Vec2& at) {
    engine::ui::Text* label = engine::ui::Text::create(text, kFont, size);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    return label;
}

}  // namespace

AchievementsPopup* AchievementsPopup::showOverRunningScene(const std::vector<std::string>& unlocked) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    auto* popup = new AchievementsPopup();
    if (!popup->initWith(unlocked)) {
        // The popup has no parent yet, so the reference made by new must be given back here; on
        // success autorelease hands it over instead.
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    scene->addChild(popup, kZOrder);
    return popup;
}

bool AchievementsPopup::initWith(const std::vector<std::string>& unlocked) {
    if (!engine::Layer::init()) return false;
    setName(kName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The layer covers just the visible area and sits at its origin, so the positions below count
    // from the visible corner and need no offset.
    setContentSize(visible);
    setPosition(origin);

    // The screen under it takes no touches while it shows.
    engine::ui::Layout* blanket = engine::ui::Layout::create();
    blanket->setName("blanket");
    blanket->setContentSize(visible);
    blanket->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::Solid);
    blanket->setBackgroundColor(engine::Color3B(0, 0, 0));
    blanket->setBackgroundColorOpacity(160);
    blanket->setTouchEnabled(true);
    blanket->setSwallowTouches(true);
    addChild(blanket);

    // Spacing and font sizes scale with this unit, which stops shrinking at 12 for heights under
    // 264. A visible height of 440 gives 20, and a box 352 high.
    const float text = std::max(12.0f, visible.height / 22.0f);
    const engine::Size boxSize(visible.width * 0.6f, visible.height * 0.8f);
    engine::ui::Layout* box = engine::ui::Layout::create();
    box->setName("box");
    box->setContentSize(boxSize);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    box->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::Solid);
    box->setBackgroundColor(kBoxColour);
    addChild(box);

    // y runs downwards from the top of the box. With text = 20 and a box 352 high, the title is
    // centred at 322, the first name at 282 and the second at 254.
    float y = boxSize.height - 1.5f * text;
    box->addChild(line(kTitle, text * 1.2f, engine::Vec2(boxSize.width / 2.0f, y)));
    y -= 2.0f * text;
    if (unlocked.empty()) box->addChild(line(kNoneYet, text, engine::Vec2(boxSize.width / 2.0f, y)));
    for (const std::string& name : unlocked) {
        box->addChild(line(name, text, engine::Vec2(boxSize.width / 2.0f, y)));
        y -= 1.4f * text;
    }

    engine::ui::Button* close = engine::ui::Button::create();
    close->setName("btnClose");
    close->setTitleText("CLOSE");
    close->setTitleFontName(kFont);
    close->setTitleFontSize(text);
    close->setContentSize(engine::Size(boxSize.width / 3.0f, 2.0f * text));
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With text = 20 the button is 40 high and centred at 30, so it covers 10 to 50 from the
    // bottom of the box.
    close->setPosition(engine::Vec2(boxSize.width / 2.0f, 1.5f * text));
    close->setTouchEnabled(true);
    close->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) this->close();
    });
    box->addChild(close);

    // Drawn over the screen, it hears the back key before the screen does.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // close hides the popup before detaching it, so a key release that still arrives
        // afterwards is ignored.
        if (key != engine::KeyCode::Back || !isVisible()) return;
        // The event is stopped first, so that one press does not close the popup and also act on
        // the screen beneath.
        event->stopPropagation();
        this->close();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void AchievementsPopup::close() {
    // Hiding comes first because the key handler tests visibility. Removal comes last since it may
    // drop the final reference, so nothing may touch the object after it.
    setVisible(false);
    removeFromParent();
}

}  // namespace kit
