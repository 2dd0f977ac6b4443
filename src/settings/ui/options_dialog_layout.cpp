// The options dialog's pages and controls: groups of switches on "一般"; on "エディタ" three
// coloured inner tabs above the sample editor. Radio buttons are exclusive within their group
// box, as Qt makes buttons that share a parent.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/ui/ime_mode.h"
#include "platform/cp932_codec.h"
#include "settings/ui/color_swatch.h"
#include "settings/ui/flat_tab_bar.h"
#include "settings/ui/font_name_combo_box.h"
#include "settings/ui/options_dialog.h"

namespace toburi::settings {
namespace {

// Tall enough for the ruler and the three sample lines at 10 points in the Japanese
// fixed-pitch face, whose rows are higher than the dialog's classic 86 pixels allowed for.
constexpr int kSampleWidth = 405;
constexpr int kSampleHeight = 104;

// Because the box gets its parent here and the controls are later made as children of the box,
// deleting the page deletes the whole tree. The caller must still put the box into the page's
// layout, or it stays unplaced.
QGroupBox *Group(const QString &caption, QWidget *parent) {
  return new QGroupBox(caption, parent);
}

// The numeric fields take no input method: digits only.
SpinField *Spin(int min, int max, QWidget *parent) {
  auto *spin = new SpinField(min, max, 1, parent);
  // One minimum for each numeric field, so that a range of 0 to 16 and one of 20 to 250 start from
  // the same width.
  spin->setMinimumWidth(56);
  ApplyImeMode(spin, ImeMode::Disable);
  return spin;
}

// The sample editor's lines are handed over as CP932 bytes, not as QString. A full-width character
// takes two bytes there, so "これは" becomes six.
std::string Cp932(const char16_t *text) {
  return cp932::EncodeFromUtf16(text);
}

}  // namespace

// The page is made without a parent, so whoever receives it has to put it into a container that
// takes ownership. The member pointers set here are dereferenced in ConnectPreview, so the page
// must be built before that runs.
QWidget *TdlgOptions::BuildGeneralPage() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setSpacing(4);

  auto *form = Group(QStringLiteral("フォーム"), page);
  // A layout constructed with a widget as its parent installs itself on that widget and is owned
  // by it, which is why the unnamed layouts on this page need no variable.
  ckbRestore = new QCheckBox(QStringLiteral("次回起動時にフォームのサイズを復元"), form);
  (new QVBoxLayout(form))->addWidget(ckbRestore);

  auto *file = Group(QStringLiteral("ファイル"), page);
  ckbOpenLastFile = new QCheckBox(QStringLiteral("起動時に前回のファイルを開く"), file);
  ckbOpenLastFile->setEnabled(false);
  (new QVBoxLayout(file))->addWidget(ckbOpenLastFile);

  auto *toolbar = Group(QStringLiteral("ツールバー"), page);
  ckbSmallButtons = new QCheckBox(QStringLiteral("ツールバーのボタンを小さく"), toolbar);
  (new QVBoxLayout(toolbar))->addWidget(ckbSmallButtons);

  auto *html = Group(QStringLiteral("HTML出力時の拡張子"), page);
  rbHtml = new QRadioButton(QStringLiteral(".html"), html);
  rbHtm = new QRadioButton(QStringLiteral(".htm"), html);
  // Exclusive buttons start with none selected. Once one is checked the user can only move the
  // choice, not clear it, so the group has a value from here on.
  rbHtml->setChecked(true);
  auto *html_row = new QHBoxLayout(html);
  html_row->addWidget(rbHtml, 1);
  html_row->addWidget(rbHtm, 1);

  auto *tree = Group(QStringLiteral("ツリー"), page);
  ckbDirectEdit = new QCheckBox(QStringLiteral("項目名直接編集可能"), tree);
  ckbTreeIJKL = new QCheckBox(QStringLiteral("IJKLキーで移動可"), tree);
  auto *tree_box = new QVBoxLayout(tree);
  tree_box->addWidget(ckbDirectEdit);
  tree_box->addWidget(ckbTreeIJKL);

  auto *input = Group(QStringLiteral("入力"), page);
  ckbImeOpen = new QCheckBox(QStringLiteral("IME自動起動"), input);
  (new QVBoxLayout(input))->addWidget(ckbImeOpen);

