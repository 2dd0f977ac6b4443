// Character offsets per line with lazily rebuilt line starts.
#include "editor/char_offsets.h"

#include <algorithm>

namespace toburi::editor {

// Steps from one character start to the next, so a two-byte character adds one and an empty line
// gives 0. The line break is left to the callers.
int CharCount(std::string_view line) {
  int n = 0;
  for (BytePos p = 0; p < line.size(); p = cp932::NextCharStart(line, p))
    ++n;
  return n;
}

CharOffsets::CharOffsets(const TextStore &store) : store_(store) {}

void CharOffsets::Track() const {
  if (tracking_) return;
  tracking_ = true;
  counts_.clear();
  counts_.reserve(static_cast<std::size_t>(store_.LineCount()));
  for (const std::string &line : store_.Lines())
    counts_.push_back(CharCount(line));
  starts_valid_ = 0;
}

// The counts still describe the old text here, while the store's lines are already the new ones.
// Removing two lines of 3 and 4 characters returns 1 + 3 + 4 = 8.
int CharOffsets::LinesReplaced(int first, int removed, int inserted) {
  if (!tracking_) return 0;
  auto at = counts_.begin() + first;
  int old = removed > 0 ? removed - 1 : 0;
  for (auto it = at; it != at + removed; ++it)
    old += *it;
  std::vector<int> fresh;
  fresh.reserve(static_cast<std::size_t>(inserted));
  for (int i = 0; i < inserted; ++i)
    fresh.push_back(CharCount(store_.Line(first + i)));
  at = counts_.erase(at, at + removed);
  counts_.insert(at, fresh.begin(), fresh.end());
  // The start of line `first` depends only on the lines before it, so it stays valid; LineStart
  // recomputes the later ones.
  starts_valid_ = std::min(starts_valid_, first + 1);
  return old;
}

int CharOffsets::LineStart(int line) const {
  Track();
  if (starts_.size() != counts_.size()) starts_.resize(counts_.size());
  if (starts_valid_ == 0 && !starts_.empty()) {
    starts_[0] = 0;
    starts_valid_ = 1;
  }
  // Extends the valid starts only as far as asked. The 1 is the line break: counts of 3 and 4 put
  // the first three lines at 0, 4 and 9.
  for (int l = starts_valid_; l <= line; ++l) {
    const auto i = static_cast<std::size_t>(l);
    starts_[i] = starts_[i - 1] + counts_[i - 1] + 1;
    starts_valid_ = l + 1;
  }
  return starts_[static_cast<std::size_t>(line)];
}

int CharOffsets::Count() const {
  const int last = store_.LineCount() - 1;
  return LineStart(last) + counts_[static_cast<std::size_t>(last)];
}

int CharOffsets::OffsetOf(TextPosition pos) const {
  pos = store_.Clamp(pos);
  return LineStart(pos.line) +
         CharCount(std::string_view(store_.Line(pos.line)).substr(0, pos.byte));
}

TextPosition CharOffsets::PositionOf(int offset) const {
  Count();  // brings every line start up to date
  offset = std::clamp(offset, 0, Count());
  auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const int line = static_cast<int>(it - starts_.begin()) - 1;
  const std::string &text = store_.Line(line);
  BytePos p = 0;
  for (int k = offset - starts_[static_cast<std::size_t>(line)]; k > 0 && p < text.size(); --k)
    p = cp932::NextCharStart(text, p);
  return {line, p};
}

}  // namespace toburi::editor
