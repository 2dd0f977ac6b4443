// The one codec between CP932 bytes and Unicode, used wherever text meets the user interface.
//
// Decoding is lossless: a byte that is not part of a valid CP932 character decodes to the
// private-use code point U+F700 + byte, and a valid two-byte code that is only a duplicate of
// another code for the same character (an NEC-selected IBM extension, say) decodes to a code
// point of its own in U+F000..U+F6FF. Encoding maps both back to the original bytes, so text
// decoded and encoded unedited keeps every byte. Surfaces that only show text use DisplayForm,
// which turns the duplicate code points into the character they stand for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace toburi::cp932 {

std::u16string DecodeToUtf16(std::string_view bytes);
std::string DecodeToUtf8(std::string_view bytes);

// A character that CP932 cannot hold becomes "?"; *lossy (when given) tells whether any did.
// The code points Linux produces for CP932's marks (U+301C 〜, U+2212 −, U+2016 ‖, U+00A2 ¢,
// U+00A3 £, U+00AC ¬, U+2014 —, U+00A6 ¦, U+00A5 ¥, U+203E ‾) become those marks' bytes.
std::string EncodeFromUtf16(std::u16string_view text, bool *lossy = nullptr);
std::string EncodeFromUtf8(std::string_view utf8, bool *lossy = nullptr);

// The character to show for a decoded code unit (duplicate codes shown as their character).
char16_t DisplayForm(char16_t unit);

// True for the code points that stand for a byte outside any valid character.
constexpr bool IsInvalidByteCode(char16_t unit) {
  return unit >= 0xF700 && unit <= 0xF7FF;
}

// True for every code point of the codec's own (bytes outside any character, duplicate
// codes): text from outside the program never means them.
constexpr bool IsStandInCode(char32_t cp) {
  return cp >= 0xF000 && cp <= 0xF7FF;
}

// Text written to a UTF-8 file: a duplicate code as the character it stands for, and a byte
// outside any valid character as U+FFFD. Returns how many bytes became U+FFFD.
std::size_t AppendFileUtf8(std::string &out, std::string_view bytes);

// The CP932 of UTF-8 text read from a file, written to out, which needs room for utf8.size()
// bytes (the CP932 is never longer). A malformed sequence, a character CP932 cannot hold and
// a stand-in code point each become one "?"; the marks Linux writes with other code points
// become CP932's, as in EncodeFromUtf8. Returns the bytes written; replaced is set to the
// number of "?" made.
std::size_t EncodeFileUtf8(std::string_view utf8, char *out, std::size_t &replaced);

// Text for a terminal or a text dump, in UTF-8: a backslash becomes "\\", a byte that is not
// part of a valid character becomes "\x" and two upper-case hex digits; with escape_breaks,
// CR, LF and TAB become "\r", "\n" and "\t". Other control bytes pass through as they are.
std::string EscapeForDump(std::string_view bytes, bool escape_breaks = false);

// UTF-8 of one code point.
void AppendUtf8(std::string &out, char32_t cp);

}  // namespace toburi::cp932
