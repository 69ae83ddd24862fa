/*
 * Checks how Label turns text, font, box, wrapping and outline into lines and a content size. Each
 * test builds labels, changes a setting and reads back the size, the line count or the laid-out
 * lines. Expected values come from FontFace and TextLayout, from the line height, or from a second
 * label with the same settings, because the font comes from the build and its exact measures are
 * not written down here.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/FontFace.h"
#include "platform/engine/Label.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using LabelTest = NodesTest;

#ifdef DONKEY_FALLBACK_FONT
const char* kRealFont = DONKEY_FALLBACK_FONT;
#else
const char* kRealFont = "";
#endif

TEST_F(LabelTest, MeasuresWithTheRealFont) {
    Label* label = Label::createWithTTF("Hello", kRealFont, 40);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->hasOwnFont());
    // Opening the same font directly gives a second source for the width and the line height.
    auto face = FontFace::open(kRealFont);
    EXPECT_FLOAT_EQ(label->getContentSize().width, TextLayout::measure(U"Hello", *face, 40));
    EXPECT_FLOAT_EQ(label->getContentSize().height, face->lineHeight(40));
    // These loose bounds catch a wrong scale that the label and TextLayout would share, which the
    // comparison above cannot see.
    EXPECT_GT(label->getContentSize().width, 80);
    EXPECT_LT(label->getContentSize().width, 160);

    const float one = label->getContentSize().width;
    label->setString("Hello Hello");
    // Two words and the space between them are wider than twice one word.
    EXPECT_GT(label->getContentSize().width, 2 * one);
    label->setString("");
    // Empty text has no height either, not that of one blank line.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, AMissingFontFallsBackAndStillMeasures) {
    Label* own = Label::createWithTTF("Welcome back", kRealFont, 45);
    Label* missing = Label::createWithTTF("Welcome back", "Fonts/arial.ttf", 45);
    Label* system = Label::createWithSystemFont("Welcome back", "Fonts/arial.ttf", 45);
    ASSERT_TRUE(own && missing && system);
    EXPECT_FALSE(missing->hasOwnFont());
    EXPECT_TRUE(system->isSystemFont());
    // Equal sizes show that the label falls back to a font that measures like kRealFont, both for
    // a missing file and for a system font name.
    EXPECT_EQ(missing->getContentSize(), own->getContentSize());
    EXPECT_EQ(system->getContentSize(), own->getContentSize());
}

TEST_F(LabelTest, BoxWrappingAndOutlineShapeTheContentSize) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    Label* free = Label::createWithTTF(text, kRealFont, 36);
    // The height of one line at size 36 is the unit for the wrapped heights below.
    const float line = free->getLineHeight();
    EXPECT_EQ(free->getStringNumLines(), 1);

    // A wrap width keeps the width and grows the height by whole lines.
    Label* wrapped = Label::createWithTTF(TTFConfig(kRealFont, 36), text, TextHAlignment::CENTER, 250);
    EXPECT_GT(wrapped->getStringNumLines(), 1);
    EXPECT_LE(wrapped->getContentSize().width, 250);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, line * wrapped->getStringNumLines());

    // A full box is the content size, whatever the text.
    Label* boxed = Label::createWithTTF(text, kRealFont, 36, Size(300, 90), TextHAlignment::LEFT,
                                        TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 90));
    // The text still wraps at 300, though the line count has no say in the size.
    EXPECT_GT(boxed->getStringNumLines(), 1);
    // A box of width only: height from the lines.
    boxed->setDimensions(300, 0);
    EXPECT_FLOAT_EQ(boxed->getContentSize().height, line * boxed->getStringNumLines());

    // An outline adds its width on each side; turning it off takes it back.
    Label* outlined = Label::createWithTTF("abc", kRealFont, 36);
    const Size plain = outlined->getContentSize();
    outlined->enableOutline(Color4B(0, 0, 0, 255), 5);
    // An outline of 5 adds 5 on the left and right and 5 above and below, so 10 in each direction.
    EXPECT_EQ(outlined->getContentSize(), Size(plain.width + 10, plain.height + 10));
    outlined->disableEffect();
    EXPECT_EQ(outlined->getContentSize(), plain);
}

TEST_F(LabelTest, AlignmentPlacesEachLineInTheBox) {
    Label* label = Label::createWithTTF("a\nwide line", kRealFont, 20, Size(200, 0),
                                        TextHAlignment::RIGHT);
    // This is a reference into the label's layout, read again after the alignment changes. The
    // line widths do not depend on the alignment.
    const auto& lines = label->getLayout().lines;
    ASSERT_EQ(lines.size(), 2u);
    // All the free space goes to the left of the line: one 60 wide in the box of 200 would start
    // at 140, and at 70 when centred.
    EXPECT_FLOAT_EQ(label->getLineOffsetX(0), 200 - lines[0].width);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(label->getLineOffsetX(1), (200 - lines[1].width) / 2);
    label->setHorizontalAlignment(TextHAlignment::LEFT);
    EXPECT_FLOAT_EQ(label->getLineOffsetX(1), 0);
    EXPECT_FLOAT_EQ(label->getLineOffsetX(7), 0);
}

// A text set again as it is keeps its lines, but only while nothing that
// breaks them has changed; each row changes one thing first.
TEST_F(LabelTest, TheSameTextSetAgainFollowsTheCurrentSettings) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // The change is run on all three labels of a round, and what names the row in a failure.
    struct Case {
        const char* what;
        std::function<void(Label*)> change;
    };
    const Case cases[] = {
        {"nothing", [](Label*) {}},
        {"wrap width", [](Label* l) { l->setMaxLineWidth(120); }},
        {"box", [](Label* l) { l->setDimensions(150, 0); }},
        {"font size", [](Label* l) { l->setSystemFontSize(18); }},
        {"break anywhere", [](Label* l) {
             // Breaking anywhere shows only where a width forces breaks, so this row sets both.
             l->setMaxLineWidth(200);
             l->setLineBreakWithoutSpace(true);
         }},
        {"font", [](Label* l) { l->setTTFConfig(TTFConfig("Fonts/missing.ttf", 36)); }},
    };
    // Copies the texts, since the layout itself is rebuilt as the label changes.
    auto lineTexts = [](const Label* l) {
        std::vector<std::u32string> out;
        for (const auto& line : l->getLayout().lines) out.push_back(line.text);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The label fresh is the yardstick: its text is set once and the change follows. The other
        // two set the text after the change, again with the text it already has, back by way of
        // another one. If setString skipped its work for equal text without regard to the
        // settings, again would still show the old lines.
        Label* fresh = Label::createWithTTF(text, kRealFont, 36);
        Label* again = Label::createWithTTF(text, kRealFont, 36);
        Label* back = Label::createWithTTF(text, kRealFont, 36);
        ASSERT_TRUE(fresh && again && back);
        for (Label* l : {fresh, again, back}) c.change(l);
        again->setString(text);
        back->setString("short");
        // The old lines are really gone here, so the next call has to build them anew.
        EXPECT_EQ(lineTexts(back), std::vector<std::u32string>{U"short"});
        back->setString(text);
        for (const Label* l : {again, back}) {
            EXPECT_EQ(lineTexts(l), lineTexts(fresh));
            EXPECT_EQ(l->getContentSize(), fresh->getContentSize());
        }
    }

    // The size follows the text again after someone else set it.
    Label* label = Label::createWithTTF("12", kRealFont, 36);
    const Size own = label->getContentSize();
    label->setContentSize(Size(5, 5));
    // The text is equal and the lines still hold, but the size must be written again all the same.
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), own);
}

}  // namespace
}  // namespace enginetest
