// The font substitution table.
#include "platform/font_substitution.h"

#include <array>
#include <utility>

namespace toburi {
namespace {

constexpr char kMono[] = "Noto Sans Mono CJK JP";
constexpr char kSans[] = "Noto Sans CJK JP";
constexpr char kSerif[] = "Noto Serif CJK JP";

constexpr std::array<std::pair<std::string_view, const char *>, 16> kTable{{
    {"ＭＳ ゴシック", kMono},
    {"ＭＳ Ｐゴシック", kSans},
    {"ＭＳ 明朝", kSerif},
    {"ＭＳ Ｐ明朝", kSerif},
    {"MS Gothic", kMono},
    {"MS PGothic", kSans},
    {"MS Mincho", kSerif},
    {"MS PMincho", kSerif},
    {"MS UI Gothic", kSans},
    {"ＭＳ ＵＩ ゴシック", kSans},
    {"Osaka", kSans},
    {"Osaka－等幅", kMono},
    {"標準ゴシック", kSans},
    {"標準明朝", kSerif},
    {"Terminal", kMono},
    {"FixedSys", kMono},
}};

}  // namespace

std::string SubstituteFontFamily(std::string_view name) {
  for (const auto &[from, to] : kTable)
    if (name == from) return to;
  return std::string(name);
}

}  // namespace toburi
