// Recording the forest's changes into steps, and replaying them both ways.
#include "document/document_history.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "document/document.h"

namespace toburi {

namespace step_name {
const char kInsertItem[] = "項目の追加";
const char kDeleteItem[] = "項目の削除";
const char kCutItem[] = "項目の切り取り";
const char kCopyItem[] = "項目のコピー";
const char kPasteItems[] = "項目の貼り付け";
const char kMoveItem[] = "項目の移動";
const char kChangeLevel[] = "階層の変更";
const char kEmptyTrash[] = "ゴミ箱を空にする";
const char kTitle[] = "タイトルの変更";
const char kBody[] = "本文の変更";
const char kMakeItems[] = "項目作成";
const char kImport[] = "インポート";
const char kReplaceAll[] = "全項目で置換";
}  // namespace step_name

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// What a subtree takes: its items with their titles and body texts.
std::size_t SubtreeBytes(const std::vector<std::unique_ptr<Item>> &items) {
  std::size_t bytes = 0;
  for (const std::unique_ptr<Item> &top : items)
    WalkSubtree(top.get(), [&](const Item *item, int) {
      bytes += sizeof(Item) + item->title().size() + item->body().Text().size();
    });
  return bytes;
}

}  // namespace

DocumentHistory::DocumentHistory(Forest &forest) : forest_(forest) {
  forest_.SetRecorder(this);
}

DocumentHistory::~DocumentHistory() {
  if (forest_.recorder() == this) forest_.SetRecorder(nullptr);
  Clear();
}

void DocumentHistory::SetLimits(Limits limits) {
  limits_ = limits;
  Trim();
}

const char *DocumentHistory::UndoName() const {
  if (Recorded()) return open_.name;
  return done_.empty() ? nullptr : done_.back().name;
}

// --- Recording ------------------------------------------------------------------------------

void DocumentHistory::Open(const char *name, std::uint64_t merge_key, Item *selection) {
  if (depth_++ > 0) return;
  open_ = Step();
  open_.name = name;
  open_.merge_key = merge_key;
  open_.before = selection;
  broken_ = false;
}

void DocumentHistory::Close(Item *selection) {
  if (--depth_ > 0) return;
  Step step = std::move(open_);
  open_ = Step();
  if (broken_ || step.records.empty()) return;
  step.after = selection;
  try {
    Push(std::move(step));
  } catch (const std::bad_alloc &) {
    Clear();  // a step half kept would replay wrongly
  }
}

bool DocumentHistory::HoldsItems(const Step &step) {
  return std::any_of(step.held.begin(), step.held.end(),
                     [](const Held &h) { return !h.items.empty(); });
}

void DocumentHistory::DropUndone() {
  const bool held = std::any_of(undone_.begin(), undone_.end(), HoldsItems);
  for (const Step &step : undone_)
    held_bytes_ -= step.bytes;
  undone_.clear();
  if (held) forest_.KeptReleased();
}

void DocumentHistory::Push(Step step) {
  DropUndone();  // the steps undone are another road now
  Step *last = done_.empty() ? nullptr : &done_.back();
  if (last && !sealed_ && step.merge_key != 0 && last->merge_key == step.merge_key &&
      last->after == step.before) {
    const std::size_t before = last->bytes;
    Merge(*last, std::move(step));
    Remeasure(*last, before);
    return;
  }
  step.id = next_id_++;
  step.bytes = Measure(step);
  held_bytes_ += step.bytes;
  done_.push_back(std::move(step));
  sealed_ = false;
  Trim();
}

// The same edit going on: its records join the step it began.
void DocumentHistory::Merge(Step &into, Step step) {
  for (Record r : step.records) {
    const Record *last = into.records.empty() ? nullptr : &into.records.back();
    const auto slot = static_cast<std::size_t>(r.slot);
    switch (r.kind) {
      case Record::Kind::kItems:
        r.slot = static_cast<std::int32_t>(into.held.size());
        into.held.push_back(std::move(step.held[slot]));
        break;
      case Record::Kind::kMove:
        break;
      case Record::Kind::kTitle:
        if (last && last->kind == r.kind && last->item == r.item) continue;
        r.slot = static_cast<std::int32_t>(into.titles.size());
        into.titles.push_back(std::move(step.titles[slot]));
        break;
      case Record::Kind::kBody:
        if (!into.bodies) into.bodies = std::make_unique<BodyChanges>();
        r.slot = static_cast<std::int32_t>(into.bodies->size());
        for (std::int32_t i = 0; i < r.count; ++i)
          into.bodies->push_back(std::move((*step.bodies)[slot + static_cast<std::size_t>(i)]));
        break;
    }
    into.records.push_back(r);
  }
  into.after = step.after;
}

