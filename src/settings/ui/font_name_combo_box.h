// A drop-down list of the installed font families, narrowed by filters.
#pragma once

#include <QComboBox>
#include <QFlags>
#include <QStringList>

namespace toburi::settings {

class TFontNameComboBox : public QComboBox {
  Q_OBJECT

 public:
  enum TFilter {
    ffFixedPitch = 0x1,  // only families whose single-byte characters share one width
    ffTrueType = 0x2,    // only outline families that scale smoothly (TrueType, OpenType)
    ffNoVertical = 0x4,  // no family whose name begins with "@"
  };
  Q_DECLARE_FLAGS(TFilters, TFilter)

  explicit TFontNameComboBox(QWidget *parent = nullptr);

  TFilters Filters() const { return filters_; }
  // Takes effect at the next RebuildList().
  void SetFilters(TFilters filters) { filters_ = filters; }

  // Empties the list and fills it, sorted, with the installed families that pass the filters.
  // Families whose names the settings file (CP932) cannot hold are left out: they could not
  // be named again.
  void RebuildList();

  // The families of the font system that pass the filters, sorted.
  static QStringList FamiliesPassing(TFilters filters);

 private:
  TFilters filters_ = ffNoVertical;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFontNameComboBox::TFilters)

}  // namespace toburi::settings
