// Font families from the font system, filtered and sorted.
#include "settings/ui/font_name_combo_box.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include "platform/cp932_codec.h"

namespace toburi::settings {
namespace {

// Fixed pitch as the editor needs it: every single-byte character one width. Qt's own flag
// misses dual-width Japanese families (Noto Sans Mono CJK, IPAGothic), whose full-width
// characters take two cells, so those are measured.
bool MeasuresFixedPitch(const QString &family) {
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) return false;
  const QFontMetricsF m(font);
  const qreal width = m.horizontalAdvance(QLatin1Char('M'));
  if (width <= 0) return false;
  for (QChar c : QStringLiteral("il.W0 _"))
    if (qAbs(m.horizontalAdvance(c) - width) > 0.01) return false;
  return true;
}

// Measuring loads the face, so each family is measured once per run.
bool IsFixedPitchFamily(const QString &family) {
  if (QFontDatabase::isFixedPitch(family)) return true;
  static QHash<QString, bool> measured;
  auto it = measured.constFind(family);
  if (it == measured.constEnd()) it = measured.insert(family, MeasuresFixedPitch(family));
  return *it;
}

bool HoldsInCp932(const QString &name) {
  bool lossy = false;
  cp932::EncodeFromUtf16(name.toStdU16String(), &lossy);
  return !lossy;
}

}  // namespace

TFontNameComboBox::TFontNameComboBox(QWidget *parent) : QComboBox(parent) {
  setEditable(false);
}

QStringList TFontNameComboBox::FamiliesPassing(TFilters filters) {
  QStringList names;
  for (const QString &family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    if ((filters & ffFixedPitch) && !IsFixedPitchFamily(family)) continue;
    if ((filters & ffTrueType) && !QFontDatabase::isSmoothlyScalable(family)) continue;
    if ((filters & ffNoVertical) && family.startsWith(QLatin1Char('@'))) continue;
    if (!HoldsInCp932(family)) continue;
    names << family;
  }
  names.sort(Qt::CaseInsensitive);
  names.removeDuplicates();
  return names;
}

void TFontNameComboBox::RebuildList() {
  clear();
  addItems(FamiliesPassing(filters_));
}

}  // namespace toburi::settings
