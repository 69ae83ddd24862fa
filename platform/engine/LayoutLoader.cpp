/*
 * Turns parsed layout descriptions into live node trees. A request by name goes through
 * fileForLayout to a path, through readSharedLayout to a parsed description, and on to build,
 * which makes one node, sets its common fields and calls itself for the children. A node of type
 * "ProjectNode" leads from build back into createNested, so the list of layouts now open travels
 * along to stop loops. The cache of parsed descriptions is the one state kept between calls and
 * sits behind a mutex; the nodes are made outside that lock.
 */
#include "platform/engine/LayoutLoader.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/layout/LayoutParser.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"

namespace engine {

namespace {

using layout::ColorDesc;
using layout::NodeDesc;

Color3B rgb(const ColorDesc& c) {
    return Color3B(c.r, c.g, c.b);
}

Color4B rgba(const ColorDesc& c) {
    return Color4B(c.r, c.g, c.b, c.a);
}

// One positive side is enough: (0, 40) counts as a size, and build then sets both sides, the zero
// included.
bool hasSize(const NodeDesc& d) {
    return d.size.x > 0.0f || d.size.y > 0.0f;
}

// Runs for every node that build makes, before its size is set and its children are added. For a
// placed layout it writes over what the layout's own root was given, so the placing node decides
// name, tag, position and the rest.
void applyNode(Node* node, const NodeDesc& d) {
    node->setName(d.name);
    node->setTag(d.tag);
    // Without an anchor in the description the node keeps the one its own type starts with.
    if (d.hasAnchor) {
        node->setAnchorPoint(Vec2(d.anchor.x, d.anchor.y));
    }
    node->setPosition(Vec2(d.position.x, d.position.y));
    node->setScaleX(d.scale.x);
    node->setScaleY(d.scale.y);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    // The cast does not clamp, so the description has to hold a value from 0 to 255.
    node->setOpacity(static_cast<std::uint8_t>(d.opacity));
    node->setColor(rgb(d.color));
    // Fading or tinting a panel (a timeline's opacity track, say) carries to
    // everything inside it.
    node->setCascadeOpacityEnabled(true);
    // The root of a placed layout already has children here; switching the cascade on hands them
    // the shown opacity and colour at once.
    node->setCascadeColorEnabled(true);
}

void applyWidget(ui::Widget* w, const NodeDesc& d) {
    // A widget's default for touch depends on its class, so it is changed only where the layout
    // states it; press zoom below follows the same rule.
    if (d.hasTouchEnabled) {
        w->setTouchEnabled(d.touchEnabled);
    }
    w->setSwallowTouches(d.swallowTouches);
    w->setPropagateTouchEvents(d.propagateTouches);
    w->setEnabled(d.enabled);
    w->setBright(d.bright);
    if (d.hasPressZoom) {
        w->setPressZoomEnabled(d.pressZoom);
    }
}

// Also used for scroll views, which take the same background and clipping fields. A background
// type other than "solid" or "gradient", the empty one included, means none.
void applyLayout(ui::Layout* l, const NodeDesc& d) {
    const std::string& type = d.backgroundColorType;
    l->setBackgroundColorType(type == "solid"      ? ui::Layout::BackgroundColorType::Solid
                              : type == "gradient" ? ui::Layout::BackgroundColorType::Gradient
                                                   : ui::Layout::BackgroundColorType::None);
    l->setBackgroundColor(rgb(d.backgroundColor));
    l->setBackgroundColorOpacity(static_cast<std::uint8_t>(d.backgroundOpacity));
    if (d.hasClipping) {
        l->setClippingEnabled(d.clipping);
    }
}

Rect insets(const NodeDesc& d) {
    return Rect(d.capInsets[0], d.capInsets[1], d.capInsets[2], d.capInsets[3]);
}

// Any other word, the empty one included, falls back to left; vAlign falls back to top in the same
// way.
ui::Text::HAlign hAlign(const std::string& s) {
    return s == "center" ? ui::Text::HAlign::Center : s == "right" ? ui::Text::HAlign::Right : ui::Text::HAlign::Left;
}

ui::Text::VAlign vAlign(const std::string& s) {
    return s == "center" ? ui::Text::VAlign::Center : s == "bottom" ? ui::Text::VAlign::Bottom : ui::Text::VAlign::Top;
}

// What kind of node was made, known from the type (no cast needed).
struct Made {
    // Null when the type is unknown or its create call failed; build puts a plain node in its
    // place.
    Node* node = nullptr;
    ui::Widget* widget = nullptr;
    // When set, it points to the same object as node and widget, so that build can size the inner
    // container.
    ui::ScrollView* scroll = nullptr;
};

// A null widget gives a null node too, so a failed create call reaches build just as an unknown
// type does.
Made widgetMade(ui::Widget* w) {
    return Made{w, w, nullptr};
}

// A node of the described type with the type's own fields set; a null node
// for a type we do not know.
Made makeTyped(const NodeDesc& d) {
    const std::string& t = d.type;
    if (t == "Node") {
        return Made{Node::create()};
    }
    if (t == "Layer") {
        return Made{Layer::create()};
    }
    if (t == "Sprite") {
        // A picture that cannot be found leaves an empty sprite in its place.
        Sprite* sprite = d.image.empty() ? nullptr : Sprite::create(d.image);
        // Sprite, Node, Layer and Scale9Sprite leave the widget pointer null, so build applies no
        // widget fields such as touch or enabled to them.
        return Made{sprite != nullptr ? sprite : Sprite::create()};
    }
    if (t == "Widget") {
        return widgetMade(ui::Widget::create());
    }
    if (t == "Layout" || t == "Panel") {
        ui::Layout* l = ui::Layout::create();
        if (l != nullptr) {
            applyLayout(l, d);
        }
        return widgetMade(l);
    }
    if (t == "ScrollView") {
        ui::ScrollView* s = ui::ScrollView::create();
        if (s != nullptr) {
            applyLayout(s, d);
            // Vertical is the fallback for a missing or unknown direction; "none" has to be
            // written out.
            s->setDirection(d.direction == "horizontal" ? ui::ScrollView::Direction::Horizontal
                            : d.direction == "both"     ? ui::ScrollView::Direction::Both
                            : d.direction == "none"     ? ui::ScrollView::Direction::None
                                                        : ui::ScrollView::Direction::Vertical);
            s->setScrollBarEnabled(d.scrollBar);
            s->setBounceEnabled(d.bounce);
        }
        return Made{s, s, s};
    }
    if (t == "Button") {
        ui::Button* b = ui::Button::create(d.image, d.pressedImage, d.disabledImage);
        if (b != nullptr) {
            b->setTitleText(d.text);
            b->setTitleFontName(d.font);
            b->setTitleFontSize(d.fontSize);
            b->setTitleColor(rgb(d.textColor));
        }
        return widgetMade(b);
    }
    if (t == "Text") {
        ui::Text* x = ui::Text::create(d.text, d.font, d.fontSize);
        if (x != nullptr) {
            x->setTextColor(rgba(d.textColor));
            if (d.outline.enabled) {
                x->enableOutline(rgba(d.outline.color), d.outline.size);
            }
            x->setTextHorizontalAlignment(hAlign(d.hAlign));
            x->setTextVerticalAlignment(vAlign(d.vAlign));
            // The described height is not used for a text: a size of (200, 60) gives an area of
            // 200 by 0, and build later skips setContentSize for this type.
            if (d.size.x > 0.0f) {
                x->setTextAreaSize(Size(d.size.x, 0.0f));  // wraps; the height follows the text
            }
        }
        return widgetMade(x);
    }
    if (t == "TextField") {
        ui::TextField* f = ui::TextField::create(d.placeholder, d.font, d.fontSize);
        if (f != nullptr) {
            f->setMaxLength(static_cast<std::size_t>(d.maxLength));
            f->setString(d.text);
            f->setPlaceHolderColor(rgba(d.placeholderColor));
            f->setTextColor(rgba(d.textColor));
            f->setPasswordEnabled(d.password);
        }
        return widgetMade(f);
    }
    if (t == "CheckBox") {
        ui::CheckBox* c = ui::CheckBox::create(d.image, d.pressedImage, d.crossImage, d.disabledImage, "");
        if (c != nullptr) {
            c->setSelected(d.selected);
        }
        return widgetMade(c);
    }
    if (t == "Slider") {
        ui::Slider* s = ui::Slider::create();
        if (s != nullptr) {
            s->loadBarTexture(d.image);
            // The cast cuts the fraction off: 37.9 becomes 37.
            s->setPercent(static_cast<int>(d.percent));
        }
        return widgetMade(s);
    }
    if (t == "ImageView") {
        ui::ImageView* v = ui::ImageView::create(d.image);
        // Nine-part stretching is switched on only when the layout gives insets; otherwise the
        // picture stays an ordinary one. The Scale9Sprite branch passes its insets along in either
        // case.
        if (v != nullptr && d.hasCapInsets) {
            v->setScale9Enabled(true);
            v->setCapInsets(insets(d));
        }
        return widgetMade(v);
    }
    if (t == "Scale9Sprite") {
        return Made{ui::Scale9Sprite::create(d.image, insets(d))};
    }
    return Made{};
}

}  // namespace

std::string LayoutLoader::fileForLayout(const std::string& layoutName) {
    // The name becomes part of a path below layouts/, so one that could lead out of that folder is
    // refused. The test for ".." is a plain text search and refuses "a..b" as well.
    if (layoutName.empty() || layoutName.find("..") != std::string::npos || layoutName.front() == '/') {
        return "";
    }
    std::string base = layoutName;
    const std::string ext = ".csb";
    // The ending is optional: "GameRoom.csb" is cut from 12 to 8 characters and gives the same
    // path as "GameRoom". The size must be greater than that of the ending, so a bare ".csb" is
    // not cut down to nothing.
    if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0) {
        base.resize(base.size() - ext.size());
    }
    return "layouts/" + base + ".json";
}

