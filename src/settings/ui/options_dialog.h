// The options dialog ("環境設定"): every setting that is not window layout, with a sample
// editor that shows the editor settings at once. It reads the settings file when it is shown
// and writes it only on OK; the main window then reads the whole file back.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>
#include <string>

#include "editor/ui/body_editor.h"
#include "platform/ui/spin_field.h"
#include "settings/color_text.h"
#include "settings/settings_file.h"
#include "settings/ui/font_color_dialog.h"
#include "settings/ui/navigator_fonts.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace toburi {
class Prompter;
}

namespace toburi::settings {

class ColorSwatch;
class FlatTabBar;
class TFontNameComboBox;

// What the dialog reads of the main window: the "current" defaults of missing keys.
struct OptionsMainWindow {
  const BodyEditor *body_editor = nullptr;  // not owned; [EDITOR] keys that are missing
  NavigatorFont tree_font;                  // [TREE] font keys that are missing
  NavigatorFont node_editor_font;           // [NODE_EDITOR] font keys that are missing
  ColorValue node_editor_background = 0;    // [NODE_EDITOR] "BkColor" when missing
  std::string html_extension = ".html";     // the extension HTML export uses now
};

// The pickers the dialog opens; the program's font dialog and QColorDialog unless a test
// gives others.
struct OptionsPickers {
  std::function<std::optional<FontChoice>(QWidget *parent, const QFont &, const QColor &)> font;
  std::function<std::optional<QColor>(QWidget *parent, const QColor &)> color;
};
OptionsPickers DefaultOptionsPickers();

class TdlgOptions : public QDialog {
  Q_OBJECT

 public:
  // show_help opens a help context; the program's ShowHelp when none is given.
  TdlgOptions(std::string settings_path, OptionsMainWindow main_window, Prompter &prompter,
              std::function<void(int)> show_help = {}, QWidget *parent = nullptr);
  ~TdlgOptions() override;

  void SetPickers(OptionsPickers pickers) { pickers_ = std::move(pickers); }

  // True after OK wrote every key; false after Cancel or a refused write.
  bool Stored() const { return stored_; }

  // The controls, by their roles, for the tests that drive them.
  QTabWidget *PageControl() const { return page_control_; }
  FlatTabBar *EditorTabs() const { return editor_tabs_; }
  QStackedWidget *EditorPages() const { return editor_pages_; }
  BodyEditor *SampleEditor() const { return sample_; }
  QCheckBox *ckbRestore = nullptr;
  QCheckBox *ckbOpenLastFile = nullptr;
  QCheckBox *ckbSmallButtons = nullptr;
  QRadioButton *rbHtml = nullptr;
  QRadioButton *rbHtm = nullptr;
  QCheckBox *ckbDirectEdit = nullptr;
  QCheckBox *ckbTreeIJKL = nullptr;
  QCheckBox *ckbImeOpen = nullptr;
  QLabel *lblTreeFontName = nullptr;
  QLabel *lblTreeFontSize = nullptr;
  ColorSwatch *swTreeFontColor = nullptr;  // hidden: the tree colour goes by the font dialog
  QPushButton *btnTreeFont = nullptr;
  QLabel *lblNodeFontName = nullptr;
  QLabel *lblNodeFontSize = nullptr;
  ColorSwatch *swNodeFontColor = nullptr;
  QPushButton *btnNodeFont = nullptr;
  ColorSwatch *swNodeBkColor = nullptr;
  QPushButton *btnNodeBkColor = nullptr;
  // "動作"
  QCheckBox *ckbCanTab = nullptr;
  SpinField *seTabCount = nullptr;
  QCheckBox *ckbTabToSpace = nullptr;
  QRadioButton *rbRightWrap = nullptr;
  QRadioButton *rbFixedWrap = nullptr;
  SpinField *seWrapCount = nullptr;
  QRadioButton *rbNoWrap = nullptr;
  QCheckBox *ckbFreeCaret = nullptr;
  // "表示"
  TFontNameComboBox *cbFontName = nullptr;
  QLabel *lblFontStandIn = nullptr;  // which family a substituted or missing name shows as
  SpinField *seFontSize = nullptr;
  SpinField *seLineMargin = nullptr;
  SpinField *seCharacterMargin = nullptr;
  QCheckBox *ckbRetMark = nullptr;
  QCheckBox *ckbEofMark = nullptr;
  QRadioButton *rbCaretDefault = nullptr;
  QRadioButton *rbCaretBrief = nullptr;
  QCheckBox *ckbCursorLine = nullptr;
  QCheckBox *ckbShowLineNo = nullptr;
  QRadioButton *rbLineNoRow = nullptr;
  QRadioButton *rbLineNoLine = nullptr;
  QCheckBox *ckbShowRuler = nullptr;
  QRadioButton *rbRuler8 = nullptr;
  QRadioButton *rbRuler10 = nullptr;
  // "色"
  QListWidget *ColorItemList = nullptr;
  ColorSwatch *swTextColor = nullptr;
  QPushButton *btnTextColor = nullptr;
  QLabel *lblBackColor = nullptr;
  ColorSwatch *swBackColor = nullptr;
  QPushButton *btnBackColor = nullptr;
  QPushButton *btnUnifyBackground = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnHelp = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // Layout (options_dialog_layout.cpp).
  QWidget *BuildGeneralPage();
  QWidget *BuildEditorPage();
  QWidget *BuildBehaviourPage();
  QWidget *BuildDisplayPage();
  QWidget *BuildColorPage();
  void ConnectPreview();

  // Filling and storing (options_dialog.cpp).
  void FillOptionsDialog();
  bool StoreOptionsDialog();
  void OkClicked();
  void ChooseNavigatorFont(QLabel *name, QLabel *size, ColorSwatch *color);
  void ShowNavigatorFont(QLabel *name, QLabel *size, ColorSwatch *color, const NavigatorFont &f);
  void ShowFontStandIn();

  // Live preview on the sample (options_dialog_preview.cpp).
  void ChangeSampleStyle(const std::function<void(EditorStyle &)> &change);
  void WrapSpinChanged(int value);
  void FontNameChosen(int index);
  void ShowLineNumbersToggled(bool on);
  void ShowRulerToggled(bool on);

  // Colour page (options_dialog_colors.cpp).
  void ColorPageShown();
  void ColorEntrySelected(int entry);
  void ChooseEntryColor(bool background);
  void UnifyBackgrounds();

  std::string settings_path_;
  OptionsMainWindow main_window_;
  Prompter &prompter_;
  std::function<void(int)> show_help_;
  OptionsPickers pickers_;
  bool filled_ = false;
  bool stored_ = false;

  QTabWidget *page_control_ = nullptr;
  FlatTabBar *editor_tabs_ = nullptr;
  QStackedWidget *editor_pages_ = nullptr;
  QWidget *color_page_ = nullptr;
  BodyEditor *sample_ = nullptr;
  std::string tree_font_name_;  // CP932, shown in lblTreeFontName
  std::string node_font_name_;
};

// Creates the dialog, shows it modally and destroys it. show_help opens a help context (the
// program's ShowHelp when none is given). True when OK wrote the settings file:
// the main window then applies the whole file (ApplySettings). After Cancel, or a write the
// file system refused (its message has been shown), nothing is to be applied.
bool RunOptionsDialog(QWidget *parent, const std::string &settings_path,
                      const OptionsMainWindow &main_window, Prompter &prompter,
                      std::function<void(int)> show_help = {});

}  // namespace toburi::settings
