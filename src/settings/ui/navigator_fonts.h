// The navigator's fonts as the settings name them: the tree's font and text colour from
// [TREE], and what the tree and the item-creation editor hold now (the options dialog's
// defaults for keys that are missing).
#pragma once

#include <QFont>
#include <string>

#include "editor/ui/body_editor.h"
#include "settings/color_text.h"
#include "settings/settings_file.h"

namespace toburi::settings {

struct NavigatorFont {
  std::string name;  // CP932, as the settings keep it ("ＭＳ ゴシック")
  int size = 10;     // points
  ColorValue color = 0;
};

// The font to draw a settings font name with: the substituted family at that size.
QFont ScreenFont(const std::string &cp932_name, int points);

// The tree's font from [TREE] "FontName", "FontSize" and its text colour from "FontColor".
void ApplyTreeFontSettings(const SettingsFile &file, QWidget &tree);
// What ApplyTreeFontSettings last gave the tree (its own font and colour before that).
NavigatorFont CurrentTreeFont(const QWidget &tree);

// The item-creation editor's font and background as ApplyNodeEditorSettings left them.
NavigatorFont CurrentNodeEditorFont(const BodyEditor &node_editor);
ColorValue CurrentNodeEditorBackground(const BodyEditor &node_editor);

}  // namespace toburi::settings
