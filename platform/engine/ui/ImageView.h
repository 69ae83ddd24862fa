#pragma once

#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture widget (a panel's art, an icon); nine-slice stretching on demand.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);

    void loadTexture(const std::string& file) { file_ = file; }
    const std::string& getTextureFile() const { return file_; }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

protected:
    ImageView() = default;

private:
    std::string file_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace ui
}  // namespace engine
