// Byte string search: candidates from the first and last byte, compared in full.
#include "platform/byte_search.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/cpu_features.h"
#endif

namespace toburi {
namespace {

// The positions from `at` (and below `end`, the last start that fits) where text holds the
// pattern, searched by scalar steps; npos for none.
std::size_t FindFrom(const char *text, std::size_t at, std::size_t end, std::string_view pattern) {
  const char first = pattern.front();
  for (; at <= end; ++at) {
    const void *hit = std::memchr(text + at, first, end - at + 1);
    if (!hit) break;
    at = static_cast<std::size_t>(static_cast<const char *>(hit) - text);
    if (std::memcmp(text + at, pattern.data(), pattern.size()) == 0) return at;
  }
  return std::string_view::npos;
}

#if defined(__x86_64__)

// The full comparison of a start whose first and last bytes match: the bytes between.
bool MiddleMatches(const char *at, std::string_view pattern) {
  return std::memcmp(at + 1, pattern.data() + 1, pattern.size() - 2) == 0;
}

// The first of the starts at + i, for the bits i set in bits, whose middle matches too.
inline bool FullMatch(const char *text, std::size_t at, unsigned bits, std::string_view pattern,
                      std::size_t &hit) {
  for (; bits; bits &= bits - 1) {
    hit = at + static_cast<std::size_t>(__builtin_ctz(bits));
    if (MiddleMatches(text + hit, pattern)) return true;
  }
  return false;
}

// The first start from at below limit (32 or 16 at a time) where the pattern's first and last
// bytes both match and then the rest, with found set; or where the whole blocks ended.
__attribute__((target("avx2"))) std::size_t Avx2Blocks(const char *text, std::size_t at,
                                                       std::size_t limit, std::string_view pattern,
                                                       bool &found) {
  const __m256i first = _mm256_set1_epi8(pattern.front());
  const __m256i last = _mm256_set1_epi8(pattern.back());
  const std::size_t back = pattern.size() - 1;
  for (; at + 32 <= limit; at += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + at));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + at + back));
    const auto bits = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
    std::size_t hit = 0;
    if (bits && FullMatch(text, at, bits, pattern, hit)) {
      found = true;
      return hit;
    }
  }
  return at;
}

std::size_t Sse2Blocks(const char *text, std::size_t at, std::size_t limit,
                       std::string_view pattern, bool &found) {
  const __m128i first = _mm_set1_epi8(pattern.front());
  const __m128i last = _mm_set1_epi8(pattern.back());
  const std::size_t back = pattern.size() - 1;
  for (; at + 16 <= limit; at += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + back));
    const auto bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    std::size_t hit = 0;
    if (bits && FullMatch(text, at, bits, pattern, hit)) {
      found = true;
      return hit;
    }
  }
  return at;
}

#endif

}  // namespace

void ByteFinder::Load(std::size_t start) {
  window_ = start;
  window_end_ = std::min(start + 64, text_.size());
  const char *p = text_.data() + start;
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  if (window_end_ - start == 64) {
    const __m128i byte = _mm_set1_epi8(byte_);
    for (int i = 0; i < 4; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
      mask |= static_cast<std::uint64_t>(
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byte))))
              << (16 * i);
    }
    mask_ = mask;
    return;
  }
#endif
  for (std::size_t i = 0; i < window_end_ - start; ++i)
    if (p[i] == byte_) mask |= std::uint64_t{1} << i;
  mask_ = mask;
}

std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from) {
  const std::size_t m = pattern.size();
  if (m == 0 || from >= text.size() || text.size() - from < m) return std::string_view::npos;
  const std::size_t end = text.size() - m;  // the last start that fits
  if (m == 1) {
    const void *hit = std::memchr(text.data() + from, pattern[0], text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char *>(hit) - text.data())
               : std::string_view::npos;
  }
  std::size_t at = from;
#if defined(__x86_64__)
  // Blocks of starts whose last byte is still inside the text: starts < limit.
  const std::size_t limit = end + 1;
  bool found = false;
  at = cpu::HasAvx2() ? Avx2Blocks(text.data(), at, limit, pattern, found)
                      : Sse2Blocks(text.data(), at, limit, pattern, found);
  if (found) return at;
#endif
  return FindFrom(text.data(), at, end, pattern);
}

}  // namespace toburi
