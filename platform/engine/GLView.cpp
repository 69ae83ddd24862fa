/*
 * Turns a frame size, a design size and a fitting policy into two scales and a viewport rectangle.
 * Both size setters end in updateDesignResolution, so the derived values stay in step with their
 * inputs. Point conversion and the visible area read those results, and host touches pass through
 * frameToDesign before they reach the director's dispatcher.
 */
#include "platform/engine/GLView.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {

// The static is built on first use, so the attributes can be set and read before a view exists;
// they are shared by the whole process.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

GLView* GLView::create(const std::string& title) {
    return createWithRect(title, Rect(0.f, 0.f, 960.f, 640.f));
}

// The rect's origin is not used. A zoom of zero or less counts as 1; 960 x 640 at zoom 0.5 gives a
// 480 x 320 frame. If setFrameSize refuses the size, the default 960 x 640 remains.
GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor) {
    auto* view = new GLView();
    view->title_ = title;
    const float zoom = frameZoomFactor > 0.f ? frameZoomFactor : 1.f;
    view->setFrameSize(rect.size.width * zoom, rect.size.height * zoom);
    view->designSize_ = view->frameSize_;
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

// Both sides must be positive because the scales derived from them are later used as divisors; a
// refused size changes nothing.
void GLView::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        detail::coreLog("GLView: frame size must be positive");
        return;
    }
    frameSize_ = Size(width, height);
    // Until a policy is chosen the design size follows the frame, which keeps both scales at 1.
    if (policy_ == ResolutionPolicy::Unknown) designSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f || policy == ResolutionPolicy::Unknown) {
        detail::coreLog("GLView: unusable design resolution");
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

// With a 960 x 640 frame and a 480 x 480 design the raw scales are 2 and 1.33. NoBorder takes 2,
// giving a 960 x 960 viewport at y = -160; ShowAll takes 1.33, giving 640 x 640 at x = 160.
void GLView::updateDesignResolution() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            // The design width is overwritten while the height is kept, so each resize derives it
            // afresh: design height 320 on a 1280 x 640 frame gives scale 2 and width 640.
            designSize_.width = frameSize_.width / sx;
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            designSize_.height = frameSize_.height / sy;
            break;
        case ResolutionPolicy::ExactFit:
        case ResolutionPolicy::Unknown:
            break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    const float w = designSize_.width * sx;
    const float h = designSize_.height * sy;
    viewPort_ = Rect((frameSize_.width - w) / 2.f, (frameSize_.height - h) / 2.f, w, h);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

// Cropping is even on both sides: a 480 x 480 design of which 480 x 320 shows starts at (0, 80).
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2.f,
                    (designSize_.height - visible.height) / 2.f);
    }
    return Vec2();
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    return Vec2((p.x - viewPort_.origin.x) / scaleX_,
                (frameSize_.height - p.y - viewPort_.origin.y) / scaleY_);
}

Vec2 GLView::designToFrame(const Vec2& p) const {
    return Vec2(p.x * scaleX_ + viewPort_.origin.x, frameSize_.height - (p.y * scaleY_ + viewPort_.origin.y));
}

void GLView::forwardTouches(int phase, int count, const std::intptr_t ids[], const float xs[],
                            const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    std::vector<std::pair<int, Vec2>> touches;
    for (int i = 0; i < count; ++i) {
        touches.emplace_back(static_cast<int>(ids[i]), frameToDesign(Vec2(xs[i], ys[i])));
    }
    // The phase is cast straight to TouchPhase, so the 0 to 3 passed by the handlers below must
    // match that enum's values.
    Director::getInstance()->getEventDispatcher()->injectTouches(
        static_cast<EventDispatcher::TouchPhase>(phase), touches);
}

void GLView::handleTouchesBegin(int count, const std::intptr_t ids[], const float xs[],
                                const float ys[]) {
    forwardTouches(0, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const std::intptr_t ids[], const float xs[],
                               const float ys[]) {
    forwardTouches(1, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const std::intptr_t ids[], const float xs[],
                              const float ys[]) {
    forwardTouches(2, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const std::intptr_t ids[], const float xs[],
                                 const float ys[]) {
    forwardTouches(3, count, ids, xs, ys);
}

}  // namespace engine
