// Colour values remembered as dynamic properties of the control.
#include "settings/ui/applied_colors.h"

#include <QEvent>
#include <QVariant>
#include <string>

#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// Keeps the settings value behind a control's colour in a dynamic property named after the key's
// section and name, and puts colours on again when the palette changes. RememberColor writes the
// property; AppliedColorValue trusts it while it still converts to the colour shown.
// FollowPaletteChanges hangs one event filter on the control, which runs the stored function on
// each palette change.
std::string PropertyName(Key key) {
  const KeySpec &spec = Spec(key);
  return "toburiSetting." + std::string(spec.section) + "." + std::string(spec.name);
}

// Two invalid colours count as equal whatever their components, so a value that shows as no colour
// still matches.
bool SameColor(const QColor &a, const QColor &b) {
  return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

// Watches a control for palette changes and gives its colours again.
class PaletteFollower : public QObject {
 public:
  // The control is the parent, so the filter is deleted together with it.
  explicit PaletteFollower(QWidget &control) : QObject(&control) {
    setObjectName(QStringLiteral("toburiPaletteFollower"));
    control.installEventFilter(this);
  }
  void SetReapply(std::function<void()> reapply) { reapply_ = std::move(reapply); }

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    // Giving the colours again may set the control's palette, which is a change too.
    if (event->type() == QEvent::PaletteChange && reapply_ && !reapplying_) {
      // Setting a palette delivers its change event at once, inside reapply_; the flag stops that
      // nested event from starting another round.
      reapplying_ = true;
      reapply_();
      reapplying_ = false;
    }
    // False passes the event on, so the control still handles its own palette change.
    return false;
  }

 private:
  std::function<void()> reapply_;
  bool reapplying_ = false;
};

}  // namespace

std::optional<ColorValue> RememberedColor(const QObject &control, Key key) {
  QVariant remembered = control.property(PropertyName(key).c_str());
  // An invalid variant means the property was not set, which keeps a remembered 0 apart from
  // nothing remembered.
  if (!remembered.isValid()) return std::nullopt;
  return static_cast<ColorValue>(remembered.toUInt());
}

void FollowPaletteChanges(QWidget &control, std::function<void()> reapply) {
  // Direct children only, so that the follower of a control nested inside this one is not taken
  // for its own.
  auto *follower = control.findChild<PaletteFollower *>(QStringLiteral("toburiPaletteFollower"),
                                                        Qt::FindDirectChildrenOnly);
  if (!follower) follower = new PaletteFollower(control);
  follower->SetReapply(std::move(reapply));
}

void RememberColor(QObject &control, Key key, ColorValue value) {
  control.setProperty(PropertyName(key).c_str(), QVariant::fromValue<uint>(value));
}

ColorValue AppliedColorValue(const QObject &control, Key key, const QColor &shown,
                             const QPalette &palette) {
  // The remembered value is converted with the palette given here, so shown must come from the
  // same palette; otherwise an unchanged system colour falls through to its RGB value.
  if (std::optional<ColorValue> value = RememberedColor(control, key))
    if (SameColor(ToQColor(*value, palette), shown)) return *value;
  return ToColorValue(shown);
}

}  // namespace toburi::settings
