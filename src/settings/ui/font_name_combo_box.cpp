// Font families from the font system, filtered and sorted.
#include "settings/ui/font_name_combo_box.h"

#include <QFontDatabase>

#include "platform/cp932_codec.h"

namespace toburi::settings {
namespace {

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
    if ((filters & ffFixedPitch) && !QFontDatabase::isFixedPitch(family)) continue;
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