void DocumentHistory::Trim() {
  while (!done_.empty() && (done_.size() > limits_.steps ||
                            (held_bytes_ > limits_.bytes && done_.size() + undone_.size() > 1))) {
    held_bytes_ -= done_.front().bytes;
    base_id_ = done_.front().id;
    const bool held = HoldsItems(done_.front());
    done_.pop_front();
    if (held) forest_.KeptReleased();
  }
}

bool DocumentHistory::Recording() {
  if (depth_ > 0) return !broken_;
  // Cheap when there is nothing to forget: batch work without steps (the command line's
  // replace) changes every body through here.
  if (done_.empty() && undone_.empty())
    saved_id_ = kNever;
  else
    Clear();
  return false;
}

template <class F>
void DocumentHistory::Add(F add) {
  if (!Recording()) return;
  try {
    add(open_);
  } catch (const std::bad_alloc &) {
    Unrecordable();
  }
}

void DocumentHistory::Inserted(Item *parent, int row, int count) {
  Add([&](Step &s) {
    Record r{Record::Kind::kItems, row, count, static_cast<std::int32_t>(s.held.size())};
    r.parent = parent;
    s.held.emplace_back();
    s.records.push_back(r);
  });
}

void DocumentHistory::Removed(Item *parent, int row, std::vector<std::unique_ptr<Item>> items) {
  // Not kept (no step open): destroyed here, as the forest would have.
  Add([&](Step &s) {
    Record r{Record::Kind::kItems, row, static_cast<std::int32_t>(items.size()),
             static_cast<std::int32_t>(s.held.size())};
    r.parent = parent;
    // The record last: a record never names a slot that is not there.
    const std::size_t bytes = SubtreeBytes(items);
    s.held.push_back({std::move(items), bytes});
    s.records.push_back(r);
  });
}

void DocumentHistory::Moved(Item *item, Item *from_parent, int from_row) {
  Add([&](Step &s) {
    Record r{Record::Kind::kMove, from_row};
    r.item = item;
    r.parent = from_parent;
    s.records.push_back(r);
  });
}

void DocumentHistory::Retitled(Item *item, std::string old_title) {
  Add([&](Step &s) {
    // Only the title the step found counts: a later one is replaced as a whole anyway.
    const Record *last = s.records.empty() ? nullptr : &s.records.back();
    if (last && last->kind == Record::Kind::kTitle && last->item == item) return;
    Record r{Record::Kind::kTitle, 0, 0, static_cast<std::int32_t>(s.titles.size())};
    r.item = item;
    s.titles.push_back(std::move(old_title));
    s.records.push_back(r);
  });
}

void DocumentHistory::BodyReplaced(Item *item, Body old_body) {
  Add([&](Step &s) {
    if (!s.bodies) s.bodies = std::make_unique<BodyChanges>();
    Record *last = s.records.empty() ? nullptr : &s.records.back();
    if (last && last->kind == Record::Kind::kBody) {
      // As for titles, the body the step found counts.
      if (s.bodies->back().item == item) return;
      s.bodies->push_back({item, std::move(old_body)});
      ++last->count;
      return;
    }
    Record r{Record::Kind::kBody, 0, 1, static_cast<std::int32_t>(s.bodies->size())};
    s.bodies->push_back({item, std::move(old_body)});
    s.records.push_back(r);
  });
}

void DocumentHistory::Unrecordable() {
  if (depth_ > 0) {
    broken_ = true;
    open_.records.clear();
    open_.held.clear();
  }
  Clear();
  // Items the forest reported kept may be gone now, whether a step held them or not yet.
  forest_.KeptReleased();
}

void DocumentHistory::Clear() {
  const bool held = std::any_of(done_.begin(), done_.end(), HoldsItems);
  done_.clear();
  DropUndone();
  if (held) forest_.KeptReleased();
  held_bytes_ = 0;
  base_id_ = next_id_++;
  saved_id_ = kNever;
  sealed_ = false;
}

void DocumentHistory::MarkSaved() {
  saved_id_ = CurrentId();
  sealed_ = true;  // a change after the save is a step of its own
}

// --- Replaying ------------------------------------------------------------------------------

