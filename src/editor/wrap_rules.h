// Where a logical line breaks into rows: the wrap width in single-byte columns and the
// Japanese line-breaking rules (characters that may not begin or end a row, hanging
// punctuation). Pure functions of one line.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace toburi::editor {

// A set of CP932 characters, given as a CP932 string of them.
class CharSet {
 public:
  CharSet() = default;
  explicit CharSet(std::string_view cp932_chars);
  bool Contains(std::string_view text, BytePos char_start) const;
  const std::string &Chars() const { return chars_; }

 private:
  std::string chars_;
  // One bit per code (a single byte is its own code), shared between copies.
  std::shared_ptr<const std::bitset<0x10000>> bits_;
};

// The wrap options of the body editor, with its defaults.
struct WrapOptions {
  int wrap_byte = 80;              // wrap width in single-byte columns
  bool follow_ret_mark = true;     // the line-end mark may stand past the wrap width
  bool follow_punctuation = true;  // punctuation_str may hang past the wrap width
  bool leading = true;             // lead_str characters are pushed to the next row
  CharSet follow_str;              // may not begin a row
  CharSet lead_str;                // may not end a row
  CharSet punctuation_str;         // may hang past the wrap width
  bool word_break = false;         // break single-byte words only at blanks

  WrapOptions();
  // Options that never break a line.
  static const WrapOptions &NoWrap();
};

// The default character sets, in CP932.
std::string DefaultFollowStr();
std::string DefaultLeadStr();
std::string DefaultPunctuationStr();

// Columns the character at pos takes when it starts at column col: a tab runs to the next
// multiple of tab_width, a two-byte character takes 2, anything else 1.
int CharColumns(std::string_view line, BytePos pos, int col, int tab_width);

// The byte offsets where rows 1, 2, ... of the line begin (row 0 begins at 0); empty when
// the line fits in one row. With wrap off (wrap_byte <= 0) a line is always one row.
// Columns restart at 0 on every row.
std::vector<std::uint32_t> WrapLine(std::string_view line, const WrapOptions &options,
                                    int tab_width);
// The same into a vector the caller keeps, so that laying out many lines allocates once.
void WrapLine(std::string_view line, const WrapOptions &options, int tab_width,
              std::vector<std::uint32_t> &breaks);

}  // namespace toburi::editor
