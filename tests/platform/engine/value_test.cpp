/*
 * Pins down the conversion, equality, copy and container rules of the variant type Value. Scalars
 * are checked from a table in which one row holds the expected result of each conversion, and the
 * tests after it cover ownership, such as deep copies, emptied sources and assignment from a
 * child. Whether a Value is const matters throughout: mutable container access may change its
 * type, const access does not.
 */
#include "platform/engine/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/engine/ValuePrinter.h"

namespace engine {
namespace {

TEST(ValueTest, DefaultIsNullAndConvertsToZeroes) {
    // Const, so asValueMap below takes the read-only path and leaves the value null for the last
    // comparison.
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.asInt(), 0);
    EXPECT_FALSE(v.asBool());
    EXPECT_EQ(v.asString(), "");
    EXPECT_TRUE(v.asValueMap().empty());
    EXPECT_EQ(v, Value::Null);
}

// One row of the table: an input, its type, and what each conversion must give in the order bool,
// int, unsigned, double, string.
struct ScalarCase {
    const char* name;
    Value value;
    Value::Type type;
    bool b;
    int i;
    unsigned u;
    double d;
    const char* s;
};

TEST(ValueTest, ScalarConversions) {
    const double big = 1e12;
    // Integer results are clamped, not wrapped: 4000000000u as int gives 2147483647, and -7 as
    // unsigned gives 0. Text converts by its leading number, so "12abc" gives 12, yet "abc" is
    // true as a bool although its number is 0.
    const ScalarCase cases[] = {
        {"true", Value(true), Value::Type::BOOLEAN, true, 1, 1u, 1.0, "true"},
        {"false", Value(false), Value::Type::BOOLEAN, false, 0, 0u, 0.0, "false"},
        {"int", Value(-7), Value::Type::INTEGER, true, -7, 0u, -7.0, "-7"},
        {"unsigned", Value(4000000000u), Value::Type::UNSIGNED, true, std::numeric_limits<int>::max(), 4000000000u,
         4e9, "4000000000"},
        {"float", Value(1.5f), Value::Type::FLOAT, true, 1, 1u, 1.5, "1.5"},
        {"float 0.1 prints shortest", Value(0.1f), Value::Type::FLOAT, true, 0, 0u, static_cast<double>(0.1f), "0.1"},
        {"negative double", Value(-2.75), Value::Type::DOUBLE, true, -2, 0u, -2.75, "-2.75"},
        {"huge double saturates", Value(big), Value::Type::DOUBLE, true, std::numeric_limits<int>::max(),
         std::numeric_limits<unsigned>::max(), big, "1e+12"},
        {"numeric string", Value("42"), Value::Type::STRING, true, 42, 42u, 42.0, "42"},
        {"string with tail", Value("12abc"), Value::Type::STRING, true, 12, 12u, 12.0, "12abc"},
        {"real string to int", Value("3.9"), Value::Type::STRING, true, 3, 3u, 3.9, "3.9"},
        {"word string", Value("abc"), Value::Type::STRING, true, 0, 0u, 0.0, "abc"},
        {"string zero", Value("0"), Value::Type::STRING, false, 0, 0u, 0.0, "0"},
        {"string false", Value("false"), Value::Type::STRING, false, 0, 0u, 0.0, "false"},
        {"empty string", Value(""), Value::Type::STRING, false, 0, 0u, 0.0, ""},
        {"huge numeric string", Value("99999999999"), Value::Type::STRING, true, std::numeric_limits<int>::max(),
         std::numeric_limits<unsigned>::max(), 99999999999.0, "99999999999"},
        {"negative string to unsigned", Value("-5"), Value::Type::STRING, true, -5, 0u, -5.0, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getType(), c.type);
        EXPECT_EQ(c.value.asBool(), c.b);
        EXPECT_EQ(c.value.asInt(), c.i);
        EXPECT_EQ(c.value.asUnsignedInt(), c.u);
        // The float 0.1 row expects the widened float, about 0.10000000149, which is not the
        // double 0.1.
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.d);
        EXPECT_EQ(c.value.asString(), c.s);
    }
}

TEST(ValueTest, NanAndInfinityDoNotBreakIntegerConversion) {
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so these cases need
    // handling before any cast.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(-std::numeric_limits<double>::infinity()).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(std::numeric_limits<float>::infinity()).asUnsignedInt(), std::numeric_limits<unsigned>::max());
    // Conversion to float does not clamp: 1e300 is beyond the largest float, about 3.4e38, and
    // becomes infinity.
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
}

