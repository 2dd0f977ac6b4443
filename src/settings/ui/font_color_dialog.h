// The program's font dialog: family, style, size and effects as Qt's font dialog offers them,
// plus the text colour, which Qt's has no place for.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace toburi::settings {

struct FontChoice {
  // Family, weight, italic, underline, strike-out and size in points. The family is the one
  // the caller gave (a name the settings keep, such as "ＭＳ ゴシック") unless the user picked
  // another one from the list.
  QFont font;
  QColor color;
};

// Shows the dialog modally; the choice on OK, nothing on ｷｬﾝｾﾙ. An initial font given in
// pixels is shown in points at the screen's resolution.
std::optional<FontChoice> ChooseFont(QWidget *parent, const QFont &initial, const QColor &color,
                                     const QString &title);

// The colour picker (QColorDialog); the chosen colour on OK, nothing on cancel.
std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initial,
                                  const QString &title = QString());

class FontColorDialog : public QDialog {
  Q_OBJECT

 public:
  FontColorDialog(const QFont &initial, const QColor &color, const QString &title,
                  QWidget *parent = nullptr);

  FontChoice Choice() const;

  // Opens the colour picker from the colour button; QColorDialog unless replaced (tests).
  using ColorPicker = std::function<std::optional<QColor>(QWidget *parent, const QColor &)>;
  void SetColorPicker(ColorPicker picker) { pick_color_ = std::move(picker); }

  // The lists, for tests that drive them with keys.
  QListWidget *FamilyList() const { return family_list_; }
  QListWidget *StyleList() const { return style_list_; }
  QLineEdit *SizeEdit() const { return size_edit_; }
  QPushButton *ColorButton() const { return color_button_; }
  // The note under the family list that names the family a substituted name stands for.
  QLabel *StandInNote() const { return stand_in_note_; }

 private:
  void BuildLayout();
  void FillFamilies();
  void SelectInitial(const QFont &initial);
  void FamilyChanged();
  void StyleChanged();
  void SizeListChanged();
  void SizeEdited();
  void PickColor();
  void ShowColor();
  void UpdateSample();
  QString CurrentFamily() const;
  int CurrentSize() const;

  QString given_family_;    // the caller's family name, kept unless another one is picked
  QString given_shown_as_;  // the list entry that name was shown as
  QFont::Weight initial_weight_;
  bool initial_italic_;
  QLineEdit *family_edit_ = nullptr;
  QListWidget *family_list_ = nullptr;
  QLabel *stand_in_note_ = nullptr;
  QLineEdit *style_edit_ = nullptr;
  QListWidget *style_list_ = nullptr;
  QLineEdit *size_edit_ = nullptr;
  QListWidget *size_list_ = nullptr;
  QCheckBox *strike_out_ = nullptr;
  QCheckBox *underline_ = nullptr;
  QPushButton *color_button_ = nullptr;
  QLabel *sample_ = nullptr;
  QColor color_;
  QString wanted_style_;  // the style to keep selected when the family changes
  bool filling_ = false;
  bool typing_ = false;
  ColorPicker pick_color_;
};

// The family the list shows for a font name: the name itself when it is installed, else the
// installed family it is drawn with (the substitution table's); empty when neither is.
QString InstalledFamilyFor(const QString &name);

}  // namespace toburi::settings
