// The [EDITOR] section applied to an editor control, and the [NODE_EDITOR] look applied to the
// item-creation editor.
#pragma once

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
