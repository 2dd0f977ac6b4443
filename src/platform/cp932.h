// Character structure of CP932 (Shift_JIS) byte strings: lead bytes and character boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace toburi {

// A position or length inside a CP932 byte string.
using BytePos = std::size_t;

namespace cp932 {

// 0x81-0x9F and 0xE0-0xFC start a two-byte character.
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Bytes taken by the character starting at pos (pos must be a character start): 2 for a lead
// byte followed by a trail byte, otherwise 1. A lead byte at the end of the text stands alone.
inline std::size_t CharLength(std::string_view text, BytePos pos) {
  if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
      IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
    return 2;
  return 1;
}

// The one character-boundary primitive: walks from the start of the text, which is always a
// character start, and returns the start of the character that contains pos. A position at or
// past the end is returned as it is.
BytePos CharStartAtOrBefore(std::string_view text, BytePos pos);

inline bool IsCharStart(std::string_view text, BytePos pos) {
  return CharStartAtOrBefore(text, pos) == pos;
}

// The largest character boundary not beyond max_bytes: cutting the text there never splits a
// two-byte character.
inline BytePos CutPoint(std::string_view text, std::size_t max_bytes) {
  if (max_bytes >= text.size()) return text.size();
  return CharStartAtOrBefore(text, max_bytes);
}

// The start of the character that holds pos, given from, a character start at or before pos.
// The walk starts from the last byte before pos that cannot begin a two-byte character (such a
// byte always ends its character), or from `from` when there is none after it; so the cost is
// a few bytes in ordinary text and never more than pos - from.
inline BytePos CharStartFrom(std::string_view t, BytePos from, BytePos pos) {
  BytePos start = pos;
  while (start > from && IsLeadByte(static_cast<unsigned char>(t[start - 1])))
    --start;
  for (BytePos next; (next = start + CharLength(t, start)) <= pos;)
    start = next;
  return start;
}

// The start of the character after the one that starts at pos.
inline BytePos NextCharStart(std::string_view text, BytePos pos) {
  return pos >= text.size() ? text.size() : pos + CharLength(text, pos);
}

// The start of the character before the character start pos (0 stays 0).
BytePos PreviousCharStart(std::string_view text, BytePos pos);

}  // namespace cp932
}  // namespace toburi
