// Font names as the settings keep them ("ＭＳ ゴシック", ...) mapped to installed families:
// fontconfig alone would pick a Latin face for those names.
#pragma once

#include <string>
#include <string_view>

namespace toburi {

// The family to ask the font system for (UTF-8); names without a substitute come back as they
// are. Fixed-pitch gothic -> "Noto Sans Mono CJK JP", proportional gothic -> "Noto Sans CJK JP",
// mincho -> "Noto Serif CJK JP".
std::string SubstituteFontFamily(std::string_view name);

}  // namespace toburi
