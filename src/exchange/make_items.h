// Making items from lines of text: every line becomes a new item with that title and an empty
// body, as the last child of one parent, in the order of the lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace toburi {

// Where the items go: under the main title, under the work folder, or under the selected item
// (whatever it is, a special folder included).
enum class MakeItemsTarget { kMainFolder, kWorkFolder, kSelectedItem };

Item *MakeItemsParent(const Document &doc, MakeItemsTarget target);

// True when the text holds nothing but bytes 0x00 to 0x20 (blanks, tabs, line breaks,
// control characters); a full-width blank is text.
bool IsBlankText(std::string_view text);

// The lines that become items, from the editor's lines: an editor whose text ends in a line
// break lists one more, empty line after it, which makes no item.
std::vector<std::string> LinesForItems(std::vector<std::string> editor_lines);

struct MadeItems {
  Item *last = nullptr;  // the last item made, to be selected
  int count = 0;
};

// Adds one item per line as the last children of parent (fixed before the first line), each
// titled with its line unchanged and with an empty body. ItemSerial grows by one per item
// and ModifiedFlag is set. There is no level limit here.
MadeItems AddItemsFromLines(Document &doc, Item *parent, const std::vector<std::string> &lines);

}  // namespace toburi
