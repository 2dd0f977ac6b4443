// The options dialog's live preview: every control of the editor pages acts on the sample
// editor at once, and the colour page shows and sets the sample's colours.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "platform/ui/prompter.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/color_swatch.h"
#include "settings/ui/flat_tab_bar.h"
#include "settings/ui/font_name_combo_box.h"
#include "settings/ui/options_dialog.h"
#include "settings/ui/qt_colors.h"

namespace toburi::settings {
namespace {

// Binds the dialog's controls to the sample editor. Some signals go straight to its setters;
// others copy its style, change one part and set it back through ChangeSampleStyle. The sample's
// style holds the editor colours being chosen: the colour page fills its swatches from it and
// writes picks back into it. ConnectPreview must run once, after the pages and the sample exist,
// because it dereferences them and a second run would double the connections.
constexpr int kColorPage = 2;

// The colour list's entries: the key of the text colour and of the background each shows.
struct ColorEntry {
  Key text;
  Key back;
  bool back_shown;  // entries without a background of their own show the editor's, hidden
};
// The row of ColorItemList is the index here. Row 3, for example, takes its text colour from
// kEditorEofColor and hides the background controls, while the background swatch still holds the
// editor's own background.
constexpr std::array<ColorEntry, 7> kColorEntries = {{
    {Key::kEditorFontColor, Key::kEditorBkColor, true},          // 通常の文字
    {Key::kEditorSelectColor, Key::kEditorSelectBkColor, true},  // 選択中の文字
    {Key::kEditorRetColor, Key::kEditorBkColor, false},          // 改行文字
    {Key::kEditorEofColor, Key::kEditorBkColor, false},          // EOF
    {Key::kEditorUnderLineColor, Key::kEditorBkColor, false},    // カーソルライン
    {Key::kEditorRulerColor, Key::kEditorRulerBkColor, true},    // ルーラ
    {Key::kEditorLineNoColor, Key::kEditorLineNoBkColor, true},  // 行番号
}};

// Compares what is seen, leaving out alpha. Validity is checked first because an invalid QColor
// reports black from rgb(): "no colour" and real black differ, while two invalid colours match.
bool SameShownColor(const QColor &a, const QColor &b) {
  return a.isValid() == b.isValid() && (!a.isValid() || a.rgb() == b.rgb());
}

// Runs f only when the button becomes selected: radio buttons act on selection.
template <typename F>
void OnSelected(QRadioButton *button, QObject *context, F f) {
  // An exclusive change makes toggled fire twice, once for the button that loses the selection and
  // once for the one that gains it; the test drops the first. Unlike clicked, toggled also fires
  // when code calls setChecked, so the sample follows that as well.
  QObject::connect(button, &QRadioButton::toggled, context, [f](bool on) {
    if (on) f();
  });
}

}  // namespace

// Works on a copy and hands the finished style over in one piece. The change runs before this
// returns, so callers may pass lambdas that capture their locals by reference.
void TdlgOptions::ChangeSampleStyle(const std::function<void(EditorStyle &)> &change) {
  EditorStyle style = sample_->Style();
  change(style);
  sample_->SetStyle(style);
}

void TdlgOptions::ConnectPreview() {
  BodyEditor *s = sample_;

  // "動作"
  connect(ckbCanTab, &QCheckBox::toggled, s, &BodyEditor::SetWantTabs);
  connect(seTabCount, &SpinField::valueChanged, s, &BodyEditor::SetTabWidth);
  OnSelected(rbRightWrap, this, [s] { s->SetWordWrap(true); });
  OnSelected(rbFixedWrap, this, [s] { s->SetWordWrap(true); });
  OnSelected(rbNoWrap, this, [s] { s->SetWordWrap(false); });
  connect(seWrapCount, &SpinField::valueChanged, this, [this](int v) { WrapSpinChanged(v); });
  connect(ckbFreeCaret, &QCheckBox::toggled, s, &BodyEditor::SetFreeCaret);

  // "表示"
  connect(cbFontName, &QComboBox::currentIndexChanged, this, [this](int i) { FontNameChosen(i); });
  connect(seFontSize, &SpinField::valueChanged, this,
          [this](int v) { ChangeSampleStyle([v](EditorStyle &st) { st.font_size = v; }); });
  connect(seLineMargin, &SpinField::valueChanged, this,
          [this](int v) { ChangeSampleStyle([v](EditorStyle &st) { st.margin_line = v; }); });
  connect(seCharacterMargin, &SpinField::valueChanged, this,
          [this](int v) { ChangeSampleStyle([v](EditorStyle &st) { st.margin_character = v; }); });
  connect(ckbRetMark, &QCheckBox::toggled, this, [this](bool on) {
    ChangeSampleStyle([on](EditorStyle &st) { st.ret_mark.visible = on; });
  });
  connect(ckbEofMark, &QCheckBox::toggled, this, [this](bool on) {
    ChangeSampleStyle([on](EditorStyle &st) { st.eof_mark.visible = on; });
  });
  OnSelected(rbCaretDefault, this, [this] {
    ChangeSampleStyle([](EditorStyle &st) { st.caret_style = toburi::CaretStyle::Default; });
  });
  OnSelected(rbCaretBrief, this, [this] {
    ChangeSampleStyle([](EditorStyle &st) { st.caret_style = toburi::CaretStyle::Brief; });
  });
  connect(ckbCursorLine, &QCheckBox::toggled, this, [this](bool on) {
    ChangeSampleStyle([on](EditorStyle &st) { st.underline.visible = on; });
  });
  connect(ckbShowRuler, &QCheckBox::toggled, this, [this](bool on) { ShowRulerToggled(on); });
  OnSelected(rbRuler8, this,
             [this] { ChangeSampleStyle([](EditorStyle &st) { st.ruler.gauge_range = 8; }); });
  OnSelected(rbRuler10, this,
             [this] { ChangeSampleStyle([](EditorStyle &st) { st.ruler.gauge_range = 10; }); });
  connect(ckbShowLineNo, &QCheckBox::toggled, this,
          [this](bool on) { ShowLineNumbersToggled(on); });
  OnSelected(rbLineNoRow, this, [this] {
    ChangeSampleStyle([](EditorStyle &st) { st.leftbar.mode = LineNumberMode::Row; });
  });
  OnSelected(rbLineNoLine, this, [this] {
    ChangeSampleStyle([](EditorStyle &st) { st.leftbar.mode = LineNumberMode::Line; });
  });

  // "色"
  color_page_->installEventFilter(this);
  // tabBarClicked, unlike currentChanged, also comes when the tab is already the current one, so a
  // repeated click still moves the keyboard to the list.
  connect(editor_tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index != kColorPage) return;
    // A click on the tab also hands the list the keyboard, once the page is up.
    QTimer::singleShot(0, this, [this] {
      // Only fills in a missing selection, so clicking the tab again keeps the row the user had
      // chosen.
      if (ColorItemList->currentRow() < 0) ColorItemList->setCurrentRow(0);
      ColorItemList->setFocus(Qt::TabFocusReason);
    });
  });
  connect(ColorItemList, &QListWidget::currentRowChanged, this,
          [this](int row) { ColorEntrySelected(row); });
  connect(btnTextColor, &QPushButton::clicked, this, [this] { ChooseEntryColor(false); });
  connect(btnBackColor, &QPushButton::clicked, this, [this] { ChooseEntryColor(true); });
  connect(btnUnifyBackground, &QPushButton::clicked, this, [this] { UnifyBackgrounds(); });

  // "一般": the navigator's pickers.
  connect(btnTreeFont, &QPushButton::clicked, this,
          [this] { ChooseNavigatorFont(lblTreeFontName, lblTreeFontSize, swTreeFontColor); });
  connect(btnNodeFont, &QPushButton::clicked, this,
          [this] { ChooseNavigatorFont(lblNodeFontName, lblNodeFontSize, swNodeFontColor); });
  connect(btnNodeBkColor, &QPushButton::clicked, this, [this] {
    std::optional<QColor> chosen = pickers_.color(this, swNodeBkColor->Shown());
    // ToColorValue yields plain RGB. Picking the shown colour again therefore changes nothing, and
    // a stored system colour is not replaced by its current RGB value.
    if (chosen && !SameShownColor(*chosen, swNodeBkColor->Shown()))
      swNodeBkColor->SetValue(ToColorValue(*chosen));
  });
}

