// One of the preview window's four print fonts: its caption, the "設定" button that opens the
// font dialog, and a sample box showing sample characters in the font.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "printing/print_options.h"

class QLabel;
class QPushButton;

namespace toburi {

// Opens a font dialog on font; the chosen font, or nothing when cancelled.
using FontChooser = std::function<std::optional<PrintFont>(QWidget *parent, const PrintFont &)>;

// The program's font dialog (with its colour control) for a print font: face, size in whole
// points, style and colour come back; the character set stays.
std::optional<PrintFont> ChoosePrintFont(QWidget *parent, const PrintFont &font);

class FontBox : public QWidget {
  Q_OBJECT

 public:
  // sample_name names the sample box (moMain, moTitle1, ...).
  FontBox(const QString &caption, const QString &sample_name, const PrintFont &font,
          QWidget *parent = nullptr);

  // The font the layout uses: the sample box's own.
  const PrintFont &font() const { return font_; }
  void SetFont(const PrintFont &font);

  QPushButton *SetButton() const { return set_button_; }
  QLabel *Sample() const { return sample_; }

 signals:
  // "設定" was pressed.
  void ChooseRequested();

 private:
  void ShowSample();

  PrintFont font_;
  QPushButton *set_button_;
  QLabel *sample_;
};

}  // namespace toburi
