// FindResults: the hits of the last search, in the order they were found, each following the
// item it was found in while the forest changes.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "search/find_scan.h"

namespace toburi {

// Told when the results change: a new search or a clear (everything), or a change of the
// items they point at (a title, an item gone).
class FindResultsListener {
 public:
  virtual ~FindResultsListener() = default;
  virtual void ResultsAboutToReset() {}
  virtual void ResultsReset() {}
  virtual void ResultItemsChanged() {}
};

class FindResults : private ForestObserver {
 public:
  explicit FindResults(Forest &forest);  // not owned; must outlive the results
  ~FindResults() override;
  FindResults(const FindResults &) = delete;
  FindResults &operator=(const FindResults &) = delete;

  // SearchItems: replaces the results by the hits of text in the bodies of doc.
  int Search(const Document &doc, std::string_view text, bool match_case);
  // ClearFindResults.
  void Clear();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const TFindRecord &Record(std::size_t row) const {
    return blocks_[row >> kBlockBits][row & (kBlockSize - 1)];
  }
  // The item the hit of row was found in, wherever it is now; nullptr while that item is out of
  // the forest (deleted, the trash emptied, another document loaded), until an undo brings it
  // back.
  Item *ItemOf(std::size_t row) const;

  void AddListener(FindResultsListener *listener);  // not owned
  void RemoveListener(FindResultsListener *listener);

 private:
  // Records are kept in fixed blocks, so that millions of them never need one huge block nor
  // a copy while the list grows.
  static constexpr std::size_t kBlockBits = 16;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

  // The records from first on, up to the next run, were found in item.
  struct Run {
    std::size_t first;
    Item *item;         // not owned; nullptr once it left the forest for good
    bool away = false;  // out of the forest, kept by the history: it may come back
  };

  TFindRecord &Append();
  void AboutToChange(const ForestChange &change) override;
  void Changed(const ForestChange &change) override;
  void KeptReleased() override;
  // Items kept away that came back with an insertion follow their results again.
  void Returned(const ForestChange &change);
  template <class F>
  void Tell(F f);

  Forest &forest_;
  std::vector<std::unique_ptr<TFindRecord[]>> blocks_;
  std::size_t size_ = 0;
  std::vector<Run> runs_;
  std::size_t away_ = 0;        // runs whose item is away
  bool items_changed_ = false;  // set before a change, told after it
  std::vector<FindResultsListener *> listeners_;
};

}  // namespace toburi
