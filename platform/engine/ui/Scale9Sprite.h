#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/Rect.h"

namespace engine {
namespace ui {

// A picture stretched to its content size by nine slices: the corners keep
// their size, the edges and the middle stretch. The cap insets name the
// middle slice in the picture; empty insets use the middle third.
class Scale9Sprite : public Node, public PixelDrawable {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    bool init() override;

    void setFile(const std::string& file) { file_ = file; }
    const std::string& getFile() const { return file_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Scale9Sprite() = default;

private:
    std::string file_;
    Rect capInsets_;
};

}  // namespace ui
}  // namespace engine
