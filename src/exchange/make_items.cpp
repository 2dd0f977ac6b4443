// Making items from lines.
#include "exchange/make_items.h"

#include <algorithm>
#include <memory>

namespace toburi {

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
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::vector<std::string> LinesForItems(std::vector<std::string> editor_lines) {
  if (editor_lines.size() > 1 && editor_lines.back().empty()) editor_lines.pop_back();
  return editor_lines;
}

MadeItems AddItemsFromLines(Document &doc, Item *parent, const std::vector<std::string> &lines) {
  MadeItems made;
  if (!parent) return made;
  Forest &forest = doc.forest();
  for (const std::string &line : lines) {
    made.last = forest.Append(parent, std::make_unique<Item>(line));
    ++doc.item_serial;
    doc.modified = true;
    ++made.count;
  }
  return made;
}

}  // namespace toburi
