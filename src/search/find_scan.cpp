// The find scan over the bodies of the forest.
#include "search/find_scan.h"

#include <algorithm>

#include "platform/byte_search.h"

namespace toburi {
namespace {

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

// True when text holds a single-byte character A-Z (a trail byte in that range does not count).
bool HasSingleByteCapital(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += cp932::CharLength(text, i)) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 'A' && b <= 'Z' && cp932::CharLength(text, i) == 1) return true;
  }
  return false;
}

}  // namespace

void TFindRecord::SetDetail(std::string_view detail) {
  detail_size_ = static_cast<std::uint8_t>(std::min(detail.size(), kDetailMax));
  std::copy_n(detail.data(), detail_size_, detail_bytes_);
}

void UpperCaseSingleBytes(std::string_view text, std::string &out) {
  out.assign(text);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = cp932::CharLength(text, i);
    if (length == 1 && IsLower(text[i])) out[i] -= 'a' - 'A';
    i += length;
  }
}

FindScanner::FindScanner(std::string_view text, bool match_case) : match_case_(match_case) {
  if (match_case) {
    pattern_ = text;
  } else {
    UpperCaseSingleBytes(text, pattern_);
    // Without a single-byte capital in the pattern, no letter the upper-casing changes can be
    // part of a hit: the body is then searched as it stands and only details are upper-cased.
    fold_body_ = HasSingleByteCapital(pattern_);
  }
}

std::size_t FindScanner::NextOccurrence(std::string_view t, std::size_t from) const {
  return FindBytes(t, pattern_, from);
}

std::string_view FindScanner::Detail(std::string_view t, std::size_t at) {
  std::string_view rest = t.substr(at);
  std::string_view detail = rest;
  if (rest.size() > TFindRecord::kDetailMax)
    detail = rest.substr(0, CharStartFrom(rest, 0, TFindRecord::kDetailMax));
  if (match_case_ || fold_body_ || std::none_of(detail.begin(), detail.end(), IsLower))
    return detail;
  UpperCaseSingleBytes(detail, detail_);
  return detail_;
}

bool IsSearchedItem(const Document &doc, const Item *item) {
  return item != doc.WorkFolderItem() && item != doc.TrashItem();
}

int SearchItems(const Document &doc, std::string_view text, bool match_case,
                std::vector<TFindRecord> &results) {
  results.clear();
  FindScanner scanner(text, match_case);
  ScanItems(doc, scanner,
            [&](std::size_t i, Item *, std::size_t position, std::string_view detail) {
              TFindRecord &record = results.emplace_back();
              record.item_index = static_cast<std::int32_t>(i);
              record.position = static_cast<std::int32_t>(position);
              record.SetDetail(detail);
            });
  return static_cast<int>(results.size());
}

}  // namespace toburi
