/*
 * Tests the reading and writing of plist text, first on strings in memory and at the end through
 * files. Well-formed text must turn into the matching typed values, and written values must read
 * back equal. Any of the listed errors must give an empty result for the whole document, with a
 * log line. Two tests lean on the parser harder, with very deep nesting and with random damage.
 */
#include "platform/engine/Plist.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/LogCapture.h"
#include "tests/platform/engine/ValuePrinter.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// The length is passed along with the pointer, so a zero byte inside the text does not cut it
// short; the mutation test inserts such bytes.
ValueMap parseMap(const std::string& text) { return plist::parseMap(text.data(), text.size(), "test"); }
ValueVector parseVector(const std::string& text) { return plist::parseVector(text.data(), text.size(), "test"); }

std::string doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST(PlistTest, ReadsEveryTypeAndNesting) {
    const ValueMap m = parseMap(doc(R"(<dict>
        <key>name</key><string> Two words &amp; more </string>
        <key>empty</key><string/>
        <key>count</key><integer> 42 </integer>
        <key>negative</key><integer>-7</integer>
        <key>big</key><integer>4000000000</integer>
        <key>huge</key><integer>99999999999</integer>
        <key>ratio</key><real>0.25</real>
        <key>exp</key><real>-1.5e3</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>when</key><date>2020-01-01T00:00:00Z</date>
        <key>list</key><array><string>a</string><integer>1</integer><array/><dict/></array>
        <key>nested</key><dict><key>inner</key><dict><key>deep</key><string>d</string></dict></dict>
    </dict>)"));
    // The count shows that no key was dropped or added; the lookups below could not notice an
    // extra one.
    ASSERT_EQ(m.size(), 13u);
    EXPECT_EQ(m.at("name"), Value(" Two words & more "));  // string content kept as is
    EXPECT_EQ(m.at("empty"), Value(""));
    EXPECT_EQ(m.at("count"), Value(42));
    EXPECT_EQ(m.at("negative"), Value(-7));
    // The type follows the size of the number: 4000000000 is over the int limit of 2147483647 but
    // fits an unsigned int, while 99999999999 is over 4294967295 too and becomes a double.
    EXPECT_EQ(m.at("big"), Value(4000000000u));
    EXPECT_EQ(m.at("huge"), Value(99999999999.0));
    EXPECT_EQ(m.at("ratio"), Value(0.25));
    EXPECT_EQ(m.at("exp"), Value(-1500.0));
    EXPECT_EQ(m.at("yes"), Value(true));
    EXPECT_EQ(m.at("no"), Value(false));
    // A date is not interpreted; its text comes back as a string.
    EXPECT_EQ(m.at("when"), Value("2020-01-01T00:00:00Z"));
    EXPECT_EQ(m.at("list"), Value(ValueVector{Value("a"), Value(1), Value(ValueVector{}), Value(ValueMap{})}));
    EXPECT_EQ(m.at("nested").asValueMap().at("inner").asValueMap().at("deep"), Value("d"));
}

TEST(PlistTest, RootArrayAndBareRootWithoutPlistWrapper) {
    // The root may be an array or a dict, and the plist element around it can be left out.
    EXPECT_EQ(parseVector(doc("<array><string>x</string><true/></array>")), (ValueVector{Value("x"), Value(true)}));
    EXPECT_EQ(parseMap("<dict><key>k</key><integer>1</integer></dict>"), (ValueMap{{"k", Value(1)}}));
}

TEST(PlistTest, MalformedInputGivesEmptyResultAndALogLine) {
    // An error anywhere empties the whole result: in the last case the key ok is dropped as well,
    // though the fault lies two levels below it.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",                        // key without value
        "<plist><dict><string>x</string></dict></plist>",                   // value without key
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",   // bad integer
        "<plist><dict><key>a</key><integer></integer></dict></plist>",
        "<plist><dict><key>a</key><real>abc</real></dict></plist>",
        "<plist><dict><key>a</key><blob/></dict></plist>",                  // unknown element
        "<plist><array><true/></array></plist>",                           // array where a dict is wanted
        "<plist/>",
        "<plist><dict><key>ok</key><array><dict><key>x</key></dict></array></dict></plist>",  // deep error
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A new capture for each text, so a log line from an earlier case cannot satisfy this one.
        enginetest::LogCapture capture;
        EXPECT_TRUE(parseMap(text).empty());
        EXPECT_FALSE(capture.empty());
    }
    enginetest::LogCapture capture;
    // The opposite mismatch: a dict at the root where an array is wanted.
    EXPECT_TRUE(parseVector(doc("<dict/>")).empty());
    EXPECT_FALSE(capture.empty());
}

