// Every section and key of the settings file, in one table: section, exact spelling, value
// form and default. Readers and writers name keys only through Key, so no name or default is
// spelt twice in the program.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toburi::settings {

inline constexpr std::string_view kSectionForm = "Form";
inline constexpr std::string_view kSectionPath = "Path";
inline constexpr std::string_view kSectionToolBar = "ToolBar";
inline constexpr std::string_view kSectionFileRireki = "FileRireki";
inline constexpr std::string_view kSectionFindRireki = "FindRireki";
inline constexpr std::string_view kSectionReplaceRireki = "ReplaceRireki";
inline constexpr std::string_view kSectionTree = "TREE";
inline constexpr std::string_view kSectionNodeEditor = "NODE_EDITOR";
inline constexpr std::string_view kSectionEditor = "EDITOR";
inline constexpr std::string_view kSectionTextExport = "TextExport";
inline constexpr std::string_view kSectionHtml = "HTML";
inline constexpr std::string_view kSectionPlugin = "PLUGIN";

// "ＭＳ ゴシック" in CP932, the font the tree and the editors start with.
inline constexpr std::string_view kDefaultFontName =
    "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

enum class ValueForm { kBoolean, kInteger, kText, kColor };

enum class DefaultKind {
  kFixed,     // text holds the default in its written form
  kNumbered,  // text followed by the key's number ("Plugin" + n)
  kCurrent,   // the value the control concerned has at that moment: the reader supplies it
  kDerived,   // computed by the reader (screen size, program folder, window edge)
  kNone,      // a missing key is no entry of a list
  kSame,      // dialog column only: as the program's readers
};

struct DefaultRule {
  DefaultKind kind = DefaultKind::kSame;
  std::string_view text;
};

// Who reads: the program's own routines, or the options and plug-in dialogs (whose defaults
// differ for some keys).
enum class Reader { kProgram, kDialog };

enum class Key : int {
  kFormRestore,
  kFormWidth,
  kFormLeft,
  kFormTop,
  kFormHeight,
  kPathLastOpened,
  kPathHomePage,  // the address the help menu's home page entry opens
  kToolBarSmallButtons,
  // Layout of the five toolbars: file, edit, display, tree edit and the tree toolbar (TreeBar).
  kFileVisible,
  kFileDockedTo,
  kFileDockPos,
  kFileDockRow,
  kFileLeft,
  kFileTop,
  kEditVisible,
  kEditDockedTo,
  kEditDockPos,
  kEditDockRow,
  kEditLeft,
  kEditTop,
  kDisplayVisible,
  kDisplayDockedTo,
  kDisplayDockPos,
  kDisplayDockRow,
  kDisplayLeft,
  kDisplayTop,
  kTreeEditVisible,
  kTreeEditDockedTo,
  kTreeEditDockPos,
  kTreeEditDockRow,
  kTreeEditLeft,
  kTreeEditTop,
  kTreeBarVisible,
  kTreeBarDockedTo,
  kTreeBarDockPos,
  kTreeBarDockRow,
  kTreeBarLeft,
  kTreeBarTop,
  kRecentFile,      // numbered 1 to 4
  kFindHistory,     // numbered 0 to 9
  kReplaceHistory,  // numbered 0 to 9
  kTreeFontName,
  kTreeFontSize,
  kTreeFontColor,
  kTreeDirectEdit,
  kTreeEnableIJKL,
  kNodeEditorBkColor,
  kNodeEditorFontName,
  kNodeEditorFontSize,
  kNodeEditorFontColor,
  kEditorCanTab,
  kEditorTabCount,
  kEditorTabToSpace,
  kEditorWordWrap,
  kEditorWrapByte,
  kEditorRightWrap,
  kEditorFreeCaret,
  kEditorIMEOpen,
  kEditorFontName,
  kEditorFontSize,
  kEditorRetVisible,
  kEditorEofVisible,
  kEditorLineMargin,
  kEditorCharacterMargin,
  kEditorCaretStyle,
  kEditorCursorLine,
  kEditorBkColor,
  kEditorSelectBkColor,
  kEditorRulerBkColor,
  kEditorLineNoBkColor,
  kEditorFontColor,
  kEditorSelectColor,
  kEditorRetColor,
  kEditorEofColor,
  kEditorUnderLineColor,
  kEditorRulerColor,
  kEditorLineNoColor,
  kEditorShowRuler,
  kEditorRulerRange,
  kEditorShowLineNo,
  kEditorLineNoMode,
  // The form the text export (and tree index) and the HTML export last wrote: encoding
  // "sjis" or "utf-8", line end "crlf" or "lf".
  kTextExportEncoding,
  kTextExportLineEnd,
  kHtmlExtType,
  kHtmlEncoding,
  kHtmlLineEnd,
  kPlug,
  kPlugName,
  kPlugPath,
  kParam,
  kParamType,  // numbered 1 to 4 (the slot)
  kWorkFile,   // numbered 1 to 16: the plug-in work files this program wrote, newest first
  kCount
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::kCount);

