// The drop-down history of a search or replacement text field: newest first, no two equal
// (byte for byte, case counts), at most a fixed number of entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toburi {

inline constexpr std::size_t kFindHistoryMax = 10;  // FindHistoryMax

class TextHistory {
 public:
  explicit TextHistory(std::size_t max = kFindHistoryMax) : max_(max) {}

  const std::vector<std::string> &entries() const { return entries_; }
  // Grows with every change, so that a field showing the list knows when to refill it.
  unsigned revision() const { return revision_; }

  // Puts text at the top: an equal entry is removed first, and the entry beyond the maximum
  // (the oldest) is dropped. An empty text changes nothing.
  void Add(std::string_view text);
  // The entries as read from the settings, in order, repeats left out, at most the maximum.
  void Assign(std::vector<std::string> entries);

 private:
  std::size_t max_;
  std::vector<std::string> entries_;
  unsigned revision_ = 0;
};

}  // namespace toburi
