// The [EDITOR] section applied to an editor control, and the [NODE_EDITOR] look applied to the
// item-creation editor.
#pragma once

#include <array>

#include "editor/ui/body_editor.h"
#include "settings/editor_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace toburi::settings {

// Sets target's behaviour and look from [EDITOR] in the documented order. A key that is
// missing takes the fixed default, or, where the default is "current", body_editor's value at
// this moment: applied to the body editor itself that leaves the property as it was; applied
// to the options dialog's sample it copies the body editor's value.
void ApplyEditorSettings(const SettingsFile &file, BodyEditor &target,
                         const BodyEditor &body_editor);
inline void ApplyEditorSettings(const SettingsFile &file, BodyEditor &body_editor) {
  ApplyEditorSettings(file, body_editor, body_editor);
}

// The colour classes that take the text and background colours ("FontColor", "BkColor"), and
// those that take them after the selection's.
inline constexpr std::array<ColorClass, 6> kTextClasses = {ColorClass::Str,     ColorClass::Int,
                                                           ColorClass::DBCS,    ColorClass::Ank,
                                                           ColorClass::Comment, ColorClass::Symbol};
inline constexpr std::array<ColorClass, 3> kLinkClasses = {ColorClass::Reserve, ColorClass::Url,
                                                           ColorClass::Mail};

// Sets the colour of an [EDITOR] or [NODE_EDITOR] colour key in style (to be given to editor)
// and remembers the value it came from, so that it is stored under its name while unchanged.
void PutColor(BodyEditor &editor, EditorStyle &style, Key key, ColorValue value);

// The body editor's values that stand in for missing "current" keys.
EditorCurrentValues CurrentEditorValues(const BodyEditor &body_editor);

// The look the body editor has before any setting is applied: "ＭＳ ゴシック" 10 points, text
// "clWindowText" on "clWindow", selection "clWhite" on "clNavy", marks "clGray".
void SetInitialBodyEditorLook(BodyEditor &body_editor);

// The colour value of an [EDITOR] or [NODE_EDITOR] colour key as the control shows it now
// (for storing the options dialog): the settings value it was given while unchanged, else its
// RGB value.
ColorValue EditorColorValue(const BodyEditor &editor, Key editor_color_key);

// The item-creation editor's background, font and font colour from [NODE_EDITOR]; the colours
// also become those of every colour class except the selection's.
void ApplyNodeEditorSettings(const SettingsFile &file, BodyEditor &node_editor);

}  // namespace toburi::settings
