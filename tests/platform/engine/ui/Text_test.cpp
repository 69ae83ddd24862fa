/*
 * Checks that a Text's content size keeps up with its string, font size, wrapping area and outline
 * without a separate layout call. Sizes are mostly compared with one another, since exact glyph
 * widths depend on the font.
 */
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/ui/UiFixture.h"

using engine::Size;
using engine::ui::Text;

namespace {

using TextTest = uitest::UiTest;

TEST_F(TextTest, SizeFollowsTheTextAndItsFont) {
    Text* text = Text::create("Hello", "Fonts/arial.ttf", 40);
    const Size hello = text->getContentSize();
    EXPECT_GT(hello.width, 0.0f);
    EXPECT_GT(hello.height, 0.0f);
    text->setString("Hello, world");
    EXPECT_GT(text->getContentSize().width, hello.width);
    text->setString("Hello");
    text->setFontSize(80);
    EXPECT_GT(text->getContentSize().height, hello.height);
    text->setString("");
    EXPECT_FLOAT_EQ(text->getContentSize().width, 0.0f);
}

// A height of 0 leaves the height open: the width is fixed at 120 and lines are added below. When
// both are given, as with 300 x 50, the size is exactly that, whatever the text needs.
TEST_F(TextTest, AreaWidthWrapsAndTheHeightGrows) {
    Text* text = Text::create("one two three four five six seven eight", "Fonts/arial.ttf", 30);
    const float oneLine = text->getContentSize().height;
    text->setTextAreaSize(Size(120, 0));
    EXPECT_FLOAT_EQ(text->getContentSize().width, 120.0f);
    EXPECT_GT(text->getContentSize().height, 2.0f * oneLine);
    text->setTextAreaSize(Size(300, 50));
    EXPECT_EQ(text->getContentSize(), Size(300, 50));
}

TEST_F(TextTest, OutlineWidensAndGoesAgain) {
    Text* text = Text::create("Coins", "Fonts/arial.ttf", 30);
    const Size plain = text->getContentSize();
    text->enableOutline(engine::Color4B(91, 0, 0, 255), 2);
    EXPECT_TRUE(text->isOutlineEnabled());
    // The outline of 2 is added on the left and on the right: 2 + 2 = 4.
    EXPECT_FLOAT_EQ(text->getContentSize().width, plain.width + 4.0f);
    text->disableOutline();
    EXPECT_FALSE(text->isOutlineEnabled());
    EXPECT_EQ(text->getContentSize(), plain);
    EXPECT_EQ(text->getStringLength(), 5u);
}

}  // namespace