bool TdlgOptions::eventFilter(QObject *watched, QEvent *event) {
  // Only observes: the event goes on to the base class, so the page is shown as usual.
  if (watched == color_page_ && event->type() == QEvent::Show) ColorPageShown();
  return QDialog::eventFilter(watched, event);
}

// Giving a width implies fixed wrapping. With no wrapping selected, a change to 80 selects the
// fixed button, sets 80 and turns wrapping on. This happens on every valueChanged, so code that
// sets both the width and the mode has to set the mode last.
void TdlgOptions::WrapSpinChanged(int value) {
  if (!rbFixedWrap->isChecked()) rbFixedWrap->setChecked(true);
  sample_->SetWrapByte(value);
  sample_->SetWordWrap(true);
}

void TdlgOptions::FontNameChosen(int index) {
  // The combo box reports -1 when it has no current item, for instance after being cleared.
  if (index < 0) return;
  const QString name = cbFontName->itemText(index);
  ChangeSampleStyle([&](EditorStyle &st) { st.font_name = name; });
  ShowFontStandIn();
}

void TdlgOptions::ShowRulerToggled(bool on) {
  ChangeSampleStyle([on](EditorStyle &st) { st.ruler.visible = on; });
  rbRuler8->setEnabled(on);
  rbRuler10->setEnabled(on);
}

