// Integer, boolean and colour values as the settings file spells them.
#include <gtest/gtest.h>

#include "settings/color_text.h"
#include "settings/value_forms.h"

namespace toburi::settings {
namespace {

// Checks the conversions between setting texts and their integer, boolean and colour values, in
// both directions. Integer reading is covered by a table of cases, the rest by direct calls.
// Booleans and colours accept integer spellings too, so the number forms in the table matter to
// them as well. Text that fits no form gives nullopt, which is distinct from a zero or false
// value.
struct IntegerCase {
  const char *name;
  const char *text;
  std::optional<std::int32_t> value;
};

class IntegerCases : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerCases, Reads) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

// Decimal text must fit a signed 32-bit integer, so 2147483648 is refused, while hex may fill all
// 32 bits and wraps to negative: $FFFFFFFF is -1. The value counts, not the digits: $0000000050 is
// 80, but $100000000 needs a 33rd bit. The whole text must be a number, so "80px" does not read as
// 80.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntegerCases,
    ::testing::Values(
        IntegerCase{"decimal", "80", 80}, IntegerCase{"zero_x_hex", "0x50", 80},
        IntegerCase{"zero_upper_x_hex", "0X50", 80}, IntegerCase{"dollar_hex", "$50", 80},
        IntegerCase{"lower_hex_digits", "$ff", 255}, IntegerCase{"negative", "-12", -12},
        IntegerCase{"plus", "+7", 7}, IntegerCase{"int_min", "-2147483648", INT32_MIN},
        IntegerCase{"int_max", "2147483647", INT32_MAX},
        IntegerCase{"decimal_overflow", "2147483648", std::nullopt},
        IntegerCase{"hex_takes_32_bits", "$FFFFFFFF", -1},
        IntegerCase{"system_colour_bits", "$80000005", static_cast<std::int32_t>(0x80000005u)},
        IntegerCase{"hex_leading_zeros", "$0000000050", 80},
        IntegerCase{"hex_overflow", "$100000000", std::nullopt},
        IntegerCase{"letters", "abc", std::nullopt}, IntegerCase{"bare_zero_x", "0x", std::nullopt},
        IntegerCase{"bare_dollar", "$", std::nullopt}, IntegerCase{"bare_sign", "-", std::nullopt},
        IntegerCase{"empty", "", std::nullopt}, IntegerCase{"inner_blank", "8 0", std::nullopt},
        IntegerCase{"trailing_letter", "80px", std::nullopt},
        IntegerCase{"bad_hex_digit", "0x5G", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BooleanText, AnyNonZeroIntegerIsTrue) {
  EXPECT_EQ(ParseBoolean("2"), true);
  EXPECT_EQ(ParseBoolean("0x1"), true);
  EXPECT_EQ(ParseBoolean("$0"), false);
  // Words are not booleans; nullopt lets the caller fall back to a default.
  EXPECT_EQ(ParseBoolean("yes"), std::nullopt);
  EXPECT_EQ(BooleanText(true), "1");
  EXPECT_EQ(BooleanText(false), "0");
  EXPECT_EQ(IntegerText(-5), "-5");
}

TEST(ColorText, WritesNamesFirstThenEightHexDigits) {
  // Red is the lowest byte: 255 gives FF at the right end, 128 gives 80 before it, and blue 0
  // gives 00.
  EXPECT_EQ(ColorText(Rgb(255, 128, 0)), "$000080FF");
  EXPECT_EQ(ColorText(0x00800000u), "clNavy");
  EXPECT_EQ(ColorText(0x80000008u), "clWindowText");
  EXPECT_EQ(ColorText(kColorNone), "clNone");
  // The high bit alone does not earn a name; a value without a row in the table is written as hex.
  EXPECT_EQ(ColorText(0x8000001Fu), "$8000001F");
  EXPECT_EQ(ColorText(0x00ABCDEFu), "$00ABCDEF");
}

TEST(ColorText, ReadsNamesInAnyCaseAndIntegersWithoutRangeTest) {
  EXPECT_EQ(ParseColorText("clwindowtext"), 0x80000008u);
  EXPECT_EQ(ColorText(*ParseColorText("clwindowtext")), "clWindowText");
  EXPECT_EQ(ParseColorText("CLNAVY"), 0x00800000u);
  EXPECT_EQ(ParseColorText("$000080FF"), Rgb(255, 128, 0));
  EXPECT_EQ(ParseColorText("0x10"), 16u);
  // Read as a signed integer, then taken as the same 32 bits unsigned.
  EXPECT_EQ(ParseColorText("-1"), 0xFFFFFFFFu);
  // A name must match as a whole; beginning with clNavy is not enough.
  EXPECT_EQ(ParseColorText("clNavyBlue"), std::nullopt);
  EXPECT_EQ(ParseColorText(""), std::nullopt);
}

TEST(ColorText, EveryNameReadsBackToItsValueAndNoValueIsNamedTwice) {
  for (const NamedColor &row : ColorNames) {
    EXPECT_EQ(ParseColorText(row.name), row.value) << row.name;
    // ColorText gives one name per value, so if two rows shared a value, one of them would fail
    // here.
    EXPECT_EQ(ColorText(row.value), row.name);
  }
}

}  // namespace
}  // namespace toburi::settings
