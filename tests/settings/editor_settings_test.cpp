// The [EDITOR] section resolved for one editor control.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "settings/editor_settings.h"

namespace toburi::settings {
namespace {

// Resolves settings from key lines alone: each call writes a new toburi.ini in a temporary folder
// of its own, so no value carries over from an earlier call. Every key line passed in must bring
// its own line end, since the lines are joined to the section header as they are.
EditorSettings ReadFrom(const std::string &editor_section,
                        const EditorCurrentValues &current = InitialBodyEditorValues()) {
  toburi::test::TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  toburi::test::WriteBytes(path, "[EDITOR]\r\n" + editor_section);
  // The file is read while dir still exists: a local is destroyed only after the return value has
  // been built.
  return ReadEditorSettings(SettingsFile(path), current);
}

// Separates the two sources of a missing key's value: the font name, font size, background and
// return mark colour come from the control's current values, the other settings checked here from
// fixed defaults.
TEST(EditorSettings, NoKeysGiveTheFixedDefaultsAndTheCurrentValues) {
  EditorCurrentValues current = InitialBodyEditorValues();
  current.font_size = 14;
  // This colour and the return mark's differ, so taking one for the other would fail below.
  current.background = Rgb(1, 2, 3);
  current.ret_mark_color = Rgb(4, 5, 6);
  EditorSettings s = ReadEditorSettings(SettingsFile(""), current);
  EXPECT_FALSE(s.want_tabs);
  EXPECT_EQ(s.tab_space_count, 8);
  EXPECT_TRUE(s.word_wrap);
  EXPECT_EQ(s.wrap_byte, 80);
  EXPECT_FALSE(s.free_caret);
  EXPECT_TRUE(s.ime_open);
  EXPECT_EQ(s.font_name, current.font_name);
  EXPECT_EQ(s.font_size, 14);
  EXPECT_FALSE(s.ret_mark_visible);
  EXPECT_FALSE(s.eof_mark_visible);
  EXPECT_EQ(s.caret_style, CaretShape::kDefault);
  EXPECT_EQ(s.background, Rgb(1, 2, 3));
  EXPECT_EQ(s.select_background, *NamedColorValue("clNavy"));
  EXPECT_EQ(s.select_color, *NamedColorValue("clWhite"));
  EXPECT_EQ(s.font_color, *NamedColorValue("clWindowText"));
  EXPECT_EQ(s.ret_mark_color, Rgb(4, 5, 6));
  EXPECT_EQ(s.eof_mark_color, *NamedColorValue("clGray"));
  EXPECT_EQ(s.ruler_background, *NamedColorValue("clBtnFace"));
  EXPECT_EQ(s.line_number_background, *NamedColorValue("clBtnFace"));
  EXPECT_EQ(s.ruler_color, *NamedColorValue("clWindowText"));
  EXPECT_EQ(s.line_number_color, *NamedColorValue("clWindowText"));
  EXPECT_FALSE(s.ruler_visible);
  EXPECT_EQ(s.ruler_gauge_range, 10);
  EXPECT_FALSE(s.line_numbers_visible);
  // The margin is 19 here but 8 in the next test, whose text has no key for it, so it is not one
  // constant.
  EXPECT_EQ(s.left_margin, 19);
  EXPECT_EQ(s.line_number_mode, LineNumbering::kLine);
}

// The eleven colour keys name eleven different colours, so a key stored in the wrong field shows
// up as a mismatch.
TEST(EditorSettings, EveryKeyIsTaken) {
  EditorSettings s = ReadFrom(
      "CanTab=1\r\nTabCount=4\r\nWordWrap=0\r\nWrapByte=$50\r\nFreeCaret=1\r\nIMEOpen=0\r\n"
      "FontName=Mono\r\nFontSize=12\r\nRetVisible=1\r\nEofVisible=1\r\nLineMargin=2\r\n"
      "CharacterMargin=3\r\nCaretStyle=csBrief\r\nCursorLine=1\r\nBkColor=clBlack\r\n"
      "SelectBkColor=clRed\r\nRulerBkColor=clLime\r\nLineNoBkColor=clBlue\r\n"
      "FontColor=clWhite\r\nSelectColor=clYellow\r\nRetColor=clAqua\r\nEofColor=clTeal\r\n"
      "UnderLineColor=clMaroon\r\nRulerColor=clOlive\r\nLineNoColor=clPurple\r\n"
      "ShowRuler=1\r\nRulerRange=8\r\nShowLineNo=1\r\nLineNoMode=0\r\n");
  EXPECT_TRUE(s.want_tabs);
  EXPECT_EQ(s.tab_space_count, 4);
  EXPECT_FALSE(s.word_wrap);
  // "$" marks a hexadecimal number: $50 is 5 * 16 = 80.
  EXPECT_EQ(s.wrap_byte, 80);
  EXPECT_TRUE(s.free_caret);
  EXPECT_FALSE(s.ime_open);
  EXPECT_EQ(s.font_name, "Mono");
  EXPECT_EQ(s.font_size, 12);
  // CursorLine is the key behind underline_visible; UnderLineColor sets only its colour.
  EXPECT_TRUE(s.ret_mark_visible && s.eof_mark_visible && s.underline_visible);
  EXPECT_EQ(s.line_margin, 2);
  EXPECT_EQ(s.character_margin, 3);
  EXPECT_EQ(s.caret_style, CaretShape::kBrief);
  // ColorText turns the stored value back into a name, so these checks cover both directions of
  // the colour table.
  EXPECT_EQ(ColorText(s.background), "clBlack");
  EXPECT_EQ(ColorText(s.select_background), "clRed");
  EXPECT_EQ(ColorText(s.ruler_background), "clLime");
  EXPECT_EQ(ColorText(s.line_number_background), "clBlue");
  EXPECT_EQ(ColorText(s.font_color), "clWhite");
  EXPECT_EQ(ColorText(s.select_color), "clYellow");
  EXPECT_EQ(ColorText(s.ret_mark_color), "clAqua");
  EXPECT_EQ(ColorText(s.eof_mark_color), "clTeal");
  EXPECT_EQ(ColorText(s.underline_color), "clMaroon");
  EXPECT_EQ(ColorText(s.ruler_color), "clOlive");
  EXPECT_EQ(ColorText(s.line_number_color), "clPurple");
  EXPECT_TRUE(s.ruler_visible);
  EXPECT_EQ(s.ruler_gauge_range, 8);
  EXPECT_TRUE(s.line_numbers_visible);
  EXPECT_EQ(s.left_margin, 8);
  // Mode 0 numbers by row; a missing key gives kLine.
  EXPECT_EQ(s.line_number_mode, LineNumbering::kRow);
}

TEST(EditorSettings, EdgeValues) {
  // The caret comparison is exact, letter case included.
  EXPECT_EQ(ReadFrom("CaretStyle=csdefault\r\n").caret_style, CaretShape::kBrief);
  // A key present with an empty value is not a missing key: that one gives kDefault.
  EXPECT_EQ(ReadFrom("CaretStyle=\r\n").caret_style, CaretShape::kBrief);
  // An unknown mode ends up as kLine, like a missing key, not as the kRow of 0.
  EXPECT_EQ(ReadFrom("LineNoMode=5\r\n").line_number_mode, LineNumbering::kLine);
  EXPECT_EQ(ReadFrom("WrapByte=0x50\r\n").wrap_byte, 80);
  // Text that is no number gives 80, as a missing key does.
  EXPECT_EQ(ReadFrom("WrapByte=wide\r\n").wrap_byte, 80);
  // The empty name is kept and not replaced by the current font.
  EXPECT_EQ(ReadFrom("FontName=\r\n").font_name, "");
  // Numbers only a damaged file holds are pulled into what the control can take; the dialog's
  // own ranges pass unchanged.
  EditorSettings big = ReadFrom(
      "TabCount=$7FFFFFFF\r\nWrapByte=-1\r\nFontSize=0\r\n"
      "LineMargin=2147483647\r\nCharacterMargin=-3\r\nRulerRange=0\r\n");
  // $7FFFFFFF is 2147483647, the largest signed 32-bit value, so adding to it before limiting it
  // would overflow an int.
  EXPECT_EQ(big.tab_space_count, kMaxTabWidth);
  EXPECT_EQ(big.wrap_byte, 0);
  // The lower limits differ: font size and ruler range stop at 1, while wrap byte and character
  // margin may be 0.
  EXPECT_EQ(big.font_size, 1);
  EXPECT_EQ(big.line_margin, kMaxMargin);
  EXPECT_EQ(big.character_margin, 0);
  EXPECT_EQ(big.ruler_gauge_range, 1);
  EditorSettings edge = ReadFrom("TabCount=0\r\nWrapByte=250\r\nFontSize=32\r\nLineMargin=16\r\n");
  // Zero is within range for the tab count and is not raised to 1.
  EXPECT_EQ(edge.tab_space_count, 0);
  EXPECT_EQ(edge.wrap_byte, 250);
  EXPECT_EQ(edge.font_size, 32);
  EXPECT_EQ(edge.line_margin, 16);
  // An unreadable colour takes its default; the keys after it still count.
  EditorSettings s = ReadFrom("BkColor=clNotAColour\r\nFontColor=clRed\r\nRulerColor=#ff\r\n");
  EXPECT_EQ(s.background, *NamedColorValue("clWindow"));
  // Red is not the default font colour, so this shows that reading went on past the bad BkColor.
  EXPECT_EQ(s.font_color, *NamedColorValue("clRed"));
  EXPECT_EQ(s.ruler_color, *NamedColorValue("clWindowText"));
}

}  // namespace
}  // namespace toburi::settings
