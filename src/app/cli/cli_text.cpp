// Strict conversion of command-line text to CP932.
#include "app/cli/cli_text.h"

#include <cstdio>

#include "app/cli/cli_support.h"
#include "platform/cp932_codec.h"
#include "platform/utf8.h"

namespace toburi::cli {
namespace {

std::string CodePointText(char32_t cp) {
  char number[16];
  // At least four digits: 0x41 shows as U+0041, and a code point above U+FFFF takes five or six.
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
  std::string out = number;
  out += " \"";
  cp932::AppendUtf8(out, cp);
  return out + "\"";
}

}  // namespace

// On false, out holds only the text converted before the offending place, so it must not be used.
bool TextArgument(std::string_view utf8, std::string_view what, std::string &out) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const utf8::Sequence s = utf8::DecodeFront(utf8.substr(i));
    const char32_t cp = s.code_point;
    i += s.length;
    if (!s.valid) {
      // The place is counted in bytes from 1: in "ab" followed by a stray 0xFF it is byte 3.
      char where[64];
      std::snprintf(where, sizeof where, "%zu バイト目 (0x%02X)", start + 1,
                    static_cast<unsigned>(static_cast<unsigned char>(utf8[start])));
      Fail(std::string(what) + "が UTF-8 の文字列ではありません: " + where);
      return false;
    }
    bool lossy = false;
    std::string bytes = cp932::EncodeFromUtf8(utf8.substr(start, i - start), &lossy);
    if (lossy || cp932::IsStandInCode(cp)) {
      Fail(std::string(what) + "に CP932 で表せない文字があります: " + CodePointText(cp));
      return false;
    }
    out += bytes;
  }
  return true;
}

}  // namespace toburi::cli