  auto *navigator = Group(QStringLiteral("ナビゲータ"), page);
  auto *nav = new QGridLayout(navigator);
  // Column 0 is left to the row captions. This heading spans columns 1 to 4 (name, size, colour,
  // button), and the next one spans 5 and 6, the background swatch and its button.
  nav->addWidget(new QLabel(QStringLiteral("フォント"), navigator), 0, 1, 1, 4);
  nav->addWidget(new QLabel(QStringLiteral("背景色"), navigator), 0, 5, 1, 2);
  // The widgets come in as references to pointers, so each call fills the dialog's own members.
  // The lambda captures locals by reference and must not outlive this function.
  auto font_row = [&](int row, const QString &caption, QLabel *&name, QLabel *&size,
                      ColorSwatch *&color, QPushButton *&button) {
    nav->addWidget(new QLabel(caption, navigator), row, 0);
    name = new QLabel(navigator);
    // The name and size labels are created empty; the minimum widths hold their columns open until
    // text is put in.
    name->setMinimumWidth(140);
    size = new QLabel(navigator);
    size->setMinimumWidth(20);
    size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    color = new ColorSwatch(navigator);
    button = new QPushButton(QStringLiteral("設定"), navigator);
    nav->addWidget(name, row, 1);
    nav->addWidget(size, row, 2);
    nav->addWidget(color, row, 3);
    nav->addWidget(button, row, 4);
  };
  font_row(1, QStringLiteral("ツリー"), lblTreeFontName, lblTreeFontSize, swTreeFontColor,
           btnTreeFont);
  // The tree's colour is seen and changed only through its font dialog.
  QSizePolicy keep_place = swTreeFontColor->sizePolicy();
  keep_place.setRetainSizeWhenHidden(true);
  // sizePolicy() returns a copy, so the retained size counts only once the policy is set back. The
  // hidden swatch then still fills its cell, and the button beside it stays in line with the row
  // below.
  swTreeFontColor->setSizePolicy(keep_place);
  swTreeFontColor->hide();
  font_row(2, QStringLiteral("項目エディタ"), lblNodeFontName, lblNodeFontSize, swNodeFontColor,
           btnNodeFont);
  // Only the item editor's row has a background colour, so these two are placed outside font_row,
  // under the second heading.
  swNodeBkColor = new ColorSwatch(navigator);
  btnNodeBkColor = new QPushButton(QStringLiteral("設定"), navigator);
  nav->addWidget(swNodeBkColor, 2, 5);
  nav->addWidget(btnNodeBkColor, 2, 6);
  // Column 7 holds nothing and takes the spare width, which keeps the other columns packed to the
  // left.
  nav->setColumnStretch(7, 1);

  grid->addWidget(form, 0, 0);
  grid->addWidget(file, 1, 0);
  grid->addWidget(toolbar, 2, 0);
  grid->addWidget(html, 3, 0);
  // The tree box has two switches and spans rows 0 and 1, beside the form and file boxes; the
  // input box then lines up with the toolbar box in row 2.
  grid->addWidget(tree, 0, 1, 2, 1);
  grid->addWidget(input, 2, 1);
  grid->addWidget(navigator, 4, 0, 1, 2);
  // The empty row 5 takes the spare height, so the boxes keep their natural size at the top.
  grid->setRowStretch(5, 1);
  return page;
}

