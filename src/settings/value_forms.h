// The text forms of boolean and integer settings values, read leniently and written plainly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toburi::settings {

// Decimal with an optional sign, or hexadecimal after "$" or "0x"/"0X" (the latter only when
// the text is longer than two characters). Hexadecimal takes up to 32 bits, so "$80000005"
// reads as the 32-bit pattern it spells; decimal must fit an int. Anything else: nullopt.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// An integer that is not zero is true.
std::optional<bool> ParseBoolean(std::string_view text);

// Decimal digits, "-" in front when negative.
std::string IntegerText(std::int32_t value);

inline std::string BooleanText(bool value) {
  return value ? "1" : "0";
}

}  // namespace toburi::settings
