// The document's history: every change of the forest recorded as what it takes to undo it,
// grouped into one step per user command, so that the steps can be undone and redone in turn.
//
// The history is the forest's recorder. A command opens a HistoryStep for its length; every
// change the forest makes meanwhile goes into that step. A change made while no step is open
// cannot be taken back, and leaves the history empty (so no step ever replays over a forest it
// does not know). Items a step removed are kept by the step, whole, not copied; titles and
// bodies are kept as they were (a body shares its text). Undoing and redoing go through the
// forest's own changes, so every view and list that follows the forest follows them too.
//
// At any moment a step holds exactly the items its changes put out of the forest: undoing an
// insertion takes the items into the step, redoing it gives them back. So every item a step
// names is alive while the step is, and is in the forest whenever that step is to be replayed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "document/forest.h"

namespace toburi {

class Document;

// What the steps are called where the undo and redo commands name them (UTF-8).
namespace step_name {
extern const char kInsertItem[];   // 項目の追加
extern const char kDeleteItem[];   // 項目の削除
extern const char kCutItem[];      // 項目の切り取り
extern const char kCopyItem[];     // 項目のコピー
extern const char kPasteItems[];   // 項目の貼り付け
extern const char kMoveItem[];     // 項目の移動
extern const char kChangeLevel[];  // 階層の変更
extern const char kEmptyTrash[];   // ゴミ箱を空にする
extern const char kTitle[];        // タイトルの変更
extern const char kBody[];         // 本文の変更
extern const char kMakeItems[];    // 項目作成
extern const char kImport[];       // インポート
extern const char kReplaceAll[];   // 全項目で置換
}  // namespace step_name

class DocumentHistory : private ForestRecorder {
 public:
  struct Limits {
    std::size_t steps = 200;           // [UNDO] Steps
    std::size_t bytes = 256ull << 20;  // [UNDO] MemoryMB
  };

  explicit DocumentHistory(Forest &forest);  // not owned; must outlive the history
  ~DocumentHistory() override;
  DocumentHistory(const DocumentHistory &) = delete;
  DocumentHistory &operator=(const DocumentHistory &) = delete;

  // Oldest steps are dropped first; the newest step stays even when it alone is larger than
  // the memory limit.
  void SetLimits(Limits limits);
  const Limits &limits() const { return limits_; }

  // A step still being recorded counts as done already (the window shows its state from
  // inside a command), but Undo and Redo replay nothing until it is closed.
  bool CanUndo() const { return !done_.empty() || Recorded(); }
  bool CanRedo() const { return !undone_.empty() && !Recorded(); }
  // The names of the steps Undo and Redo would replay, nullptr for none.
  const char *UndoName() const;
  const char *RedoName() const { return CanRedo() ? undone_.back().name : nullptr; }

  // Each returns the item to select afterwards, in the forest (nullptr when nothing was
  // replayed): after an undo the selection the step began with, or the first item it brought
  // back when it ended by removing items; after a redo the selection it ended with.
  Item *Undo();
  Item *Redo();

  // Forgets every step; the saved point is lost with them until MarkSaved.
  void Clear();
  // The forest as it is now is the one in the file (after a save or a load).
  void MarkSaved();
  // Whether undoing and redoing have come back to the forest MarkSaved saw.
  bool AtSavedPoint() const { return saved_id_ == CurrentId(); }

  std::size_t UndoCount() const { return done_.size(); }
  std::size_t RedoCount() const { return undone_.size(); }
  // What the steps hold: their records, titles, bodies and the items they keep.
  std::size_t HeldBytes() const { return held_bytes_; }

 private:
  friend class HistoryStep;

