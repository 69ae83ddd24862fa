/*
 * Checks the conversion between value maps and JSON text in both directions. Written text is read
 * back by rapidjson and by the project's own reader, so an error shared by writer and reader would
 * still show. The reader is tried at the edges of its number ranges, on malformed text and at its
 * depth and size limits, where a refusal is an empty map. At the end its results are compared with
 * a second route, a parsed document converted value by value.
 */
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "core/VNStringUtils.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

TEST(StringUtilsWrite, MapsWriteCompactJSONThatReadsBack) {
    // Used twice below, inside the list and under a name of its own, so nesting is covered in both
    // kinds of container.
    ValueMap inner{{"cardThrown", Value("14-1")}, {"playerId", Value(57)}};
    ValueMap map{{"room_id", Value(12)},
                 {"name", Value("Ann \"A\"\n")},
                 {"ok", Value(true)},
                 {"big", Value(4000000000u)},
                 {"none", Value()},
                 {"list", Value(ValueVector{Value(1), Value("x"), Value(ValueMap(inner))})},
                 {"inner", Value(ValueMap(inner))}};
    const std::string text = VNStringUtils::getStringFromValueMap(map);
    // Pretty printing would put a space after a colon or comma. The search works because no string
    // in the map contains either sequence.
    EXPECT_EQ(text.find("\": "), std::string::npos) << text;  // compact
    EXPECT_EQ(text.find(", "), std::string::npos) << text;

    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    ASSERT_FALSE(doc.HasParseError()) << text;
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["room_id"].GetInt(), 12);
    EXPECT_STREQ(doc["name"].GetString(), "Ann \"A\"\n");
    EXPECT_TRUE(doc["ok"].GetBool());
    EXPECT_EQ(doc["big"].GetUint(), 4000000000u);
    EXPECT_TRUE(doc["none"].IsNull());
    ASSERT_TRUE(doc["list"].IsArray());
    EXPECT_EQ(doc["list"].Size(), 3u);
    EXPECT_STREQ(doc["list"][2]["cardThrown"].GetString(), "14-1");
    EXPECT_EQ(doc["inner"]["playerId"].GetInt(), 57);

    EXPECT_EQ(VNStringUtils::getValueMapFromString(text), map);
}

TEST(StringUtilsWrite, EmptyMapAndSmallMapsAreExact) {
    EXPECT_EQ(VNStringUtils::getStringFromValueMap(ValueMap()), "{}");
    EXPECT_EQ(VNStringUtils::getStringFromValueMap(ValueMap{{"a", Value(-3)}}), "{\"a\":-3}");
    // Doubles in shortest round-trip form; a whole number keeps ".0".
    EXPECT_EQ(VNStringUtils::getStringFromValueMap(ValueMap{{"d", Value(2.0)}}), "{\"d\":2.0}");
    EXPECT_EQ(VNStringUtils::getStringFromValueMap(ValueMap{{"d", Value(0.1)}}), "{\"d\":0.1}");
    // A float is widened first: the double of the float nearest 0.1.
    EXPECT_EQ(VNStringUtils::getStringFromValueMap(ValueMap{{"f", Value(0.1f)}}),
              "{\"f\":0.10000000149011612}");
}

TEST(StringUtilsWrite, StringsKeepEmbeddedNulsAndNonFiniteNumbersBecomeNull) {
    // The explicit length keeps the NUL and the "b"; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    const std::string text = VNStringUtils::getStringFromValueMap(ValueMap{{"s", Value(withNul)}});
    EXPECT_EQ(text, "{\"s\":\"a\\u0000b\"}");
    EXPECT_EQ(VNStringUtils::getValueMapFromString(text).at("s").asString(), withNul);

    // JSON has no spelling for infinity, so the member stays and its value becomes null.
    const std::string inf = VNStringUtils::getStringFromValueMap(ValueMap{{"x", Value(1.0 / 0.0)}});
    EXPECT_EQ(inf, "{\"x\":null}");
}

TEST(StringUtilsWrite, AddValueRefusesATargetThatIsNoContainer) {
    rapidjson::Document doc;
    doc.SetObject();
    VNStringUtils::addValueToJSON("", Value(1), doc, doc.GetAllocator());  // empty name in an object
    EXPECT_TRUE(doc.HasMember(""));
    // An array has no names, so the one given is dropped and the value appended. The scalar below
    // has room for neither and keeps its 5.
    rapidjson::Value array(rapidjson::kArrayType);
    VNStringUtils::addValueToJSON("ignored", Value(2), array, doc.GetAllocator());
    EXPECT_EQ(array.Size(), 1u);
    rapidjson::Value scalar(5);
    VNStringUtils::addValueToJSON("k", Value(3), scalar, doc.GetAllocator());
    EXPECT_EQ(scalar.GetInt(), 5);
}

