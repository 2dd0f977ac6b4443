// The hierarchical text import.
#include "exchange/text_import.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/byte_block.h"
#include "platform/io_error.h"

namespace toburi {

namespace import_text {
const char kFailed[] = "インポートに失敗しました";
const char kLooseLines[] = "階層なしデータがありましたので、作業フォルダに追加しました";
const char kLooseTitle[] = "\x83\x43\x83\x93\x83\x7C\x81\x5B\x83\x67";
}  // namespace import_text

namespace {

using Lines = std::vector<std::string_view>;

// The body views its lines in the imported text where it can (block may be null).
std::unique_ptr<Item> NewItem(std::string_view title, const Lines &lines,
                              const Body::Source &block) {
  return std::make_unique<Item>(std::string(title), Body::FromLinesIn(block, lines));
}

// The number of one-dot title lines of a text cut at its end, counted up to 2. It looks at the
// dots only, not at every line: a dot starts a line when it is first in the text or follows a
// CR, or an LF that follows a CR (a lone LF is an ordinary byte).
int OneDotTitles(std::string_view proper) {
  int count = 0;
  for (std::size_t at = proper.find('.'); at != std::string_view::npos && count < 2;
       at = proper.find('.', at)) {
    const bool line_start = at == 0 || proper[at - 1] == '\r' ||
                            (proper[at - 1] == '\n' && at >= 2 && proper[at - 2] == '\r');
    std::size_t run_end = std::min(proper.find_first_not_of('.', at), proper.size());
    if (line_start && run_end == at + 1) ++count;  // one dot, then the title (or the end)
    at = run_end;
  }
  return count;
}

// Places the items of the title lines one after another. Each new item hangs from the chain
// of the last one placed (the anchor and its ancestors, by level). Items whose parent is
// already in the forest start a new subtree, built detached and handed to the forest whole
// once complete, so the forest reports one insertion per subtree.
//
// In a new document every item goes straight to its final place, so the import stays linear
// in the number of titles: the first top-level title waits detached until a second one shows
// that they are the main title's children, or the end that it becomes the main title. Items
// before it go under the default main title, or, when the file holds just one top-level title
// (counted only then), wait to become the first children of that title.
class Placer {
 public:
  Placer(Document &doc, Item *target, bool as_child, std::string_view text,
         const Body::Source &block)
      : doc_(doc),
        as_child_(as_child),
        new_document_(!as_child && target == doc.MainTitleItem()),
        text_(text),
        block_(block) {
    for (Item *p = target; p; p = p->parent())
      chain_.push_back(p);
    std::reverse(chain_.begin(), chain_.end());
    target_level_ = static_cast<std::int64_t>(chain_.size()) - 1;
    in_forest_ = chain_.size();
  }

  void Place(std::size_t dots, std::string_view title, const Lines &body) {
    std::int64_t level = target_level_ + static_cast<std::int64_t>(dots) - 1;
    if (level == 0) ++top_;
    if (as_child_) ++level;
    const auto anchor_level = static_cast<std::int64_t>(chain_.size()) - 1;
    // The parent's level: the anchor's parent for the same level, the anchor for a deeper
    // one (one level down however many dots), the ancestor's parent for a shallower one.
    std::int64_t parent_level = level == anchor_level  ? anchor_level - 1
                                : level > anchor_level ? anchor_level
                                                       : level - 1;
    auto parent_slot = static_cast<std::size_t>(parent_level + 1);  // chain entries kept
    chain_.resize(parent_slot);
    std::unique_ptr<Item> item = NewItem(title, body, block_);
    Item *raw = item.get();
    if (parent_slot <= in_forest_) {
      Flush();
      pending_parent_ = parent_slot == 0 ? nullptr : chain_.back();
      pending_ = std::move(item);
      in_forest_ = parent_slot;
      if (parent_slot == 0 && top_ == 1) TakeFirstTop(raw);
    } else {
      chain_.back()->AppendChild(std::move(item));
    }
    chain_.push_back(raw);
    if (!first_) first_ = raw;
  }

  // Hands the subtree being built to its place.
  void Flush() {
    if (!pending_) return;
    Forest &forest = doc_.forest();
    if (!new_document_ || (pending_parent_ && first_top_)) {
      forest.Append(pending_parent_, std::move(pending_));
    } else if (pending_parent_) {
      // Before the first top-level title, under the default main title.
      if (HoldEarlyItems())
        held_.push_back(std::move(pending_));
      else
        forest.Append(pending_parent_, std::move(pending_));
    } else {
      // A top-level title: a child of the main title once there are several, else a root
      // that the reshaping makes the main title.
      forest.Append(top_ >= 2 ? doc_.MainTitleItem() : nullptr, std::move(pending_));
    }
  }

  int top() const { return top_; }
  Item *first() const { return first_; }
  Item *first_top() const { return first_top_; }