struct KeySpec {
  Key key;
  std::string_view section;
  std::string_view name;  // exact spelling; for a numbered key, what comes before the number
  ValueForm form;
  DefaultRule program_default;
  DefaultRule dialog_default;  // kSame unless the dialogs read the key with another default
  int first_number = 0;        // numbered keys: name + n for n in first..last
  int last_number = -1;        // -1: a single key

  bool numbered() const { return last_number >= 0; }
};

// The table, indexed by Key.
const std::array<KeySpec, kKeyCount> &KeyTable();

inline const KeySpec &Spec(Key key) {
  return KeyTable()[static_cast<std::size_t>(key)];
}

// A key of the table; numbered keys also carry their number.
struct KeyRef {
  KeyRef(Key k) : key(k) {}  // NOLINT: a single key converts implicitly
  KeyRef(Key k, int n) : key(k), number(n) {}
  Key key;
  int number = -1;
};

// Every key the file can hold, numbered keys spelt out one by one, in table order.
std::vector<KeyRef> EveryKey();

// The key's name as written in the file ("PlugPath2", "FileDock_Row", "3").
std::string KeyName(KeyRef ref);

// The default the reader uses, resolved for numbered keys; kCurrent and kDerived keys have no
// text of their own (the reader passes its value).
DefaultRule DefaultFor(KeyRef ref, Reader reader = Reader::kProgram);
std::string DefaultText(KeyRef ref, Reader reader = Reader::kProgram);

// The six layout keys of one toolbar, and the five toolbars in the order the main window
// reads and writes them: file, edit, display, tree edit, tree.
struct ToolbarKeys {
  Key visible, docked_to, dock_pos, dock_row, left, top;
};
inline constexpr std::array<ToolbarKeys, 5> kToolbarKeys = {{
    {Key::kFileVisible, Key::kFileDockedTo, Key::kFileDockPos, Key::kFileDockRow, Key::kFileLeft,
     Key::kFileTop},
    {Key::kEditVisible, Key::kEditDockedTo, Key::kEditDockPos, Key::kEditDockRow, Key::kEditLeft,
     Key::kEditTop},
    {Key::kDisplayVisible, Key::kDisplayDockedTo, Key::kDisplayDockPos, Key::kDisplayDockRow,
     Key::kDisplayLeft, Key::kDisplayTop},
    {Key::kTreeEditVisible, Key::kTreeEditDockedTo, Key::kTreeEditDockPos, Key::kTreeEditDockRow,
     Key::kTreeEditLeft, Key::kTreeEditTop},
    {Key::kTreeBarVisible, Key::kTreeBarDockedTo, Key::kTreeBarDockPos, Key::kTreeBarDockRow,
     Key::kTreeBarLeft, Key::kTreeBarTop},
}};

}  // namespace toburi::settings
