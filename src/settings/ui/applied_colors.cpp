// Colour values remembered as dynamic properties of the control.
#include "settings/ui/applied_colors.h"

#include <QVariant>
#include <string>

#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// Ties a settings value to the control showing it, through a dynamic property named from the key's
// section and name, so that like-named keys of two sections stay apart. Writing stores the value
// as a number. Reading uses it only while it still converts to the colour shown, and otherwise
// derives a value from that colour.
std::string PropertyName(Key key) {
  const KeySpec &spec = Spec(key);
  return "toburiSetting." + std::string(spec.section) + "." + std::string(spec.name);
}

// Two invalid colours count as equal, so a remembered value that shows as no colour is kept too.
bool SameColor(const QColor &a, const QColor &b) {
  return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

}  // namespace

void RememberColor(QObject &control, Key key, ColorValue value) {
  control.setProperty(PropertyName(key).c_str(), QVariant::fromValue<uint>(value));
}

ColorValue AppliedColorValue(const QObject &control, Key key, const QColor &shown,
                             const QPalette &palette) {
  QVariant remembered = control.property(PropertyName(key).c_str());
  if (remembered.isValid()) {
    auto value = static_cast<ColorValue>(remembered.toUInt());
    if (SameColor(ToQColor(value, palette), shown)) return value;
  }
  return ToColorValue(shown);
}

}  // namespace toburi::settings