// The number is kept as text because its spelling matters: "1e2" equals 100 and is still read as a
// float.
struct NumberCase {
    const char* json;
    Value::Type type;
};

// Found by GoogleTest through the argument's type; failures then show the JSON text, not the bytes
// of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.json; }

class StringUtilsNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(StringUtilsNumbers, ReadAsTheirRange) {
    const ValueMap map = VNStringUtils::getValueMapFromString(std::string("{\"n\":") + GetParam().json + "}");
    // A number outside the ranges keeps its member with type NONE, so the name must be present in
    // every case; at() would throw otherwise.
    ASSERT_EQ(map.count("n"), 1u);
    EXPECT_EQ(map.at("n").getType(), GetParam().type);
}

// The cases sit on both sides of each limit. 2147483647 is the last INTEGER and 2147483648 the
// first UNSIGNED; 4294967296 fits neither and becomes NONE. Among the floats, 3.4e38 is below the
// largest float, about 3.4028e38, and 3.5e38 is above it.
INSTANTIATE_TEST_SUITE_P(
    Json, StringUtilsNumbers,
    testing::Values(NumberCase{"0", Value::Type::INTEGER}, NumberCase{"-2147483648", Value::Type::INTEGER},
                    NumberCase{"2147483647", Value::Type::INTEGER},
                    NumberCase{"2147483648", Value::Type::UNSIGNED},
                    NumberCase{"4294967295", Value::Type::UNSIGNED},
                    NumberCase{"4294967296", Value::Type::NONE},
                    NumberCase{"-2147483649", Value::Type::NONE},
                    NumberCase{"1766738400123", Value::Type::NONE},
                    NumberCase{"0.1", Value::Type::FLOAT}, NumberCase{"1e2", Value::Type::FLOAT},
                    NumberCase{"3.4e38", Value::Type::FLOAT}, NumberCase{"3.5e38", Value::Type::NONE},
                    NumberCase{"-1e300", Value::Type::NONE}));

TEST(StringUtilsRead, ValuesAndTheirReaders) {
    const ValueMap map = VNStringUtils::getValueMapFromString(
        R"({"a":1,"b":"x","c":true,"d":null,"e":[1,[2]],"f":{"g":0.1},"a":2,"big":4294967296})");
    EXPECT_EQ(map.at("a").asInt(), 1);  // of repeated names the first is kept
    EXPECT_EQ(map.at("b").asString(), "x");
    EXPECT_TRUE(map.at("c").asBool());
    EXPECT_TRUE(map.at("d").isNull());
    ASSERT_EQ(map.at("e").asValueVector().size(), 2u);
    EXPECT_EQ(map.at("e").asValueVector()[1].asValueVector()[0].asInt(), 2);
    // Compared with 0.1f, since the value is held as a float; the double 0.1 is a different
    // number.
    EXPECT_EQ(map.at("f").asValueMap().at("g").asFloat(), 0.1f);
    // One past the unsigned range, so it was read as no value, and asInt() of that is 0.
    EXPECT_EQ(map.at("big").asInt(), 0);
}

class StringUtilsBadText : public testing::TestWithParam<std::string> {};

TEST_P(StringUtilsBadText, GivesAnEmptyMap) {
    EXPECT_TRUE(VNStringUtils::getValueMapFromString(GetParam()).empty());
}

// Three kinds of refusal: valid JSON whose top level is no object, broken or trailing text, and
// nesting too deep. The last text is well formed but has 101 levels, the object and 100 arrays.
// The explicit length 8 carries the raw NUL and what follows it into the string.
INSTANTIATE_TEST_SUITE_P(Texts, StringUtilsBadText,
                         testing::Values("", "   ", "[1,2]", "42", "\"text\"", "null", "true", "{",
                                         "{\"a\":}", "{\"a\":1", "{\"a\":1}}", "{\"a\":1} x",
                                         std::string("{\"a\"\0:1}", 8), "\xff\xfe",
                                         std::string(200000, '['),
                                         "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"));

TEST(StringUtilsRead, DepthAndSizeLimits) {
    // The first object is opened before the loop, which therefore starts at 1: depth 3 gives
    // {"a":{"a":{"a":1}}}.
    auto nested = [](int depth) {
        std::string s = "{\"a\":";
        for (int i = 1; i < depth; ++i) s += "{\"a\":";
        s += "1";
        s += std::string(depth, '}');
        return s;
    };
    EXPECT_FALSE(VNStringUtils::getValueMapFromString(nested(VNStringUtils::kMaxDepth)).empty());
    EXPECT_TRUE(VNStringUtils::getValueMapFromString(nested(VNStringUtils::kMaxDepth + 1)).empty());
    // The string value alone has the maximum size, so the 8 characters around it push the text
    // over the limit.
    std::string huge = "{\"a\":\"" + std::string(VNStringUtils::kMaxTextSize, 'x') + "\"}";
    EXPECT_TRUE(VNStringUtils::getValueMapFromString(huge).empty());
}

