// Case-blind comparison of CP932 names.
#include "settings/ascii_case.h"

#include "platform/cp932.h"

namespace toburi::settings {
namespace {

// Bytes outside A to Z pass through unchanged, whatever the locale.
char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (BytePos i = 0; i < a.size();) {
    std::size_t n = cp932::CharLength(a, i);
    if (cp932::CharLength(b, i) != n) return false;
    // Only one-byte characters are folded: the pairs 83 41 and 83 61 stay different, although 41
    // and 61 alone are "A" and "a".
    if (n == 1 ? Fold(a[i]) != Fold(b[i]) : a.substr(i, n) != b.substr(i, n)) return false;
    i += n;
  }
  return true;
}

// The seed lets hashes be chained, as a section's hash seeding its key's.
std::uint64_t HashIgnoringAsciiCase(std::string_view name, std::uint64_t seed) {
  std::uint64_t hash = 14695981039346656037u ^ seed;  // FNV-1a
  for (BytePos i = 0; i < name.size();) {
    std::size_t n = cp932::CharLength(name, i);
    for (std::size_t k = 0; k < n; ++k) {
      // The cast stops a negative char from spreading sign bits over the hash.
      hash ^= static_cast<unsigned char>(n == 1 ? Fold(name[i]) : name[i + k]);
      hash *= 1099511628211u;
    }
    i += n;
  }
  return hash;
}

}  // namespace toburi::settings
