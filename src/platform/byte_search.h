// Finding a byte string in a text, at the speed of reading it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace toburi {

// The first position at or after from where pattern occurs in text (overlaps count), npos when
// there is none or the pattern is empty. Positions are bytes; nothing here knows characters.
//
// The text is read 32 or 16 bytes at a time: a position is looked at only when both the
// pattern's first and last byte stand where they would, so in text where that pair is rare
// (a two-byte character's halves, say) the search runs at close to the speed of memory.
std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from = 0);

// The places of one byte in a text, in order, looked for 64 bytes at a time: a walk over the
// many short lines of a large text, where memchr would pay its start on every line.
class ByteFinder {
 public:
  ByteFinder(std::string_view text, char byte) : text_(text), byte_(byte) {}

  // The first position at or after from that holds the byte, npos for none. Fastest when each
  // call's from follows what the one before found.
  std::size_t Next(std::size_t from) {
    while (from < text_.size()) {
      if (from >= window_end_ || from < window_) Load(from - from % 64);
      const std::uint64_t bits = mask_ & (~std::uint64_t{0} << (from - window_));
      if (bits) return window_ + static_cast<std::size_t>(__builtin_ctzll(bits));
      from = window_end_;
    }
    return std::string_view::npos;
  }

 private:
  // The marks of the byte in the 64 bytes (fewer at the end) from start.
  void Load(std::size_t start);

  std::string_view text_;
  char byte_;
  std::size_t window_ = 0;
  std::size_t window_end_ = 0;
  std::uint64_t mask_ = 0;
};

}  // namespace toburi
