// The options dialog: filling its controls from the settings file, storing them on OK.
#include "settings/ui/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/font_substitution.h"
#include "platform/help_topics.h"
#include "platform/ui/help_key.h"
#include "platform/ui/help_window.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"
#include "settings/settings_access.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/color_swatch.h"
#include "settings/ui/flat_tab_bar.h"
#include "settings/ui/font_name_combo_box.h"
#include "settings/ui/font_names.h"
#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// The dialog's own font: "ＭＳ Ｐゴシック" 12 pixels, drawn with the family it stands for.
QFont DialogFont() {
  QFont font(QString::fromStdString(SubstituteFontFamily("ＭＳ Ｐゴシック")));
  // Pixels rather than points, so the screen's logical DPI does not change the text size.
  font.setPixelSize(12);
  return font;
}

// A navigator font as the file keeps it; a part the file lacks is the one the window shows.
NavigatorFont ReadNavigatorFont(const SettingsFile &file, KeyRef name, KeyRef size, KeyRef color,
                                const NavigatorFont &shown) {
  // Each part falls back on its own: a file that holds only the size 12 gives 12 together with the
  // name and colour of shown.
  NavigatorFont f;
  f.name = ReadTextOr(file, name, shown.name);
  f.size = ReadIntegerOr(file, size, shown.size);
  f.color = ReadColorOr(file, color, shown.color);
  return f;
}

// Two invalid colours count as the same, an invalid and a valid one do not. Comparing rgb() leaves
// out alpha and the colour model, which QColor's operator== would take as differences.
bool SameShownColor(const QColor &a, const QColor &b) {
  return a.isValid() == b.isValid() && (!a.isValid() || a.rgb() == b.rgb());
}

}  // namespace

OptionsPickers DefaultOptionsPickers() {
  OptionsPickers p;
  p.font = [](QWidget *parent, const QFont &font, const QColor &color) {
    return ChooseFont(parent, font, color, QStringLiteral("フォント"));
  };
  p.color = [](QWidget *parent, const QColor &color) { return ChooseColor(parent, color); };
  return p;
}

// Builds the controls but reads no settings; filling waits for the first show. prompter is kept by
// reference and must outlive the dialog, and main_window's body_editor pointer must still be valid
// at that first show. An empty show_help is replaced by ShowHelp, because calling an empty
// std::function throws. The pages come before the group loop, which looks for their group boxes,
// and ConnectPreview comes last, when the controls made here exist.
TdlgOptions::TdlgOptions(std::string settings_path, OptionsMainWindow main_window,
                         Prompter &prompter, std::function<void(int)> show_help, QWidget *parent)
    : QDialog(parent),
      settings_path_(std::move(settings_path)),
      main_window_(std::move(main_window)),
      prompter_(prompter),
      show_help_(show_help ? std::move(show_help) : std::function<void(int)>(ShowHelp)),
      pickers_(DefaultOptionsPickers()) {
  setWindowTitle(QStringLiteral("環境設定"));
  setFont(DialogFont());

  page_control_ = new QTabWidget(this);
  page_control_->addTab(BuildGeneralPage(), QStringLiteral("一般"));
  page_control_->addTab(BuildEditorPage(), QStringLiteral("エディタ"));

  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  btnHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [this] { show_help_(kHelpOptions); });
  GiveHelpKey(this, btnHelp);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);

  // Compact groups, as a dialog of this many switches needs.
  for (QGroupBox *group : findChildren<QGroupBox *>()) {
    // layout() is null for a group without one, and the two calls below would dereference it.
    if (!group->layout()) continue;
    group->layout()->setContentsMargins(8, 4, 8, 4);
    group->layout()->setSpacing(4);
  }

  auto *main = new QVBoxLayout(this);
  main->addWidget(page_control_);
  main->addLayout(buttons);
  // The layout keeps the dialog at its size hint, so it also follows when a label is shown or
  // hidden.
  main->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog

  ConnectPreview();
}

TdlgOptions::~TdlgOptions() = default;