void TdlgOptions::ShowLineNumbersToggled(bool on) {
  ChangeSampleStyle([on](EditorStyle &st) {
    st.leftbar.visible = on;
    // The left margin goes with the numbers: both are changed in one style, so the sample is never
    // set with one and not the other.
    st.margin_left = on ? kLeftMarginWithLineNumbers : kLeftMarginWithoutLineNumbers;
  });
  rbLineNoRow->setEnabled(on);
  rbLineNoLine->setEnabled(on);
}

void TdlgOptions::ColorPageShown() {
  // setCurrentRow signals only if the row changes. Blocking the signal and calling
  // ColorEntrySelected directly fills the swatches exactly once, even when row 0 was already
  // current.
  QSignalBlocker quiet(ColorItemList);
  ColorItemList->setCurrentRow(0);
  ColorEntrySelected(0);
}

void TdlgOptions::ColorEntrySelected(int entry) {
  // The list reports -1 when no row is current.
  if (entry < 0 || entry >= static_cast<int>(kColorEntries.size())) return;
  const ColorEntry &e = kColorEntries[static_cast<std::size_t>(entry)];
  lblBackColor->setVisible(e.back_shown);
  swBackColor->setVisible(e.back_shown);
  btnBackColor->setVisible(e.back_shown);
  swTextColor->SetValue(EditorColorValue(*sample_, e.text));
  swBackColor->SetValue(EditorColorValue(*sample_, e.back));
}

void TdlgOptions::ChooseEntryColor(bool background) {
  const int entry = ColorItemList->currentRow();
  if (entry < 0) return;
  ColorSwatch *swatch = background ? swBackColor : swTextColor;
  std::optional<QColor> chosen = pickers_.color(this, swatch->Shown());
  if (!chosen) return;
  // An unchanged pick keeps the swatch's stored value, which may be a system colour that RGB could
  // not express.
  const ColorValue value =
      SameShownColor(*chosen, swatch->Shown()) ? swatch->Value() : ToColorValue(*chosen);
  swatch->SetValue(value);
  const ColorEntry &e = kColorEntries[static_cast<std::size_t>(entry)];
  const Key key = background ? e.back : e.text;
  ChangeSampleStyle([&](EditorStyle &st) {
    PutColor(*sample_, st, key, value);
    if (key == Key::kEditorRulerColor) st.ruler.mark_color = st.ruler.color;
    if (entry != 0) return;
    // The ordinary text's colour is passed on to each text class, but only the half that was
    // picked. This comes after PutColor because it copies the value just put into the style.
    for (ColorClass c : kTextClasses) {
      if (background)
        st.Class(c).bk_color = st.bk_color;
      else
        st.Class(c).color = st.color;
    }
  });
}

void TdlgOptions::UnifyBackgrounds() {
  if (prompter_.Ask(this, QStringLiteral("すべての背景色をこの色に統一してよろしいですか？"),
                    Prompter::Buttons::kYesNo) != Prompter::Answer::kYes)
    return;
  // For an entry without a background of its own, the hidden swatch holds the editor's background,
  // so unifying from "EOF" spreads that one.
  const ColorValue value = swBackColor->Value();
  ChangeSampleStyle([&](EditorStyle &st) {
    PutColor(*sample_, st, Key::kEditorBkColor, value);
    // The selection keeps its own background, so selected text stays apart from the rest.
    for (std::size_t i = 0; i < kColorClassCount; ++i)
      if (static_cast<ColorClass>(i) != ColorClass::Select) st.classes[i].bk_color = st.bk_color;
  });
}

}  // namespace toburi::settings
