// The [EDITOR] section as one editor control takes it: every value resolved, with the
// defaults that come from the body editor's current state, in the order they are applied.
#pragma once

#include <cstdint>
#include <string>

#include "settings/color_text.h"
#include "settings/settings_file.h"

namespace toburi::settings {

enum class CaretShape { kDefault, kBrief };  // "csDefault", "csBrief"
enum class LineNumbering { kRow, kLine };    // numbers display rows (nmRow), or text lines (nmLine)

// The body editor's values that stand in for missing keys.
struct EditorCurrentValues {
  std::string font_name;  // CP932, as the settings keep it
  int font_size = 10;     // points
  ColorValue background = 0;
  ColorValue select_background = 0;
  ColorValue font_color = 0;
  ColorValue select_color = 0;
  ColorValue ret_mark_color = 0;
  ColorValue eof_mark_color = 0;
  ColorValue underline_color = 0;
};

// What the body editor holds before any setting is applied.
EditorCurrentValues InitialBodyEditorValues();

// Left margin in pixels with and without the line-number column.
inline constexpr int kLeftMarginWithLineNumbers = 8;
inline constexpr int kLeftMarginWithoutLineNumbers = 19;

struct EditorSettings {
  bool want_tabs = false;                           // "CanTab"
  int tab_space_count = 8;                          // "TabCount"
  bool word_wrap = true;                            // "WordWrap"
  int wrap_byte = 80;                               // "WrapByte"
  bool free_caret = false;                          // "FreeCaret"
  bool ime_open = true;                             // "IMEOpen"
  std::string font_name;                            // "FontName", CP932
  int font_size = 10;                               // "FontSize", points
  bool ret_mark_visible = false;                    // "RetVisible"
  bool eof_mark_visible = false;                    // "EofVisible"
  int line_margin = 0;                              // "LineMargin"
  int character_margin = 0;                         // "CharacterMargin"
  CaretShape caret_style = CaretShape::kDefault;    // "CaretStyle": exactly "csDefault" or Brief
  bool underline_visible = false;                   // "CursorLine"
  ColorValue background = 0;                        // "BkColor"
  ColorValue select_background = 0;                 // "SelectBkColor"
  ColorValue ruler_background = 0;                  // "RulerBkColor"
  ColorValue line_number_background = 0;            // "LineNoBkColor"
  ColorValue font_color = 0;                        // "FontColor"
  ColorValue select_color = 0;                      // "SelectColor"
  ColorValue ret_mark_color = 0;                    // "RetColor"
  ColorValue eof_mark_color = 0;                    // "EofColor"
  ColorValue underline_color = 0;                   // "UnderLineColor"
  ColorValue ruler_color = 0;                       // "RulerColor", also the ruler's marks
  ColorValue line_number_color = 0;                 // "LineNoColor"
  bool ruler_visible = false;                       // "ShowRuler"
  int ruler_gauge_range = 10;                       // "RulerRange"
  bool line_numbers_visible = false;                // "ShowLineNo"
  int left_margin = kLeftMarginWithoutLineNumbers;  // follows "ShowLineNo"
  LineNumbering line_number_mode = LineNumbering::kLine;  // "LineNoMode": 0 rows, else lines
};

// Bounds far outside anything the options dialog stores (its ranges are 0-24 for tabs, 20-250
// for the wrap width, 6-32 points, 0-16 pixels of margin): values beyond them only come from
// a damaged file and are pulled in, so that no number drives the control into overflow.
inline constexpr int kMaxTabWidth = 256;
inline constexpr int kMaxWrapByte = 10000;
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 400;
inline constexpr int kMaxMargin = 256;
inline constexpr int kMaxRulerRange = 1000;

int ClampFontSize(int points);

EditorSettings ReadEditorSettings(const SettingsFile &file, const EditorCurrentValues &current);

}  // namespace toburi::settings
