// The results of the last search and how they follow their items.
#include "search/find_results.h"

#include <algorithm>

namespace toburi {
namespace {

// Whether item is among the count items at row.. under parent, or inside one of them.
bool InRemovedRange(const Item *item, const ForestChange &c) {
  // Climbs from the item to the ancestor that is a direct child of c.parent, or to a root when
  // c.parent is null. That ancestor's row decides: row 3 with count 2 covers rows 3 and 4.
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
  // A block is added only when the last one is full: at size_ 65536 the low 16 bits are 0 and the
  // block number 1 equals blocks_.size(). Existing records stay where they are.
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
  size_ = 0;
  FindScanner scanner(text, match_case);
  ScanItems(doc, scanner,
            [&](std::size_t i, Item *item, std::size_t position, std::string_view detail) {
              // Consecutive hits in one item share a run. size_ is read before Append, so it is
              // the row of the record about to be added, and the runs stay sorted by first.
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
  runs_.shrink_to_fit();
  size_ = 0;
  Tell([](FindResultsListener &l) { l.ResultsReset(); });
}

Item *FindResults::ItemOf(std::size_t row) const {
  if (row >= size_) return nullptr;
  // Finds the first run starting after row, then steps back one. With runs starting at 0, 3 and 7,
  // row 5 finds 7 and belongs to the run at 3.
  auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                [](std::size_t r, const Run &run) { return r < run.first; });
  return after == runs_.begin() ? nullptr : std::prev(after)->item;
}

void FindResults::AboutToChange(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  if (runs_.empty()) return;
  switch (c.kind) {
    case Kind::kRemove:
      // Done before the removal, while parents and rows still describe the old tree that
      // InRemovedRange climbs.
      for (Run &run : runs_) {
        if (run.item && InRemovedRange(run.item, c)) {
          run.item = nullptr;
          items_changed_ = true;
        }
      }
      break;
    case Kind::kReset:
      // Only the item pointers are dropped; the records stay, so size() and the row numbers do not
      // change.
      for (Run &run : runs_)
        run.item = nullptr;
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

void FindResults::Changed(const ForestChange &) {
  // Listeners are told here rather than in AboutToChange, so that they read the forest after the
  // change, and once per change however many runs it touched.
  if (!items_changed_) return;
  items_changed_ = false;
  Tell([](FindResultsListener &l) { l.ResultItemsChanged(); });
}

}  // namespace toburi
