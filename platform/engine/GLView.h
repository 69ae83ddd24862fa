#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GLContextAttrs.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    ExactFit,     // stretched to the frame, each axis on its own
    NoBorder,     // scaled to cover the frame, the excess cropped
    ShowAll,      // scaled to fit inside the frame, bars at the sides
    FixedHeight,  // the height fits, the width follows the frame
    FixedWidth,   // the width fits, the height follows the frame
    Unknown,
};

// The window the game draws into (headless here): its title, its frame size
// in pixels and the design resolution the game lays itself out in.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect,
                                  float frameZoomFactor = 1.f);

    const std::string& getViewName() const { return title_; }
    void setViewName(const std::string& title) { title_ = title; }

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area that shows on the frame, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies on the frame, in pixels.
    const Rect& getViewPortRect() const { return viewPort_; }

    // A point on the frame (pixels, y down from the top) in design units
    // (y up from the bottom).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    // The other way: where a design point lies on the frame.
    Vec2 designToFrame(const Vec2& designPoint) const;

    // Host input in frame pixels (y down); forwarded to the director's event
    // dispatcher in design units.
    void handleTouchesBegin(int count, const std::intptr_t ids[], const float xs[],
                            const float ys[]);
    void handleTouchesMove(int count, const std::intptr_t ids[], const float xs[],
                           const float ys[]);
    void handleTouchesEnd(int count, const std::intptr_t ids[], const float xs[],
                          const float ys[]);
    void handleTouchesCancel(int count, const std::intptr_t ids[], const float xs[],
                             const float ys[]);

    // What the game asked of the drawing surface, before any view exists.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    bool isOpenGLReady() const { return true; }
    void end() {}

protected:
    GLView() = default;

private:
    void updateDesignResolution();
    void forwardTouches(int phase, int count, const std::intptr_t ids[], const float xs[],
                        const float ys[]);

    std::string title_;
    Size frameSize_{960.f, 640.f};
    Size designSize_{960.f, 640.f};
    ResolutionPolicy policy_ = ResolutionPolicy::Unknown;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewPort_{0.f, 0.f, 960.f, 640.f};
};

}  // namespace engine