// What reading a text gave before it was read straight into values: the
// parsed document converted by getValueFromJSON.
ValueMap throughADocument(const std::string& text) {
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap; a recursive one could exhaust the call
    // stack on the text with 200000 nested arrays.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return ValueMap();
    const Value converted = VNStringUtils::getValueFromJSON(document);
    // A conversion that yields no map counts as a refusal, so both routes report one in the same
    // way.
    return converted.getType() == Value::Type::MAP ? converted.asValueMap() : ValueMap();
}

std::string nestedArrays(int depth, const std::string& inside = "1") {
    // Depth 2 gives [[1]]; `inside` replaces the innermost 1.
    return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// The same values, type for type, as through a parsed document, for texts
// at the edges of every rule: number ranges, repeated names (one hiding
// nesting too deep to read), the depth limit, escapes and bad text.
TEST(StringUtilsRead, TheSameValuesAsThroughAParsedDocument) {
    // The loops at the end pick texts by position, so a text inserted among the first ten shifts
    // their indexes. Depth counts every container: an object, an array and 62 more arrays make 64,
    // which is read, while 63 more make 65, which is refused. A repeated name's later value is
    // dropped, so its depth does not matter: 80 arrays are harmless behind "a":1 but refuse the
    // text when they come first.
    const std::string texts[] = {
        R"({"response_id":41,"round_start_player_id":5702,"card_played":"12-3","show_result":false,)"
        R"("cards_on_table":[{"cardThrown":"9-3","playerId":5702},{"cardThrown":"4-3","playerId":5703}],)"
        R"("player_cards":[{"player_id":5701,"card_list":["2-1","5-2","8-3"]}],"request_card_list":[],)"
        R"("request_affected_players":[{"request_from":5701,"requested_to":5704,"card_received":["3-2"]}]})",
        R"({"i":[0,-0,1,-1,2147483647,-2147483648,2147483648,4294967295,4294967296,-2147483649]})",
        R"({"n":[9007199254740993,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]})",
        R"({"f":[0.1,-0.0,1e2,1.0,1E-50,3.4028234e38,3.4028236e38,-1e300,123456789012345678901234567890]})",
        R"({"a":1,"a":2,"b":{"c":1,"c":[2]},"b":3})",
        "{\"a\":1,\"a\":" + nestedArrays(80) + "}",
        "{\"a\":" + nestedArrays(80) + ",\"a\":1}",
        "{\"a\":[" + nestedArrays(62) + "]}",  // the deepest array at the limit
        "{\"a\":[" + nestedArrays(63) + "]}",
        "{\"a\":[" + nestedArrays(61, "{\"x\":1,\"x\":" + nestedArrays(5) + "}") + "]}",
        R"({"s":["","\u0000x","\"\\\/\b\f\n\r\t","\u00e9\u20ac\ud83d\ude00","plain é"],"":"empty name"})",
        R"({"t":true,"f":false,"z":null,"e":{},"l":[],"ll":[[],[{}]]})",
        "  {\"a\" : [ 1 , 2 ] }  ",
        std::string("{\"a\":1}\0{", 10),
        "[1,2]", "\"text\"", "7", "", "{", R"({"a":1,})", R"({"a":01})", R"({"a":1e400})", R"({"a":"\ud83d"})",
        R"({"a":[1,2}})", "{\"a\":" + nestedArrays(200000) + "}",
        "\xEF\xBB\xBF{\"bom\":1}", "\xBB{\"re:'t\":6}", "\xEF\xBF{}", "\xBF\xBB{}", "\xEF\xEF{}",
    };
    for (const std::string& text : texts) {
        const ValueMap read = VNStringUtils::getValueMapFromString(text);
        // Some texts run to hundreds of thousands of characters, so a failure prints only the
        // first 160.
        EXPECT_EQ(Value(read), Value(throughADocument(text))) << text.substr(0, 160);
    }
    // Two empty maps would also compare equal above; this makes sure the texts meant to be read
    // really gave something.
    for (const int kept : {0, 5, 7, 9}) EXPECT_FALSE(VNStringUtils::getValueMapFromString(texts[kept]).empty()) << kept;
    for (const int refused : {6, 8}) EXPECT_TRUE(VNStringUtils::getValueMapFromString(texts[refused]).empty()) << refused;
}

}  // namespace
