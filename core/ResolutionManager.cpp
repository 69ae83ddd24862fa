/*
 * Picks one of two layout sets from the view's frame width when the singleton is built and derives
 * the asset folders from that choice. The constructor configures the director and the view;
 * addSearchPaths later hands FileUtils the matching folders. The choice holds until
 * destroyInstance, so the view should exist before the first getInstance call.
 */
#include "core/ResolutionManager.h"

#include <memory>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"

namespace {

std::unique_ptr<ResolutionManager>& holder() {
    static engine::NoDestructor<std::unique_ptr<ResolutionManager>> instance;
    return *instance;
}

}  // namespace

ResolutionManager* ResolutionManager::getInstance() {
    if (!holder()) holder().reset(new ResolutionManager());
    return holder().get();
}

void ResolutionManager::destroyInstance() { holder().reset(); }

ResolutionManager::ResolutionManager() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // Without a view the size members keep their small defaults and no design resolution is set; a
    // view that appears later is not looked at by this instance.
    if (view == nullptr) {
        engine::log("ResolutionManager: no view yet, the small layout set is used");
        director->setContentScaleFactor(0.5f);
        return;
    }
    // Strictly wider: a frame of 1100 stays small, 1101 is large.
    const bool large = view->getFrameSize().width > 1100.0f;
    if (large) {
        layoutWidth_ = kLargeLayoutWidth;
        layoutHeight_ = 1152.0f;
        director->setContentScaleFactor(1.0f);
        view->setDesignResolutionSize(1536.0f, 1152.0f, engine::ResolutionPolicy::NoBorder);
    } else {
        layoutWidth_ = kSmallLayoutWidth;
        layoutHeight_ = 576.0f;
        director->setContentScaleFactor(0.5f);
        view->setDesignResolutionSize(768.0f, 576.0f, engine::ResolutionPolicy::NoBorder);
    }
}

std::vector<std::string> ResolutionManager::searchPaths() const {
    std::vector<std::string> paths = {"CSB/", "Sound", "Animation", "Plist", "Fonts"};
    if (isLargeLayout()) {
        paths.push_back("HDR/");
        paths.push_back("HDR/Assets");
    } else {
        paths.push_back("HD/");
        paths.push_back("HD/Assets");
    }
    return paths;
}

void ResolutionManager::addSearchPaths() { engine::FileUtils::getInstance()->setSearchPaths(searchPaths()); }
