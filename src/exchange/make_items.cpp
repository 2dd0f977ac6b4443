// Making items from lines.
#include "exchange/make_items.h"

#include <algorithm>
#include <memory>

namespace toburi {

// Makes sibling items from text lines: the target picks the parent, the editor's extra last line
// is dropped, and the remaining lines go into the tree as one batch, after which the serial and
// modified flag follow.
Item *MakeItemsParent(const Document &doc, MakeItemsTarget target) {
  switch (target) {
    case MakeItemsTarget::kMainFolder:
      return doc.MainTitleItem();
    case MakeItemsTarget::kWorkFolder:
      return doc.WorkFolderItem();
    case MakeItemsTarget::kSelectedItem:
      break;
  }
  return doc.selection();
}

bool IsBlankText(std::string_view text) {
  // Without the unsigned cast, bytes from 0x80 up could compare as negative and pass for blanks.
  // Empty text counts as blank.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::vector<std::string> LinesForItems(std::vector<std::string> editor_lines) {
  // Drops at most one line: "a", "", "" keeps "a", "", and a sole empty line stays.
  if (editor_lines.size() > 1 && editor_lines.back().empty()) editor_lines.pop_back();
  return editor_lines;
}

MadeItems AddItemsFromLines(Document &doc, Item *parent, const std::vector<std::string> &lines) {
  MadeItems made;
  // Returns before the document is touched, with last null and count 0.
  if (!parent || lines.empty()) return made;
  std::vector<std::unique_ptr<Item>> items;
  items.reserve(lines.size());
  for (const std::string &line : lines)
    items.push_back(std::make_unique<Item>(line));
  // One insert for all the lines: the tree makes room for them once.
  made.last = doc.forest().AppendAll(parent, std::move(items));
  made.count = static_cast<int>(lines.size());
  doc.item_serial += made.count;
  doc.modified = true;
  return made;
}

}  // namespace toburi
