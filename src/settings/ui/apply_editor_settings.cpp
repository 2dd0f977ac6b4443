// Settings onto the editor control, step by step in the documented order.
#include "settings/ui/apply_editor_settings.h"

#include <algorithm>
#include <functional>

#include "settings/settings_access.h"
#include "settings/ui/applied_colors.h"
#include "settings/ui/font_names.h"
#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// Where each colour key of [EDITOR] and [NODE_EDITOR] lives in the style.
QColor *StyleColor(EditorStyle &style, Key key) {
  // The two sections share fields: both background keys lead to bk_color and both font keys to
  // color. A key without a place in the style gives null. EditorColorValue tests for that;
  // PutColor does not, so it may be given the keys listed here and no others.
  switch (key) {
    case Key::kNodeEditorBkColor:
    case Key::kEditorBkColor:
      return &style.bk_color;
    case Key::kEditorSelectBkColor:
      return &style.Class(ColorClass::Select).bk_color;
    case Key::kEditorRulerBkColor:
      return &style.ruler.bk_color;
    case Key::kEditorLineNoBkColor:
      return &style.leftbar.bk_color;
    case Key::kNodeEditorFontColor:
    case Key::kEditorFontColor:
      return &style.color;
    case Key::kEditorSelectColor:
      return &style.Class(ColorClass::Select).color;
    case Key::kEditorRetColor:
      return &style.ret_mark.color;
    case Key::kEditorEofColor:
      return &style.eof_mark.color;
    case Key::kEditorUnderLineColor:
      return &style.underline.color;
    case Key::kEditorRulerColor:
      return &style.ruler.color;
    case Key::kEditorLineNoColor:
      return &style.leftbar.color;
    default:
      return nullptr;
  }
}

// The value each colour key is to take.
using ColorOf = std::function<ColorValue(Key)>;

// Steps 13 to 20 of ApplyEditorSettings: the colours, each colour class taking the colour it
// follows.
void PutEditorColors(BodyEditor &target, EditorStyle &style, const ColorOf &value) {
  PutColor(target, style, Key::kEditorBkColor, value(Key::kEditorBkColor));  // 13
  // Copies the background just put into style, so step 13 has to come first.
  for (ColorClass c : kTextClasses)
    style.Class(c).bk_color = style.bk_color;
  PutColor(target, style, Key::kEditorSelectBkColor, value(Key::kEditorSelectBkColor));  // 14
  // The link classes take the editor's own background, not the selection's that was put just
  // before.
  for (ColorClass c : kLinkClasses)
    style.Class(c).bk_color = style.bk_color;
  for (Key k : {Key::kEditorRulerBkColor, Key::kEditorLineNoBkColor})  // 15
    PutColor(target, style, k, value(k));
  PutColor(target, style, Key::kEditorFontColor, value(Key::kEditorFontColor));  // 16
  for (ColorClass c : kTextClasses)
    style.Class(c).color = style.color;
  PutColor(target, style, Key::kEditorSelectColor, value(Key::kEditorSelectColor));  // 17
  // As with the backgrounds, style.color still holds the font colour from step 16; the selection's
  // colour went into its own class.
  for (ColorClass c : kLinkClasses)
    style.Class(c).color = style.color;
  for (Key k : {Key::kEditorRetColor, Key::kEditorEofColor, Key::kEditorUnderLineColor})  // 18
    PutColor(target, style, k, value(k));
  PutColor(target, style, Key::kEditorRulerColor, value(Key::kEditorRulerColor));  // 19
  // The ruler's marks have no key here; they follow the ruler colour and so must be copied after
  // it is put.
  style.ruler.mark_color = style.ruler.color;
  PutColor(target, style, Key::kEditorLineNoColor, value(Key::kEditorLineNoColor));  // 20
}

// The item-creation editor's two colours, which every colour class but the selection's takes.
void PutNodeEditorColors(BodyEditor &node_editor, EditorStyle &style, const ColorOf &value) {
  PutColor(node_editor, style, Key::kNodeEditorBkColor, value(Key::kNodeEditorBkColor));
  PutColor(node_editor, style, Key::kNodeEditorFontColor, value(Key::kNodeEditorFontColor));
  // Runs after both colours are in style, since every class is filled from there.
  for (std::size_t i = 0; i < kColorClassCount; ++i) {
    if (static_cast<ColorClass>(i) == ColorClass::Select) continue;
    // Replaces the whole entry, text colour first and background second.
    style.classes[i] = {style.color, style.bk_color};
  }
}

