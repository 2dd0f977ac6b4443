// What the preview window needs of the main window: the document it prints, the body
// editor's pending text and tab width, the program's prompter and its help.
#pragma once

#include "document/document.h"

namespace toburi {

class Prompter;

class PreviewHost {
 public:
  virtual ~PreviewHost() = default;

  // The document printed: the main title's subtree, and its file (never an output).
  virtual const Document &PrintedDocument() const = 0;
  // Stores the body editor's text into the selected item when it was modified.
  virtual void StoreEditorIntoItem() = 0;
  // The body editor's tab width, for the tabs in bodies.
  virtual int TabWidth() const = 0;
  virtual Prompter &prompter() = 0;
  // Opens the help at a context number: the program's help window unless overridden.
  virtual void ShowHelp(int context);
};

}  // namespace toburi