// Built without a parent; the stack in BuildEditorPage takes it over. The side margins are zero
// because the enclosing page already has a margin of 6.
QWidget *TdlgOptions::BuildBehaviourPage() {
  auto *page = new QWidget;
  auto *box = new QVBoxLayout(page);
  box->setContentsMargins(0, 4, 0, 0);
  box->setSpacing(4);

  auto *tab = Group(QStringLiteral("TAB"), page);
  ckbCanTab = new QCheckBox(QStringLiteral("許可"), tab);
  // Controls are created in the order they are shown, because Qt's Tab key follows creation order
  // unless told otherwise. Moving one in the layout calls for moving its creation too.
  seTabCount = Spin(0, 24, tab);
  ckbTabToSpace = new QCheckBox(QStringLiteral("TABを空白に変換"), tab);
  auto *tab_row = new QHBoxLayout(tab);
  tab_row->addWidget(ckbCanTab);
  tab_row->addSpacing(12);
  auto *tab_label = new QLabel(QStringLiteral("文字数"), tab);
  // The caption has no "&", so the buddy gives no shortcut key here; it tells accessibility tools
  // which field the label names.
  tab_label->setBuddy(seTabCount);
  tab_row->addWidget(tab_label);
  tab_row->addWidget(seTabCount);
  tab_row->addSpacing(12);
  tab_row->addWidget(ckbTabToSpace);
  tab_row->addStretch();

  auto *wrap = Group(QStringLiteral("折り返し"), page);
  rbRightWrap = new QRadioButton(QStringLiteral("右端"), wrap);
  rbFixedWrap = new QRadioButton(QStringLiteral("固定"), wrap);
  // A change of this field also selects the fixed-width button beside it, through WrapSpinChanged.
  seWrapCount = Spin(20, 250, wrap);
  rbNoWrap = new QRadioButton(QStringLiteral("なし"), wrap);
  // Selected before ConnectPreview can have attached a handler, so this default does not reach the
  // sample editor by itself. The same holds for the other buttons checked while the pages are
  // built.
  rbRightWrap->setChecked(true);
  auto *wrap_row = new QHBoxLayout(wrap);
  wrap_row->addWidget(rbRightWrap);
  wrap_row->addSpacing(12);
  wrap_row->addWidget(rbFixedWrap);
  wrap_row->addWidget(seWrapCount);
  wrap_row->addWidget(new QLabel(QStringLiteral("文字"), wrap));
  wrap_row->addSpacing(12);
  wrap_row->addWidget(rbNoWrap);
  wrap_row->addStretch();

  auto *caret = Group(QStringLiteral("カーソル"), page);
  ckbFreeCaret = new QCheckBox(QStringLiteral("フリーカーソル"), caret);
  (new QVBoxLayout(caret))->addWidget(ckbFreeCaret);

  box->addWidget(tab);
  box->addWidget(wrap);
  box->addWidget(caret);
  box->addStretch();
  return page;
}