// The colours given again from the values they were given, once the palette changed: a system
// colour ("clWindow") shows as the palette in use has it; an RGB colour stays as it is.
void FollowPalette(BodyEditor &editor, void (*put)(BodyEditor &, EditorStyle &, const ColorOf &)) {
  // The function outlives this call and holds editor by reference. That holds good because the
  // follower keeping it is a child of editor and goes with it. put is a plain function pointer and
  // is copied.
  FollowPaletteChanges(editor, [&editor, put] {
    // Starts from the style as it is now, so fonts, margins and the rest survive the SetStyle
    // below.
    EditorStyle style = editor.Style();
    put(editor, style, [&](Key key) {
      // A background given as "clWindow" is found again as that value, and PutColor converts it
      // with the new palette. A key with nothing remembered keeps the colour in style, which
      // PutColor then remembers as an RGB value. The fallback is worked out even when it is not
      // needed, so key must be one that StyleColor knows.
      return RememberedColor(editor, key).value_or(ToColorValue(*StyleColor(style, key)));
    });
    editor.SetStyle(style);
  });
}

}  // namespace

// Changes the caller's copy of the style, which shows once the caller gives it to SetStyle, while
// the remembered value is stored on the control at once. A caller that skips SetStyle leaves the
// two apart, and AppliedColorValue then falls back to the RGB value if the colours differ.
void PutColor(BodyEditor &editor, EditorStyle &style, Key key, ColorValue value) {
  *StyleColor(style, key) = ToQColor(value, editor.palette());
  RememberColor(editor, key, value);
}

EditorCurrentValues CurrentEditorValues(const BodyEditor &body_editor) {
  EditorStyle style = body_editor.Style();
  auto value = [&](Key key) {
    // Reads the colour from the style copy and checks it against the remembered value, so
    // "clWindow" comes back as itself while the control still shows it.
    return AppliedColorValue(body_editor, key, *StyleColor(style, key), body_editor.palette());
  };
  EditorCurrentValues v;
  // The style holds the name the font is drawn under; it is turned back into the settings' form
  // here, the reverse of FontNameFromSettings when a style is filled.
  v.font_name = FontNameForSettings(style.font_name);
  v.font_size = style.font_size;
  v.background = value(Key::kEditorBkColor);
  v.select_background = value(Key::kEditorSelectBkColor);
  v.font_color = value(Key::kEditorFontColor);
  v.select_color = value(Key::kEditorSelectColor);
  v.ret_mark_color = value(Key::kEditorRetColor);
  v.eof_mark_color = value(Key::kEditorEofColor);
  v.underline_color = value(Key::kEditorUnderLineColor);
  return v;
}

ColorValue EditorColorValue(const BodyEditor &editor, Key editor_color_key) {
  EditorStyle style = editor.Style();
  QColor *shown = StyleColor(style, editor_color_key);
  // A key without a colour in the style gives 0. That is also an ordinary colour value, so the
  // result alone does not tell the two apart.
  return shown ? AppliedColorValue(editor, editor_color_key, *shown, editor.palette()) : 0;
}

void SetInitialBodyEditorLook(BodyEditor &body_editor) {
  EditorCurrentValues v = InitialBodyEditorValues();
  EditorStyle style = body_editor.Style();
  style.font_name = FontNameFromSettings(v.font_name);
  style.font_size = v.font_size;
  // Going through PutColor rather than setting the fields keeps the names, so a later
  // CurrentEditorValues can hand "clWindow" on as the default for a missing key.
  PutColor(body_editor, style, Key::kEditorBkColor, v.background);
  PutColor(body_editor, style, Key::kEditorFontColor, v.font_color);
  PutColor(body_editor, style, Key::kEditorSelectBkColor, v.select_background);
  PutColor(body_editor, style, Key::kEditorSelectColor, v.select_color);
  PutColor(body_editor, style, Key::kEditorRetColor, v.ret_mark_color);
  PutColor(body_editor, style, Key::kEditorEofColor, v.eof_mark_color);
  PutColor(body_editor, style, Key::kEditorUnderLineColor, v.underline_color);
  body_editor.SetStyle(style);
  // Ruler and line number colours were not put above; on a palette change they are taken from the
  // style as it stands.
  FollowPalette(body_editor, &PutEditorColors);
}

