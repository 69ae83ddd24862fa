/*
 * Builds a tickable widget and turns its state into picture quads. create() runs init(), which
 * switches touches on, and hands back an autoreleased box. releaseUpEvent() and setSelected()
 * change one flag that appendQuads() reads at each draw.
 */
#include "platform/engine/ui/CheckBox.h"

#include "platform/engine/PixelQuads.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() {
    auto* box = new CheckBox();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
    CheckBox* box = create();
    if (box != nullptr) {
        box->background_ = background;
        box->backgroundSelected_ = backgroundSelected;
        box->cross_ = cross;
        box->backgroundDisabled_ = backgroundDisabled;
        box->crossDisabled_ = crossDisabled;
    }
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void CheckBox::releaseUpEvent() {
    // Held across the calls, as a listener may drop the last other reference to the box while its
    // members are still in use.
    retain();
    Widget::releaseUpEvent();
    selected_ = !selected_;
    if (callback_) {
        // The copy keeps the running function alive if the listener replaces itself through
        // addEventListener().
        const auto callback = callback_;
        callback(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
    }
    release();
}


void CheckBox::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    // Disabled wins over ticked, but an empty name falls through: a disabled, ticked box without a
    // disabled picture shows its selected one, or failing that the plain one.
    const std::string& box = !isEnabled() && !backgroundDisabled_.empty() ? backgroundDisabled_
                             : selected_ && !backgroundSelected_.empty()  ? backgroundSelected_
                                                                          : background_;
    pixelquads::namedPicture(*this, box, toCanvas, out);
    if (selected_) pixelquads::namedPicture(*this, !isEnabled() && !crossDisabled_.empty() ? crossDisabled_ : cross_,
                                            toCanvas, out);
}

}  // namespace ui
}  // namespace engine
