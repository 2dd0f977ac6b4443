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
Sequence DecodeFront(std::string_view text);

// The position of the first byte above 0x7F, or text.size() when there is none.
std::size_t FirstNonAscii(std::string_view text);

// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);

}  // namespace toburi::utf8
