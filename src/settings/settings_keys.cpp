// The table of every settings key.
#include "settings/settings_keys.h"

namespace toburi::settings {
namespace {

using enum ValueForm;

// The rule keeps only a view of text, so the characters must live as long as the table; string
// literals and the constants of the header do.
constexpr DefaultRule Fixed(std::string_view text) {
  return {DefaultKind::kFixed, text};
}
// This rule and the two after it carry no text, so DefaultText gives an empty string for them. A
// reader that needs a real value for such a key passes its own through the Read*Or functions.
constexpr DefaultRule kCurrent{DefaultKind::kCurrent, {}};
constexpr DefaultRule kDerived{DefaultKind::kDerived, {}};
constexpr DefaultRule kNone{DefaultKind::kNone, {}};
// Belongs in the dialog column only. DefaultFor replaces it with the program's rule there, but
// would hand it out as it is from the program column.
constexpr DefaultRule kSame{DefaultKind::kSame, {}};

// Leaves the number range at 0 to -1, which is what makes numbered() false for a single key.
constexpr KeySpec Entry(Key key, std::string_view section, std::string_view name, ValueForm form,
                        DefaultRule program, DefaultRule dialog = kSame) {
  return {key, section, name, form, program, dialog};
}

// Both columns must be given here, kSame included, because the range follows them. The name may be
// empty: the key is then written as its number alone, as in the history lists. A first number of 0
// is fine, since numbered() looks at the last one.
constexpr KeySpec Numbered(Key key, std::string_view section, std::string_view name, ValueForm form,
                           DefaultRule program, DefaultRule dialog, int first, int last) {
  return {key, section, name, form, program, dialog, first, last};
}

// Tree and item-creation editor fonts: fixed defaults when applied, the control's current
// value when the options dialog shows them.
constexpr KeySpec NavigatorEntry(Key key, std::string_view section, std::string_view name,
                                 ValueForm form, std::string_view fixed) {
  // For the dialogs the fixed text is out of reach: DefaultFor gives them kCurrent with no text,
  // so they have to supply the control's value themselves.
  return Entry(key, section, name, form, Fixed(fixed), kCurrent);
}

// Short aliases for the sections with many keys keep the table at one line per key.
constexpr std::string_view F = kSectionForm;
constexpr std::string_view B = kSectionToolBar;
constexpr std::string_view T = kSectionTree;
constexpr std::string_view N = kSectionNodeEditor;
constexpr std::string_view E = kSectionEditor;
constexpr std::string_view P = kSectionPlugin;

// Spec() uses the Key value as an index into this array, so a new key needs its line at the same
// place here as in the enum. Names are the exact spelling in users' files and do not follow one
// pattern (File_DockPos but FileDock_Row, Tree_Left but TreeDock_Pos); making them uniform would
// lose the values already stored under them.
constexpr std::array<KeySpec, kKeyCount> kTable = {{
    Entry(Key::kFormRestore, F, "Restore", kBoolean, Fixed("1")),
    Entry(Key::kFormWidth, F, "Width", kInteger, kDerived),
    Entry(Key::kFormLeft, F, "Left", kInteger, kDerived),
    Entry(Key::kFormTop, F, "Top", kInteger, kDerived),
    Entry(Key::kFormHeight, F, "Height", kInteger, kDerived),
    Entry(Key::kPathLastOpened, kSectionPath, "LastOpened", kText, kDerived),
    Entry(Key::kPathHomePage, kSectionPath, "HomePage", kText, Fixed("")),
    Entry(Key::kToolBarSmallButtons, B, "SmallButtons", kBoolean, Fixed("0")),
    Entry(Key::kFileVisible, B, "File_Visible", kBoolean, Fixed("1")),
    Entry(Key::kFileDockedTo, B, "File_DockedTo", kText, Fixed("Dock971")),
    Entry(Key::kFileDockPos, B, "File_DockPos", kInteger, Fixed("0")),
    Entry(Key::kFileDockRow, B, "FileDock_Row", kInteger, Fixed("0")),
    Entry(Key::kFileLeft, B, "File_Left", kInteger, kDerived),
    Entry(Key::kFileTop, B, "File_Top", kInteger, kDerived),
    Entry(Key::kEditVisible, B, "Edit_Visible", kBoolean, Fixed("1")),
    Entry(Key::kEditDockedTo, B, "Edit_DockedTo", kText, Fixed("Dock971")),
    Entry(Key::kEditDockPos, B, "Edit_DockPos", kInteger, Fixed("10")),
    Entry(Key::kEditDockRow, B, "EditDock_Row", kInteger, Fixed("0")),
    Entry(Key::kEditLeft, B, "Edit_Left", kInteger, kDerived),
    Entry(Key::kEditTop, B, "Edit_Top", kInteger, kDerived),
    Entry(Key::kDisplayVisible, B, "Display_Visible", kBoolean, Fixed("1")),
    Entry(Key::kDisplayDockedTo, B, "Display_DockedTo", kText, Fixed("Dock971")),
    Entry(Key::kDisplayDockPos, B, "Display_DockPos", kInteger, Fixed("20")),
    Entry(Key::kDisplayDockRow, B, "DisplayDock_Row", kInteger, Fixed("0")),
    Entry(Key::kDisplayLeft, B, "Display_Left", kInteger, kDerived),
    Entry(Key::kDisplayTop, B, "Display_Top", kInteger, kDerived),
    Entry(Key::kTreeEditVisible, B, "TreeEdit_Visible", kBoolean, Fixed("1")),
    Entry(Key::kTreeEditDockedTo, B, "TreeEdit_DockedTo", kText, Fixed("Dock972")),
    Entry(Key::kTreeEditDockPos, B, "TreeEdit_DockPos", kInteger, Fixed("0")),
    Entry(Key::kTreeEditDockRow, B, "TreeEditDock_Row", kInteger, Fixed("0")),
    Entry(Key::kTreeEditLeft, B, "TreeEdit_Left", kInteger, kDerived),
    Entry(Key::kTreeEditTop, B, "TreeEdit_Top", kInteger, kDerived),
    Entry(Key::kTreeBarVisible, B, "Tree_Visible", kBoolean, Fixed("1")),
    Entry(Key::kTreeBarDockedTo, B, "Tree_DockedTo", kText, Fixed("Dock972")),
    Entry(Key::kTreeBarDockPos, B, "TreeDock_Pos", kInteger, Fixed("0")),
    Entry(Key::kTreeBarDockRow, B, "TreeDock_Row", kInteger, Fixed("1")),
    Entry(Key::kTreeBarLeft, B, "Tree_Left", kInteger, kDerived),
    Entry(Key::kTreeBarTop, B, "Tree_Top", kInteger, kDerived),
    Numbered(Key::kRecentFile, kSectionFileRireki, "", kText, kNone, kSame, 1, 4),
    Numbered(Key::kFindHistory, kSectionFindRireki, "", kText, kNone, kSame, 0, 9),
    Numbered(Key::kReplaceHistory, kSectionReplaceRireki, "", kText, kNone, kSame, 0, 9),
    NavigatorEntry(Key::kTreeFontName, T, "FontName", kText, kDefaultFontName),
    NavigatorEntry(Key::kTreeFontSize, T, "FontSize", kInteger, "10"),
    NavigatorEntry(Key::kTreeFontColor, T, "FontColor", kColor, "clWindowText"),
    Entry(Key::kTreeDirectEdit, T, "DirectEdit", kBoolean, Fixed("0")),
    Entry(Key::kTreeEnableIJKL, T, "EnableIJKL", kBoolean, Fixed("1")),
    NavigatorEntry(Key::kNodeEditorBkColor, N, "BkColor", kColor, "clWindow"),
    NavigatorEntry(Key::kNodeEditorFontName, N, "FontName", kText, kDefaultFontName),
    NavigatorEntry(Key::kNodeEditorFontSize, N, "FontSize", kInteger, "11"),
    NavigatorEntry(Key::kNodeEditorFontColor, N, "FontColor", kColor, "clWindowText"),
    Entry(Key::kEditorCanTab, E, "CanTab", kBoolean, Fixed("0")),
    Entry(Key::kEditorTabCount, E, "TabCount", kInteger, Fixed("8")),
    Entry(Key::kEditorTabToSpace, E, "TabToSpace", kBoolean, Fixed("0")),
    Entry(Key::kEditorWordWrap, E, "WordWrap", kBoolean, Fixed("1")),
    Entry(Key::kEditorWrapByte, E, "WrapByte", kInteger, Fixed("80")),
    Entry(Key::kEditorRightWrap, E, "RightWrap", kBoolean, Fixed("1")),
    Entry(Key::kEditorFreeCaret, E, "FreeCaret", kBoolean, Fixed("0")),
    Entry(Key::kEditorIMEOpen, E, "IMEOpen", kBoolean, Fixed("1")),
    Entry(Key::kEditorFontName, E, "FontName", kText, kCurrent),
    Entry(Key::kEditorFontSize, E, "FontSize", kInteger, kCurrent),
    Entry(Key::kEditorRetVisible, E, "RetVisible", kBoolean, Fixed("0")),
    Entry(Key::kEditorEofVisible, E, "EofVisible", kBoolean, Fixed("0")),
    Entry(Key::kEditorLineMargin, E, "LineMargin", kInteger, Fixed("0")),
    Entry(Key::kEditorCharacterMargin, E, "CharacterMargin", kInteger, Fixed("0")),
    Entry(Key::kEditorCaretStyle, E, "CaretStyle", kText, Fixed("csDefault")),
    Entry(Key::kEditorCursorLine, E, "CursorLine", kBoolean, Fixed("0")),
    Entry(Key::kEditorBkColor, E, "BkColor", kColor, kCurrent),
    Entry(Key::kEditorSelectBkColor, E, "SelectBkColor", kColor, kCurrent),
    Entry(Key::kEditorRulerBkColor, E, "RulerBkColor", kColor, Fixed("clBtnFace")),
    Entry(Key::kEditorLineNoBkColor, E, "LineNoBkColor", kColor, Fixed("clBtnFace")),
    Entry(Key::kEditorFontColor, E, "FontColor", kColor, kCurrent),
    Entry(Key::kEditorSelectColor, E, "SelectColor", kColor, kCurrent),
    Entry(Key::kEditorRetColor, E, "RetColor", kColor, kCurrent),
    Entry(Key::kEditorEofColor, E, "EofColor", kColor, kCurrent),
    Entry(Key::kEditorUnderLineColor, E, "UnderLineColor", kColor, kCurrent),
    Entry(Key::kEditorRulerColor, E, "RulerColor", kColor, Fixed("clWindowText")),
    Entry(Key::kEditorLineNoColor, E, "LineNoColor", kColor, Fixed("clWindowText")),
    Entry(Key::kEditorShowRuler, E, "ShowRuler", kBoolean, Fixed("0")),
    Entry(Key::kEditorRulerRange, E, "RulerRange", kInteger, Fixed("10")),
    Entry(Key::kEditorShowLineNo, E, "ShowLineNo", kBoolean, Fixed("0")),
    Entry(Key::kEditorLineNoMode, E, "LineNoMode", kInteger, Fixed("1")),
    Entry(Key::kTextExportEncoding, kSectionTextExport, "Encoding", kText, Fixed("sjis")),
    Entry(Key::kTextExportLineEnd, kSectionTextExport, "LineEnd", kText, Fixed("crlf")),
    Entry(Key::kHtmlExtType, kSectionHtml, "ExtType", kText, Fixed(".html")),
    Entry(Key::kHtmlEncoding, kSectionHtml, "Encoding", kText, Fixed("sjis")),
    Entry(Key::kHtmlLineEnd, kSectionHtml, "LineEnd", kText, Fixed("crlf")),
    Numbered(Key::kPlug, P, "Plug", kBoolean, Fixed("0"), kSame, 1, 4),
    Numbered(Key::kPlugName, P, "PlugName", kText, {DefaultKind::kNumbered, "Plugin"}, Fixed(""), 1,
             4),
    Numbered(Key::kPlugPath, P, "PlugPath", kText, Fixed(""), kSame, 1, 4),
    Numbered(Key::kParam, P, "Param", kText, Fixed(""), kSame, 1, 4),
    Numbered(Key::kParamType, P, "ParamType", kText, Fixed("ptTxt"), Fixed("ptAuto"), 1, 4),
    Numbered(Key::kWorkFile, P, "WorkFile", kText, kNone, kSame, 1, 16),
}};

// Also catches a forgotten line: too few entries leave the array's tail zero-filled, and its key
// then equals the first enumerator instead of its own index. Too many entries already fail to
// compile against kKeyCount.
constexpr bool InKeyOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<std::size_t>(kTable[i].key) != i) return false;
  return true;
}
// Checked while compiling, so a misplaced entry stops the build instead of making Spec() return
// another key's section, form and default.
static_assert(InKeyOrder(), "the key table must list the keys in the order of Key");

}  // namespace

