/*
 * Builds sprites from files, textures or sprite frames and turns their state into one quad for the
 * renderer. The picture-based creators run through make and an init method, and end in the
 * initWithTexture that takes a rectangle, which sets texture, rectangle and content size together.
 * A sprite frame then adds its trim offset and untrimmed size on top. appendQuads reads that
 * shared state and emits nothing while there is no texture or the rectangle has no area.
 */
#include "platform/engine/Sprite.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Finishes two-phase creation: a sprite whose init fails gives up its creation reference and the
// caller gets null; otherwise that reference goes to autorelease. Callers do the new themselves
// because the constructor is protected and this helper is not a member.
template <class Init>
Sprite* make(Sprite* sprite, Init&& init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(),
                [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

// The centre anchor is set here, so every init path of this class that succeeds starts with it.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        log("Sprite: empty file name");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    // Goes on through the virtual initWithTexture, so a subclass that overrides it also sees
    // sprites made from files.
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    Rect rect(Vec2::zero(), texture->getContentSize());
    return initWithTexture(texture, rect, false);
}

// Running this again on a live sprite clears both flips and replaces the picture, but an
// explicitly set blend function stays.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    flippedX_ = flippedY_ = false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has just made the content size equal to the rectangle. This second step
    // replaces it with the untrimmed size and takes the offset; without it a trimmed frame would
    // lose its margins.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) {
        log("Sprite: empty sprite frame name");
        return false;
    }
    // An unknown name comes back as null, which initWithSpriteFrame turns into a failed init.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Keeps exactly one reference to the current texture. Null is accepted and leaves the sprite
// without a picture.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

// A file that cannot be loaded clears the picture and shrinks the sprite to zero size. The offset
// is reset because a whole texture has no trim, and an old frame's offset would shift it.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    setTexture(texture);
    frameOffset_ = Vec2::zero();
    setTextureRect(Rect(Vec2::zero(), texture ? texture->getContentSize() : Size()));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // The content size follows the untrimmed size, not the rectangle, so swapping trimmed frames
    // of one animation does not make the node's bounds jump.
    setContentSize(untrimmedSize);
}

// Copies the frame's values and does not keep the frame, so later changes to it do not reach this
// sprite. A null frame leaves the current picture in place.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame to show");
        return;
    }
    frameOffset_ = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// The inverse of setSpriteFrame: the current content size is used as the untrimmed size, so a
// content size set by other means ends up in the frame.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, frameOffset_,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// A sprite without a texture reports the premultiplied function unless one was set.
BlendFunc Sprite::getBlendFunc() const {
    if (blendSet_) return blend_;
    if (texture_ && !texture_->hasPremultipliedAlpha()) return BlendFunc::alphaNonPremultiplied();
    return BlendFunc::alphaPremultiplied();
}

void Sprite::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Size& content = getContentSize();
    Vec2 offset(flippedX_ ? -frameOffset_.x : frameOffset_.x,
                flippedY_ ? -frameOffset_.y : frameOffset_.y);
    // Centres the trimmed piece in the content box, then moves it by the offset, mirrored with the
    // flip. With content 100x80, rectangle 60x40 and offset (5, -10), x is 20 + 5 = 25 and y is 20
    // - 10 = 10; flipped in x, x becomes 15.
    float x = (content.width - rect_.size.width) * 0.5f + offset.x;
    float y = (content.height - rect_.size.height) * 0.5f + offset.y;

    QuadDraw q;
    // A plain pointer to the texture's bitmap with no retain, so the quad must be used while the
    // texture is alive.
    q.source = &texture_->getBitmap();
    q.textureRect = rect_;
    q.rotated = rectRotated_;
    q.flippedX = flippedX_;
    q.flippedY = flippedY_;
    q.size = rect_.size;
    q.transform = toCanvas.concat(AffineTransform::make(1, 0, 0, 1, x, y));
    const Color3B& c = getDisplayedColor();
    const float a = getDisplayedOpacity() / 255.f;
    // The tint must match the texels: with premultiplied alpha the colour is scaled by opacity
    // too. Full red at opacity 51 gives (0.2, 0, 0, 0.2) there, and (1, 0, 0, 0.2) otherwise.
    const float k = texture_->hasPremultipliedAlpha() ? a : 1.f;
    q.color = Color4F(c.r / 255.f * k, c.g / 255.f * k, c.b / 255.f * k, a);
    q.blend = getBlendFunc();
    q.linear = texture_->isAntialiased();
    out.push_back(q);
}

std::string Sprite::getDescription() const {
    char buffer[96];
    // Gives, for example, "<Sprite | tag = 3, rect = 64x32>"; snprintf cuts off text that would
    // overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "<Sprite | tag = %d, rect = %gx%g>", getTag(),
                  static_cast<double>(rect_.size.width), static_cast<double>(rect_.size.height));
    return buffer;
}

}  // namespace engine
