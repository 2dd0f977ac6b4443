// The font substitution: the first installed family of the list for the settings' name.
#include "platform/font_substitution.h"

#include <gtest/gtest.h>

#include <set>

namespace toburi {
namespace {

// Checks SubstituteFontFamily through a table: a row gives the name from the settings, the
// families that count as installed and the family that must come back. The parameterized test
// passes a lookup in the row's own set, so those rows do not depend on the fonts of the machine.
// The plain test at the end leaves the lookup out and so does depend on them.
struct SubstitutionCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char *label;
  const char *name;
  // Views of string literals, which last for the whole run.
  std::set<std::string_view> installed;
  const char *expected;
};

class Substitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, TakesTheFirstInstalledFamily) {
  const SubstitutionCase &c = GetParam();
  // count() gives 0 or 1, which serves as the yes or no for one family. The set's sort order has
  // no say: with TakaoGothic and TakaoPGothic both present, the function's own list decides.
  EXPECT_EQ(SubstituteFontFamily(c.name, [&](std::string_view f) { return c.installed.count(f); }),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Families, Substitution,
    testing::Values(
        SubstitutionCase{"noto_first",
                         "ＭＳ ゴシック",
                         {"Noto Sans Mono CJK JP", "IPAGothic"},
                         "Noto Sans Mono CJK JP"},
        SubstitutionCase{"without_noto_ipa_gothic_before_vl",
                         "ＭＳ ゴシック",
                         {"DejaVu Sans Mono", "VL Gothic", "IPAGothic"},
                         "IPAGothic"},
        SubstitutionCase{"takao_not_its_proportional_twin",
                         "ＭＳ ゴシック",
                         {"TakaoGothic", "TakaoPGothic"},
                         "TakaoGothic"},
        SubstitutionCase{
            "proportional_gothic", "ＭＳ Ｐゴシック", {"IPAGothic", "VL PGothic"}, "VL PGothic"},
        SubstitutionCase{"mincho", "ＭＳ 明朝", {"IPAexMincho"}, "IPAexMincho"},
        SubstitutionCase{"none_installed_keeps_the_first",
                         "ＭＳ ゴシック",
                         {"DejaVu Sans Mono"},
                         "Noto Sans Mono CJK JP"},
        SubstitutionCase{
            "latin_name_as_it_is", "DejaVu Sans Mono", {"DejaVu Sans Mono"}, "DejaVu Sans Mono"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Substitution, AsksFontconfigWhenNoListIsGiven) {
  // fonts-noto-cjk is installed wherever the tests run.
  EXPECT_EQ(SubstituteFontFamily("ＭＳ ゴシック"), "Noto Sans Mono CJK JP");
  EXPECT_EQ(SubstituteFontFamily("ＭＳ Ｐゴシック"), "Noto Sans CJK JP");
  // No list applies to this name, so it comes back as given.
  EXPECT_EQ(SubstituteFontFamily("Courier"), "Courier");
}

}  // namespace
}  // namespace toburi
