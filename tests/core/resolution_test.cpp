/*
 * Checks how the frame width selects design size, content scale, layout width and asset folder.
 * Each case sets up a view, lets the manager read it, then compares the view, the director and the
 * search paths.
 */
#include <gtest/gtest.h>

#include "core/ResolutionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"

namespace {

struct FrameCase {
    float width;
    float designWidth;
    float scale;
    float layoutWidth;
    const char* folder;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << "frame width " << c.width; }

class Resolution : public testing::TestWithParam<FrameCase> {
protected:
    // View, manager and file paths are shared between cases; clearing them makes the next case
    // choose afresh.
    void TearDown() override {
        ResolutionManager::destroyInstance();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::FileUtils::destroyInstance();
    }
};

TEST_P(Resolution, ChoosesTheLayoutSet) {
    const FrameCase& c = GetParam();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(c.width, c.width * 0.5f);
    // The view must be in place before the first getInstance, which makes the choice.
    engine::Director::getInstance()->setOpenGLView(view);
    ResolutionManager* r = ResolutionManager::getInstance();
    EXPECT_EQ(r->getLayoutWidth(), c.layoutWidth);
    EXPECT_EQ(view->getDesignResolutionSize().width, c.designWidth);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.scale);
    const std::vector<std::string> paths = r->searchPaths();
    ASSERT_EQ(paths.size(), 7u);
    EXPECT_EQ(paths[0], "CSB/");
    EXPECT_EQ(paths[4], "Fonts");
    EXPECT_EQ(paths[5], c.folder);
    r->addSearchPaths();
    const auto& applied = engine::FileUtils::getInstance()->getSearchPaths();
    // Other paths may follow, but the folder must keep position 5.
    ASSERT_GE(applied.size(), 7u);
    EXPECT_NE(applied[5].find(c.folder), std::string::npos);
}

// Width 1100 still selects the smaller set, 1200 the larger one.
INSTANTIATE_TEST_SUITE_P(Frames, Resolution,
                         testing::Values(FrameCase{1080, 768, 0.5f, 1248, "HD/"},
                                         FrameCase{1100, 768, 0.5f, 1248, "HD/"},
                                         FrameCase{1200, 1536, 1.0f, 2495, "HDR/"}));

}  // namespace
