// Names compared without regard to letter case, as section, key and colour names are.
#pragma once

#include <cstdint>
#include <string_view>

namespace toburi::settings {

// True when a and b hold the same characters with ASCII letters folded. Walks CP932
// characters, so the trail byte of a two-byte character is never taken for a letter.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// A hash of the name with its ASCII letters folded: names equal ignoring ASCII case hash alike.
std::uint64_t HashIgnoringAsciiCase(std::string_view name, std::uint64_t seed = 0);

}  // namespace toburi::settings
