// Rows of the text for a wrap width: the row starts of each line, laid out lazily and cached
// per line, with a running count of rows so that row numbers map to lines quickly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text_store.h"
#include "editor/wrap_rules.h"

namespace toburi::editor {

// A display row: the logical line it belongs to and its index among that line's rows.
struct RowRef {
  int line = 0;
  int sub = 0;
  friend bool operator==(const RowRef &, const RowRef &) = default;
};

class RowLayout {
 public:
  explicit RowLayout(const TextStore &store);  // store not owned, outlives the layout

  // Each of these drops the cached rows; they are laid out again when next asked for.
  void SetWrapOptions(const WrapOptions &options);
  void SetWordWrap(bool on);
  void SetTabWidth(int tab_width);  // 0 or less: a tab takes one column
  const WrapOptions &Options() const { return options_; }
  bool WordWrap() const { return word_wrap_; }
  int TabWidth() const { return tab_width_; }
  // The wrap width in effect: 0 when word wrap is off.
  int EffectiveWrap() const { return word_wrap_ ? options_.wrap_byte : 0; }

  // Follows the store's LinesReplaced.
  void LinesReplaced(int first, int removed, int inserted);

  // An input method's composition, shown inside one line without being part of the text:
  // the line is laid out as if `bytes` stood at byte `at`, so the text after it moves and
  // wraps as it will after the commit. Every position on that line, in and out of this
  // class, is then a position in LineText(line). One overlay at a time.
  void SetOverlay(int line, BytePos at, std::string_view bytes);
  void ClearOverlay();
  int OverlayLine() const { return overlay_line_; }  // -1: none
  // The line as it is shown: the store's line, or the overlaid one.
  const std::string &LineText(int line) const {
    return line == overlay_line_ ? overlay_text_ : store_.Line(line);
  }

  int RowsOfLine(int line) const;
  bool HasRows(int line) const { return rows_[static_cast<std::size_t>(line)].count >= 0; }
  BytePos RowStart(RowRef row) const;
  // The end of the row's text: the next row's start, or the line's end.
  BytePos RowEnd(RowRef row) const;
  // The row that shows the byte: a byte at a break belongs to the row it begins, unless
  // prefer_previous asks for the row that ends there.
  int SubRowOf(TextPosition pos, bool prefer_previous = false) const;

  // Whole-text queries: these lay out every line not yet laid out.
  int RowCount() const;
  int FirstRowOfLine(int line) const;
  RowRef RowAt(int row) const;  // clamped into the text
  // Steps of rows from a row, without laying out the whole text.
  RowRef NextRow(RowRef row) const;      // the same row at the last row
  RowRef PreviousRow(RowRef row) const;  // the same row at row 0
  bool IsLastRow(RowRef row) const;

  // Column of a byte in its row (tabs expanded), and the byte at a column of a row: the
  // character start whose cell holds the column, or the row's end; *column receives the
  // column the byte starts at.
  int ColumnOf(TextPosition pos, bool prefer_previous = false) const;
  BytePos ByteAtColumn(RowRef row, int column, int *landed = nullptr) const;
  // Width of the row in columns.
  int RowWidth(RowRef row) const;

 private:
  // Most lines take one or two rows: their one break is kept inline, more on the heap.
  struct LineRows {
    std::int32_t count = -1;                // -1: not laid out
    std::uint32_t first_break = 0;          // start of row 1
    std::unique_ptr<std::uint32_t[]> more;  // starts of rows 2..count-1
    std::uint32_t Break(int i) const {      // start of row i + 1
      return i == 0 ? first_break : more[static_cast<std::size_t>(i - 1)];
    }
  };
  void Invalidate();
  void Relayout(int line);
  const LineRows &Laid(int line) const;
  void EnsureTree() const;
  void TreeAdd(int line, int delta) const;
  int TreePrefix(int lines) const;  // rows of lines [0, lines)

  const TextStore &store_;
  WrapOptions options_;
  bool word_wrap_ = true;
  int tab_width_ = 8;
  mutable std::vector<LineRows> rows_;
  mutable std::vector<std::uint32_t> scratch_;  // WrapLine's output, reused
  // Fenwick tree over the row counts; rebuilt when lines come or go.
  mutable std::vector<int> tree_;
  mutable bool tree_valid_ = false;
  mutable int total_rows_ = 0;
  int overlay_line_ = -1;
  std::string overlay_text_;
};

}  // namespace toburi::editor
