#pragma once

#include <string>

#include "platform/engine/PixelDrawable.h"
#include "platform/engine/Rect.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture widget (a panel's art, an icon), drawn over its size (its
// picture's size when it has none); nine-slice stretching on demand.
class ImageView : public Widget, public PixelDrawable {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);

    void loadTexture(const std::string& file) { file_ = file; }
    const std::string& getTextureFile() const { return file_; }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    ImageView() = default;

private:
    std::string file_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace ui
}  // namespace engine
