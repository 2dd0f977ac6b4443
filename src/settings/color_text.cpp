// The text form of colours.
#include "settings/color_text.h"

#include "settings/ascii_case.h"
#include "settings/value_forms.h"

namespace toburi::settings {

// Turns colour values into text and back through one table, ColorNames, with a numeric form for
// values that have no name there. A name that ColorText writes reads back as the same value, since
// no name occurs twice.
std::optional<ColorValue> NamedColorValue(std::string_view name) {
  for (const NamedColor &row : ColorNames)
    if (EqualIgnoringAsciiCase(row.name, name)) return row.value;
  return std::nullopt;
}

std::string ColorText(ColorValue value) {
  for (const NamedColor &row : ColorNames)
    if (row.value == value) return std::string(row.name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "$";
  // Takes four bits at a time from the top, keeping leading zeros: 0x00123456 gives "$00123456".
  for (int shift = 28; shift >= 0; shift -= 4)
    text += kHex[(value >> shift) & 0xFu];
  return text;
}

std::optional<ColorValue> ParseColorText(std::string_view text) {
  if (auto named = NamedColorValue(text)) return named;
  if (auto number = ParseInteger(text)) return static_cast<ColorValue>(*number);
  return std::nullopt;
}

}  // namespace toburi::settings
