// The font substitution table, and which of its families are installed.
#include "platform/font_substitution.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace toburi {
namespace {

using Families = std::initializer_list<const char *>;

// Families by kind, best first. The fixed-pitch ones keep kana and kanji at twice the width
// of Latin letters, which the editor's grid of cells needs.
constexpr Families kMonoGothic = {"Noto Sans Mono CJK JP", "IPAGothic", "VL Gothic", "TakaoGothic",
                                  "Sazanami Gothic"};
// Proportional gothic families, for names whose Latin letters need not fit the grid.
constexpr Families kGothic = {"Noto Sans CJK JP", "IPAPGothic",  "VL PGothic",
                              "TakaoPGothic",     "IPAexGothic", "Source Han Sans JP"};
constexpr Families kMincho = {"Noto Serif CJK JP", "IPAMincho",       "TakaoMincho",
                              "IPAexMincho",       "Sazanami Mincho", "Source Han Serif JP"};
constexpr Families kPMincho = {"Noto Serif CJK JP", "IPAPMincho", "TakaoPMincho", "IPAexMincho",
                               "Source Han Serif JP"};

// Names are compared byte for byte, so full-width and ASCII spellings need rows of their own. The
// lists are shared, not copied: each row refers to one of the arrays above, which live as long as
// the program. The array size must follow the number of rows, as a spare row would hold an empty
// name.
const std::array<std::pair<std::string_view, Families>, 16> kTable{{
    {"ＭＳ ゴシック", kMonoGothic},
    {"ＭＳ Ｐゴシック", kGothic},
    {"ＭＳ 明朝", kMincho},
    {"ＭＳ Ｐ明朝", kPMincho},
    {"MS Gothic", kMonoGothic},
    {"MS PGothic", kGothic},
    {"MS Mincho", kMincho},
    {"MS PMincho", kPMincho},
    {"MS UI Gothic", kGothic},
    {"ＭＳ ＵＩ ゴシック", kGothic},
    {"Osaka", kGothic},
    {"Osaka－等幅", kMonoGothic},
    {"標準ゴシック", kGothic},
    {"標準明朝", kMincho},
    {"Terminal", kMonoGothic},
    {"FixedSys", kMonoGothic},
}};

// Changes ASCII letters only. The bytes of multi-byte UTF-8 characters fall outside A to Z, so
// Japanese names pass through intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Every family name fontconfig reports, localized ones too, in lower case.
const std::set<std::string> &InstalledFamilies() {
  // Filled on the first call and kept, because listing the fonts is slow; a font installed later
  // is not noticed until the next run.
  static const std::set<std::string> families = [] {
    std::set<std::string> out;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // An empty pattern matches every font. If anything could not be created the set stays empty,
    // and callers fall back to the first family in the list.
    FcFontSet *fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      FcChar8 *family = nullptr;
      // One font can carry several family names, so k counts up until fontconfig has no more. The
      // strings belong to the font set and are copied before it is destroyed.
      for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch;
           ++k)
        out.insert(Lower(reinterpret_cast<const char *>(family)));
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return out;
  }();
  return families;
}

}  // namespace

std::vector<std::string> SubstituteFamilies(std::string_view name) {
  for (const auto &[from, to] : kTable)
    if (name == from) return {to.begin(), to.end()};
  return {};
}

std::string SubstituteFontFamily(std::string_view name,
                                 const std::function<bool(std::string_view)> &installed) {
  const std::vector<std::string> families = SubstituteFamilies(name);
  if (families.empty()) return std::string(name);
  const auto found = std::find_if(families.begin(), families.end(), installed);
  // With only VL Gothic and TakaoGothic installed, "Terminal" gives "VL Gothic", the earlier in
  // its list. With none installed the front entry is returned, and the choice of a real font is
  // left to whoever uses the name.
  return found != families.end() ? *found : families.front();
}

std::string SubstituteFontFamily(std::string_view name) {
  // Both sides are lowered, so a difference in ASCII case does not hide an installed family.
  return SubstituteFontFamily(
      name, [](std::string_view family) { return InstalledFamilies().count(Lower(family)) > 0; });
}

}  // namespace toburi
