// Navigator fonts: the settings name is kept beside the control, since the control itself
// only knows the family it draws with.
#include "settings/ui/navigator_fonts.h"

#include <QApplication>
#include <QByteArray>
#include <QPalette>
#include <QVariant>

#include "platform/font_substitution.h"
#include "settings/settings_access.h"
#include "settings/ui/applied_colors.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/font_names.h"
#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// Gives the tree its font and text colour from the settings, and reads what the tree and the node
// editor hold back in the settings' own terms. ApplyTreeFontSettings leaves the raw name in this
// property and the raw colour with RememberColor; CurrentTreeFont looks at the property before the
// drawn family. The node editor's values come from its style and EditorColorValue instead.
constexpr char kTreeFontNameProperty[] = "toburiSetting.TREE.FontName";

void PutTreeFontColor(QWidget &tree, ColorValue color) {
  QPalette palette = tree.palette();
  // Resolved against the application's palette, since the tree's own Text role already holds the
  // colour set last time.
  QColor shown = ToQColor(color, QApplication::palette());
  // kColorNone gives an invalid QColor, so the tree then takes the application's text colour.
  if (!shown.isValid()) shown = QApplication::palette().color(QPalette::Text);
  palette.setColor(QPalette::Text, shown);
  palette.setColor(QPalette::WindowText, shown);
  tree.setPalette(palette);
  // Keeps the settings value, not the RGB shown, so a system colour can be resolved again under
  // another palette.
  RememberColor(tree, Key::kTreeFontColor, color);
}

}  // namespace

QFont ScreenFont(const std::string &cp932_name, int points) {
  const QString name = FontNameFromSettings(cp932_name);
  QFont font(QString::fromStdString(SubstituteFontFamily(name.toStdString())));
  font.setPointSize(ClampFontSize(points));
  return font;
}

void ApplyTreeFontSettings(const SettingsFile &file, QWidget &tree) {
  const std::string name = ReadText(file, Key::kTreeFontName);
  const int size = ClampFontSize(ReadInteger(file, Key::kTreeFontSize));
  const ColorValue color = ReadColor(file, Key::kTreeFontColor);
  tree.setFont(ScreenFont(name, size));
  tree.setProperty(kTreeFontNameProperty, QByteArray::fromStdString(name));
  PutTreeFontColor(tree, color);
  // A system colour follows the palette in use.
  FollowPaletteChanges(tree, [&tree] {
    // Looked up at each change, not captured, so the colour remembered last is the one redrawn.
    if (std::optional<ColorValue> value = RememberedColor(tree, Key::kTreeFontColor))
      PutTreeFontColor(tree, *value);
  });
}

NavigatorFont CurrentTreeFont(const QWidget &tree) {
  NavigatorFont f;
  QVariant name = tree.property(kTreeFontNameProperty);
  // Tests whether the property was ever set, so a stored empty name comes back empty.
  f.name =
      name.isValid() ? name.toByteArray().toStdString() : FontNameForSettings(tree.font().family());
  // pointSize() is -1 for a font sized in pixels; 10 is also NavigatorFont's default.
  f.size = tree.font().pointSize() > 0 ? tree.font().pointSize() : 10;
  f.color = AppliedColorValue(tree, Key::kTreeFontColor, tree.palette().color(QPalette::Text),
                              QApplication::palette());
  return f;
}

NavigatorFont CurrentNodeEditorFont(const BodyEditor &node_editor) {
  NavigatorFont f;
  f.name = FontNameForSettings(node_editor.Style().font_name);
  f.size = node_editor.Style().font_size;
  f.color = EditorColorValue(node_editor, Key::kNodeEditorFontColor);
  return f;
}

ColorValue CurrentNodeEditorBackground(const BodyEditor &node_editor) {
  return EditorColorValue(node_editor, Key::kNodeEditorBkColor);
}

}  // namespace toburi::settings
