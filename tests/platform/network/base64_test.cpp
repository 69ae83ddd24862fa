/*
 * Checks Base64 in both directions with fixed vectors, a round trip and malformed texts. Decoding
 * reports success as a bool and fills an output argument, here a string or a byte vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/network/Base64.h"

using engine::network::Base64;

namespace {

TEST(Base64Test, KnownVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(Base64::encode(std::string(plain)), coded);
        std::string back;
        ASSERT_TRUE(Base64::decode(coded, back)) << coded;
        EXPECT_EQ(back, plain);
    }
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::string bytes;
    // 769 bytes: 256 % 3 is 1, so the three runs start at offsets 0, 1 and 2 of a three-byte group
    // and each value stands in each position. The one byte left over makes the text end in
    // padding.
    for (int i = 0; i < 256 * 3 + 1; ++i) bytes.push_back(static_cast<char>(i % 256));
    const std::string coded = Base64::encode(bytes);
    EXPECT_EQ(coded.find('\n'), std::string::npos);
    EXPECT_NE(coded.find('+'), std::string::npos);
    EXPECT_NE(coded.find('/'), std::string::npos);
    std::string back;
    ASSERT_TRUE(Base64::decode(coded, back));
    EXPECT_EQ(back, bytes);
}

TEST(Base64Test, SurroundingWhitespaceIsIgnored) {
    std::string back;
    ASSERT_TRUE(Base64::decode("  Zm9vYmE=\r\n", back));
    EXPECT_EQ(back, "fooba");
}

TEST(Base64Test, BadInputIsRefusedAndLeavesNothing) {
    const char* cases[] = {
        "Zm9",        // not a multiple of four
        "Zm9v\nYmFy", // a break inside
        "Zm=v",       // padding inside
        "Z===",       // too much padding
        "Zm9v!A==",   // outside the alphabet
        "Zm9v-_==",   // the URL-safe alphabet
        "====",
    };
    for (const char* text : cases) {
        // Starts filled, so an empty vector afterwards proves that a refused text clears the
        // output.
        std::vector<unsigned char> out{1, 2, 3};
        EXPECT_FALSE(Base64::decode(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
