// UTF-8 read strictly: no overlong forms, no surrogates, nothing beyond U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace toburi::utf8 {

struct Sequence {
  char32_t code_point = 0;  // valid sequences only
  std::size_t length = 1;   // bytes taken; for a malformed one, those that one U+FFFD replaces
  bool valid = false;
};

// The sequence at the front of text (which must not be empty). A malformed one takes the
// longest start of a well-formed sequence there (at least one byte), so a decoder that puts
// one U+FFFD in its place treats a truncated character as one character.
inline Sequence DecodeFront(std::string_view text);

// The position of the first byte above 0x7F, or text.size() when there is none.
std::size_t FirstNonAscii(std::string_view text);

// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);

// Inline: the converters call it for every character.
inline Sequence DecodeFront(std::string_view text) {
  const auto b = static_cast<unsigned char>(text[0]);
  if (b < 0x80) return {b, 1, true};
  // The bytes that follow the first, and the range the second may take.
  std::size_t follow = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    follow = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    follow = 2;
    if (b == 0xE0) low = 0xA0;   // no overlong form
    if (b == 0xED) high = 0x9F;  // no surrogate
  } else if (b >= 0xF0 && b <= 0xF4) {
    follow = 3;
    if (b == 0xF0) low = 0x90;   // no overlong form
    if (b == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return {};  // a continuation byte, C0, C1 or F5 to FF
  }
  char32_t cp = b & (0x3F >> follow);
  for (std::size_t k = 1; k <= follow; ++k) {
    if (k >= text.size()) return {0, k, false};
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < low || c > high) return {0, k, false};
    cp = cp << 6 | (c & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {cp, follow + 1, true};
}

}  // namespace toburi::utf8
