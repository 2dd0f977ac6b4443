// Editor pane rules.
#include "mainwindow/editor_pane_rules.h"

#include "document/document.h"

namespace toburi {

// Three independent calculations for the editor pane, each working from its arguments alone and
// keeping no state.
std::optional<std::string> TitleFromFirstLine(std::string_view title, std::string_view line) {
  std::string_view prefix = root_text::kPlaceholderPrefix;
  // substr stops at the end of a short title, so a title shorter than the prefix simply fails the
  // comparison.
  if (title.substr(0, prefix.size()) != prefix) return std::nullopt;
  // Blanks and control bytes: no trail byte of a two-byte character is one of them.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!line.empty() && blank(line.front()))
    line.remove_prefix(1);
  while (!line.empty() && blank(line.back()))
    line.remove_suffix(1);
  if (line.empty()) return std::nullopt;
  // Cutting after the trim keeps leading blanks from using up the 20 bytes.
  return std::string(line.substr(0, kTitleFromBodyBytes));
}

std::optional<int> FittedWrapWidth(int editor_width, int left_margin, int char_width,
                                   int character_margin) {
  int cell = char_width + character_margin;
  if (cell <= 0) return std::nullopt;
  // Width 800, margin 40 and cell 10 give 740 / 10 = 74 columns; a narrow editor can give zero or
  // less.
  return (editor_width - left_margin - 20) / cell;
}

NeededScrollBars ScrollBarsFor(int wrap_width, int visible_columns, int caret_column, int row_count,
                               int visible_rows) {
  NeededScrollBars bars;
  // With 80 visible columns, a wrap width of 81 needs no bar but 82 does.
  bars.horizontal = wrap_width > visible_columns + 1 || caret_column > wrap_width;
  bars.vertical = row_count > visible_rows;
  return bars;
}

}  // namespace toburi
