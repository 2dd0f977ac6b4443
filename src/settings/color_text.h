// Colour values and their text form in the settings file: a name from ColorNames or "$" with
// eight hexadecimal digits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toburi::settings {

// 0x00BBGGRR for an RGB colour (red in the low byte), 0x80000000 + index for a system colour,
// kColorNone for no colour.
using ColorValue = std::uint32_t;

inline constexpr ColorValue kSystemColorBase = 0x80000000u;
inline constexpr ColorValue kColorNone = 0x1FFFFFFFu;

constexpr ColorValue Rgb(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

constexpr bool IsSystemColor(ColorValue value) {
  return (value & 0xFF000000u) == kSystemColorBase;
}

struct NamedColor {
  std::string_view name;
  ColorValue value;
};

// In the order the text form searches them: the first row with a value names it.
inline constexpr std::array<NamedColor, 42> ColorNames = {{
    {"clBlack", 0x00000000u},         {"clMaroon", 0x00000080u},
    {"clGreen", 0x00008000u},         {"clOlive", 0x00008080u},
    {"clNavy", 0x00800000u},          {"clPurple", 0x00800080u},
    {"clTeal", 0x00808000u},          {"clGray", 0x00808080u},
    {"clSilver", 0x00C0C0C0u},        {"clRed", 0x000000FFu},
    {"clLime", 0x0000FF00u},          {"clYellow", 0x0000FFFFu},
    {"clBlue", 0x00FF0000u},          {"clFuchsia", 0x00FF00FFu},
    {"clAqua", 0x00FFFF00u},          {"clWhite", 0x00FFFFFFu},
    {"clScrollBar", 0x80000000u},     {"clBackground", 0x80000001u},
    {"clActiveCaption", 0x80000002u}, {"clInactiveCaption", 0x80000003u},
    {"clMenu", 0x80000004u},          {"clWindow", 0x80000005u},
    {"clWindowFrame", 0x80000006u},   {"clMenuText", 0x80000007u},
    {"clWindowText", 0x80000008u},    {"clCaptionText", 0x80000009u},
    {"clActiveBorder", 0x8000000Au},  {"clInactiveBorder", 0x8000000Bu},
    {"clAppWorkSpace", 0x8000000Cu},  {"clHighlight", 0x8000000Du},
    {"clHighlightText", 0x8000000Eu}, {"clBtnFace", 0x8000000Fu},
    {"clBtnShadow", 0x80000010u},     {"clGrayText", 0x80000011u},
    {"clBtnText", 0x80000012u},       {"clInactiveCaptionText", 0x80000013u},
    {"clBtnHighlight", 0x80000014u},  {"cl3DDkShadow", 0x80000015u},
    {"cl3DLight", 0x80000016u},       {"clInfoText", 0x80000017u},
    {"clInfoBk", 0x80000018u},        {"clNone", 0x1FFFFFFFu},
}};

// The colour of a name from ColorNames (letter case ignored); nullopt for any other text.
std::optional<ColorValue> NamedColorValue(std::string_view name);

// Writing: the first matching name, else "$" and eight upper-case hexadecimal digits.
std::string ColorText(ColorValue value);

// Reading: a name (any letter case), else an integer as ParseInteger reads it, used without
// any range test. nullopt when the text is neither.
std::optional<ColorValue> ParseColorText(std::string_view text);

}  // namespace toburi::settings
