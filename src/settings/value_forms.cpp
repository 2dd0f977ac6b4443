// Integer and boolean values as the settings file spells them.
#include "settings/value_forms.h"

namespace toburi::settings {
namespace {

// Reads integers through one digit loop that checks each digit against the base and each partial
// value against a limit. ParseInteger chooses both from the prefix and sign, and ParseBoolean
// builds on it. Failure travels up as nullopt, so a caller can tell bad text from zero.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits only, no sign; nullopt when empty, not all digits or beyond limit.
std::optional<std::uint64_t> Digits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0 || d >= base) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (value > limit) return std::nullopt;  // also keeps the product from overflowing
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  bool hex_prefix = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex_prefix || (!text.empty() && text[0] == '$')) {
    auto v = Digits(text.substr(hex_prefix ? 2 : 1), 16, 0xFFFFFFFFu);
    if (!v) return std::nullopt;
    // Keeps the bit pattern: "$FFFFFFFF" gives -1 and "$80000005" gives -2147483643.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // The negative side reaches one further: "-2147483648" fits, "2147483648" does not. Negating in
  // 64 bits keeps that lowest value from overflowing.
  auto v = Digits(text, 10, negative ? 0x80000000u : 0x7FFFFFFFu);
  if (!v) return std::nullopt;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*v))
                  : static_cast<std::int32_t>(*v);
}

std::optional<bool> ParseBoolean(std::string_view text) {
  auto v = ParseInteger(text);
  if (!v) return std::nullopt;
  return *v != 0;
}

std::string IntegerText(std::int32_t value) {
  return std::to_string(value);
}

}  // namespace toburi::settings
