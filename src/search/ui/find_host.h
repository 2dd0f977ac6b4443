// What the find and replace windows need of the main window. The main window implements it;
// the window tests use a small fake around a real body editor.
#pragma once

class QWidget;

namespace toburi {

class BodyEditor;
class Document;
class Item;
class Prompter;

class FindHost {
 public:
  virtual ~FindHost() = default;

  virtual Document &HostDocument() = 0;
  // Editor1, the body editor of the selected item.
  virtual BodyEditor &HostBodyEditor() = 0;
  // StoreEditorIntoItem(selected item); it sets ModifiedFlag, which callers restore as needed.
  virtual void StoreEditorIntoItem() = 0;
  // ShowItemInEditor(selected item), after its body was changed outside the editor.
  virtual void ShowItemInEditor() = 0;
  // Makes item the selection as the tree does: the editor is stored into the item left when
  // it was modified, the new item is shown and made visible in the tree.
  virtual void SelectItem(Item *item) = 0;
  virtual void RefreshWindowState() = 0;
  virtual Prompter &HostPrompter() = 0;
  // Opens the help at a context number: the program's help window unless overridden.
  virtual void ShowHelp(int context);
};

}  // namespace toburi
