// The document state and its four fixed roots.
#include "document/document.h"

namespace toburi {

namespace root_text {
const char kMainTitle[] = "\x83\x81\x83\x43\x83\x93\x83\x5e\x83\x43\x83\x67\x83\x8b";
const char kWorkFolder[] = "\x8d\xec\x8b\xc6\x83\x74\x83\x48\x83\x8b\x83\x5f";
// 作業フォルダ（ここに文書は書けません）
const char kWorkFolderBody[] =
    "\x8d\xec\x8b\xc6\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x69\x82\xb1\x82\xb1\x82\xc9\x95\xb6"
    "\x8f\x91\x82\xcd\x8f\x91\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x81\x6a";
const char kTrash[] = "\x83\x53\x83\x7e\x94\xa0";
// ゴミ箱（ここに文書は書けません）
const char kTrashBody[] =
    "\x83\x53\x83\x7e\x94\xa0\x81\x69\x82\xb1\x82\xb1\x82\xc9\x95\xb6\x8f\x91\x82\xcd\x8f\x91"
    "\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x81\x6a";
const char kClipFolder[] = "\x83\x4e\x83\x8a\x83\x62\x83\x76";
// クリップボード保管フォルダ（ここに文書は書けません）
const char kClipFolderBody[] =
    "\x83\x4e\x83\x8a\x83\x62\x83\x76\x83\x7b\x81\x5b\x83\x68\x95\xdb\x8a\xc7\x83\x74\x83\x48"
    "\x83\x8b\x83\x5f\x81\x69\x82\xb1\x82\xb1\x82\xc9\x95\xb6\x8f\x91\x82\xcd\x8f\x91\x82\xaf"
    "\x82\xdc\x82\xb9\x82\xf1\x81\x6a";
// A hex escape swallows the hex digits that follow it, so a digit or a letter from a to f right
// after one would change the byte. Here "]" ends the last escape.
const char kPlaceholderPrefix[] = "[\x83\x5e\x83\x43\x83\x67\x83\x8b\x96\xa2\x92\xe8] ";
}  // namespace root_text

namespace {

std::unique_ptr<Item> FolderItem(const char *title, const char *body) {
  // The one-element list makes the text a single line, which the body keeps with CR LF after it.
  return std::make_unique<Item>(title, Body(std::vector<std::string>{body}));
}

}  // namespace

std::vector<std::unique_ptr<Item>> StartupRoots() {
  std::vector<std::unique_ptr<Item>> roots;
  // The order is binding, as the accessors find these roots by position: 0, 1, 2.
  roots.push_back(std::make_unique<Item>(root_text::kMainTitle));
  roots.push_back(FolderItem(root_text::kWorkFolder, root_text::kWorkFolderBody));
  roots.push_back(FolderItem(root_text::kTrash, root_text::kTrashBody));
  return roots;
}

std::unique_ptr<Item> NewClipFolder() {
  return FolderItem(root_text::kClipFolder, root_text::kClipFolderBody);
}

Document::Document() {
  forest_.AddObserver(this);
  forest_.ReplaceRoots(StartupRoots());
  FindSpecialFolders();
  // Selected last, because AboutToChange drops the selection on a reset and the roots exist only
  // now.
  selection_ = MainTitleItem();
}

Document::~Document() {
  // Runs while forest_ is still alive, so its own teardown finds no observer in a half-destroyed
  // Document.
  forest_.RemoveObserver(this);
}

bool Document::IsSpecialFolder(const Item *item) const {
  // Row alone isn't enough, since deeper items have rows 1 to 3 too. The main title (row 0), roots
  // past row 3 and null give false.
  return item && item->IsRoot() && item->row() >= 1 && item->row() <= 3;
}

void Document::CreateClipFolder() {
  forest_.Append(nullptr, NewClipFolder());
}

void Document::FindSpecialFolders() {
  // A file may bring fewer roots than the program needs; the missing ones are added after
  // its own, so that the special folders always exist.
  if (forest_.RootCount() < 1)
    forest_.Append(nullptr, std::make_unique<Item>(root_text::kMainTitle));
  // The checks run in rising order and each adds at most one root at the end, so each lands on its
  // own row. With two roots, the trash goes to row 2 and then the clipboard folder to row 3.
  if (forest_.RootCount() < 2)
    forest_.Append(nullptr, FolderItem(root_text::kWorkFolder, root_text::kWorkFolderBody));
  if (forest_.RootCount() < 3)
    forest_.Append(nullptr, FolderItem(root_text::kTrash, root_text::kTrashBody));
  if (forest_.RootCount() < 4) CreateClipFolder();
}

std::string Document::PlaceholderTitle() const {
  return root_text::kPlaceholderPrefix + std::to_string(item_serial);
}

std::unique_ptr<Item> Document::NewPlaceholderItem() {
  auto item = std::make_unique<Item>(PlaceholderTitle());
  // Counted after the title is made: with item_serial 0 the title ends in "0" and the next one in
  // "1".
  ++item_serial;
  return item;
}

void Document::Clear() {
  // The roots themselves stay, so pointers to them remain valid; only the main title's own title
  // and body are reset.
  for (int i = 0; i < forest_.RootCount(); ++i)
    forest_.DestroyChildren(forest_.root(i));
  Item *main = MainTitleItem();
  forest_.SetTitle(main, root_text::kMainTitle);
  forest_.SetBody(main, Body());
  selection_ = main;
  item_serial = 0;
  file_name = kNonTitled;
  modified = false;
}

void Document::AboutToChange(const ForestChange &change) {
  if (!selection_) return;
  using Kind = ForestChange::Kind;
  if (change.kind == Kind::kReset) {
    // No item needs testing here, since a reset replaces them all.
    selection_ = nullptr;
  } else if (change.kind == Kind::kRemove) {
    // The change hasn't happened yet, so the rows still name the leaving items: row 2 with count 2
    // tests rows 2 and 3. The loop stops once the selection is dropped, as the next test would go
    // through a null pointer.
    for (int r = change.row; selection_ && r < change.row + change.count; ++r)
      if (selection_->IsInSubtreeOf(forest_.ChildAt(change.parent, r))) selection_ = nullptr;
  }
}

}  // namespace toburi