 private:
  bool HoldEarlyItems() {
    if (hold_early_ < 0) hold_early_ = OneDotTitles(text_) == 1;
    return hold_early_ == 1;
  }
  void TakeFirstTop(Item *item) {
    first_top_ = item;
    for (auto &held : held_)
      item->AppendChild(std::move(held));
    held_.clear();
  }

  Document &doc_;
  bool as_child_;
  bool new_document_;
  std::string_view text_;
  const Body::Source &block_;
  std::vector<Item *> chain_;  // chain_[L]: the anchor's ancestor of level L, the anchor last
  std::int64_t target_level_ = 0;
  std::size_t in_forest_ = 0;  // chain_[0 .. in_forest_) are items of the forest
  std::unique_ptr<Item> pending_;
  Item *pending_parent_ = nullptr;  // not owned; nullptr: the roots
  Item *first_ = nullptr;
  Item *first_top_ = nullptr;  // not owned
  int top_ = 0;
  int hold_early_ = -1;  // unknown until an item comes before the first top-level title
  std::vector<std::unique_ptr<Item>> held_;
};

// An import into the main title as a sibling makes the document anew from what was placed at
// the top level; the placer has put every item in its place but a single new main title.
Item *ReshapeNewDocument(Document &doc, const Placer &placer) {
  Forest &forest = doc.forest();
  Item *main = doc.MainTitleItem();
  if (placer.top() >= 2) return main;
  if (placer.top() == 1) {
    // Children the main title had before the import go first, in their order.
    Item *new_main = placer.first_top();
    for (int row = 0; main->ChildCount() > 0; ++row)
      forest.Move(main->child(0), new_main, row);
    forest.Destroy(main);
    forest.Move(new_main, nullptr, 0);
    return placer.first();
  }
  return placer.first() ? placer.first() : doc.WorkFolderItem();
}

// The import of text, the import text proper (cut at its end) in block.
ImportResult ImportCutText(Document &doc, const SharedBytes &block, std::string_view text,
                           Item *target, bool as_child,
                           const std::function<void()> &loose_lines_added) {
  ImportResult result;
  Forest &forest = doc.forest();
  const bool new_document = !as_child && target == doc.MainTitleItem();
  const Body::Source source(block);  // one count of the text for all the new bodies
  Placer placer(doc, target, as_child, text, source);
  Lines loose;
  Lines body;
  bool in_title = false;
  std::size_t dots = 0;
  std::string_view title;

  auto add_loose = [&] {
    if (loose.empty()) return;
    forest.Append(doc.WorkFolderItem(), NewItem(import_text::kLooseTitle, loose, source));
    result.loose_lines = true;
    loose.clear();
    if (loose_lines_added) loose_lines_added();
  };
  ForEachImportLineOf(text, [&](std::string_view line) {
    if (line.empty() || line[0] != '.') {
      (in_title ? body : loose).push_back(line);
      return;
    }
    if (in_title)
      placer.Place(dots, title, body);
    else
      add_loose();
    in_title = true;
    dots = std::min(line.find_first_not_of('.'), line.size());
    title = line.substr(dots);
    body.clear();
  });
  if (in_title)
    placer.Place(dots, title, body);
  else
    add_loose();
  placer.Flush();

  result.first = placer.first();
  if (new_document) result.first = ReshapeNewDocument(doc, placer);
  result.added = result.loose_lines || placer.first();
  if (!result.first && result.loose_lines) result.first = doc.WorkFolderItem();
  if (result.added) doc.modified = true;
  if (result.first) doc.Select(result.first);
  return result;
}

}  // namespace

ImportResult ImportTextBytes(Document &doc, std::string_view text, Item *target, bool as_child,
                             const std::function<void()> &loose_lines_added) {
  return ImportTextBlock(doc, std::make_shared<const ByteBlock>(text), target, as_child,
                         loose_lines_added);
}

ImportResult ImportTextBlock(Document &doc, const SharedBytes &block, Item *target, bool as_child,
                             const std::function<void()> &loose_lines_added) {
  return ImportCutText(doc, block, ImportTextProper(block->view()), target, as_child,
                       loose_lines_added);
}

ImportResult ImportFileBytes(Document &doc, SharedBytes file, ImportEncoding encoding, Item *target,
                             bool as_child, const std::function<void()> &loose_lines_added) {
  ImportBytes bytes = ImportBytesOf(file, encoding);
  file.reset();
  ImportResult result =
      ImportCutText(doc, bytes.block, bytes.text, target, as_child, loose_lines_added);
  result.replaced = bytes.replaced;
  return result;
}

ImportResult ImportText(Document &doc, const std::string &path, Item *target, bool as_child,
                        const std::function<void()> &loose_lines_added, ImportEncoding encoding) {
  int error = 0;
  SharedBytes file = ReadFileBlock(path, nullptr, &error);
  if (!file) {
    ImportResult failed;
    failed.ok = false;
    failed.message = std::string(import_text::kFailed) + "。" + ReadFailureMessage(path, error);
    return failed;
  }
  return ImportFileBytes(doc, std::move(file), encoding, target, as_child, loose_lines_added);
}

}  // namespace toburi