QWidget *TdlgOptions::BuildDisplayPage() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  grid->setContentsMargins(0, 4, 0, 0);
  grid->setSpacing(4);

  auto *font = Group(QStringLiteral("フォント"), page);
  cbFontName = new TFontNameComboBox(font);
  cbFontName->setObjectName(QStringLiteral("cbFontName"));
  // The filters are in place before the list is rebuilt. Filling it here, ahead of ConnectPreview,
  // also keeps index changes during the fill from reaching FontNameChosen.
  cbFontName->SetFilters(TFontNameComboBox::ffFixedPitch | TFontNameComboBox::ffNoVertical);
  cbFontName->RebuildList();
  cbFontName->setMinimumWidth(170);
  seFontSize = Spin(6, 32, font);
  lblFontStandIn = new QLabel(font);
  // Its line is kept while it is hidden, so that the fixed-size dialog never changes height.
  QSizePolicy stand_in = lblFontStandIn->sizePolicy();
  stand_in.setRetainSizeWhenHidden(true);
  lblFontStandIn->setSizePolicy(stand_in);
  // The text is there only to be measured: an empty label would report a height without these
  // Japanese glyphs. The height found becomes the minimum, and then the text is cleared.
  lblFontStandIn->setText(QStringLiteral("「」→"));
  lblFontStandIn->setMinimumHeight(lblFontStandIn->sizeHint().height());
  lblFontStandIn->clear();
  lblFontStandIn->hide();
  auto *font_grid = new QGridLayout(font);
  font_grid->addWidget(cbFontName, 0, 0);
  auto *size_label = new QLabel(QStringLiteral("サイズ"), font);
  size_label->setBuddy(seFontSize);
  font_grid->addWidget(size_label, 0, 1);
  font_grid->addWidget(seFontSize, 0, 2);
  font_grid->addWidget(new QLabel(QStringLiteral("pt"), font), 0, 3);
  font_grid->addWidget(lblFontStandIn, 1, 0, 1, 4);
  font_grid->setColumnStretch(0, 1);

  auto *margin = Group(QStringLiteral("マージン"), page);
  seLineMargin = Spin(0, 16, margin);
  seCharacterMargin = Spin(0, 16, margin);
  auto *margin_grid = new QGridLayout(margin);
  auto *line_label = new QLabel(QStringLiteral("行間"), margin);
  line_label->setBuddy(seLineMargin);
  auto *char_label = new QLabel(QStringLiteral("字間"), margin);
  char_label->setBuddy(seCharacterMargin);
  margin_grid->addWidget(line_label, 0, 0);
  margin_grid->addWidget(seLineMargin, 0, 1);
  margin_grid->addWidget(char_label, 0, 2);
  margin_grid->addWidget(seCharacterMargin, 0, 3);

  auto *marks = Group(QStringLiteral("特殊文字の表示／非表示"), page);
  ckbRetMark = new QCheckBox(QStringLiteral("改行"), marks);
  ckbEofMark = new QCheckBox(QStringLiteral("EOF"), marks);
  auto *marks_row = new QHBoxLayout(marks);
  marks_row->addWidget(ckbRetMark);
  marks_row->addWidget(ckbEofMark);

  auto *caret = Group(QStringLiteral("カーソル"), page);
  rbCaretDefault = new QRadioButton(QStringLiteral("通常"), caret);
  rbCaretBrief = new QRadioButton(QStringLiteral("Brief"), caret);
  // A check box is not auto-exclusive, so it can share the box with the two caret buttons without
  // joining their choice.
  ckbCursorLine = new QCheckBox(QStringLiteral("ライン"), caret);
  rbCaretDefault->setChecked(true);
  auto *caret_row = new QHBoxLayout(caret);
  caret_row->addWidget(rbCaretDefault);
  caret_row->addWidget(rbCaretBrief);
  caret_row->addWidget(ckbCursorLine);

  auto *line_no = Group(QStringLiteral("行番号"), page);
  ckbShowLineNo = new QCheckBox(QStringLiteral("表示"), line_no);
  rbLineNoRow = new QRadioButton(QStringLiteral("ワープロ式"), line_no);
  rbLineNoLine = new QRadioButton(QStringLiteral("エディタ式"), line_no);
  // Selected even though the button is about to be disabled, so that a style is already chosen
  // when line numbers are switched on.
  rbLineNoLine->setChecked(true);
  auto *line_no_row = new QHBoxLayout(line_no);
  line_no_row->addWidget(ckbShowLineNo);
  line_no_row->addWidget(rbLineNoRow);
  line_no_row->addWidget(rbLineNoLine);

  auto *ruler = Group(QStringLiteral("ルーラ"), page);
  ckbShowRuler = new QCheckBox(QStringLiteral("表示"), ruler);
  rbRuler8 = new QRadioButton(QStringLiteral("8"), ruler);
  rbRuler10 = new QRadioButton(QStringLiteral("10"), ruler);
  rbRuler10->setChecked(true);
  auto *ruler_row = new QHBoxLayout(ruler);
  ruler_row->addWidget(ckbShowRuler);
  ruler_row->addWidget(rbRuler8);
  ruler_row->addWidget(rbRuler10);

  // The step and style buttons follow their "表示" box, which starts unticked.
  rbLineNoRow->setEnabled(false);
  // This starting state has to be set by hand. The toggled signal comes only on a change, so
  // leaving the box unticked never calls ShowLineNumbersToggled or ShowRulerToggled.
  rbLineNoLine->setEnabled(false);
  rbRuler8->setEnabled(false);
  rbRuler10->setEnabled(false);

  // The font box spans two of the three columns, as the row under it holds three boxes. Row 3 is
  // empty and takes the spare height.
  grid->addWidget(font, 0, 0, 1, 2);
  grid->addWidget(margin, 0, 2);
  grid->addWidget(marks, 1, 0);
  grid->addWidget(caret, 1, 1);
  grid->addWidget(line_no, 1, 2);
  grid->addWidget(ruler, 2, 0);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget *TdlgOptions::BuildColorPage() {
  auto *page = new QWidget;
  auto *row = new QHBoxLayout(page);
  row->setContentsMargins(0, 4, 0, 0);
  ColorItemList = new QListWidget(page);
  ColorItemList->setObjectName(QStringLiteral("ColorItemList"));
  // The row number is used as an index into kColorEntries in the preview code, so both lists need
  // the same seven entries in the same order. Row 5, "ルーラ", picks the ruler's pair of colours, for
  // example.
  ColorItemList->addItems({QStringLiteral("通常の文字"), QStringLiteral("選択中の文字"),
                           QStringLiteral("改行文字"), QStringLiteral("EOF"),
                           QStringLiteral("カーソルライン"), QStringLiteral("ルーラ"),
                           QStringLiteral("行番号")});
  ColorItemList->setFixedWidth(130);
  row->addWidget(ColorItemList);

  // This layout has no parent until addLayout below hands it to the row. The widgets in it
  // therefore name the page as their parent themselves.
  auto *rows = new QGridLayout;
  rows->addWidget(new QLabel(QStringLiteral("文字色"), page), 0, 0);
  swTextColor = new ColorSwatch(page);
  btnTextColor = new QPushButton(QStringLiteral("設定"), page);
  rows->addWidget(swTextColor, 0, 1);
  rows->addWidget(btnTextColor, 0, 2);
  // Kept as a member, unlike the text colour's label, because ColorEntrySelected hides it together
  // with the swatch and the button.
  lblBackColor = new QLabel(QStringLiteral("背景色"), page);
  swBackColor = new ColorSwatch(page);
  btnBackColor = new QPushButton(QStringLiteral("設定"), page);
  rows->addWidget(lblBackColor, 1, 0);
  rows->addWidget(swBackColor, 1, 1);
  rows->addWidget(btnBackColor, 1, 2);
  btnUnifyBackground = new QPushButton(QStringLiteral("背景色を統一"), page);
  // Left alignment keeps the button at its natural width instead of stretching it over the three
  // columns it spans.
  rows->addWidget(btnUnifyBackground, 2, 0, 1, 3, Qt::AlignLeft);
  rows->setRowStretch(3, 1);
  rows->setColumnStretch(3, 1);
  row->addLayout(rows, 1);
  // Remembered so that ConnectPreview can watch this page for being shown.
  color_page_ = page;
  return page;
}

