// Reading the [EDITOR] section for one editor control.
#include "settings/editor_settings.h"

#include <algorithm>

#include "settings/settings_access.h"
#include "settings/settings_keys.h"

namespace toburi::settings {

// Resolves the [EDITOR] section key by key into one EditorSettings value. The font and the text,
// selection, mark and underline colours fall back to the values passed in as current, which
// InitialBodyEditorValues can supply before any setting is applied; the ruler and line-number
// colours are read without that fallback. Sizes, counts and margins are clamped as they are read,
// so the control gets them within the header's bounds.
EditorCurrentValues InitialBodyEditorValues() {
  EditorCurrentValues v;
  v.font_name = std::string(kDefaultFontName);
  v.font_size = 10;
  // Dereferencing without a test relies on the name being a row of ColorNames, as each name used
  // here is; a name missing from the table would give nullopt, and dereferencing that is undefined
  // behaviour.
  v.background = *NamedColorValue("clWindow");
  v.font_color = *NamedColorValue("clWindowText");
  v.select_background = *NamedColorValue("clNavy");
  v.select_color = *NamedColorValue("clWhite");
  v.ret_mark_color = v.eof_mark_color = v.underline_color = *NamedColorValue("clGray");
  return v;
}

int ClampFontSize(int points) {
  return std::clamp(points, kMinFontSize, kMaxFontSize);
}

EditorSettings ReadEditorSettings(const SettingsFile &file, const EditorCurrentValues &current) {
  EditorSettings s;
  s.want_tabs = ReadBoolean(file, Key::kEditorCanTab);
  // Out-of-range numbers move to the nearest bound rather than to the default: -5 becomes 0 and
  // 1000 becomes 256.
  s.tab_space_count = std::clamp(ReadInteger(file, Key::kEditorTabCount), 0, kMaxTabWidth);
  s.word_wrap = ReadBoolean(file, Key::kEditorWordWrap);
  s.wrap_byte = std::clamp(ReadInteger(file, Key::kEditorWrapByte), 0, kMaxWrapByte);
  s.free_caret = ReadBoolean(file, Key::kEditorFreeCaret);
  s.ime_open = ReadBoolean(file, Key::kEditorIMEOpen);
  s.font_name = ReadTextOr(file, Key::kEditorFontName, current.font_name);
  // The clamp wraps the fallback too, so a current size of 0 also comes out as 1.
  s.font_size = ClampFontSize(ReadIntegerOr(file, Key::kEditorFontSize, current.font_size));
  s.ret_mark_visible = ReadBoolean(file, Key::kEditorRetVisible);
  s.eof_mark_visible = ReadBoolean(file, Key::kEditorEofVisible);
  s.line_margin = std::clamp(ReadInteger(file, Key::kEditorLineMargin), 0, kMaxMargin);
  s.character_margin = std::clamp(ReadInteger(file, Key::kEditorCharacterMargin), 0, kMaxMargin);
  // Exact comparison, letter case included: anything else is the Brief caret.
  s.caret_style = ReadText(file, Key::kEditorCaretStyle) == DefaultText(Key::kEditorCaretStyle)
                      ? CaretShape::kDefault
                      : CaretShape::kBrief;
  s.underline_visible = ReadBoolean(file, Key::kEditorCursorLine);
  s.background = ReadColorOr(file, Key::kEditorBkColor, current.background);
  s.select_background = ReadColorOr(file, Key::kEditorSelectBkColor, current.select_background);
  s.ruler_background = ReadColor(file, Key::kEditorRulerBkColor);
  s.line_number_background = ReadColor(file, Key::kEditorLineNoBkColor);
  s.font_color = ReadColorOr(file, Key::kEditorFontColor, current.font_color);
  s.select_color = ReadColorOr(file, Key::kEditorSelectColor, current.select_color);
  s.ret_mark_color = ReadColorOr(file, Key::kEditorRetColor, current.ret_mark_color);
  s.eof_mark_color = ReadColorOr(file, Key::kEditorEofColor, current.eof_mark_color);
  s.underline_color = ReadColorOr(file, Key::kEditorUnderLineColor, current.underline_color);
  s.ruler_color = ReadColor(file, Key::kEditorRulerColor);
  s.line_number_color = ReadColor(file, Key::kEditorLineNoColor);
  s.ruler_visible = ReadBoolean(file, Key::kEditorShowRuler);
  // The lower bound is 1, unlike the 0 used for the margins, so the control never gets a range of
  // zero.
  s.ruler_gauge_range = std::clamp(ReadInteger(file, Key::kEditorRulerRange), 1, kMaxRulerRange);
  s.line_numbers_visible = ReadBoolean(file, Key::kEditorShowLineNo);
  // Uses line_numbers_visible, so it must stay after that read; the margin has no key of its own.
  s.left_margin =
      s.line_numbers_visible ? kLeftMarginWithLineNumbers : kLeftMarginWithoutLineNumbers;
  s.line_number_mode =
      ReadInteger(file, Key::kEditorLineNoMode) == 0 ? LineNumbering::kRow : LineNumbering::kLine;
  return s;
}

}  // namespace toburi::settings
