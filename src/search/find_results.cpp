// The results of the last search and how they follow their items.
#include "search/find_results.h"

#include <algorithm>
#include <unordered_map>

namespace toburi {
namespace {

// Whether item is among the count items at row.. under parent, or inside one of them.
bool InRemovedRange(const Item *item, const ForestChange &c) {
  for (const Item *a = item; a; a = a->parent()) {
    bool child_of_parent = c.parent ? a->parent() == c.parent : a->IsRoot();
    if (child_of_parent) return a->row() >= c.row && a->row() < c.row + c.count;
  }
  return false;
}

}  // namespace

FindResults::FindResults(Forest &forest) : forest_(forest) {
  forest_.AddObserver(this);
}

FindResults::~FindResults() {
  forest_.RemoveObserver(this);
}

template <class F>
void FindResults::Tell(F f) {
  std::vector<FindResultsListener *> listeners = listeners_;  // a listener may leave meanwhile
  for (FindResultsListener *l : listeners)
    f(*l);
}

void FindResults::AddListener(FindResultsListener *listener) {
  listeners_.push_back(listener);
}

void FindResults::RemoveListener(FindResultsListener *listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

TFindRecord &FindResults::Append() {
  if ((size_ & (kBlockSize - 1)) == 0 && size_ >> kBlockBits == blocks_.size())
    blocks_.push_back(std::make_unique<TFindRecord[]>(kBlockSize));
  TFindRecord &record = blocks_[size_ >> kBlockBits][size_ & (kBlockSize - 1)];
  ++size_;
  return record;
}

int FindResults::Search(const Document &doc, std::string_view text, bool match_case) {
  Tell([](FindResultsListener &l) { l.ResultsAboutToReset(); });
  blocks_.clear();
  runs_.clear();
  away_ = 0;
  size_ = 0;
  FindScanner scanner(text, match_case);
  ScanItems(doc, scanner,
            [&](std::size_t i, Item *item, std::size_t position, std::string_view detail) {
              if (runs_.empty() || runs_.back().item != item) runs_.push_back({size_, item});
              TFindRecord &record = Append();
              record.item_index = static_cast<std::int32_t>(i);
              record.position = static_cast<std::int32_t>(position);
              record.SetDetail(detail);
            });
  runs_.shrink_to_fit();
  Tell([](FindResultsListener &l) { l.ResultsReset(); });
  return static_cast<int>(size_);
}

void FindResults::Clear() {
  Tell([](FindResultsListener &l) { l.ResultsAboutToReset(); });
  blocks_.clear();
  blocks_.shrink_to_fit();
  runs_.clear();
  away_ = 0;
  runs_.shrink_to_fit();
  size_ = 0;
  Tell([](FindResultsListener &l) { l.ResultsReset(); });
}

Item *FindResults::ItemOf(std::size_t row) const {
  if (row >= size_) return nullptr;
  auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                [](std::size_t r, const Run &run) { return r < run.first; });
  if (after == runs_.begin()) return nullptr;
  const Run &run = *std::prev(after);
  return run.away ? nullptr : run.item;
}

void FindResults::AboutToChange(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  if (runs_.empty()) return;
  switch (c.kind) {
    case Kind::kRemove:
      for (Run &run : runs_) {
        if (run.item && !run.away && InRemovedRange(run.item, c)) {
          if (c.kept) {
            run.away = true;
            ++away_;
          } else {
            run.item = nullptr;
          }
          items_changed_ = true;
        }
      }
      break;
    case Kind::kReset:
      for (Run &run : runs_)
        run = {run.first, nullptr};
      away_ = 0;
      items_changed_ = true;
      break;
    case Kind::kTitle:
      items_changed_ = true;
      break;
    case Kind::kInsert:
    case Kind::kMove:
    case Kind::kBody:
      break;  // the items stay the same; the rows show nothing that depends on their places
  }
}

void FindResults::Changed(const ForestChange &c) {
  if (c.kind == ForestChange::Kind::kInsert && c.kept && away_ > 0) Returned(c);
  if (!items_changed_) return;
  items_changed_ = false;
  Tell([](FindResultsListener &l) { l.ResultItemsChanged(); });
}

void FindResults::Returned(const ForestChange &c) {
  std::unordered_map<const Item *, Run *> away;
  for (Run &run : runs_)
    if (run.away) away.emplace(run.item, &run);
  for (int r = c.row; r < c.row + c.count && !away.empty(); ++r) {
    WalkSubtree(forest_.ChildAt(c.parent, r), [&](const Item *item, int) {
      auto found = away.find(item);
      if (found == away.end()) return;
      found->second->away = false;
      --away_;
      away.erase(found);
      items_changed_ = true;
    });
  }
}

void FindResults::KeptReleased() {
  // Which of the items away were destroyed is not said: none of them is trusted again.
  if (away_ == 0) return;
  for (Run &run : runs_)
    if (run.away) run = {run.first, nullptr};
  away_ = 0;
}

}  // namespace toburi
