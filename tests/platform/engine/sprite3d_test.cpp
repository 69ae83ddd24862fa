/*
 * Checks that a model file yields a size and named clips, and that an animation action moves the
 * model's clip time. Files are written first, since models and clips are created from them by file
 * name.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animate3D.h"
#include "platform/engine/Animation3D.h"
#include "platform/engine/Sprite3D.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using Sprite3DTest = NodesTest;

const char* kModel =
    R"({"size": [2, 3, 1], "animations": {"Take 001": {"duration": 2.0}, "Idle": {"duration": 1}}})";

TEST_F(Sprite3DTest, ModelFilesGiveSizeAndClips) {
    writeText("Walk to Idle.c3b", kModel);
    Sprite3D* model = Sprite3D::create("Walk to Idle.c3b");
    ASSERT_NE(model, nullptr);
    // The content size takes the first two of the three numbers and leaves out the depth.
    EXPECT_EQ(model->getContentSize(), Size(2, 3));
    EXPECT_EQ(model->getAsset().clipDurations.size(), 2u);

    Animation3D* take = Animation3D::create("Walk to Idle.c3b", "Take 001");
    ASSERT_NE(take, nullptr);
    EXPECT_FLOAT_EQ(take->getDuration(), 2.f);
    EXPECT_EQ(Animation3D::create("Walk to Idle.c3b", "Dance"), nullptr);

    writeText("broken.c3b", "\x01\x02 binary");
    EXPECT_EQ(Sprite3D::create("broken.c3b"), nullptr);
    EXPECT_EQ(Sprite3D::create("missing.c3b"), nullptr);
    EXPECT_EQ(Animate3D::create(nullptr), nullptr);
}

TEST_F(Sprite3DTest, Animate3DRunsTheClipTimeAtItsSpeed) {
    writeText("m.c3b", kModel);
    Sprite3D* model = Sprite3D::create("m.c3b");
    // Plays the clip from 0.5 s for a length of 1 s. At speed 2 that takes 0.5 s, so a step of
    // 0.25 reaches 0.5 + 0.25 × 2 = 1.0 and the next one 1.5. The reversed action starts from that
    // end.
    Animate3D* play = Animate3D::create(Animation3D::create("m.c3b", "Take 001"), 0.5f, 1.f);
    play->setSpeed(2.f);
    EXPECT_FLOAT_EQ(play->getDuration(), 0.5f);
    play->startWithTarget(model);
    play->step(0.25);
    EXPECT_EQ(model->getPlayingClip(), "Take 001");
    EXPECT_FLOAT_EQ(model->getPlayingClipTime(), 1.f);
    play->step(0.25);
    EXPECT_TRUE(play->isDone());
    EXPECT_FLOAT_EQ(model->getPlayingClipTime(), 1.5f);

    Animate3D* back = play->reverse();
    back->startWithTarget(model);
    back->step(0);
    EXPECT_FLOAT_EQ(model->getPlayingClipTime(), 1.5f);
}

}  // namespace
}  // namespace enginetest
