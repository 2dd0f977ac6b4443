// Font names as the settings keep them ("ＭＳ ゴシック", ...) mapped to installed Japanese
// families: fontconfig alone would pick a Latin face for those names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toburi {

// The families tried for a settings font name, best first (UTF-8); empty for a name without
// substitutes. Fixed-pitch gothic: "Noto Sans Mono CJK JP", IPAGothic, VL Gothic, TakaoGothic,
// ...; proportional gothic: "Noto Sans CJK JP", IPAPGothic, ...; mincho: "Noto Serif CJK JP",
// IPAMincho, ...
std::vector<std::string> SubstituteFamilies(std::string_view name);

// The first of SubstituteFamilies(name) that `installed` accepts, or the first of them when
// none is installed; a name without substitutes comes back as it is.
std::string SubstituteFontFamily(std::string_view name,
                                 const std::function<bool(std::string_view)> &installed);

// The same against the families fontconfig knows (looked up once per run).
std::string SubstituteFontFamily(std::string_view name);

}  // namespace toburi
