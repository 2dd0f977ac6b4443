// Finding a byte string in a text, at the speed of reading it.
#pragma once

#include <cstddef>
#include <string_view>

namespace toburi {

// The first position at or after from where pattern occurs in text (overlaps count), npos when
// there is none or the pattern is empty. Positions are bytes; nothing here knows characters.
//
// The text is read 32 or 16 bytes at a time: a position is looked at only when both the
// pattern's first and last byte stand where they would, so in text where that pair is rare
// (a two-byte character's halves, say) the search runs at close to the speed of memory.
std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from = 0);

}  // namespace toburi
