// Row breaking of one line under the wrap options.
#include "editor/wrap_rules.h"

#include <algorithm>

#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

std::uint16_t CodeAt(std::string_view text, BytePos pos) {
  auto b = static_cast<unsigned char>(text[pos]);
  if (cp932::CharLength(text, pos) == 2)
    return static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[pos + 1]));
  return b;
}

bool IsWordByte(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
         b == '\'' || b == '-';
}

}  // namespace

CharSet::CharSet(std::string_view cp932_chars) : chars_(cp932_chars) {
  auto bits = std::make_shared<std::bitset<0x10000>>();
  for (BytePos p = 0; p < cp932_chars.size(); p = cp932::NextCharStart(cp932_chars, p))
    bits->set(CodeAt(cp932_chars, p));
  bits_ = std::move(bits);
}

bool CharSet::Contains(std::string_view text, BytePos char_start) const {
  if (char_start >= text.size() || !bits_) return false;
  return bits_->test(CodeAt(text, char_start));
}

std::string DefaultFollowStr() {
  return cp932::EncodeFromUtf8("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ");
}
std::string DefaultLeadStr() {
  return cp932::EncodeFromUtf8("（［｛「『([{｢");
}
std::string DefaultPunctuationStr() {
  return cp932::EncodeFromUtf8("、。，．,.｡､");
}

WrapOptions::WrapOptions()
    : follow_str(DefaultFollowStr()),
      lead_str(DefaultLeadStr()),
      punctuation_str(DefaultPunctuationStr()) {}

const WrapOptions &WrapOptions::NoWrap() {
  static const WrapOptions none = [] {
    WrapOptions o;
    o.wrap_byte = 0;
    return o;
  }();
  return none;
}

int CharColumns(std::string_view line, BytePos pos, int col, int tab_width) {
  if (line[pos] == '\t') return tab_width > 0 ? tab_width - col % tab_width : 1;
  return static_cast<int>(cp932::CharLength(line, pos));
}

namespace {

// The break for a row that begins at `start` when the character at `over` (whose index in
// `starts` is `k`) is the first that does not fit. `starts` holds the row's character starts
// up to and including `over`. Returns the start of the next row.
BytePos ChooseBreak(std::string_view line, const std::vector<BytePos> &starts, std::size_t k,
                    const WrapOptions &o) {
  BytePos over = starts[k];
  if (k == 0) return cp932::NextCharStart(line, over);  // a row holds at least one character
  // Hanging punctuation: one such character stays on this row past the width.
  // Not when the character after it could not begin the next row either.
  if (o.follow_punctuation && o.punctuation_str.Contains(line, over)) {
    BytePos after = cp932::NextCharStart(line, over);
    if (!o.follow_str.Contains(line, after)) return after;
  }
  std::size_t b = k;
  // A row may not begin with a follow_str character: take characters down with it.
  while (b > 0 && o.follow_str.Contains(line, starts[b]))
    --b;
  // A row may not end with a lead_str character: push it down to the next row.
  if (o.leading)
    while (b > 0 && o.lead_str.Contains(line, starts[b - 1]))
      --b;
  if (o.word_break) {
    std::size_t w = b;
    auto word = [&](std::size_t i) {
      return IsWordByte(static_cast<unsigned char>(line[starts[i]]));
    };
    while (w > 0 && w < starts.size() && word(w) && word(w - 1))
      --w;
    if (w > 0) b = w;
  }
  if (b == 0) b = k;  // the rules cannot be met on this row: break where the width ends
  return starts[b];
}

}  // namespace

std::vector<std::uint32_t> WrapLine(std::string_view line, const WrapOptions &options,
                                    int tab_width) {
  std::vector<std::uint32_t> breaks;
  WrapLine(line, options, tab_width, breaks);
  return breaks;
}

namespace {

// Where the row that begins at row ends by width alone: the first character that does not fit
// in wrap columns, or the line's end; *col gets the columns the row fills, *prev the last
// character that fits.
BytePos WidthEnd(std::string_view line, BytePos row, int wrap, int tab_width, bool tabs, int *col,
                 BytePos *prev) {
  if (!tabs) {
    // Without tabs a character takes as many columns as it has bytes: the row ends at the
    // character that holds the byte wrap columns on, found from a few bytes before it.
    const BytePos limit = row + static_cast<BytePos>(wrap);
    if (limit >= line.size()) {
      *col = static_cast<int>(line.size() - row);
      *prev = line.empty() ? row : cp932::CharStartFrom(line, row, line.size() - 1);
      return line.size();
    }
    const BytePos p = cp932::CharStartFrom(line, row, limit);
    *col = static_cast<int>(p - row);
    *prev = p > row ? cp932::CharStartFrom(line, row, p - 1) : row;
    return p;
  }
  int c = 0;
  BytePos p = row, last = row;
  while (p < line.size()) {
    // CharColumns and NextCharStart in one: this loop lays out whole texts.
    std::size_t len = 1;
    int w;
    if (line[p] == '\t') {
      w = CharColumns(line, p, c, tab_width);
    } else {
      len = cp932::CharLength(line, p);
      w = static_cast<int>(len);
    }
    if (c + w > wrap) break;
    c += w;
    last = p;
    p += len;
  }
  *col = c;
  *prev = last;
  return p;
}

}  // namespace

void WrapLine(std::string_view line, const WrapOptions &options, int tab_width,
              std::vector<std::uint32_t> &breaks) {
  breaks.clear();
  const int wrap = options.wrap_byte;
  if (wrap <= 0) return;
  const bool tabs = line.find('\t') != std::string_view::npos;
  std::vector<BytePos> starts;
  BytePos row = 0;
  while (row < line.size()) {
    int col = 0;
    BytePos prev = row;
    const BytePos p = WidthEnd(line, row, wrap, tab_width, tabs, &col, &prev);
    if (p >= line.size()) {
      // Without a hanging line-end mark, a full last row leaves the mark a row of its own.
      if (!options.follow_ret_mark && col >= wrap && !line.empty())
        breaks.push_back(static_cast<std::uint32_t>(line.size()));
      break;
    }
    BytePos next = p;
    const bool plain = p > row && !options.word_break &&
                       !options.punctuation_str.Contains(line, p) &&
                       !options.follow_str.Contains(line, p) &&
                       !(options.leading && options.lead_str.Contains(line, prev));
    if (!plain) {
      // The rules may move the break back: they need the row's character starts.
      starts.clear();
      for (BytePos q = row; q <= p; q = cp932::NextCharStart(line, q))
        starts.push_back(q);
      next = ChooseBreak(line, starts, starts.size() - 1, options);
    }
    if (next >= line.size()) break;
    breaks.push_back(static_cast<std::uint32_t>(next));
    row = next;
  }
}

}  // namespace toburi::editor