// The reference stays valid for the whole run, and so do the KeySpec references that Spec() takes
// from it.
const std::array<KeySpec, kKeyCount> &KeyTable() {
  return kTable;
}

// A numbered key gives one KeyRef per number and no bare one: kPlug adds Plug1 to Plug4,
// kFindHistory adds 0 to 9.
std::vector<KeyRef> EveryKey() {
  std::vector<KeyRef> keys;
  for (const KeySpec &spec : kTable) {
    if (!spec.numbered()) keys.emplace_back(spec.key);
    // Does nothing for a single key, whose range of 0 to -1 is empty.
    for (int n = spec.first_number; n <= spec.last_number; ++n)
      keys.emplace_back(spec.key, n);
  }
  return keys;
}

// Builds PlugPath2 from kPlugPath with number 2, and plain 3 from kRecentFile with number 3, whose
// table name is empty. A numbered key must come with its number: a KeyRef made from the Key alone
// holds -1, and that would be appended as it stands.
std::string KeyName(KeyRef ref) {
  const KeySpec &spec = Spec(ref.key);
  std::string name(spec.name);
  // The number of a KeyRef is ignored for a single key.
  if (spec.numbered()) name += std::to_string(ref.number);
  return name;
}

// The dialog column wins only for a dialog reader and only when it says something of its own. For
// kParamType the program gets ptTxt and a dialog ptAuto; for kPlug, whose dialog column is kSame,
// both get 0.
DefaultRule DefaultFor(KeyRef ref, Reader reader) {
  const KeySpec &spec = Spec(ref.key);
  if (reader == Reader::kDialog && spec.dialog_default.kind != DefaultKind::kSame)
    return spec.dialog_default;
  return spec.program_default;
}

// Gives the default in the written form a file would hold, which the typed readers then parse like
// a stored value. An empty result can be a real default, as for kPlugPath, or a rule without text
// such as kDerived; only the kind from DefaultFor tells them apart.
std::string DefaultText(KeyRef ref, Reader reader) {
  DefaultRule rule = DefaultFor(ref, reader);
  std::string text(rule.text);
  // For kPlugName with number 2 the program's default becomes Plugin2. The dialogs have a fixed
  // empty text for that key, so nothing is appended for them.
  if (rule.kind == DefaultKind::kNumbered) text += std::to_string(ref.number);
  return text;
}

}  // namespace toburi::settings
