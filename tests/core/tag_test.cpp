/*
 * Checks the seven-character tags that stand for user ids: three letters, three digits and a
 * letter. The encoder in BuddyDetail and the decoder in VNGameUtility must invert each other, so
 * ids are sent through both, at known values, around each place value and in strides across the
 * range. The validity check and the decoder are also tried on malformed texts, where the decoder
 * is the more lenient of the two.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>

#include "core/BuddyDetail.h"
#include "core/VNGameUtility.h"

namespace {

struct TagCase {
    std::uint64_t userId;
    const char* tag;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.userId << " -> " << c.tag; }

class TagRoundTrip : public testing::TestWithParam<TagCase> {};

TEST_P(TagRoundTrip, EncodesAndDecodes) {
    const TagCase& c = GetParam();
    BuddyDetail detail;
    detail.userId = c.userId;
    detail.setTag();
    EXPECT_EQ(detail.tag, c.tag);
    EXPECT_TRUE(VNGameUtility::isValidTag(detail.tag));
    // The decoder's result is signed, as "@@@000@" below shows, hence the cast before comparing.
    EXPECT_EQ(static_cast<std::uint64_t>(VNGameUtility::getUserIdFromTag(detail.tag)), c.userId);
}

// The last letter counts from '@' = 0, so 1000 = 38 * 26 + 12 ends in 038 and L. Its highest value
// is Y = 25, and 26 carries into the digits.
INSTANTIATE_TEST_SUITE_P(KnownIds, TagRoundTrip,
                         testing::Values(TagCase{0, "AAA000@"}, TagCase{1, "AAA000A"},
                                         TagCase{1000, "AAA038L"}, TagCase{25, "AAA000Y"},
                                         TagCase{26, "AAA001@"},
                                         TagCase{438697999, "YYY999Y"}));

TEST(Tag, EveryPlaceBoundaryRoundTrips) {
    // Ids around each place value (and a stride through the range) survive
    // encoding and decoding; the first letter stays within A..Y.
    const std::uint64_t places[] = {26, 260, 2600, 26000, 676000, 17576000};
    auto check = [](std::uint64_t id) {
        const std::string tag = BuddyDetail::tagForUserId(id);
        ASSERT_EQ(tag.size(), 7u);
        ASSERT_TRUE(VNGameUtility::isValidTag(tag)) << tag;
        ASSERT_GE(tag[0], 'A');
        ASSERT_LE(tag[0], 'Y');
        ASSERT_EQ(static_cast<std::uint64_t>(VNGameUtility::getUserIdFromTag(tag)), id) << tag;
    };
    for (std::uint64_t p : places) {
        for (std::uint64_t k = 1; k < 4; ++k) {
            const std::uint64_t base = k * p;
            for (std::uint64_t id = base - 2; id <= base + 2; ++id) check(id);
            // A failed ASSERT inside the lambda leaves only the lambda; this check ends the test.
            if (HasFatalFailure()) return;
        }
    }
    // The stride leaves remainder 1 when divided by 26, so successive ids step through every last
    // letter.
    for (std::uint64_t id = 0; id <= BuddyDetail::kMaxTaggedUserId; id += 104729) check(id);
}

TEST(Tag, IdsBeyondTheRangeStillGiveATag) {
    // Out of range the tag aliases other ids, but the encoder finishes.
    EXPECT_EQ(BuddyDetail::tagForUserId(438698000), "Z@@000@");
    // The letters AAA stand for an offset of 18278000 (17576000 + 676000 + 26000). Adding it to
    // this id gives exactly UINT64_MAX; for the next case the sum no longer fits in 64 bits.
    EXPECT_EQ(BuddyDetail::tagForUserId(UINT64_MAX - 18278000).size(), 7u);
    EXPECT_EQ(BuddyDetail::tagForUserId(UINT64_MAX).size(), 7u);
}

TEST(Tag, DefaultRecordHasTheDefaultTag) {
    BuddyDetail detail;
    // The same text that id 1 encodes to; id 0 would give "AAA000@".
    EXPECT_EQ(detail.tag, "AAA000A");
    EXPECT_EQ(detail.status, 2);
    EXPECT_EQ(detail.botSeed, 1);
    EXPECT_TRUE(detail.isMale);
    EXPECT_TRUE(detail.onlinePreference);
    EXPECT_TRUE(detail.isPictureVisible);
}

struct ValidityCase {
    const char* text;
    bool valid;
};

// The quotes keep the empty text visible in a failure message.
void PrintTo(const ValidityCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TagValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(TagValidity, Checks) {
    EXPECT_EQ(VNGameUtility::isValidTag(GetParam().text), GetParam().valid) << GetParam().text;
}

// '@' and '[' are the neighbours of A to Z: the first is accepted as the zero letter, the second
// refused. An eighth character passes as B but not as 0, and a ninth is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, TagValidity,
    testing::Values(ValidityCase{"AAA000A", true}, ValidityCase{"AAA000AB", true},
                    ValidityCase{"AAAx00A", true}, ValidityCase{"@@@000@", true},
                    ValidityCase{"ZZZ999Z", true}, ValidityCase{"AAA000A0", false},
                    ValidityCase{"aaa000a", false}, ValidityCase{"AA000A", false},
                    ValidityCase{"AAA000A12", false}, ValidityCase{"", false},
                    ValidityCase{"[AA000A", false}, ValidityCase{"AAA000[", false}));

TEST(TagDecode, NonDigitPlacesCountZeroAndShortTextsGiveZero) {
    EXPECT_EQ(VNGameUtility::getUserIdFromTag("AAAx00A"), VNGameUtility::getUserIdFromTag("AAA000A"));
    EXPECT_EQ(VNGameUtility::getUserIdFromTag("AAA000AB"), 1);  // an eighth is ignored
    // Every place is zero here, so only the offset of AAA remains, subtracted.
    EXPECT_EQ(VNGameUtility::getUserIdFromTag("@@@000@"), -18278000);
    EXPECT_EQ(VNGameUtility::getUserIdFromTag("AAA00"), 0);
    // Bytes above 127 do not overflow the decoder.
    const std::string high(7, '\xff');
    (void)VNGameUtility::getUserIdFromTag(high);
}

}  // namespace