// Gives the caller a copy of its own, which it may change without touching the cached description.
// On failure out is left as it was.
bool LayoutLoader::readLayout(const std::string& layoutName, layout::LayoutDesc& out) {
    const std::shared_ptr<const layout::LayoutDesc> desc = readSharedLayout(layoutName);
    if (!desc) return false;
    out = *desc;
    return true;
}

// Fetches the text on every call, even for a layout parsed before, since the text is what tells
// whether the cached description still holds. The result is const because several callers may
// share it.
std::shared_ptr<const layout::LayoutDesc> LayoutLoader::readSharedLayout(const std::string& layoutName) {
    const std::string file = fileForLayout(layoutName);
    if (file.empty()) {
        engine::log("layout \"%s\": not a layout name", layoutName.c_str());
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    // Shared: a layout kept by the file look-ups is compared, not copied.
    std::shared_ptr<const std::string> text = files->getSharedStringFromFile(file);
    if (!text) {
        if (!files->isFileExist(file)) {
            engine::log("layout \"%s\": no file %s", layoutName.c_str(), file.c_str());
            return nullptr;
        }
        text = std::make_shared<const std::string>();  // there but unreadable: damaged
    }
    // A table reads the same few layouts for every seat of every game, and
    // the same bytes always give the same description: each text is parsed
    // once. Kept by the file with its bytes, so a changed file is read anew.
    static std::mutex lock;
    static std::unordered_map<std::string,
                              std::pair<std::shared_ptr<const std::string>, std::shared_ptr<const layout::LayoutDesc>>>
        parsed;
    constexpr std::size_t kMaxParsed = 64;
    {
        // Held for the look-up and again for the store, but not while parsing, so a long parse
        // does not hold up other threads. Two threads may then parse the same text at once; both
        // get a valid description and the later store stays.
        std::lock_guard<std::mutex> hold(lock);
        const auto known = parsed.find(file);
        // The pointer test comes first because it is cheap: the same shared text needs no
        // comparison. Different pointers are still a match when the bytes are equal.
        if (known != parsed.end() && (known->second.first == text || *known->second.first == *text)) {
            return known->second.second;
        }
    }
    auto desc = std::make_shared<layout::LayoutDesc>();
    std::string error;
    if (!layout::LayoutParser::parse(*text, *desc, error)) {
        engine::log("layout \"%s\": %s is damaged: %s", layoutName.c_str(), file.c_str(), error.c_str());
        // A failure is not stored, so each later request parses and logs again.
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(lock);
    // A simple bound: when a store finds 64 entries, all are dropped first. Descriptions in use
    // survive, since their holders own a share of them, and dropped ones are parsed again when
    // next needed.
    if (parsed.size() >= kMaxParsed) parsed.clear();
    parsed[file] = std::make_pair(text, desc);
    return desc;
}

Node* LayoutLoader::createNode(const std::string& layoutName) {
    std::vector<std::string> open;
    return createNested(layoutName, open, nullptr);
}

Node* LayoutLoader::createNode(const layout::LayoutDesc& desc, const std::string& layoutName) {
    // The description counts as open under its name, so a node inside it that places the same name
    // is caught, and it takes up one of the allowed levels.
    std::vector<std::string> open{layoutName};
    return build(desc.root, layoutName, open);
}

Node* LayoutLoader::createNested(const std::string& layoutName, std::vector<std::string>& openLayouts,
                                 timeline::TimelineData* timelineOut) {
    // Only the layouts on the path from the outermost one down are listed, so one layout may stand
    // twice side by side. Names are compared as given: a layout opened as "Room" that places
    // "Room.csb" is caught one level later.
    if (std::find(openLayouts.begin(), openLayouts.end(), layoutName) != openLayouts.end()) {
        engine::log("layout \"%s\": contains itself", layoutName.c_str());
        return nullptr;
    }
    // The outermost layout meets an empty list, so with a limit of 8 the chain may hold eight
    // layouts and the ninth is refused.
    if (static_cast<int>(openLayouts.size()) >= kMaxNestedLayouts) {
        engine::log("layout \"%s\": layouts nested too deeply", layoutName.c_str());
        return nullptr;
    }
    // This share must last through build: a nested load may empty the cache, and the description
    // being walked would go with it.
    const std::shared_ptr<const layout::LayoutDesc> desc = readSharedLayout(layoutName);
    if (!desc) {
        return nullptr;
    }
    openLayouts.push_back(layoutName);
    Node* root = build(desc->root, layoutName, openLayouts);
    openLayouts.pop_back();
    // On failure timelineOut is not touched, so build's empty default stays and no timeline is
    // run.
    if (root != nullptr && timelineOut != nullptr) {
        *timelineOut = desc->timeline;
    }
    return root;
}

timeline::ActionTimeline* LayoutLoader::createTimeline(const std::string& layoutName) {
    const std::shared_ptr<const layout::LayoutDesc> desc = readSharedLayout(layoutName);
    if (!desc) {
        return timeline::ActionTimeline::create();
    }
    return timeline::ActionTimeline::create(desc->timeline);
}

Node* LayoutLoader::build(const NodeDesc& d, const std::string& layoutName, std::vector<std::string>& openLayouts) {
    Node* node = nullptr;
    Made made;
    bool kindKnown = true;
    if (d.type == "ProjectNode") {
        kindKnown = false;  // the placed layout's root may be of any kind
        timeline::TimelineData nested;
        // The nested layout is built completely before anything of the placing node is applied.
        // Its timeline comes back in nested, because createNested does not run it itself.
        node = d.file.empty() ? nullptr : createNested(d.file, openLayouts, &nested);
        if (node == nullptr) {
            engine::log("layout \"%s\": node \"%s\" stands for a layout that cannot be loaded (\"%s\")",
                        layoutName.c_str(), d.name.c_str(), d.file.c_str());
            node = Node::create();
        } else if (!nested.clips.empty()) {
            // The placed layout runs its own timeline, found by the node's tag.
            timeline::ActionTimeline* tl = timeline::ActionTimeline::create(std::move(nested));
            tl->setTag(d.tag);
            // The tree is not in a running scene yet, so Node::runAction adds the timeline paused;
            // it starts when the node enters.
            node->runAction(tl);
        }
    } else {
        made = makeTyped(d);
        node = made.node;
        if (node == nullptr) {
            made = Made{};
            engine::log("layout \"%s\": node \"%s\" has the unknown type \"%s\"; made a plain node",
                        layoutName.c_str(), d.name.c_str(), d.type.c_str());
            // The plain node keeps the described place, name and children, so one bad entry does
            // not cost the subtree below it.
            node = Node::create();
        }
    }
    if (node == nullptr) {
        return nullptr;
    }
    if (!kindKnown) {
        // A placed layout's root arrives as a bare Node pointer, so its kind has to be asked for
        // at run time. makeTyped already knows it for the other types.
        made.widget = dynamic_cast<ui::Widget*>(node);
        made.scroll = dynamic_cast<ui::ScrollView*>(node);
    }
    applyNode(node, d);
    if (made.widget != nullptr) {
        applyWidget(made.widget, d);
    }
    // A text measures itself; a sprite with a picture has the picture's size.
    const bool sizedByContent =
        d.type == "Text" || (d.type == "Sprite" && node->getContentSize().width > 0.0f);
    // An empty sprite has no width of its own and so takes the described size, which keeps its
    // space in the layout.
    if (hasSize(d) && !sizedByContent) {
        node->setContentSize(Size(d.size.x, d.size.y));
    }
    if (ui::ScrollView* scroll = made.scroll) {
        scroll->setInnerContainerSize(d.hasInnerSize ? Size(d.innerSize.x, d.innerSize.y) : scroll->getContentSize());
    }
    // Children are added in file order, and the arrival number from addChild breaks ties, so among
    // equal z-orders the later entry is drawn on top.
    for (const NodeDesc& childDesc : d.children) {
        Node* child = build(childDesc, layoutName, openLayouts);
        if (child != nullptr) {
            node->addChild(child, childDesc.zOrder);
        }
    }
    return node;
}

}  // namespace engine
