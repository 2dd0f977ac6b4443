// Strict UTF-8 sequences, after the well-formed byte sequences table of Unicode.
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toburi::utf8 {

std::size_t FirstNonAscii(std::string_view text) {
  // A whole file of ASCII is read to its end: 64 bytes at a time.
  const char *data = text.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= text.size(); i += 64) {
    auto load = [&](std::size_t at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + at));
    };
    const __m128i any =
        _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
#endif
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (word & kHighBits) break;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(data[i]) >= 0x80) return i;
  return text.size();
}

bool IsValid(std::string_view text) {
  for (std::size_t i = FirstNonAscii(text); i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      i += FirstNonAscii(text.substr(i));
      continue;
    }
    const Sequence s = DecodeFront(text.substr(i));
    if (!s.valid) return false;
    i += s.length;
  }
  return true;
}

}  // namespace toburi::utf8
