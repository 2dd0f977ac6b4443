// The row layout: per-line row starts computed on demand, and a Fenwick tree of row counts
// for row <-> line mapping over the whole text.
#include "editor/row_layout.h"

#include <algorithm>

namespace toburi::editor {

// One entry per line, none laid out yet. LinesReplaced must hear of each later change in the
// store, because rows_ is indexed by line number.
RowLayout::RowLayout(const TextStore &store) : store_(store) {
  rows_.resize(static_cast<std::size_t>(store_.LineCount()));
}

void RowLayout::SetWrapOptions(const WrapOptions &options) {
  options_ = options;
  Invalidate();
}

void RowLayout::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  Invalidate();
}

void RowLayout::SetTabWidth(int tab_width) {
  tab_width_ = std::max(tab_width, 0);
  Invalidate();
}

// A count of -1 makes Laid wrap the line again. first_break may stay stale, as it is read only
// once a fresh count says the line has a second row.
void RowLayout::Invalidate() {
  for (LineRows &r : rows_) {
    r.count = -1;
    r.more.reset();
  }
  tree_valid_ = false;
}

// Builds on the store's line, not on the previous overlay, so each call replaces the composition.
// overlay_line_ is set before either Relayout, so the old line is wrapped from the store's text
// and the new one from overlay_text_.
void RowLayout::SetOverlay(int line, BytePos at, std::string_view bytes) {
  const int old_line = overlay_line_;
  const std::string &text = store_.Line(line);
  at = std::min(at, text.size());
  overlay_text_.assign(text, 0, at);
  overlay_text_.append(bytes);
  overlay_text_.append(text, at);
  overlay_line_ = line;
  if (old_line >= 0 && old_line != line) Relayout(old_line);
  Relayout(line);
}

void RowLayout::ClearOverlay() {
  const int line = overlay_line_;
  if (line < 0) return;
  // Must come before Relayout, which would otherwise wrap the overlaid text again.
  overlay_line_ = -1;
  overlay_text_.clear();
  Relayout(line);
}

// The line's rows are laid out afresh; the running row counts follow.
void RowLayout::Relayout(int line) {
  LineRows &r = rows_[static_cast<std::size_t>(line)];
  const int old = r.count;
  r = LineRows{};
  // Without a valid tree there is no running count to correct, so the line stays unwrapped until
  // someone asks for it. With one, the line is wrapped at once and only the difference in rows
  // goes into the tree.
  if (!tree_valid_ || old < 0) {
    tree_valid_ = false;
    return;
  }
  const int now = Laid(line).count;
  TreeAdd(line, now - old);
  total_rows_ += now - old;
}

void RowLayout::LinesReplaced(int first, int removed, int inserted) {
  // Edits are made with no composition shown; should one stand on a line that goes, it goes.
  if (overlay_line_ >= first + removed) {
    overlay_line_ += inserted - removed;
  } else if (overlay_line_ >= first) {
    overlay_line_ = -1;
    overlay_text_.clear();
  }
  auto at = rows_.begin() + first;
  // When the number of lines is unchanged, as in typing within a line, the tree keeps its shape
  // and needs only the differences. A valid tree also means that each old count is known, not -1.
  if (removed == inserted && tree_valid_) {
    for (int i = 0; i < inserted; ++i) {
      int old = rows_[static_cast<std::size_t>(first + i)].count;
      rows_[static_cast<std::size_t>(first + i)] = LineRows{};
      int now = Laid(first + i).count;
      TreeAdd(first + i, now - old);
      total_rows_ += now - old;
    }
    return;
  }
  rows_.erase(at, at + removed);
  std::vector<LineRows> fresh(static_cast<std::size_t>(inserted));
  rows_.insert(rows_.begin() + first, std::make_move_iterator(fresh.begin()),
               std::make_move_iterator(fresh.end()));
  // Line numbers after the change have shifted, so the tree's nodes no longer match; the next
  // whole-text query rebuilds it. Untouched lines keep their cached rows.
  tree_valid_ = false;
}

// Wraps the line on first use and caches its breaks. Breaks at 40 and 80 give count 3, first_break
// 40 and a `more` holding just 80. The reference points into rows_, so it must not be kept across
// LinesReplaced.
const RowLayout::LineRows &RowLayout::Laid(int line) const {
  LineRows &r = rows_[static_cast<std::size_t>(line)];
  if (r.count < 0) {
    WrapLine(LineText(line), word_wrap_ ? options_ : WrapOptions::NoWrap(), tab_width_, scratch_);
    r.count = static_cast<std::int32_t>(scratch_.size()) + 1;
    r.first_break = scratch_.empty() ? 0 : scratch_[0];
    if (scratch_.size() > 1) {
      r.more = std::make_unique<std::uint32_t[]>(scratch_.size() - 1);
      std::copy(scratch_.begin() + 1, scratch_.end(), r.more.get());
    }
  }
  return r;
}

