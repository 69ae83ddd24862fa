/*
 * Checks UTF-8 decoding, text measuring, line breaking and the reuse of finished layouts. Exact
 * numbers come from opening a font path that does not exist, which gives a fixed metric
 * independent of installed fonts. One test needs a real system font and compares proportions
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/TextLayout.h"

namespace engine {
namespace {

TEST(TextLayout, Utf8DecodesAndReplacesBrokenSequences) {
    // One-, two- and three-byte sequences decode to one character each. Below, a lead byte with
    // nothing after it becomes a single U+FFFD, and 0xFF, which cannot start a sequence, is
    // replaced without swallowing the z after it.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', 0xE9, 0x20AC}));
    EXPECT_EQ(decodeUtf8("\xC3"), std::u32string(1, 0xFFFD));
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::u32string{0xFFFD, U'z'}));
    EXPECT_EQ(encodeUtf8(decodeUtf8("x\xF0\x9F\x82\xA1y")), "x\xF0\x9F\x82\xA1y");
}

TEST(TextLayout, RealFontMeasuresProportionally) {
    auto face = FontFace::fallback();
    ASSERT_TRUE(face->isReal()) << "the system font should be installed";
    float narrow = TextLayout::measure(U"iiii", *face, 40);
    float wide = TextLayout::measure(U"WWWW", *face, 40);
    EXPECT_GT(narrow, 0);
    // Under the fixed metric both texts would be equally wide, so this also shows that real glyph
    // widths are used.
    EXPECT_GT(wide, narrow * 2);
    EXPECT_NEAR(TextLayout::measure(U"WWWW", *face, 80), wide * 2, 4.0f);
    EXPECT_GT(face->lineHeight(40), 40);
}

TEST(TextLayout, MissingFontUsesTheFixedMetric) {
    auto face = FontFace::open("/no/such/font.ttf");
    EXPECT_FALSE(face->isReal());
    // Each character is 0.6 of the size wide and a line is 1.2 high: 4 × 0.6 × 10 = 24.
    EXPECT_FLOAT_EQ(TextLayout::measure(U"abcd", *face, 10), 24.f);
    EXPECT_FLOAT_EQ(face->lineHeight(10), 12.f);
}

TEST(TextLayout, BreaksLinesAtTheWidth) {
    auto face = FontFace::open("/no/such/font.ttf");  // 6 a character at size 10
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool anywhere;
        std::vector<std::u32string> lines;
    };
    // A width of 48 holds 8 characters: "one two" takes 7, "three" no longer fits, and the space
    // at the break is dropped. A newline at the end of the text opens an empty last line, which
    // counts towards the height.
    const Case cases[] = {
        {"no width", "one two three", 0, false, {U"one two three"}},
        {"newlines", "a\nbb\n", 0, false, {U"a", U"bb", U""}},
        {"words wrap", "one two three", 48, false, {U"one two", U"three"}},
        {"exact fit stays", "ab cd", 30, false, {U"ab cd"}},
        {"long word is cut", "abcdefghij", 24, false, {U"abcd", U"efgh", U"ij"}},
        {"anywhere", "abcdef", 24, true, {U"abcd", U"ef"}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = *TextLayout::make(c.text, *face, 10, c.width, c.anywhere);
        std::vector<std::u32string> lines;
        for (const auto& line : layout.lines) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_FLOAT_EQ(layout.height, 12.f * static_cast<float>(c.lines.size())) << c.name;
    }
    // Empty text has no lines at all, unlike the empty line after a newline.
    EXPECT_FLOAT_EQ(TextLayout::make("", *face, 10)->height, 0.f);
    EXPECT_FLOAT_EQ(TextLayout::make("ab\nabcde", *face, 10)->width, 30.f);
}

// A face keeps the texts it laid out: asking again, in any order, must give
// each (text, size, width, breaking) its own layout, never another's.
TEST(TextLayout, KeptLayoutsAnswerOnlyTheirOwnQuestion) {
    auto face = FontFace::open("/no/such/font.ttf");  // 6 a character at size 10
    struct Ask {
        const char* text;
        float size;
        float width;
        bool anywhere;
        std::size_t lines;
        float widest;
    };
    // Neighbouring entries often differ in a single field, so a lookup that ignored it would
    // return the wrong layout. A width of 20 fits three characters of 6, hence "abc" and "def", 18
    // wide.
    const std::vector<Ask> asks = {
        {"ab cd", 10, 0, false, 1, 30},    {"ab cd", 10, 20, false, 2, 12}, {"ab cd", 20, 0, false, 1, 60},
        {"abcdef", 10, 20, false, 2, 18},  {"abcdef", 10, 20, true, 2, 18}, {"abcdef", 10, 0, true, 1, 36},
        {"ab\ncd", 10, 0, false, 2, 12},   {"", 10, 0, false, 0, 0},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < asks.size(); ++i) {
            // The second pass asks in reverse, when all the answers have been laid out once.
            const Ask& a = pass == 0 ? asks[i] : asks[asks.size() - 1 - i];
            SCOPED_TRACE(std::string(a.text) + " pass " + std::to_string(pass));
            const TextLayout layout = *TextLayout::make(a.text, *face, a.size, a.width, a.anywhere);
            EXPECT_EQ(layout.lines.size(), a.lines);
            EXPECT_FLOAT_EQ(layout.width, a.widest);
            EXPECT_FLOAT_EQ(layout.height, a.lines * a.size * 1.2f);
            const auto shared = TextLayout::make(a.text, *face, a.size, a.width, a.anywhere);
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(shared->lines.size(), a.lines);
            EXPECT_FLOAT_EQ(shared->width, a.widest);
        }
    }
}

// Shared layouts are the face's kept ones; a long text gets its own each time.
TEST(TextLayout, SharedLayoutsAreTheKeptOnes) {
    auto face = FontFace::open("/no/such/font.ttf");
    const auto first = TextLayout::make("12", *face, 10);
    EXPECT_EQ(TextLayout::make("12", *face, 10), first);
    // first is still held, so a new layout cannot reuse its address and the comparison of pointers
    // is reliable.
    EXPECT_NE(TextLayout::make("12", *face, 11), first);

    const std::string message(200, 'a');
    // 60 units hold 10 characters, so 200 make 20 lines.
    const auto one = TextLayout::make(message, *face, 10, 60);
    const auto two = TextLayout::make(message, *face, 10, 60);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->lines.size(), 20u);
    EXPECT_EQ(two->lines.size(), one->lines.size());
}

}  // namespace
}  // namespace engine