TEST(PlistTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string open, close;
    // A parser that calls itself for each level without a limit could run out of stack on input
    // like this.
    for (int i = 0; i < 5000; ++i) {
        open += "<array>";
        close += "</array>";
    }
    enginetest::LogCapture capture;
    // If the nesting were accepted, the outermost array would hold one element, so an empty result
    // does mean a refusal.
    EXPECT_TRUE(parseVector(doc(open + close)).empty());
    EXPECT_FALSE(capture.empty());
}

TEST(PlistTest, WrittenPlistReadsBackEqual) {
    // Values that are easily lost on the way: markup characters need escaping, an XML reader
    // normally turns \r\n into \n, XML 1.0 does not allow the character \x01, and 0.1 needs enough
    // digits to come back as the same double. The empty key and the int, unsigned and bool values
    // must keep their kind too.
    const ValueMap original{
        {"s", Value("a <b> & \"c\" 'd'")},
        {"whitespace", Value(" line\r\nnext\ttab\x01 ")},
        {"utf8", Value("\xd0\xba \xe2\x9c\x93")},
        {"", Value("empty key")},
        {"i", Value(-3)},
        {"u", Value(4000000000u)},
        {"d", Value(0.1)},
        {"t", Value(true)},
        {"f", Value(false)},
        {"list", Value(ValueVector{Value(1), Value(ValueMap{{"k", Value("v")}})})},
    };
    EXPECT_EQ(parseMap(plist::write(Value(original))), original);
}

// Random mutations of a valid plist: each parse either succeeds or returns an
// empty result; none may crash or hang (bounded: a fixed seed and count).
TEST(PlistTest, MutatedInputNeverCrashes) {
    const std::string base = doc(R"(<dict><key>a</key><array><integer>1</integer><real>2.5</real>
        <dict><key>b</key><string>text</string><key>c</key><true/></dict></array></dict>)");
    // The fixed seed gives the same 2000 texts in each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    const char alphabet[] = "<>/ak\"&;=!?-dictarrayinteger\0\xff";
    enginetest::LogCapture capture;  // keeps the output quiet and exercises the observer
    for (int round = 0; round < 2000; ++round) {
        std::string s = base;
        const int edits = 1 + static_cast<int>(rng() % 6);
        // Erasing can use up the text, and the position below is taken modulo its size, so the
        // loop must stop at an empty string.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            size_t pos = rng() % s.size();
            switch (rng() % 3) {
                // Up to eight characters go; erase itself stops at the end of the string when
                // fewer are left.
                case 0: s.erase(pos, 1 + rng() % 8); break;
                // The - 1 leaves out just the terminator of the literal; the explicit \0 and \xff
                // before it stay in the draw.
                case 1: s.insert(pos, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
                default: s[pos] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            }
        }
        // The map is not checked, since a damaged text may still be valid, for example with one
        // letter of a string changed.
        ValueMap m = parseMap(s);
        ValueVector v = parseVector(s);
        EXPECT_TRUE(v.empty());  // the root is never an array
        (void)m;
    }
}

TEST(PlistTest, FileUtilsReadsAndWritesPlistFiles) {
    testsupport::TempDir root;
    // Starts from a new instance, so search paths set by other tests do not count here.
    FileUtils::destroyInstance();
    FileUtils* fu = FileUtils::getInstance();
    fu->setDefaultResourceRootPath(root.path());
    fu->setSearchPaths({"Plist"});
    fu->createDirectory(root.file("Plist"));
    ASSERT_TRUE(fu->writeValueMapToFile({{"TipsAndHints", Value(ValueVector{Value("tip")})}}, root.file("Plist/T.plist")));
    ASSERT_TRUE(fu->writeValueVectorToFile({Value(1)}, root.file("Plist/L.plist")));
    EXPECT_EQ(fu->getValueMapFromFile("T.plist").at("TipsAndHints").asValueVector().at(0), Value("tip"));
    EXPECT_EQ(fu->getValueVectorFromFile("L.plist"), ValueVector{Value(1)});
    // Set up after the good reads, so what it holds comes from the missing file.
    enginetest::LogCapture capture;
    EXPECT_TRUE(fu->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(capture.contains("missing.plist"));
    // Drops the instance, whose paths point into a temp folder that ends with this test.
    FileUtils::destroyInstance();
}

}  // namespace
}  // namespace engine
