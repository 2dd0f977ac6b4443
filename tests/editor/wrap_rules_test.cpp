// Row breaking: a table of lines, widths and options with the rows they give.
#include "editor/wrap_rules.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

// Checks where a line is broken into display rows. Each table entry pairs a UTF-8 line and a set
// of options with the rows expected; the test encodes the line to CP932, asks WrapLine for its
// break offsets, and joins the resulting rows with "|" for comparison. Widths therefore count
// bytes, two for a double-byte character and one for half-width kana. A separate test checks that
// character sets match by whole characters.
struct WrapCase {
  const char *name;
  const char *line;  // UTF-8
  int wrap;
  const char *rows;  // UTF-8, rows joined by "|"
  // Entries are positional, so one that changes a later option must spell out those before it; the
  // rest keep these defaults.
  int tab = 8;
  bool follow_punctuation = true;
  bool leading = true;
  bool follow_ret_mark = true;
  bool word_break = false;
};

// Each break is the byte offset where a new row starts. A break at the line's end leaves an empty
// last row: "abcd" with a break at 4 gives "abcd|".
std::string Rows(std::string_view line, const std::vector<std::uint32_t> &breaks) {
  std::string out;
  std::size_t from = 0;
  for (std::uint32_t b : breaks) {
    out += std::string(line.substr(from, b - from)) + "|";
    from = b;
  }
  return out + std::string(line.substr(from));
}

class WrapTable : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, BreaksRows) {
  const WrapCase &c = GetParam();
  WrapOptions o;
  o.wrap_byte = c.wrap;
  o.follow_punctuation = c.follow_punctuation;
  o.leading = c.leading;
  o.follow_ret_mark = c.follow_ret_mark;
  o.word_break = c.word_break;
  std::string line = cp932::EncodeFromUtf8(c.line);
  EXPECT_EQ(cp932::DecodeToUtf8(Rows(line, WrapLine(line, o, c.tab))), c.rows);
}

TEST(WrapLine, ALineWithoutTabsWrapsAsTheColumnWalkDoes) {
  // Lines without tabs are wrapped by bytes, found from a few bytes before the width; a line
  // with a tab takes the column walk. A blank made a tab of one column changes nothing else,
  // so both must give the same rows, over lead bytes without a trail, ASCII, half-width kana
  // and the rule characters.
  const std::string pieces[] = {"a",        "\x82\xa0", "\x8c\xe1", "\xb1",     "\x81\x42",
                                "\x81\x75", "\x81\x76", "\x81",     "\xe0\x40", " "};
  std::mt19937 rng(5);
  for (int round = 0; round < 5000; ++round) {
    std::string line;
    const int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i)
      line += pieces[rng() % std::size(pieces)];
    std::string walked = line;
    const std::size_t blank = walked.find(' ');
    if (blank == std::string::npos) continue;
    walked[blank] = '\t';
    WrapOptions o;
    o.wrap_byte = 1 + static_cast<int>(rng() % 12);
    o.follow_ret_mark = rng() % 2;
    o.word_break = rng() % 4 == 0;
    ASSERT_EQ(WrapLine(line, o, 1), WrapLine(walked, o, 1))
        << "width " << o.wrap_byte << ": " << line;
  }
}

// Take "あいう。", 8 bytes at width 6: with hanging allowed "。" stays on the first row beyond the
// width. Without it "。" may not begin a row, so "う" moves down with it, giving "あい|う。".
const WrapCase kCases[] = {
    {"ascii_exact_fit", "abcdefghij", 10, "abcdefghij"},
    {"ascii_wraps_at_width", "abcdefghijkl", 10, "abcdefghij|kl"},
    {"double_byte_never_split", "aあいうえ", 4, "aあ|いう|え"},
    {"double_byte_wider_than_width", "あい", 1, "あ|い"},
    {"punctuation_hangs", "あいう。", 6, "あいう。"},
    {"punctuation_without_hanging_backs_off", "あいう。", 6, "あい|う。", 8, false},
    {"follow_str_may_not_begin_row", "あいう」え", 6, "あい|う」え"},
    {"lead_str_pushed_to_next_row", "あい「う", 6, "あい|「う"},
    {"lead_str_stays_without_leading", "あい「う", 6, "あい「|う", 8, true, false},
    {"no_hanging_before_closing_bracket", "あいう。」え", 6, "あい|う。」|え"},
    {"rules_unmet_break_at_width", "」」」」", 4, "」」|」」"},
    {"tab_to_next_stop", "\tab", 8, "\t|ab"},
    {"tab_short_stop_fits", "ab\tc", 5, "ab\tc", 4},
    {"wrap_off", "abcdefghijklmnopqrstuvwxyz", 0, "abcdefghijklmnopqrstuvwxyz"},
    {"ret_mark_row_when_not_hanging", "abcd", 4, "abcd|", 8, true, true, false},
    {"word_break_at_blank", "hello world", 8, "hello |world", 8, true, true, true, true},
    {"half_width_kana_one_column", "ｱｲｳｴｵ", 3, "ｱｲｳ|ｴｵ"},
};

// The entry's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WrapTable, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CharSet, MatchesWholeCharactersOnly) {
  // In the text below "a" is at byte 0, "、" takes bytes 1 and 2, and "b" is at 3.
  CharSet set(cp932::EncodeFromUtf8("、a"));
  std::string text = cp932::EncodeFromUtf8("a、b");
  EXPECT_TRUE(set.Contains(text, 0));
  EXPECT_TRUE(set.Contains(text, 1));
  EXPECT_FALSE(set.Contains(text, 3));
  // "ー" (0x81 0x5B) must not match a set holding only its trail byte "[".
  CharSet bracket("[");
  EXPECT_FALSE(bracket.Contains(cp932::EncodeFromUtf8("ー"), 0));
}

}  // namespace
}  // namespace toburi::editor