void TdlgOptions::showEvent(QShowEvent *event) {
  // Filled at the first show only, so hiding and showing the dialog again keeps what the user has
  // changed.
  if (!filled_) {
    filled_ = true;
    FillOptionsDialog();
    page_control_->setCurrentIndex(0);
    editor_tabs_->setCurrentIndex(0);
    // Subtracting half the dialog from the centre of the free area gives the top left corner: a
    // 600 by 500 dialog in 1920 by 1040 goes to (959,519) - (299,249) = (660,270). This has to
    // precede QDialog::showEvent, which picks a place itself for a dialog that has not been moved.
    if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

// Each control is set as the user would set it, so the sample follows every step; the order
// is what makes a stored "RightWrap" win over the "固定" that the wrap width selects.
void TdlgOptions::FillOptionsDialog() {
  const SettingsFile file(settings_path_);
  const OptionsMainWindow &mw = main_window_;
  ckbRestore->setChecked(ReadBoolean(file, Key::kFormRestore, Reader::kDialog));  // 1
  ckbSmallButtons->setChecked(ReadBoolean(file, Key::kToolBarSmallButtons, Reader::kDialog));
  (mw.html_extension == ".html" ? rbHtml : rbHtm)->setChecked(true);                    // 3
  ckbDirectEdit->setChecked(ReadBoolean(file, Key::kTreeDirectEdit, Reader::kDialog));  // 4
  ckbTreeIJKL->setChecked(ReadBoolean(file, Key::kTreeEnableIJKL, Reader::kDialog));

  const NavigatorFont tree = ReadNavigatorFont(file, Key::kTreeFontName, Key::kTreeFontSize,
                                               Key::kTreeFontColor, mw.tree_font);  // 5
  // The name's bytes are kept beside the label, which shows them decoded; storing writes these
  // bytes, so a name the user leaves alone goes back unchanged.
  tree_font_name_ = tree.name;
  ShowNavigatorFont(lblTreeFontName, lblTreeFontSize, swTreeFontColor, tree);
  const NavigatorFont node =
      ReadNavigatorFont(file, Key::kNodeEditorFontName, Key::kNodeEditorFontSize,
                        Key::kNodeEditorFontColor, mw.node_editor_font);  // 6
  node_font_name_ = node.name;
  ShowNavigatorFont(lblNodeFontName, lblNodeFontSize, swNodeFontColor, node);
  swNodeBkColor->SetValue(ReadColorOr(file, Key::kNodeEditorBkColor, mw.node_editor_background));

  // The sample takes the editor settings first, and many controls below are then set from it
  // instead of from the file. Missing keys are thereby settled in one place: by the main window's
  // editor, or by the sample itself when there is none.
  ApplyEditorSettings(file, *sample_, mw.body_editor ? *mw.body_editor : *sample_);  // 7
  ckbCanTab->setChecked(sample_->WantTabs());                                        // 8
  seTabCount->setValue(sample_->TabWidth());
  ckbTabToSpace->setChecked(ReadBoolean(file, Key::kEditorTabToSpace));  // 9
  seWrapCount->setValue(sample_->WrapByte());                            // 10
  // "RightWrap" is asked first: with both flags set the right edge wins, with "WordWrap" alone the
  // fixed width is chosen, and with neither there is no wrapping. The wrap width must already be
  // set, as its spin field selects a button too.
  if (ReadBoolean(file, Key::kEditorRightWrap))                          // 11
    rbRightWrap->setChecked(true);
  else if (ReadBoolean(file, Key::kEditorWordWrap))
    rbFixedWrap->setChecked(true);
  else
    rbNoWrap->setChecked(true);
  ckbFreeCaret->setChecked(sample_->FreeCaret());                      // 12
  // The box has two states for several modes: every mode other than DontCare ticks it.
  ckbImeOpen->setChecked(sample_->GetImeMode() != ImeMode::DontCare);  // 13
  // 14: no entry for a name the list does not hold; the sample keeps that name.
  cbFontName->setCurrentIndex(cbFontName->findText(sample_->Style().font_name, Qt::MatchExactly));
  // Needs the combo box and the sample both settled, since it compares the two.
  ShowFontStandIn();
  seFontSize->setValue(sample_->Style().font_size);           // 15
  ckbRetMark->setChecked(sample_->Style().ret_mark.visible);  // 16
  ckbEofMark->setChecked(sample_->Style().eof_mark.visible);
  seLineMargin->setValue(sample_->Style().margin_line);  // 17
  seCharacterMargin->setValue(sample_->Style().margin_character);
  (ReadText(file, Key::kEditorCaretStyle) == DefaultText(Key::kEditorCaretStyle)  // 18
       ? rbCaretDefault
       : rbCaretBrief)
      ->setChecked(true);
  ckbCursorLine->setChecked(sample_->Style().underline.visible);       // 19
  ckbShowRuler->setChecked(ReadBoolean(file, Key::kEditorShowRuler));  // 20
  (ReadInteger(file, Key::kEditorRulerRange) == 10 ? rbRuler10 : rbRuler8)->setChecked(true);
  ckbShowLineNo->setChecked(ReadBoolean(file, Key::kEditorShowLineNo));  // 21
  (ReadInteger(file, Key::kEditorLineNoMode) != 0 ? rbLineNoLine : rbLineNoRow)->setChecked(true);
}

// Writes every key in order; the settings file skips every write after one it could not
// make, so a refused write leaves the keys after it as they were.
bool TdlgOptions::StoreOptionsDialog() {
  // Every key goes to the disk as it is written: a moment's wait on a slow disk.
  const WaitCursor wait;
  SettingsFile file(settings_path_);
  // Editor values come mostly from the sample, which the controls change as the user works.
  // Tab-to-space, right-edge wrapping and the input method flag are taken from their controls
  // instead.
  const BodyEditor &s = *sample_;
  const EditorStyle &st = s.Style();
  WriteBoolean(file, Key::kFormRestore, ckbRestore->isChecked());  // 1
  WriteBoolean(file, Key::kToolBarSmallButtons, ckbSmallButtons->isChecked());
  WriteText(file, Key::kHtmlExtType, rbHtm->isChecked() ? ".htm" : ".html");  // 2
  WriteBoolean(file, Key::kTreeDirectEdit, ckbDirectEdit->isChecked());       // 3
  WriteBoolean(file, Key::kTreeEnableIJKL, ckbTreeIJKL->isChecked());
  WriteText(file, Key::kTreeFontName, tree_font_name_);
  // The size has no variable of its own: the label's text, written by ShowNavigatorFont, is parsed
  // back here.
  WriteInteger(file, Key::kTreeFontSize, lblTreeFontSize->text().toInt());
  // Value() is the settings value, not the QColor on screen that Shown() gives.
  WriteColor(file, Key::kTreeFontColor, swTreeFontColor->Value());
  WriteText(file, Key::kNodeEditorFontName, node_font_name_);  // 4
  WriteInteger(file, Key::kNodeEditorFontSize, lblNodeFontSize->text().toInt());
  WriteColor(file, Key::kNodeEditorFontColor, swNodeFontColor->Value());
  WriteColor(file, Key::kNodeEditorBkColor, swNodeBkColor->Value());
  WriteBoolean(file, Key::kEditorCanTab, s.WantTabs());  // 5
  WriteInteger(file, Key::kEditorTabCount, s.TabWidth());
  WriteBoolean(file, Key::kEditorTabToSpace, ckbTabToSpace->isChecked());
  WriteBoolean(file, Key::kEditorWordWrap, s.WordWrap());
  WriteInteger(file, Key::kEditorWrapByte, s.WrapByte());
  // Written apart from "WordWrap", which comes from the sample; when the dialog is filled again,
  // this flag takes precedence over that one.
  WriteBoolean(file, Key::kEditorRightWrap, rbRightWrap->isChecked());
  WriteBoolean(file, Key::kEditorFreeCaret, s.FreeCaret());
  WriteBoolean(file, Key::kEditorIMEOpen, ckbImeOpen->isChecked());
  // The main window takes the tab-to-space and right-edge flags from the file with the rest,
  // in ApplySettings, so a write refused below leaves it wholly as it was.
  WriteText(file, Key::kEditorFontName, FontNameForSettings(st.font_name));  // 7
  WriteInteger(file, Key::kEditorFontSize, st.font_size);
  WriteBoolean(file, Key::kEditorRetVisible, st.ret_mark.visible);
  WriteBoolean(file, Key::kEditorEofVisible, st.eof_mark.visible);
  WriteInteger(file, Key::kEditorLineMargin, st.margin_line);
  WriteInteger(file, Key::kEditorCharacterMargin, st.margin_character);
  WriteText(file, Key::kEditorCaretStyle,
            st.caret_style == toburi::CaretStyle::Brief ? "csBrief" : "csDefault");
  WriteBoolean(file, Key::kEditorCursorLine, st.underline.visible);
  WriteBoolean(file, Key::kEditorShowRuler, st.ruler.visible);
  WriteInteger(file, Key::kEditorRulerRange, st.ruler.gauge_range);
  WriteBoolean(file, Key::kEditorShowLineNo, st.leftbar.visible);
  // 1 stands for line numbering and 0 for the other mode; filling takes any non-zero number as 1.
  WriteInteger(file, Key::kEditorLineNoMode, st.leftbar.mode == LineNumberMode::Line ? 1 : 0);
  for (Key key : {Key::kEditorBkColor, Key::kEditorFontColor, Key::kEditorSelectColor,  // 8
                  Key::kEditorSelectBkColor, Key::kEditorRetColor, Key::kEditorEofColor,
                  Key::kEditorUnderLineColor, Key::kEditorRulerBkColor, Key::kEditorRulerColor,
                  Key::kEditorLineNoBkColor, Key::kEditorLineNoColor})
    WriteColor(file, key, EditorColorValue(s, key));
  // One check after the last key is enough, because a failure stays in file and the writes after
  // it do nothing.
  if (!file.ok()) {
    prompter_.Error(this, QString::fromStdString(file.error_message()));
    return false;
  }
  return true;
}

// A refused write closes the dialog the way Cancel does, after StoreOptionsDialog has shown the
// message. stored_ is what RunOptionsDialog returns once the dialog is closed.
void TdlgOptions::OkClicked() {
  stored_ = StoreOptionsDialog();
  if (stored_)
    accept();
  else
    reject();
}

// Updates only the controls; the caller keeps the name's bytes in tree_font_name_ or
// node_font_name_. The tooltip appears only when the name is drawn with another family, and is
// cleared otherwise so that none remains from an earlier font.
void TdlgOptions::ShowNavigatorFont(QLabel *name, QLabel *size, ColorSwatch *color,
                                    const NavigatorFont &f) {
  const QString shown = FontNameFromSettings(f.name);
  name->setText(shown);
  const QString family = QString::fromStdString(SubstituteFontFamily(shown.toStdString()));
  name->setToolTip(family != shown ? QStringLiteral("%1 で表示").arg(family) : QString());
  size->setText(QString::number(f.size));
  color->SetValue(f.color);
}

// Serves both navigator fonts: the label passed as name decides which stored name is changed, and
// any label other than lblTreeFontName means the node editor's. size and color must belong to the
// same font, as nothing here checks that.
void TdlgOptions::ChooseNavigatorFont(QLabel *name, QLabel *size, ColorSwatch *color) {
  std::string &name_bytes = name == lblTreeFontName ? tree_font_name_ : node_font_name_;
  QFont initial(FontNameFromSettings(name_bytes));
  // toInt() gives 0 for text that is not a number, and QFont does not accept a point size below 1.
  initial.setPointSize(std::max(size->text().toInt(), 1));
  std::optional<FontChoice> choice = pickers_.font(this, initial, color->Shown());
  // Cancelling the picker leaves the name, the labels and the swatch as they were.
  if (!choice) return;
  // Bold, italic and the effects are the dialog's own: only name, size and colour are kept.
  NavigatorFont f;
  f.name = FontNameForSettings(choice->font.family());
  f.size = choice->font.pointSize();
  // If the picked colour looks the same as before, the old settings value is kept. Values are
  // turned into screen colours through a palette, so converting the QColor back could replace the
  // stored value with a different one that merely looks alike.
  f.color =
      SameShownColor(choice->color, color->Shown()) ? color->Value() : ToColorValue(choice->color);
  // name_bytes refers to the member itself, so this line is what StoreOptionsDialog will write;
  // the call below only brings the labels and swatch into step.
  name_bytes = f.name;
  ShowNavigatorFont(name, size, color, f);
}

// The sample's name is the one that counts, as it can be a name the list does not hold. In that
// case filling leaves the combo box at index -1, and the label tells what is drawn instead. With
// the name listed and selected there is nothing to explain, and the label is hidden.
void TdlgOptions::ShowFontStandIn() {
  const QString name = sample_->Style().font_name;
  if (cbFontName->currentIndex() >= 0 && cbFontName->currentText() == name) {
    lblFontStandIn->hide();
    return;
  }
  // An empty result selects the "not installed" message; otherwise the label names the family that
  // stands in.
  const QString family = InstalledFamilyFor(name);
  lblFontStandIn->setText(family.isEmpty()
                              ? QStringLiteral("「%1」はインストールされていません").arg(name)
                              : QStringLiteral("「%1」→ %2 で表示").arg(name, family));
  lblFontStandIn->show();
}

bool RunOptionsDialog(QWidget *parent, const std::string &settings_path,
                      const OptionsMainWindow &main_window, Prompter &prompter,
                      std::function<void(int)> show_help) {
  TdlgOptions dialog(settings_path, main_window, prompter, std::move(show_help), parent);
  // The result of exec() is not needed: Stored() holds the outcome, and it is read before the
  // dialog is destroyed on return.
  dialog.exec();
  return dialog.Stored();
}

}  // namespace toburi::settings
