// Strict conversion of command-line text to CP932.
#include "app/cli/cli_text.h"

#include <cstdio>

#include "app/cli/cli_support.h"
#include "platform/cp932_codec.h"

namespace toburi::cli {
namespace {

// The code point of the UTF-8 sequence at s[i], advancing i; false for a malformed, overlong
// or surrogate sequence or one beyond U+10FFFF (i then points at the bad byte).
bool NextCodePoint(std::string_view s, std::size_t &i, char32_t &cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = b < 0x80             ? 0
              : (b & 0xE0) == 0xC0 ? 1
              : (b & 0xF0) == 0xE0 ? 2
              : (b & 0xF8) == 0xF0 ? 3
                                   : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
  cp = extra == 0 ? b : b & (0x7F >> (extra + 1));
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + static_cast<std::size_t>(k));
    if ((c & 0xC0) != 0x80) return false;
    cp = cp << 6 | (c & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

// Code points the program uses for bytes outside any character and for duplicate codes:
// never a character someone types.
bool IsStandInCode(char32_t cp) {
  return cp >= 0xF000 && cp <= 0xF7FF;
}

std::string CodePointText(char32_t cp) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
  std::string out = number;
  out += " \"";
  cp932::AppendUtf8(out, cp);
  return out + "\"";
}

}  // namespace

bool TextArgument(std::string_view utf8, std::string_view what, std::string &out) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    char32_t cp = 0;
    if (!NextCodePoint(utf8, i, cp)) {
      char where[64];
      std::snprintf(where, sizeof where, "%zu バイト目 (0x%02X)", start + 1,
                    static_cast<unsigned>(static_cast<unsigned char>(utf8[start])));
      Fail(std::string(what) + "が UTF-8 の文字列ではありません: " + where);
      return false;
    }
    bool lossy = false;
    std::string bytes = cp932::EncodeFromUtf8(utf8.substr(start, i - start), &lossy);
    if (lossy || IsStandInCode(cp)) {
      Fail(std::string(what) + "に CP932 で表せない文字があります: " + CodePointText(cp));
      return false;
    }
    out += bytes;
  }
  return true;
}

}  // namespace toburi::cli