  struct Record {
    enum class Kind : std::uint8_t { kItems, kMove, kTitle, kBody };
    Kind kind;
    std::int32_t row = 0;    // kItems, kMove: the row; kMove: the other one
    std::int32_t count = 0;  // kItems: the items; kBody: the changes of the run
    std::int32_t slot = 0;   // index into the step's held or titles; kBody: the run's first
    Item *item = nullptr;    // kMove, kTitle
    Item *parent = nullptr;  // kItems; kMove: the other parent
  };
  // One body replaced; a record stands for a run of them (replacing across items makes one
  // for each body it changed: kept in blocks, so that no run is ever copied to grow).
  struct BodyChange {
    Item *item;
    Body other;
  };
  using BodyChanges = std::deque<BodyChange>;
  // Items out of the forest, kept by a step, and what they take.
  struct Held {
    std::vector<std::unique_ptr<Item>> items;  // empty while they are in the forest
    std::size_t bytes = 0;
  };
  struct Step {
    const char *name = nullptr;
    std::uint64_t id = 0;
    std::uint64_t merge_key = 0;
    Item *before = nullptr;  // the selection when the step began
    Item *after = nullptr;   // and when it ended
    std::vector<Record> records;
    std::vector<Held> held;
    std::vector<std::string> titles;      // kTitle: the other title
    std::unique_ptr<BodyChanges> bodies;  // made at the first kBody
    std::size_t bytes = 0;
  };

  bool Recorded() const { return depth_ > 0 && !broken_ && !open_.records.empty(); }
  // HistoryStep's side. Steps nest: the outermost names the step.
  void Open(const char *name, std::uint64_t merge_key, Item *selection);
  void Close(Item *selection);

  bool KeepsRemoved() const override { return depth_ > 0 && !broken_; }
  void Inserted(Item *parent, int row, int count) override;
  void Removed(Item *parent, int row, std::vector<std::unique_ptr<Item>> items) override;
  void Moved(Item *item, Item *from_parent, int from_row) override;
  void Retitled(Item *item, std::string old_title) override;
  void BodyReplaced(Item *item, Body old_body) override;
  void Unrecordable() override;
  // Whether a change may be recorded now; a change outside a step empties the history.
  bool Recording();
  template <class F>
  void Add(F add);

  // One record replayed, its other state kept in its place; the records of a step in turn
  // (false when the forest ran out of memory between two of them).
  void Apply(Step &step, Record &r, bool undo);
  bool Apply(Step &step, bool undo);
  // The last step of from replayed and put last in to; the item to select, or nullptr.
  Item *Replay(std::deque<Step> &from, std::deque<Step> &to, bool undo);
  Item *BroughtBack(const Step &step) const;
  void Push(Step step);
  static void Merge(Step &into, Step step);
  void Trim();
  static std::size_t Measure(const Step &step);
  static bool HoldsItems(const Step &step);
  // Drops the steps undone, telling the forest when items it reported kept go with them.
  void DropUndone();
  void Remeasure(Step &step, std::size_t before);
  std::uint64_t CurrentId() const { return done_.empty() ? base_id_ : done_.back().id; }

  Forest &forest_;
  Limits limits_;
  std::deque<Step> done_;    // oldest first
  std::deque<Step> undone_;  // the step undone last at the back
  Step open_;                // the step being recorded while depth_ > 0
  int depth_ = 0;
  bool broken_ = false;  // the open step saw a change it cannot take back
  bool sealed_ = false;  // the last step takes no more merged changes
  std::size_t held_bytes_ = 0;
  std::uint64_t next_id_ = 1;
  std::uint64_t base_id_ = 0;   // the forest before the oldest step
  std::uint64_t saved_id_ = 0;  // the forest MarkSaved saw
};

// One user command's step, for the length of a scope. A step that changed nothing is no step.
// Steps with the same non-zero merge key that follow one another (nothing else recorded, saved
// or replayed between, the same item selected) make one step: the keystrokes of one title edit.
class HistoryStep {
 public:
  HistoryStep(Document &doc, const char *name, std::uint64_t merge_key = 0);
  ~HistoryStep();
  HistoryStep(const HistoryStep &) = delete;
  HistoryStep &operator=(const HistoryStep &) = delete;

 private:
  Document &doc_;
};

}  // namespace toburi
