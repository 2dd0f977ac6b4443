// Case-blind comparison of CP932 names.
#include "settings/ascii_case.h"

#include "platform/cp932.h"

namespace toburi::settings {
namespace {

// Compares two CP932 names in step, one character at a time, folding A to Z only in single-byte
// characters; two-byte characters must match byte for byte.
char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal sizes let one index serve both strings.
  if (a.size() != b.size()) return false;
  for (BytePos i = 0; i < a.size();) {
    std::size_t n = cp932::CharLength(a, i);
    if (cp932::CharLength(b, i) != n) return false;
    if (n == 1 ? Fold(a[i]) != Fold(b[i]) : a.substr(i, n) != b.substr(i, n)) return false;
    i += n;
  }
  return true;
}

}  // namespace toburi::settings
