// The rules of the editor pane that need no widget: the placeholder title taken from the first
// body line, the wrap width that fits the editor, and which scroll bars it needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toburi {

// The bytes a placeholder title is replaced by, at most.
inline constexpr std::size_t kTitleFromBodyBytes = 20;

// When title still begins with the placeholder prefix "[タイトル未定] " and first_line, trimmed
// of blanks and control bytes at both ends, is not empty: its first 20 bytes (cut at byte 20
// whatever character it falls in). Otherwise nothing.
std::optional<std::string> TitleFromFirstLine(std::string_view title, std::string_view first_line);

// (editor width - left margin - 20) / (cell width + character margin), or nothing when the
// divisor is not positive. left_margin includes the line-number bar when it is shown.
std::optional<int> FittedWrapWidth(int editor_width, int left_margin, int char_width,
                                   int character_margin);

struct NeededScrollBars {
  bool horizontal = false;
  bool vertical = false;
};

// A horizontal bar when the wrap width exceeds the columns that fit plus one, or the caret
// stands beyond the wrap width; a vertical bar when the rows exceed the rows that fit.
NeededScrollBars ScrollBarsFor(int wrap_width, int visible_columns, int caret_column, int row_count,
                               int visible_rows);

}  // namespace toburi
