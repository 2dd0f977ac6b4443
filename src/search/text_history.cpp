// The history of a text field.
#include "search/text_history.h"

#include <algorithm>

namespace toburi {

// Keeps the newest text first by removing its equal before inserting at the front; both ways of
// filling the list cut its tail and raise the revision.
void TextHistory::Add(std::string_view text) {
  if (text.empty()) return;
  entries_.erase(std::remove(entries_.begin(), entries_.end(), text), entries_.end());
  entries_.insert(entries_.begin(), std::string(text));
  if (entries_.size() > max_) entries_.resize(max_);
  ++revision_;
}

void TextHistory::Assign(std::vector<std::string> entries) {
  // No two equal entries, whatever was given: the first of them stays.
  entries_.clear();
  for (std::string &entry : entries)
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end())
      entries_.push_back(std::move(entry));
  if (entries_.size() > max_) entries_.resize(max_);
  ++revision_;
}

}  // namespace toburi