TEST(ValueTest, EqualityIsTypeStrictAndDeep) {
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_EQ(Value("a"), Value(std::string("a")));

    ValueMap a{{"list", Value(ValueVector{Value(1), Value("x")})}, {"n", Value()}};
    ValueMap b = a;
    EXPECT_EQ(Value(a), Value(b));
    // Changes an element two levels down in b only; the inequality that follows shows both that
    // comparison goes deep and that the copy shared nothing with a.
    b["list"].asValueVector()[1] = "y";
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    Value original(ValueMap{{"k", Value(ValueVector{Value(1)})}});
    Value copy = original;
    copy.asValueMap()["k"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("k").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("k").asValueVector().size(), 2u);

    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("k").asValueVector().size(), 2u);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): a moved-from value is null

    // Forty characters are more than common libraries keep inside the string object, so this move
    // covers text held on the heap.
    Value text(std::string(40, 't'));
    Value movedText(std::move(text));
    EXPECT_EQ(movedText.asString(), std::string(40, 't'));
    EXPECT_TRUE(text.isNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(text.asString(), "");
}

TEST(ValueTest, AStringFromBytesKeepsThemAll) {
    const char bytes[] = {'a', '\0', 'b'};
    EXPECT_EQ(Value(bytes, 3), Value(std::string(bytes, 3)));
    EXPECT_EQ(Value(bytes, 0), Value(""));
    // A null pointer gives a string value whatever the length says, without reading from it.
    EXPECT_EQ(Value(nullptr, 5), Value(""));
}

TEST(ValueTest, AssigningAValueFromInsideItselfIsSafe) {
    Value outer(ValueVector{Value(ValueVector{Value("deep")}), Value(3)});
    // The source lives inside the content being replaced, so it must be copied before the old
    // content is released. [["deep"], 3] becomes ["deep"].
    outer = outer.asValueVector()[0];  // copy of a child
    ASSERT_EQ(outer.getType(), Value::Type::VECTOR);
    EXPECT_EQ(outer.asValueVector()[0].asString(), "deep");

    Value nested(ValueMap{{"in", Value(ValueMap{{"x", Value(5)}})}});
    // The same hazard with a move: the child has to be taken out before the map that owns it is
    // destroyed.
    nested = std::move(nested.asValueMap()["in"]);  // move of a child
    EXPECT_EQ(nested.asValueMap().at("x").asInt(), 5);
}

TEST(ValueTest, MutableContainerAccessTurnsNullIntoContainer) {
    Value v;
    v.asValueMap()["a"] = 1;
    EXPECT_EQ(v.getType(), Value::Type::MAP);
    EXPECT_EQ(v.asValueMap()["a"].asInt(), 1);

    Value s("text");
    const Value& cs = s;
    EXPECT_TRUE(cs.asValueVector().empty());  // const access never changes the value
    EXPECT_EQ(s.getType(), Value::Type::STRING);
    // Mutable access to the wrong type drops the text and leaves a vector holding just the new
    // element.
    s.asValueVector().push_back(Value(1));  // misuse: logged, replaced
    EXPECT_EQ(s.getType(), Value::Type::VECTOR);
}

TEST(ValueTest, ContainersHaveNoScalarValue) {
    Value list(ValueVector{Value(1)});
    // A list of one element is not unwrapped: it reads as 0, not 1.
    EXPECT_EQ(list.asInt(), 0);
    EXPECT_EQ(list.asString(), "");
    EXPECT_FALSE(list.asBool());
    // Kept last because `list` is not const, and mutable access as another container type replaces
    // the content.
    EXPECT_TRUE(list.asValueMap().empty());
}

TEST(ValueTest, DescriptionShowsNestedContent) {
    Value v(ValueMap{{"name", Value("x")}, {"list", Value(ValueVector{Value(2), Value()})}});
    const std::string d = v.getDescription();
    // Looks for fragments instead of the full text, so layout and key order stay free to change;
    // the quotes around x must be there.
    EXPECT_NE(d.find("\"name\": \"x\""), std::string::npos) << d;
    EXPECT_NE(d.find("null"), std::string::npos) << d;
    EXPECT_NE(d.find("2"), std::string::npos) << d;
}

}  // namespace
}  // namespace engine
