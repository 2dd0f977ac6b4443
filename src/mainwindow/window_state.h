// What the main window shows of its state, computed from the document and the focus in one
// place: the availability of every command that depends on them, the caption and the
// navigator's position text.
#pragma once

#include <optional>
#include <string>

#include "document/availability.h"
#include "document/document.h"
#include "mainwindow/command_table.h"

namespace toburi {

// The control that has the keyboard focus, as the edit commands see it.
enum class FocusKind {
  kTitleField,
  kBodyEditor,       // the item's body editor
  kMakeItemsEditor,  // the navigator's item-creation editor
  kTree,             // the navigator tree
  kTreeEditing,      // the tree, with a title being edited in place
  kOther,
};

struct WindowInputs {
  const Document *doc = nullptr;
  const Item *selection = nullptr;
  FocusKind focus = FocusKind::kOther;
  bool field_has_selection = false;   // the title field
  bool editor_has_selection = false;  // the focused body or item-creation editor
  bool editor_can_undo = false;
  bool editor_can_redo = false;
  bool clipboard_has_text = false;
  bool read_only = false;  // the document is open read-only (another window has it)
  int find_result_count = 0;
  int find_current_row = -1;
};

struct WindowState {
  ItemCommands items;
  // Cut, copy, paste, undo and redo follow the focused control; nothing means they keep the
  // state they had.
  std::optional<bool> cut, copy, paste, undo, redo;
  bool find_previous = false;
  bool find_next = false;
  bool save = false;
  bool editors_enabled = false;  // the title field and the body editor
  std::string caption;           // UTF-8
  std::string position;
};

WindowState ComputeWindowState(const WindowInputs &in);

// Whether an item command is available on the selection now (commands reached from keys check
// this before they run); commands without an item rule are always available.
bool ItemCommandAvailable(const ItemCommands &items, Command command);

}  // namespace toburi
