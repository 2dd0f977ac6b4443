// The key table against the file's documented keys: a misspelt key or a wrong default shows
// as a changed line here.
#include <gtest/gtest.h>

#include <set>

#include "../support/temp_dir.h"
#include "platform/cp932_codec.h"
#include "settings/ascii_case.h"
#include "settings/color_text.h"
#include "settings/settings_access.h"
#include "settings/value_forms.h"

namespace toburi::settings {
namespace {

// Prints the key table as text to compare with a literal list, then exercises the keys through
// settings files in temporary folders. FormName and RuleText turn parts of a KeySpec into words,
// Describe joins them into one line, and the listing test strings those lines together in table
// order. The later tests work on KeyRef values, a key with its number where it has one. Each test
// that writes makes its own folder, so no state passes between tests.
std::string FormName(ValueForm form) {
  switch (form) {
    case ValueForm::kBoolean:
      return "boolean";
    case ValueForm::kInteger:
      return "integer";
    case ValueForm::kText:
      return "text";
    case ValueForm::kColor:
      return "colour";
  }
  return "?";
}

std::string RuleText(const DefaultRule &rule) {
  // Default texts are held in CP932 while kExpected is written in UTF-8, so they are decoded
  // first; without this the Japanese font names would not match.
  std::string text(cp932::DecodeToUtf8(rule.text));
  switch (rule.kind) {
    case DefaultKind::kFixed:
      return "\"" + text + "\"";
    case DefaultKind::kNumbered:
      return "\"" + text + "\"+n";
    case DefaultKind::kCurrent:
      return "current";
    case DefaultKind::kDerived:
      return "derived";
    case DefaultKind::kNone:
      return "none";
    case DefaultKind::kSame:
      return "";
  }
  return "?";
}

std::string Describe(const KeySpec &s) {
  std::string line = "[" + std::string(s.section) + "] " + std::string(s.name);
  // The number range follows the name directly. A list section has an empty name, so its line
  // reads "[FindRireki] {0..9}", while PlugPath gives "PlugPath{1..4}".
  if (s.numbered())
    line += "{" + std::to_string(s.first_number) + ".." + std::to_string(s.last_number) + "}";
  line += " " + FormName(s.form) + " " + RuleText(s.program_default);
  if (s.dialog_default.kind != DefaultKind::kSame) line += " dialog " + RuleText(s.dialog_default);
  return line + "\n";
}

// Must match Describe to the byte: entries in table order, one per line, the text starting right
// after the opening bracket and ending in a newline. Uneven spellings such as TreeDock_Pos beside
// Edit_DockPos are part of what is checked, so evening them out here makes the test fail.
const char *const kExpected = R"([Form] Restore boolean "1"
[Form] Width integer derived
[Form] Left integer derived
[Form] Top integer derived
[Form] Height integer derived
[Path] LastOpened text derived
[Path] HomePage text ""
[ToolBar] SmallButtons boolean "0"
[ToolBar] File_Visible boolean "1"
[ToolBar] File_DockedTo text "Dock971"
[ToolBar] File_DockPos integer "0"
[ToolBar] FileDock_Row integer "0"
[ToolBar] File_Left integer derived
[ToolBar] File_Top integer derived
[ToolBar] Edit_Visible boolean "1"
[ToolBar] Edit_DockedTo text "Dock971"
[ToolBar] Edit_DockPos integer "10"
[ToolBar] EditDock_Row integer "0"
[ToolBar] Edit_Left integer derived
[ToolBar] Edit_Top integer derived
[ToolBar] Display_Visible boolean "1"
[ToolBar] Display_DockedTo text "Dock971"
[ToolBar] Display_DockPos integer "20"
[ToolBar] DisplayDock_Row integer "0"
[ToolBar] Display_Left integer derived
[ToolBar] Display_Top integer derived
[ToolBar] TreeEdit_Visible boolean "1"
[ToolBar] TreeEdit_DockedTo text "Dock972"
[ToolBar] TreeEdit_DockPos integer "0"
[ToolBar] TreeEditDock_Row integer "0"
[ToolBar] TreeEdit_Left integer derived
[ToolBar] TreeEdit_Top integer derived
[ToolBar] Tree_Visible boolean "1"
[ToolBar] Tree_DockedTo text "Dock972"
[ToolBar] TreeDock_Pos integer "0"
[ToolBar] TreeDock_Row integer "1"
[ToolBar] Tree_Left integer derived
[ToolBar] Tree_Top integer derived
[FileRireki] {1..4} text none
[FindRireki] {0..9} text none
[ReplaceRireki] {0..9} text none
[TREE] FontName text "ＭＳ ゴシック" dialog current
[TREE] FontSize integer "10" dialog current
[TREE] FontColor colour "clWindowText" dialog current
[TREE] DirectEdit boolean "0"
[TREE] EnableIJKL boolean "1"
[NODE_EDITOR] BkColor colour "clWindow" dialog current
[NODE_EDITOR] FontName text "ＭＳ ゴシック" dialog current
[NODE_EDITOR] FontSize integer "11" dialog current
[NODE_EDITOR] FontColor colour "clWindowText" dialog current
[EDITOR] CanTab boolean "0"
[EDITOR] TabCount integer "8"
[EDITOR] TabToSpace boolean "0"
[EDITOR] WordWrap boolean "1"
[EDITOR] WrapByte integer "80"
[EDITOR] RightWrap boolean "1"
[EDITOR] FreeCaret boolean "0"
[EDITOR] IMEOpen boolean "1"
[EDITOR] FontName text current
[EDITOR] FontSize integer current
[EDITOR] RetVisible boolean "0"
[EDITOR] EofVisible boolean "0"
[EDITOR] LineMargin integer "0"
[EDITOR] CharacterMargin integer "0"
[EDITOR] CaretStyle text "csDefault"
[EDITOR] CursorLine boolean "0"
[EDITOR] BkColor colour current
[EDITOR] SelectBkColor colour current
[EDITOR] RulerBkColor colour "clBtnFace"
[EDITOR] LineNoBkColor colour "clBtnFace"
[EDITOR] FontColor colour current
[EDITOR] SelectColor colour current
[EDITOR] RetColor colour current
[EDITOR] EofColor colour current
[EDITOR] UnderLineColor colour current
[EDITOR] RulerColor colour "clWindowText"
[EDITOR] LineNoColor colour "clWindowText"
[EDITOR] ShowRuler boolean "0"
[EDITOR] RulerRange integer "10"
[EDITOR] ShowLineNo boolean "0"
[EDITOR] LineNoMode integer "1"
[TextExport] Encoding text "sjis"
[TextExport] LineEnd text "crlf"
[HTML] ExtType text ".html"
[HTML] Encoding text "sjis"
[HTML] LineEnd text "crlf"
[PLUGIN] Plug{1..4} boolean "0"
[PLUGIN] PlugName{1..4} text "Plugin"+n dialog ""
[PLUGIN] PlugPath{1..4} text ""
[PLUGIN] Param{1..4} text ""
[PLUGIN] ParamType{1..4} text "ptTxt" dialog "ptAuto"
[PLUGIN] WorkFile{1..16} text none
)";

TEST(KeyTable, ListsEveryKeyWithItsSpellingFormAndDefault) {
  std::string listed;
  for (const KeySpec &spec : KeyTable())
    listed += Describe(spec);
  EXPECT_EQ(listed, kExpected);
}

TEST(KeyTable, NoTwoKeysShareASectionAndName) {
  std::set<std::string> seen;
  for (KeyRef key : EveryKey()) {
    std::string name = KeyName(key);
    // Folding case makes two names that differ only in capitals count as the same key. The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    for (char &c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(std::string(Spec(key.key).section) + "/" + name).second) << name;
  }
}

TEST(KeyTable, EveryFixedDefaultIsReadableInItsForm) {
  for (KeyRef key : EveryKey()) {
    for (Reader reader : {Reader::kProgram, Reader::kDialog}) {
      DefaultRule rule = DefaultFor(key, reader);
      if (rule.kind != DefaultKind::kFixed) continue;
      std::string text = DefaultText(key, reader);
      switch (Spec(key.key).form) {
        // Booleans are written as numbers, so both forms go through ParseInteger. What counts is
        // that the text parses: "0" is a valid default and must pass.
        case ValueForm::kBoolean:
        case ValueForm::kInteger:
          EXPECT_TRUE(ParseInteger(text)) << KeyName(key);
          break;
        case ValueForm::kColor:
          EXPECT_TRUE(ParseColorText(text)) << KeyName(key);
          break;
        case ValueForm::kText:
          break;
      }
    }
  }
}

// Each key written with a value unlike its default reads back as written, under its own
// name in its own section, and disturbs no other key.
TEST(KeyTable, EveryKeyRoundTripsThroughTheFile) {
  toburi::test::TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  {
    SettingsFile file(path);
    int i = 0;
    for (KeyRef key : EveryKey()) {
      // i gives each key its own value, and both loops must count alike: the seventh key gets
      // "t7", 1007 or Rgb(1, 2, 7) according to its form. With the number ranges written out,
      // kExpected holds 143 keys, so i still fits in one colour byte.
      ++i;
      switch (Spec(key.key).form) {
        case ValueForm::kBoolean:
          // A boolean has only two values, so the unlike value is the opposite of what the still
          // unset key reads as, its default.
          WriteBoolean(file, key, !ReadBoolean(file, key));
          break;
        case ValueForm::kInteger:
          WriteInteger(file, key, 1000 + i);
          break;
        case ValueForm::kText:
          WriteText(file, key, "t" + std::to_string(i));
          break;
        case ValueForm::kColor:
          WriteColor(file, key, Rgb(1, 2, i));
          break;
      }
    }
    ASSERT_TRUE(file.ok());
  }
  // A second object on the same path, made after the first is destroyed, so the values come from
  // the file and not from memory.
  SettingsFile file(path);
  int i = 0;
  for (KeyRef key : EveryKey()) {
    ++i;
    // Looks the key up by its spelt section and name, past the typed readers, so a reader and
    // writer that agree on a wrong place are still caught.
    std::string raw(file.Value(Spec(key.key).section, KeyName(key)).value_or("(missing)"));
    switch (Spec(key.key).form) {
      case ValueForm::kBoolean:
        EXPECT_NE(ReadBoolean(file, key), ParseBoolean(DefaultText(key)).value_or(false));
        break;
      case ValueForm::kInteger:
        EXPECT_EQ(ReadInteger(file, key), 1000 + i);
        break;
      case ValueForm::kText:
        EXPECT_EQ(ReadText(file, key), "t" + std::to_string(i));
        break;
      case ValueForm::kColor:
        EXPECT_EQ(ReadColor(file, key), Rgb(1, 2, i));
        break;
    }
    EXPECT_NE(raw, "(missing)") << KeyName(key);
  }
}

TEST(KeyTable, NumberedKeysAndReaderDefaults) {
  EXPECT_EQ(KeyName({Key::kPlugPath, 2}), "PlugPath2");
  // This key's name in the table is empty, which leaves the number alone as the name.
  EXPECT_EQ(KeyName({Key::kRecentFile, 3}), "3");
  EXPECT_EQ(KeyName(Key::kTreeBarDockPos), "TreeDock_Pos");
  SettingsFile none("");
  EXPECT_EQ(ReadText(none, {Key::kPlugName, 3}), "Plugin3");
  EXPECT_EQ(ReadText(none, {Key::kPlugName, 3}, Reader::kDialog), "");
  EXPECT_EQ(ReadText(none, {Key::kParamType, 1}), "ptTxt");
  EXPECT_EQ(ReadText(none, {Key::kParamType, 1}, Reader::kDialog), "ptAuto");
  // A system colour stays a number with the top bit set instead of being resolved to RGB, which
  // lets it be written back by name.
  EXPECT_EQ(ReadColor(none, Key::kTreeFontColor), 0x80000008u);
  EXPECT_EQ(ReadText(none, Key::kTreeFontName),
            "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
}

TEST(KeyTable, ListSectionsSkipMissingAndEmptyEntriesAndDropHigherKeys) {
  toburi::test::TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  toburi::test::WriteBytes(path,
                           "[FileRireki]\r\n1=/a.tbr\r\n2=\r\n4=/d.tbr\r\n[FindRireki]\r\n9=x\r\n");
  SettingsFile file(path);
  // Entry 2 is empty and 3 is missing, yet 4 is still read: a gap does not end the list.
  EXPECT_EQ(ReadListEntries(file, Key::kRecentFile),
            (std::vector<std::string>{"/a.tbr", "/d.tbr"}));
  EXPECT_EQ(ReadListEntries(file, Key::kFindHistory), (std::vector<std::string>{"x"}));
  // The keys beyond the entries go, so that a removed entry does not come back.
  EXPECT_TRUE(WriteListEntries(file, Key::kRecentFile, {"/n.tbr", "/a.tbr"}));
  // One more than the ten keys 0 to 9 can hold, so the eleventh entry is dropped.
  std::vector<std::string> eleven(11, "f");
  EXPECT_TRUE(WriteListEntries(file, Key::kFindHistory, eleven));
  // Key 9 keeps its old line and is changed in place, while 0 to 8 are added after it. Key 4 of
  // the first section is gone because only two entries were written.
  EXPECT_EQ(toburi::test::ReadBytes(path),
            "[FileRireki]\r\n1=/n.tbr\r\n2=/a.tbr\r\n[FindRireki]\r\n9=f\r\n"
            "0=f\r\n1=f\r\n2=f\r\n3=f\r\n4=f\r\n5=f\r\n6=f\r\n7=f\r\n8=f\r\n");
  EXPECT_TRUE(WriteListEntries(file, Key::kFindHistory, {}));
  EXPECT_EQ(toburi::test::ReadBytes(path),
            "[FileRireki]\r\n1=/n.tbr\r\n2=/a.tbr\r\n[FindRireki]\r\n");
}

TEST(KeyTable, EdgeValuesOfTheDocumentedKeys) {
  struct Case {
    const char *line;
    Key key;
    std::int32_t expected;
  };
  // Hexadecimal is read with either prefix: 0x50 and $50 are 5 * 16 = 80. Text that is no number
  // gives the key's default, not zero or false, so "no" leaves EnableIJKL at 1 and "yes" leaves
  // DirectEdit at 0. A boolean of 2 reads as 1.
  const Case cases[] = {
      {"WrapByte=0x50", Key::kEditorWrapByte, 80},   {"WrapByte=$50", Key::kEditorWrapByte, 80},
      {"WrapByte=eighty", Key::kEditorWrapByte, 80}, {"WrapByte=100", Key::kEditorWrapByte, 100},
      {"DirectEdit=2", Key::kTreeDirectEdit, 1},     {"DirectEdit=yes", Key::kTreeDirectEdit, 0},
      {"EnableIJKL=no", Key::kTreeEnableIJKL, 1},
  };
  toburi::test::TempFolder dir;
  for (const Case &c : cases) {
    const std::string path = dir.Path("toburi.ini");
    toburi::test::WriteBytes(path,
                             "[" + std::string(Spec(c.key).section) + "]\r\n" + c.line + "\r\n");
    SettingsFile file(path);
    std::int32_t got = Spec(c.key).form == ValueForm::kBoolean ? ReadBoolean(file, c.key)
                                                               : ReadInteger(file, c.key);
    EXPECT_EQ(got, c.expected) << c.line;
  }
  // A colour name in lower case reads as the colour and is written back by its name.
  const std::string path = dir.Path("colour.ini");
  toburi::test::WriteBytes(path, "[TREE]\r\nFontColor=clwindowtext\r\n");
  SettingsFile file(path);
  ColorValue colour = ReadColor(file, Key::kTreeFontColor);
  EXPECT_EQ(colour, *NamedColorValue("clWindowText"));
  EXPECT_TRUE(WriteColor(file, Key::kTreeFontColor, colour));
  // The number holds red in its lowest byte: 255, 128, 0 become FF, 80, 00 from the right, hence
  // $000080FF. The missing section is added at the end.
  EXPECT_TRUE(WriteColor(file, Key::kNodeEditorFontColor, Rgb(255, 128, 0)));
  EXPECT_EQ(toburi::test::ReadBytes(path),
            "[TREE]\r\nFontColor=clWindowText\r\n[NODE_EDITOR]\r\nFontColor=$000080FF\r\n");
}

}  // namespace
}  // namespace toburi::settings
