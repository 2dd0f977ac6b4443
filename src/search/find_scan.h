// The find scan: every occurrence of a text in the bodies of the items, as TFindRecords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "platform/cp932.h"

namespace toburi {

// One hit: the item's absolute index when the search ran, the byte offset of the hit in the
// body text (lines each followed by CR LF), and the text from the hit on.
struct TFindRecord {
  static constexpr std::size_t kDetailMax = 40;

  std::int32_t item_index = 0;
  std::int32_t position = 0;

  std::string_view detail() const { return {detail_bytes_, detail_size_}; }
  void SetDetail(std::string_view detail);

 private:
  // Kept inline: a search may hold millions of records, and most details are full.
  char detail_bytes_[kDetailMax] = {};
  std::uint8_t detail_size_ = 0;
};

// The scan of one body for one search text. A hit is an occurrence that begins at a character
// start, character starts being found from the start of the body; overlapping occurrences are
// all hits. Ignoring case upper-cases the single-byte letters a-z of both texts, never a byte
// of a two-byte character. The work is linear in the body's size whatever the number of hits.
class FindScanner {
 public:
  FindScanner(std::string_view text, bool match_case);

  // Calls hit(position, detail) for every hit in body, in order; the detail is at most
  // kDetailMax bytes of the (upper-cased, when case is ignored) body from the hit, cut
  // between characters.
  template <class F>
  void Scan(std::string_view body, F hit);

  // Calls hit(position, compared) for every hit in body, in order, where compared is the text
  // the scan compares: the body, or its upper-cased copy (the same characters, byte for byte
  // the same structure).
  template <class F>
  void ScanPositions(std::string_view body, F hit);

  // The search text as compared (upper-cased when case is ignored).
  const std::string &pattern() const { return pattern_; }
  bool match_case() const { return match_case_; }

 private:
  std::size_t NextOccurrence(std::string_view t, std::size_t from) const;
  std::string_view Detail(std::string_view t, std::size_t at);

  std::string pattern_;  // the search text, upper-cased when case is ignored
  bool match_case_;
  bool fold_body_ = false;  // the body must be upper-cased before it is compared
  std::string folded_;      // the upper-cased body
  std::string detail_;
};

using cp932::CharStartFrom;

// Upper-cases the single-byte letters a-z of text, walking its characters from the start.
void UpperCaseSingleBytes(std::string_view text, std::string &out);

// Whether the find searches this item's body: every item but the work folder and the trash
// themselves (items inside them, and the clipboard folder, are searched).
bool IsSearchedItem(const Document &doc, const Item *item);

// Calls hit(absolute index, item, position, detail) for every hit in the bodies the find
// searches, in absolute-index order.
template <class F>
void ScanItems(const Document &doc, FindScanner &scanner, F hit) {
  const std::vector<Item *> &order = doc.forest().Order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    Item *item = order[i];
    if (!IsSearchedItem(doc, item)) continue;
    scanner.Scan(item->body().Text(), [&](std::size_t position, std::string_view detail) {
      hit(i, item, position, detail);
    });
  }
}

// Searches the body of every item except the work folder and the trash themselves, in
// absolute-index order; results is cleared first. Returns the number of hits.
int SearchItems(const Document &doc, std::string_view text, bool match_case,
                std::vector<TFindRecord> &results);

template <class F>
void FindScanner::Scan(std::string_view body, F hit) {
  ScanPositions(body, [&](std::size_t q, std::string_view t) { hit(q, Detail(t, q)); });
}

template <class F>
void FindScanner::ScanPositions(std::string_view body, F hit) {
  const std::size_t m = pattern_.size();
  if (m == 0 || body.size() < m) return;
  std::string_view t = body;
  if (fold_body_) {
    UpperCaseSingleBytes(body, folded_);
    t = folded_;
  }
  std::size_t char_start = 0;  // a known character start, never beyond the next occurrence
  for (std::size_t q = NextOccurrence(t, 0); q != std::string_view::npos;
       q = NextOccurrence(t, q + 1)) {
    char_start = CharStartFrom(t, char_start, q);
    if (char_start == q) hit(q, t);
  }
}

}  // namespace toburi
