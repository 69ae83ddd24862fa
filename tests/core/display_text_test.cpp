/*
 * Checks the small functions that turn values into display text and server replies into JSON. Most
 * are driven by tables of input and expected result: names cut to a length in bytes, coin counts
 * with a unit, and version texts read as one integer. The rest covers card and suit names, the
 * clock text, and parsing a response buffer, where missing and malformed input must stay
 * distinguishable.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <string>

#include "core/DisplayText.h"
#include "core/VNGameUtility.h"
#include "platform/network/HttpResponse.h"

namespace {

struct NameCase {
    const char* name;
    int maxLength;
    bool shorten;
    const char* expected;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, so it has to stay
// in the same namespace as the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << "\" max " << c.maxLength; }

class ValidName : public testing::TestWithParam<NameCase> {};

TEST_P(ValidName, Shortens) {
    const NameCase& c = GetParam();
    EXPECT_EQ(getValidName(c.name, c.maxLength, c.shorten), c.expected) << c.name;
}

// A name within the limit is returned as it is. A longer one is cut to its first word if that
// fits, so "Alexander Hamilton" with 12 gives "Alexander" without dots. Otherwise it is cut at the
// limit and "..." is added on top, so a limit of 25 can return 28 bytes. With shorten set, the
// limit is 20 even where maxLength is larger: 21 letters lose one, 20 stay whole.
INSTANTIATE_TEST_SUITE_P(
    Names, ValidName,
    testing::Values(
        NameCase{"Exactly_ten", 11, false, "Exactly_ten"},
        NameCase{"Alexander Hamilton", 12, false, "Alexander"},
        NameCase{"abcdefghijklmnopqrstuvwxyzabcd", 25, false, "abcdefghijklmnopqrstuvwxy..."},
        NameCase{"Averyveryverylongfirstname Smith", 10, false, "Averyveryv..."},
        NameCase{"abcdefghijklmnopqrstu", 25, true, "abcdefghijklmnopqrst..."},
        NameCase{"abcdefghijklmnopqrst", 25, true, "abcdefghijklmnopqrst"},
        // A leading blank does not empty a long name.
        NameCase{"  Bob the builder of things", 10, false, "Bob"},
        NameCase{" Bob", 10, false, " Bob"},
        // "é" is two bytes: a cut at byte 5 would split the third one.
        NameCase{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5, false, "\xc3\xa9\xc3\xa9..."},
        // A 4-byte character straddling the 20-byte limit is dropped whole.
        NameCase{"abcdefghijklmnopqrs\xf0\x9f\x98\x80xyz", 40, true, "abcdefghijklmnopqrs..."}));

TEST(ValidName, CutsNeverLeaveAPartialCharacter) {
    // Six characters of three bytes each, 18 bytes in all. A limit of 4 or 5 may keep just 3
    // bytes, and a limit of 1 or 2 keeps none.
    const std::string name = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d";
    // Stops short of the full size, because an uncut name has no dots for the next lines to strip.
    for (int max = 1; max < static_cast<int>(name.size()); ++max) {
        const std::string cut = getValidName(name, max, false);
        const std::string kept = cut.substr(0, cut.size() - 3);
        EXPECT_EQ(kept.size() % 3, 0u) << max;
        EXPECT_LE(kept.size(), static_cast<std::size_t>(max));
    }
}

struct CoinCase {
    int coins;
    const char* text;
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.coins; }

class CoinText : public testing::TestWithParam<CoinCase> {};

TEST_P(CoinText, Formats) { EXPECT_EQ(getCoinCountString(GetParam().coins), GetParam().text); }

// The limits belong to the smaller unit: 1000 stays plain and 1001 becomes 1.00K, 100000 is still
// 100.00K and 100001 becomes 1.00L. One L is 100000 and one Cr is 10000000, so 250000 / 100000
// gives 2.50L. Negative counts are printed without a unit.
INSTANTIATE_TEST_SUITE_P(Counts, CoinText,
                         testing::Values(CoinCase{0, "0"}, CoinCase{-5, "-5"}, CoinCase{1000, "1000"},
                                         CoinCase{1001, "1.00K"}, CoinCase{1500, "1.50K"},
                                         CoinCase{100000, "100.00K"}, CoinCase{100001, "1.00L"},
                                         CoinCase{250000, "2.50L"}, CoinCase{10000000, "100.00L"},
                                         CoinCase{10000001, "1.00Cr"},
                                         CoinCase{15000000, "1.50Cr"}));

TEST(GameUtility, CardAndSuitNames) {
    const char* letters[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    // Numbers start at 2, hence the shift: 2 reads index 0 and the ace, 14, reads index 12. Number
    // 1 is not an ace and has no letter.
    for (int n = 2; n <= 14; ++n) EXPECT_EQ(VNGameUtility::getCardAlphabetByNumber(n), letters[n - 2]);
    EXPECT_EQ(VNGameUtility::getCardAlphabetByNumber(1), "");
    EXPECT_EQ(VNGameUtility::getCardAlphabetByNumber(15), "");
    EXPECT_EQ(VNGameUtility::getStringForSuitType(0), "");
    EXPECT_EQ(VNGameUtility::getStringForSuitType(3), "Clover");
    EXPECT_EQ(VNGameUtility::getStringForSuitType(4), "Diamond");
    EXPECT_EQ(VNGameUtility::getStringForSuitType(5), "");
}

struct VersionCase {
    const char* text;
    int value;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ApiVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(ApiVersion, Reads) { EXPECT_EQ(VNGameUtility::getAPIIntVersion(GetParam().text), GetParam().value); }

// The value is major * 100 + minor * 10 + patch, so 1.1.0 gives 110. Missing or non-numeric parts
// count as 0, which makes "a.1.b" 10, and a fourth part is ignored. The huge major number ends as
// 1000000 * 100, which still fits an int.
INSTANTIATE_TEST_SUITE_P(Texts, ApiVersion,
                         testing::Values(VersionCase{"1.1.0", 110}, VersionCase{"1.1.1", 111},
                                         VersionCase{"2.0", 200}, VersionCase{"3", 300},
                                         VersionCase{"", 0}, VersionCase{"a.1.b", 10},
                                         VersionCase{"1.2.3.4", 123}, VersionCase{"..", 0},
                                         VersionCase{"99999999999.0.0", 100000000}));

TEST(GameUtility, TimeStringShape) {
    const std::string t = VNGameUtility::getTimeString();
    int h = -1, m = -1, s = -1;
    ASSERT_EQ(std::sscanf(t.c_str(), "H:%d M:%d S:%d", &h, &m, &s), 3) << t;
    // The seconds may reach 60, because the C time structure allows for a leap second.
    EXPECT_TRUE(h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 61) << t;
}

TEST(GameUtility, ResponseBufferParsesByLength) {
    rapidjson::Document doc;
    VNGameUtility::getResponseBuffer(nullptr, 0, doc);
    EXPECT_FALSE(doc.IsObject());
    const std::string body = "{\"status\":1}garbage";
    // The first 12 bytes are exactly the object, so the text behind it must not be read. The
    // buffer needs no terminator at that point.
    VNGameUtility::getResponseBuffer(body.data(), 12, doc);
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_EQ(doc["status"].GetInt(), 1);
    // The same document is used again, so a failed parse must replace the earlier good result.
    VNGameUtility::getResponseBuffer(body.data(), 5, doc);
    EXPECT_TRUE(doc.HasParseError());

    rapidjson::Document reply;
    VNGameUtility::getResponseBuffer(static_cast<const engine::network::HttpResponse*>(nullptr), reply);
    EXPECT_FALSE(reply.IsObject());
    // A missing response gives neither an object nor a parse error, so a caller has to test
    // IsObject() and cannot rely on HasParseError() alone.
    EXPECT_FALSE(reply.HasParseError());
    engine::network::HttpResponse response;
    response.body = R"({"a":"x\u0000y"})";
    VNGameUtility::getResponseBuffer(&response, reply);
    ASSERT_TRUE(reply.IsObject());
    // The escape decodes to a zero byte inside the string. Both sides are built with an explicit
    // length, as a plain C string would end after the x.
    EXPECT_EQ(std::string(reply["a"].GetString(), reply["a"].GetStringLength()), std::string("x\0y", 3));
    response.body = "<html>busy</html>";
    VNGameUtility::getResponseBuffer(&response, reply);
    EXPECT_TRUE(reply.HasParseError());
}

}  // namespace
