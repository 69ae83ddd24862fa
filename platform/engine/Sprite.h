#pragma once

#include <string>

#include "platform/engine/BlendFunc.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/Rect.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node showing a rectangle of a texture: a whole picture file, part of
// one, or a named sprite frame. The content size is the frame's untrimmed
// size; a trimmed frame sits at its offset inside it. Colour and opacity
// tint the pixels. Two-phase: create(...) returns null when the picture or
// frame cannot be found (logged).
class Sprite : public Node, public PixelDrawable {
public:
    // An empty sprite (no texture, zero size).
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Changes the picture only; the texture rectangle stays.
    virtual void setTexture(Texture2D* texture);
    // Loads the file and shows all of it (rectangle = the whole texture).
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }

    // Sets the rectangle and the content size to its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Centre offset of a trimmed frame inside the content size.
    const Vec2& getOffsetPosition() const { return frameOffset_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new frame (autoreleased) of what is shown now.
    SpriteFrame* getSpriteFrame() const;
    // Same texture and rectangle as the frame.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; blendSet_ = true; }
    // The set function, else the texture's default (premultiplied or not).
    BlendFunc getBlendFunc() const;

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;
    std::string getDescription() const override;

protected:
    Sprite() = default;
    ~Sprite() override;

private:
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_;
    bool blendSet_ = false;
};

}  // namespace engine
