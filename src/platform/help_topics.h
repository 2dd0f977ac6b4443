// The help pages by help context number: every window, dialog and menu names a context, and
// each context has its page (and place in the page) among the program's help pages.
#pragma once

#include <string>
#include <vector>

namespace toburi {

// Help contexts the program's windows and dialogs use.
inline constexpr int kHelpContents = 1;       // help menu, display toolbar's help button
inline constexpr int kHelpOpenDocument = 45;  // open dialog, import file dialog
inline constexpr int kHelpSaveAs = 47;        // save-as dialog
inline constexpr int kHelpTextExport = 48;    // text export dialog and its save dialog
inline constexpr int kHelpHtmlExport = 49;    // HTML export's save dialog
inline constexpr int kHelpPrint = 50;         // print preview window
inline constexpr int kHelpFind = 73;          // find window
inline constexpr int kHelpReplace = 76;       // replace dialog
inline constexpr int kHelpOptions = 98;       // options dialog
inline constexpr int kHelpEditorMenu = 111;   // title field's and body editor's menu

// Every context above, in increasing order.
const std::vector<int> &HelpContexts();

// The page of a context, relative to the data folder, with its anchor when it has one
// ("help/file.html#open"). A context without a page of its own gets the contents page.
std::string HelpPageFor(int context);

}  // namespace toburi