void DocumentHistory::Apply(Step &step, Record &r, bool undo) {
  switch (r.kind) {
    case Record::Kind::kItems: {
      Held &held = step.held[static_cast<std::size_t>(r.slot)];
      if (!held.items.empty()) {
        forest_.InsertAll(r.parent, r.row, std::move(held.items), /*returning=*/true);
        held.items.clear();
      } else {
        held.items = forest_.Take(r.parent, r.row, r.count);
        if (held.bytes == 0) held.bytes = SubtreeBytes(held.items);
      }
      break;
    }
    case Record::Kind::kMove: {
      Item *parent = r.item->parent();
      const int row = r.item->row();
      forest_.Move(r.item, r.parent, r.row);
      r.parent = parent;
      r.row = row;
      break;
    }
    case Record::Kind::kTitle: {
      std::string &other = step.titles[static_cast<std::size_t>(r.slot)];
      std::string now = r.item->title();
      forest_.SetTitle(r.item, std::move(other));
      other = std::move(now);
      break;
    }
    case Record::Kind::kBody:
      // A run in the order it was recorded, backwards to undo it.
      for (std::int32_t i = 0; i < r.count; ++i) {
        const std::int32_t at = r.slot + (undo ? r.count - 1 - i : i);
        BodyChange &change = (*step.bodies)[static_cast<std::size_t>(at)];
        Body now = change.item->body();
        forest_.SetBody(change.item, std::move(change.other));
        change.other = std::move(now);
      }
      break;
  }
}

bool DocumentHistory::Apply(Step &step, bool undo) {
  // The replay's own changes are no new records.
  forest_.SetRecorder(nullptr);
  bool ok = true;
  try {
    if (undo) {
      for (auto r = step.records.rbegin(); r != step.records.rend(); ++r)
        Apply(step, *r, undo);
    } else {
      for (Record &r : step.records)
        Apply(step, r, undo);
    }
  } catch (const std::bad_alloc &) {
    ok = false;  // the forest is whole, but between two states no step knows
  }
  forest_.SetRecorder(this);
  return ok;
}

// When the step (undone) ended by removing items, the items it brought back: the selection it
// began with when that is among them, else the first of them.
Item *DocumentHistory::BroughtBack(const Step &step) const {
  const Record &last = step.records.back();
  if (last.kind != Record::Kind::kItems ||
      !step.held[static_cast<std::size_t>(last.slot)].items.empty())
    return nullptr;
  if (step.before && forest_.Contains(step.before)) {
    for (const Item *a = step.before; a; a = a->parent()) {
      if (a->parent() == last.parent)
        if (a->row() >= last.row && a->row() < last.row + last.count) return step.before;
    }
  }
  return forest_.ChildAt(last.parent, last.row);
}

Item *DocumentHistory::Undo() {
  return Replay(done_, undone_, /*undo=*/true);
}

Item *DocumentHistory::Redo() {
  return Replay(undone_, done_, /*undo=*/false);
}

Item *DocumentHistory::Replay(std::deque<Step> &from, std::deque<Step> &to, bool undo) {
  if (depth_ > 0 || from.empty()) return nullptr;
  Step step = std::move(from.back());
  from.pop_back();
  const std::size_t before = step.bytes;
  if (!Apply(step, undo)) {
    held_bytes_ -= before;
    Clear();
    forest_.KeptReleased();  // what the step held goes with it
    return nullptr;
  }
  Item *select = undo ? BroughtBack(step) : nullptr;
  if (!select) select = undo ? step.before : step.after;
  sealed_ = true;
  to.push_back(std::move(step));
  Remeasure(to.back(), before);
  return select && forest_.Contains(select) ? select : nullptr;
}

// --- Measuring ------------------------------------------------------------------------------

std::size_t DocumentHistory::Measure(const Step &step) {
  std::size_t bytes = sizeof(Step) + step.records.capacity() * sizeof(Record) +
                      step.held.capacity() * sizeof(Held) +
                      step.titles.capacity() * sizeof(std::string);
  for (const Held &held : step.held)
    if (!held.items.empty()) bytes += held.bytes;
  for (const std::string &title : step.titles)
    bytes += title.capacity() > 15 ? title.capacity() : 0;  // short ones live in the string
  if (step.bodies) {
    bytes += sizeof(BodyChanges) + step.bodies->size() * sizeof(BodyChange);
    for (const BodyChange &change : *step.bodies)
      bytes += change.other.Text().size();
  }
  return bytes;
}

void DocumentHistory::Remeasure(Step &step, std::size_t before) {
  step.bytes = Measure(step);
  held_bytes_ = held_bytes_ - before + step.bytes;
}

// --- HistoryStep ----------------------------------------------------------------------------

HistoryStep::HistoryStep(Document &doc, const char *name, std::uint64_t merge_key) : doc_(doc) {
  doc_.history().Open(name, merge_key, doc_.selection());
}

HistoryStep::~HistoryStep() {
  doc_.history().Close(doc_.selection());
}

}  // namespace toburi
