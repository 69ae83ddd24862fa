#pragma once

#include <functional>
#include <string>

#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a released touch ticks or unticks. The touch listener sees the
// state from before the release (the box flips after it), then the check-box
// listener hears the new state.
//
// Drawn as its box (the selected box when it is ticked and has one, the
// disabled one while disabled) with the cross over it while ticked.
class CheckBox : public Widget, public PixelDrawable {
public:
    using Callback = std::function<void(Ref* sender, CheckBoxEventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);
    bool init() override;

    // Sets the state without telling the listener.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    const std::string& getBackgroundImage() const { return background_; }
    const std::string& getCrossImage() const { return cross_; }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    CheckBox() = default;
    void releaseUpEvent() override;

private:
    bool selected_ = false;
    Callback callback_;
    std::string background_;
    std::string backgroundSelected_;
    std::string cross_;
    std::string backgroundDisabled_;
    std::string crossDisabled_;
};

}  // namespace ui
}  // namespace engine
