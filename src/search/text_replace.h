// Replacing text: the hits of the find scan, taken left to right without overlap, each
// replaced by the replacement text; in one text, or in every body the find searches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "search/find_scan.h"

namespace toburi {

// The longest body text the document file can hold (its length field is read as a signed
// 32-bit number).
inline constexpr std::size_t kMaxBodyBytes = 0x7FFFFFFF;

class TextReplacer {
 public:
  // A NUL in the replacement becomes "?": a body cannot hold one (the file would end the body
  // there).
  TextReplacer(std::string_view find, std::string_view replacement, bool match_case);

  const std::string &replacement() const { return replacement_; }
  std::size_t find_size() const { return scanner_.pattern().size(); }

  // Calls hit(position) for every hit that Replace replaces in text, in order: a hit of the
  // find scan that also ends between two characters, with neither end between the CR and
  // the LF of a line break, and that begins at or after the end of the hit before it.
  template <class F>
  void ForEachHit(std::string_view text, F hit);

  struct Outcome {
    std::size_t count = 0;
    // The bytes [first, end) of the old text are the ones that changed (empty when none).
    std::size_t first = 0, end = 0;
    bool too_long = false;  // the new text would pass the limit: nothing was made
  };
  // When anything is replaced, out holds the new text; otherwise (or when it would grow beyond
  // limit bytes) out is left empty.
  Outcome Replace(std::string_view text, std::string &out, std::size_t limit = kMaxBodyBytes);
  std::size_t Count(std::string_view text);
  // The first hit at or after from that could be replaced (ends between characters, splits no
  // line break), whatever hits come before it; or npos.
  std::size_t NextHit(std::string_view text, std::size_t from);
  // Whether candidate is the search text as the scan compares it (single-byte letters folded
  // when case is ignored); candidate must begin at a character start of its text.
  bool Matches(std::string_view candidate) const;

 private:
  FindScanner scanner_;
  std::string replacement_;
  std::vector<std::size_t> hits_;  // scratch for Replace
};

// Whether the bytes [from, to) of text can be replaced as a unit: to ends a character
// (characters counted from from, a character start) and neither end splits a CR LF.
bool IsReplaceableSpan(std::string_view text, std::size_t from, std::size_t to);

struct ReplaceTally {
  std::size_t items = 0;  // bodies with at least one replacement
  std::size_t hits = 0;   // replacements
  bool too_long = false;  // a body would grow beyond kMaxBodyBytes
};

// Whether ReplaceInBodies replaces in item's body: a body the find searches that a user can
// write in (so not the fixed body of the clipboard folder itself).
bool IsReplacedItem(const Document &doc, const Item *item);

// What ReplaceInBodies would do, changing nothing.
ReplaceTally CountInBodies(const Document &doc, TextReplacer &replacer);
// Replaces in every body the find searches that a user can write in (so not the fixed body of
// the clipboard folder itself; items inside any folder are replaced), in absolute-index order,
// and sets ModifiedFlag when
// anything changed. A body that would grow beyond kMaxBodyBytes stops the work before it is
// touched (too_long; the bodies before it are replaced): CountInBodies tells beforehand.
ReplaceTally ReplaceInBodies(Document &doc, TextReplacer &replacer);

template <class F>
void TextReplacer::ForEachHit(std::string_view text, F hit) {
  const std::size_t m = find_size();
  std::size_t resume = 0;
  scanner_.ScanPositions(text, [&](std::size_t q, std::string_view t) {
    if (q < resume || !IsReplaceableSpan(t, q, q + m)) return;
    hit(q);
    resume = q + m;
  });
}

}  // namespace toburi