void RowLayout::EnsureTree() const {
  if (tree_valid_) return;
  const std::size_t n = rows_.size();
  tree_.assign(n + 1, 0);
  total_rows_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int c = Laid(static_cast<int>(i)).count;
    total_rows_ += c;
    tree_[i + 1] += c;
    // Adding the lowest set bit gives the parent: node 6 passes its sum to node 8. A node's
    // children have lower indexes, so its sum is complete when it is passed on, and the build
    // takes linear time.
    std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
    if (parent <= n) tree_[parent] += tree_[i + 1];
  }
  tree_valid_ = true;
}

void RowLayout::TreeAdd(int line, int delta) const {
  if (delta == 0) return;
  for (std::size_t i = static_cast<std::size_t>(line) + 1; i < tree_.size(); i += i & (~i + 1))
    tree_[i] += delta;
}

int RowLayout::TreePrefix(int lines) const {
  int sum = 0;
  for (std::size_t i = static_cast<std::size_t>(lines); i > 0; i -= i & (~i + 1))
    sum += tree_[i];
  return sum;
}

int RowLayout::RowsOfLine(int line) const {
  return Laid(line).count;
}

BytePos RowLayout::RowStart(RowRef row) const {
  const LineRows &r = Laid(row.line);
  const int sub = std::min(row.sub, r.count - 1);  // a row that re-wrapping took away
  return sub <= 0 ? 0 : r.Break(sub - 1);
}

BytePos RowLayout::RowEnd(RowRef row) const {
  const LineRows &r = Laid(row.line);
  // The last row, or a sub beyond it, ends with the line's shown text, overlay included.
  if (row.sub >= 0 && row.sub + 1 < r.count) return r.Break(row.sub);
  return LineText(row.line).size();
}

// With breaks at 40 and 80, byte 40 gives row 1, or row 0 with prefer_previous. The flag matters
// only exactly at a break.
int RowLayout::SubRowOf(TextPosition pos, bool prefer_previous) const {
  const LineRows &r = Laid(pos.line);
  // The number of breaks at or before the byte, by bisection over the row starts.
  int lo = 0, hi = r.count - 1;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (r.Break(mid) <= pos.byte)
      lo = mid + 1;
    else
      hi = mid;
  }
  int sub = lo;
  if (prefer_previous && sub > 0 && r.Break(sub - 1) == pos.byte) --sub;
  return sub;
}

int RowLayout::RowCount() const {
  EnsureTree();
  return total_rows_;
}

int RowLayout::FirstRowOfLine(int line) const {
  if (line <= 0) return 0;  // asked on every load: no need to lay out the whole text
  EnsureTree();
  // The clamp allows one past the last line, which yields the total number of rows.
  return TreePrefix(std::clamp(line, 0, static_cast<int>(rows_.size())));
}

RowRef RowLayout::RowAt(int row) const {
  EnsureTree();
  row = std::clamp(row, 0, total_rows_ - 1);
  // Fenwick descent: the last line whose first row is <= row.
  std::size_t pos = 0;
  int rest = row;
  std::size_t step = 1;
  while (step * 2 < tree_.size())
    step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step < tree_.size() && tree_[pos + step] <= rest) {
      pos += step;
      rest -= tree_[pos];
    }
  }
  return {static_cast<int>(pos), rest};
}

RowRef RowLayout::NextRow(RowRef row) const {
  if (row.sub + 1 < RowsOfLine(row.line)) return {row.line, row.sub + 1};
  if (row.line + 1 < store_.LineCount()) return {row.line + 1, 0};
  return row;
}

RowRef RowLayout::PreviousRow(RowRef row) const {
  if (row.sub > 0) return {row.line, row.sub - 1};
  if (row.line > 0) return {row.line - 1, RowsOfLine(row.line - 1) - 1};
  return row;
}

bool RowLayout::IsLastRow(RowRef row) const {
  // The line test comes first, so only the last line is ever wrapped for this.
  return row.line + 1 >= store_.LineCount() && row.sub + 1 >= RowsOfLine(row.line);
}

int RowLayout::ColumnOf(TextPosition pos, bool prefer_previous) const {
  RowRef row{pos.line, SubRowOf(pos, prefer_previous)};
  const std::string &line = LineText(pos.line);
  int col = 0;
  // Columns are summed from the row's start because a tab's width depends on the column it stands
  // at.
  for (BytePos p = RowStart(row); p < pos.byte && p < line.size();
       p = cp932::NextCharStart(line, p))
    col += CharColumns(line, p, col, tab_width_);
  return col;
}

BytePos RowLayout::ByteAtColumn(RowRef row, int column, int *landed) const {
  const std::string &line = LineText(row.line);
  BytePos end = RowEnd(row);
  int col = 0;
  BytePos p = RowStart(row);
  while (p < end) {
    int w = CharColumns(line, p, col, tab_width_);
    // Stops before the character that covers the column: if a two-column character starts at
    // column 4, asking for column 5 returns its first byte and lands on 4.
    if (col + w > column) break;
    col += w;
    p = cp932::NextCharStart(line, p);
  }
  if (landed) *landed = col;
  return p;
}

int RowLayout::RowWidth(RowRef row) const {
  int col = 0;
  // The column is far past the text, so the walk runs to the row's end and lands on its width.
  ByteAtColumn(row, 1 << 30, &col);
  return col;
}

}  // namespace toburi::editor
