// Tabs to blanks at tab stops counted in bytes.
#include "platform/expand_tabs.h"

#include <gtest/gtest.h>

namespace toburi {
namespace {

// Each row pairs a text and a tab width with the complete output, and one parameterized test
// compares them byte for byte, so a wrong line end fails just as a wrong blank does.
struct TabCase {
  const char *name;
  std::string text;
  // Below 1 tabs stay as they are, but line ends still become CR LF.
  int width;
  // Each line ends in CR LF, even a last one without a break; empty text gives no line.
  std::string expanded;
};

class ExpandTabsCases : public testing::TestWithParam<TabCase> {};

TEST_P(ExpandTabsCases, Expands) {
  const TabCase &c = GetParam();
  EXPECT_EQ(ExpandTabs(c.text, c.width), c.expanded);
}

// A tab becomes width - column % width blanks: with width 8, one at column 7 and eight at column
// 8. Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , ExpandTabsCases,
    testing::Values(TabCase{"at_column_0_eight_blanks", "\tx", 8, "        x\r\n"},
                    TabCase{"at_column_7_one_blank", "abcdefg\tx", 8, "abcdefg x\r\n"},
                    TabCase{"at_column_8_eight_blanks", "abcdefgh\tx", 8, "abcdefgh        x\r\n"},
                    TabCase{"counted_after_earlier_tabs", "a\tb\tc", 4, "a   b   c\r\n"},
                    // あ is two bytes, so the tab after it sits at column 2.
                    TabCase{"double_byte_takes_two_columns", "\x82\xa0\tx", 4, "\x82\xa0  x\r\n"},
                    TabCase{"width_1", "a\t\tb", 1, "a  b\r\n"},
                    TabCase{"no_tab_stops_below_width_1", "a\tb", 0, "a\tb\r\n"},
                    TabCase{"every_line_starts_at_column_0", "ab\r\n\tc\nd\te", 4,
                            "ab\r\n    c\r\nd   e\r\n"},
                    TabCase{"lone_cr_ends_a_line", "a\r\tb", 2, "a\r\n  b\r\n"},
                    TabCase{"final_break_gives_no_empty_line", "\t\r\n", 3, "   \r\n"},
                    TabCase{"empty_lines_kept", "\r\n\r\nx", 8, "\r\n\r\nx\r\n"},
                    TabCase{"empty_text", "", 8, ""}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toburi
