// Which item commands apply to the selected item.
#pragma once

#include "document/document.h"

namespace toburi {

struct ItemCommands {
  bool insert_before = false;
  bool add_after = false;
  bool add_child = false;
  bool delete_item = false;
  bool indent = false;
  bool outdent = false;
  bool move_up = false;
  bool move_down = false;
};

ItemCommands AvailableItemCommands(const Document &doc, const Item *selected);

// Item cut, copy and paste while the navigator tree has the focus.
bool CanCutItem(const Document &doc, const Item *selected);
bool CanCopyItem(const Document &doc, const Item *selected);
bool CanPasteItems(const Document &doc, const Item *selected);

}  // namespace toburi
