// Character boundaries in CP932 text.
#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace toburi::cp932 {
namespace {

TEST(Cp932, LeadAndTrailBytes) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(b)), lead) << b;
  }
  EXPECT_FALSE(IsTrailByte(0x7F));
  EXPECT_FALSE(IsTrailByte(0x3F));
  EXPECT_TRUE(IsTrailByte(0x5C));  // the second byte of ソ looks like a backslash
}

struct BoundaryCase {
  const char *name;
  std::string text;
  std::vector<BytePos> starts;  // every character start
};

class Boundaries : public testing::TestWithParam<BoundaryCase> {};

TEST_P(Boundaries, WalkFromTheStart) {
  const BoundaryCase &c = GetParam();
  std::vector<BytePos> starts;
  for (BytePos p = 0; p < c.text.size(); p = NextCharStart(c.text, p))
    starts.push_back(p);
  EXPECT_EQ(starts, c.starts);
  for (BytePos p = 0; p < c.text.size(); ++p) {
    BytePos expected = 0;
    for (BytePos s : c.starts)
      if (s <= p) expected = s;
    EXPECT_EQ(CharStartAtOrBefore(c.text, p), expected) << "at " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, Boundaries,
    testing::Values(
        BoundaryCase{"ascii", "ab", {0, 1}},
        // "ソ" is 83 5C: the 5C is a trail byte, never a character of its own.
        BoundaryCase{"trail_5c_is_not_a_character", "\x83\x5c\x5c", {0, 2}},
        // A run of lead-range bytes: only the walk from the start tells which byte leads.
        BoundaryCase{"lead_run", "\x81\x81\x81\x81\x41", {0, 2, 4}},
        BoundaryCase{"lone_lead_at_end", "a\x82", {0, 1}},
        BoundaryCase{"lead_before_non_trail", "\x82\x20x", {0, 1, 2}},
        BoundaryCase{"half_width_kana", "\xb1\xb2", {0, 1}}),
    [](const auto &info) { return info.param.name; });

TEST(Cp932, CutPointNeverSplitsACharacter) {
  std::string text = "a\x82\xa0\x82\xa2";  // a あ い
  EXPECT_EQ(CutPoint(text, 0), 0u);
  EXPECT_EQ(CutPoint(text, 1), 1u);
  EXPECT_EQ(CutPoint(text, 2), 1u);
  EXPECT_EQ(CutPoint(text, 3), 3u);
  EXPECT_EQ(CutPoint(text, 4), 3u);
  EXPECT_EQ(CutPoint(text, 99), 5u);
  EXPECT_EQ(PreviousCharStart(text, 5), 3u);
  EXPECT_EQ(PreviousCharStart(text, 3), 1u);
  EXPECT_EQ(PreviousCharStart(text, 0), 0u);
}

}  // namespace
}  // namespace toburi::cp932
