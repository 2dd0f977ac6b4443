// A stand-in for the main window as the find and replace windows see it: a document, a real
// body editor showing the selected item, a scripted prompter, and counters of what was asked.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "document/document.h"
#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"
#include "search/ui/find_host.h"
#include "support/scripted_prompter.h"

namespace toburi::test {

inline std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

class FakeFindHost : public FindHost {
 public:
  FakeFindHost() {
    QObject::connect(&editor, &BodyEditor::changed, [this] {
      if (!updating) doc.modified = true;  // Editor1Change
    });
    doc.Select(doc.MainTitleItem());
    ShowItemInEditor();
  }

  // Adds an item with a body of UTF-8 lines under parent (the main title when none).
  Item *Add(const char *title, std::vector<const char *> lines, Item *parent = nullptr) {
    std::vector<std::string> body;
    for (const char *line : lines)
      body.push_back(Sj(line));
    return doc.forest().Append(parent ? parent : doc.MainTitleItem(),
                               std::make_unique<Item>(Sj(title), Body(body)));
  }
  std::string EditorText() const { return editor.Text(); }
  std::string Selected() const { return editor.SelectedText(); }

  Document &HostDocument() override { return doc; }
  BodyEditor &HostBodyEditor() override { return editor; }
  void StoreEditorIntoItem() override {
    ++stores;
    updating = true;
    if (Item *item = doc.selection()) item->body().SetLines(editor.Lines());
    doc.modified = true;
    editor.SetModified(false);
    updating = false;
  }
  void ShowItemInEditor() override {
    updating = true;
    if (Item *item = doc.selection()) editor.SetLines(item->body().LineStrings());
    editor.SetModified(false);
    updating = false;
  }
  void SelectItem(Item *item) override {
    if (editor.Modified()) StoreEditorIntoItem();
    doc.Select(item);
    ShowItemInEditor();
  }
  void RefreshWindowState() override { ++refreshes; }
  Prompter &HostPrompter() override { return prompter; }
  void ShowHelp(int context) override { help.push_back(context); }

  Document doc;
  BodyEditor editor;
  ScriptedPrompter prompter;
  bool updating = false;
  int stores = 0;
  int refreshes = 0;
  std::vector<int> help;
};

}  // namespace toburi::test
