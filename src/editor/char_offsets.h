// Character offsets over the whole text, as accessibility tools count them: every CP932
// character is one (it decodes to one UTF-16 unit) and a line break is one ("\n"). Only kept
// while someone asks (Track), so an editor nobody reads aloud pays nothing for it.
#pragma once

#include <vector>

#include "editor/text_store.h"

namespace toburi::editor {

class CharOffsets {
 public:
  explicit CharOffsets(const TextStore &store);  // store not owned, outlives this

  bool Tracking() const { return tracking_; }
  // Counts every line; from now on LinesReplaced keeps the counts.
  void Track() const;

  // Follows the store's LinesReplaced (the store already holds the new lines). Returns the
  // characters the removed lines held, their line breaks between them included; 0 while
  // not tracking.
  int LinesReplaced(int first, int removed, int inserted);

  // These track first when they must.
  int Count() const;  // characters of the whole text
  int OffsetOf(TextPosition pos) const;
  TextPosition PositionOf(int offset) const;  // clamped into the text

 private:
  int LineStart(int line) const;  // offset of the line's first character

  const TextStore &store_;
  mutable bool tracking_ = false;
  mutable std::vector<int> counts_;  // characters per line
  mutable std::vector<int> starts_;  // line start offsets, valid below starts_valid_
  mutable int starts_valid_ = 0;
};

// Characters of a CP932 line.
int CharCount(std::string_view line);

}  // namespace toburi::editor