// Assembles the tab bar, the stack of inner pages and the sample editor below them. The sample
// lies outside the stack, so it stays in view whichever tab is chosen.
QWidget *TdlgOptions::BuildEditorPage() {
  auto *page = new QWidget;
  auto *box = new QVBoxLayout(page);
  box->setContentsMargins(6, 6, 6, 6);
  box->setSpacing(4);
  editor_tabs_ = new FlatTabBar(page);
  editor_tabs_->AddColoredTab(QStringLiteral("動作"), QColor(204, 68, 68));
  editor_tabs_->AddColoredTab(QStringLiteral("表示"), QColor(68, 68, 204));
  editor_tabs_->AddColoredTab(QStringLiteral("色"), QColor(68, 204, 68));
  editor_pages_ = new QStackedWidget(page);
  // The pages go in the order of the tabs, since the tab index is passed straight on as the page
  // index. The colour page must stay at index 2, which the preview code relies on. addWidget also
  // gives the parentless pages their owner.
  editor_pages_->addWidget(BuildBehaviourPage());
  editor_pages_->addWidget(BuildDisplayPage());
  editor_pages_->addWidget(BuildColorPage());
  // Connected after the tabs and pages are in. Both sides already stand at index 0 by then, so no
  // first signal is needed.
  connect(editor_tabs_, &QTabBar::currentChanged, editor_pages_, &QStackedWidget::setCurrentIndex);
  box->addWidget(editor_tabs_);
  box->addWidget(editor_pages_, 1);

  box->addWidget(new QLabel(QStringLiteral("サンプル表示"), page));
  sample_ = new BodyEditor(page);
  sample_->setObjectName(QStringLiteral("SampleEditor"));
  // A fixed size, so spare height goes to the stack, which has the stretch, and not to the sample.
  sample_->setFixedSize(kSampleWidth, kSampleHeight);
  sample_->SetScrollBars(ScrollBars::Both);
  // In CP932 the three lines are 34, 41 and 24 bytes long. Each is longer than 20, the smallest
  // value of the wrap field, so narrow wrapping has something to break.
  sample_->SetLines({Cp932(u"これはエディタの表示サンプルです。"),
                     Cp932(u"1234567890 ABCDE abcde toburi@example.com"),
                     Cp932(u"https://www.example.com/")});
  box->addWidget(sample_, 0, Qt::AlignLeft);
  return page;
}

}  // namespace toburi::settings
