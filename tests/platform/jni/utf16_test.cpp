/*
 * Checks the conversions between UTF-8 and UTF-16. Well-formed texts run through a parameterised
 * test that converts each case in both directions; malformed input has a test for each direction,
 * with the exact number of U+FFFD characters expected.
 */
#include <gtest/gtest.h>

#include "platform/jni/Utf16.h"

namespace {

// `name` becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};
// gtest finds this by argument type and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Well-formed text converts both ways unchanged, in every encoding length.
class Utf16RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
    const Case& c = GetParam();
    EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
}

// A literal with a NUL inside needs its length of 3, or the string would end after "a". Beyond
// U+FFFF a character takes two units: U+1F0C1 becomes D83C DCC1.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16RoundTrip,
    ::testing::Values(Case{"empty", "", u""}, Case{"ascii", "ace-14", u"ace-14"},
                      Case{"nul_inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Case{"two_byte", "\xC3\xA9", u"\u00E9"},
                      Case{"three_byte", "\xE2\x82\xAC", u"\u20AC"},
                      Case{"last_of_basic_plane", "\xEF\xBF\xBF", u"\uFFFF"},
                      Case{"four_byte", "\xF0\x9F\x83\x81", u"\U0001F0C1"},
                      Case{"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Case{"mixed", "A\xF0\x9F\x98\x80z", u"A\U0001F600z"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Malformed input never passes through as garbage: each bad piece becomes
// U+FFFD and the rest of the text survives.
TEST(Utf16, MalformedUtf8BecomesReplacement) {
    struct Bad {
        std::string utf8;
        std::u16string expected;
    };
    // Each byte that cannot belong to a valid sequence is replaced by itself: C0 AF gives two
    // replacements, ED A0 80 three and F4 90 80 80 four.
    const Bad cases[] = {
        {"a\x80z", u"a\uFFFDz"},                       // stray continuation byte
        {"a\xC3", u"a\uFFFD"},                         // cut short at the end
        {"\xC0\xAFx", u"\uFFFD\uFFFDx"},               // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.expected) << ::testing::PrintToString(c.utf8);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacement) {
    const std::u16string lonelyHigh = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string lonelyLow = {char16_t(0xDE00), u'b'};
    const std::u16string highAtEnd = {u'a', char16_t(0xD83D)};
    // Only the lone half is replaced, as EF BF BD, and the "b" after it is kept. The literal is
    // split because "b" is a hex digit and would be read as part of \xBD.
    EXPECT_EQ(engine::utf16ToUtf8(lonelyHigh), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(engine::utf16ToUtf8(lonelyLow), "\xEF\xBF\xBD" "b");
    EXPECT_EQ(engine::utf16ToUtf8(highAtEnd), "a\xEF\xBF\xBD");
}

}  // namespace