void ApplyEditorSettings(const SettingsFile &file, BodyEditor &target,
                         const BodyEditor &body_editor) {
  // Every setting is read before target is touched. target may be body_editor itself, and the
  // current values that fill in for missing keys must be those from before this call.
  const EditorSettings s = ReadEditorSettings(file, CurrentEditorValues(body_editor));
  target.SetWantTabs(s.want_tabs);                                    // 1
  target.SetTabWidth(s.tab_space_count);                              // 2
  target.SetWordWrap(s.word_wrap);                                    // 3
  target.SetWrapByte(s.wrap_byte);                                    // 4
  target.SetFreeCaret(s.free_caret);                                  // 5
  target.SetImeMode(s.ime_open ? ImeMode::Open : ImeMode::DontCare);  // 6

  // The behaviour above goes straight to the control; the look is gathered in this copy and given
  // back whole by SetStyle, so fields not set here stay as they were.
  EditorStyle style = target.Style();
  style.font_name = FontNameFromSettings(s.font_name);  // 7
  style.font_size = s.font_size;                        // 8
  style.ret_mark.visible = s.ret_mark_visible;          // 9
  style.eof_mark.visible = s.eof_mark_visible;
  style.margin_line = s.line_margin;  // 10
  style.margin_character = s.character_margin;
  // Any shape other than kDefault becomes Brief.
  style.caret_style = s.caret_style == CaretShape::kDefault ? toburi::CaretStyle::Default
                                                            : toburi::CaretStyle::Brief;  // 11
  style.underline.visible = s.underline_visible;                                          // 12

  PutEditorColors(target, style, [&s](Key key) {  // 13 to 20
    switch (key) {
      case Key::kEditorBkColor:
        return s.background;
      case Key::kEditorSelectBkColor:
        return s.select_background;
      case Key::kEditorRulerBkColor:
        return s.ruler_background;
      case Key::kEditorLineNoBkColor:
        return s.line_number_background;
      case Key::kEditorFontColor:
        return s.font_color;
      case Key::kEditorSelectColor:
        return s.select_color;
      case Key::kEditorRetColor:
        return s.ret_mark_color;
      case Key::kEditorEofColor:
        return s.eof_mark_color;
      case Key::kEditorUnderLineColor:
        return s.underline_color;
      case Key::kEditorRulerColor:
        return s.ruler_color;
      // Serves kEditorLineNoColor, the one key PutEditorColors asks for that has no case above. A
      // key added there needs its own case here, or it takes the line number colour.
      default:
        return s.line_number_color;
    }
  });
  style.ruler.visible = s.ruler_visible;  // 21
  style.ruler.gauge_range = s.ruler_gauge_range;
  style.leftbar.visible = s.line_numbers_visible;  // 22
  style.margin_left = s.left_margin;
  style.leftbar.mode = s.line_number_mode == LineNumbering::kRow  // 23
                           ? toburi::LineNumberMode::Row
                           : toburi::LineNumberMode::Line;
  target.SetStyle(style);
  // Replaces the function an earlier call left on target. It works from the remembered values, not
  // from s or file, so neither has to live on.
  FollowPalette(target, &PutEditorColors);
}

void ApplyNodeEditorSettings(const SettingsFile &file, BodyEditor &node_editor) {
  EditorStyle style = node_editor.Style();
  style.font_name = FontNameFromSettings(ReadText(file, Key::kNodeEditorFontName));
  // The size is read straight from its key here, so it is brought into range before it reaches the
  // style.
  style.font_size = ClampFontSize(ReadInteger(file, Key::kNodeEditorFontSize));
  // file is held by reference just for this call; later palette changes use the values PutColor
  // remembered.
  PutNodeEditorColors(node_editor, style, [&file](Key key) { return ReadColor(file, key); });
  node_editor.SetStyle(style);
  // Passes the item-creation editor's own function, so a palette change asks for the [NODE_EDITOR]
  // keys and fills the classes in the same way as here.
  FollowPalette(node_editor, &PutNodeEditorColors);
}

}  // namespace toburi::settings
