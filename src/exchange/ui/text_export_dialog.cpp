// The text-export options dialog on Qt widgets; the rules live in TextExportDialogState.
#include "exchange/ui/text_export_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/help_topics.h"
#include "platform/ui/help_key.h"
#include "platform/ui/help_window.h"
#include "platform/ui/spin_field.h"

namespace toburi {

namespace {

// Keeps the export options in state_ and treats the controls as a view of it. A toggled control
// calls a setter of state_, and Sync then writes the whole state back with signals blocked, so a
// rule that changes other controls shows at once. The constructor must build the controls before
// connecting them, and syncs last to give them their first values. Run syncs again, blocks in exec
// and returns the choice held by the state.
template <class W>
W *Named(W *widget, const char *name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A note under a radio button, wrapped to a width that keeps the dialog compact and yet
// holds "E-mail" on one line.
QLabel *Note(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The width is measured as thirty full-width characters in the label's own font, so it grows
  // with the font. Fixing it gives word wrap a definite width to break at.
  label->setFixedWidth(label->fontMetrics().horizontalAdvance(QString(30, QChar(u'あ'))));
  return label;
}

}  // namespace

TdlgExportToText::TdlgExportToText(QWidget *parent, ShowHelpFunction show_help)
    : QDialog(parent), show_help_(show_help ? std::move(show_help) : ShowHelpFunction(ShowHelp)) {
  setWindowTitle(QStringLiteral("テキスト出力"));
  BuildControls();
  Connect();
  Sync();
}

// Only creates and lays out; no tick or value is set here, since Sync supplies them. The radio
// buttons share the parent forms, which makes them exclusive.
void TdlgExportToText::BuildControls() {
  ckbTitlePrint = Named(new QCheckBox(QStringLiteral("項目タイトルを出力"), this), "ckbTitlePrint");
  ckbNumberPrint = Named(new QCheckBox(QStringLiteral("項目番号を出力"), this), "ckbNumberPrint");
  ckbHonbunPrint = Named(new QCheckBox(QStringLiteral("本文を出力"), this), "ckbHonbunPrint");

  auto *forms = new QFrame(this);
  forms->setFrameShape(QFrame::StyledPanel);
  rbPlain = Named(new QRadioButton(QStringLiteral("ベタテキスト"), forms), "rbPlain");
  rbFormat = Named(new QRadioButton(QStringLiteral("整形テキスト"), forms), "rbFormat");
  rbWZ = Named(new QRadioButton(QStringLiteral("階層付き"), forms), "rbWZ");
  mode_notes_[0] =
      Note(QStringLiteral(
               "標準のテキスト出力です。DTPの原稿や、ワープロソフトで再編集するときに便利です。"),
           forms);
  mode_notes_[1] = Note(QStringLiteral("行末に改行を入れ、見やすいレイアウトで出力します。E-"
                                       "mailやパソコン通信の文章などに便利です。"),
                        forms);
  mode_notes_[2] = Note(QStringLiteral("WZエディタの階層付きテキスト形式で保存します。"), forms);
  seMojisu = Named(new SpinField(kMinExportWidth, kMaxExportWidth, 1, forms), "seMojisu");
  width_label_ = new QLabel(QStringLiteral("１行文字数"), forms);
  width_label_->setBuddy(seMojisu);
  ckbisIndent = Named(new QCheckBox(QStringLiteral("インデント"), forms), "ckbisIndent");

  // With a size hint 20 pixels high, column 0 becomes at least 26 wide. The radio buttons span
  // both columns from column 0, while the notes sit in column 1 and so appear indented.
  const int indent = rbPlain->sizeHint().height() + 6;  // notes start under the captions
  auto *grid = new QGridLayout(forms);
  grid->setColumnMinimumWidth(0, indent);
  grid->addWidget(rbPlain, 0, 0, 1, 2);
  grid->addWidget(mode_notes_[0], 1, 1);
  grid->addWidget(rbFormat, 2, 0, 1, 2);
  grid->addWidget(mode_notes_[1], 3, 1);
  auto *width_row = new QHBoxLayout;
  width_row->addWidget(width_label_);
  width_row->addWidget(seMojisu);
  width_row->addSpacing(16);
  width_row->addWidget(ckbisIndent);
  width_row->addStretch();
  grid->addLayout(width_row, 4, 1);
  grid->addWidget(rbWZ, 5, 0, 1, 2);
  grid->addWidget(mode_notes_[2], 6, 1);

  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBtn");
  HeppButton = Named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "HeppButton");

  auto *boxes = new QHBoxLayout;
  boxes->addWidget(ckbTitlePrint);
  boxes->addWidget(ckbNumberPrint);
  boxes->addWidget(ckbHonbunPrint);
  boxes->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HeppButton);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(forms);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TdlgExportToText::Connect() {
  // toggled, not clicked: a box changed from code follows the same rules as a click.
  auto box = [this](QCheckBox *check, void (TextExportDialogState::*set)(bool)) {
    // The setter pointer is captured by value because it is a parameter of box, which has returned
    // long before the signal comes.
    connect(check, &QCheckBox::toggled, this, [this, set](bool on) {
      (state_.*set)(on);
      Sync();
    });
  };
  box(ckbTitlePrint, &TextExportDialogState::SetTitles);
  box(ckbNumberPrint, &TextExportDialogState::SetNumbers);
  box(ckbHonbunPrint, &TextExportDialogState::SetBodies);
  box(ckbisIndent, &TextExportDialogState::SetIndent);
  auto mode = [this](QRadioButton *button, TextExportMode m) {
    connect(button, &QRadioButton::toggled, this, [this, m](bool on) {
      // Moving from rbPlain to rbFormat fires toggled on both buttons. The one going off is
      // dropped here, so ChooseMode runs once, with FormattedMode.
      if (!on) return;
      state_.ChooseMode(m);
      Sync();
    });
  };
  mode(rbPlain, TextExportMode::PlainMode);
  mode(rbFormat, TextExportMode::FormattedMode);
  mode(rbWZ, TextExportMode::HierarchicalMode);
  // Unlike the other handlers this one does not call Sync, so the field is not rewritten while a
  // number is being typed.
  connect(seMojisu, &QSpinBox::valueChanged, this, [this](int width) { state_.SetWidth(width); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HeppButton, &QPushButton::clicked, this, [this] {
    // Rejecting first hides the modal dialog before help opens, and makes Run return nothing. The
    // options changed so far stay in state_.
    reject();
    if (show_help_) show_help_(kHelpTextExport);
  });
  GiveHelpKey(this, HeppButton);
}

void TdlgExportToText::Sync() {
  auto show = [](QAbstractButton *button, const ExportControl &control) {
    // Without the blocker setChecked would emit toggled, which calls the setter and Sync again
    // from inside Sync. It lasts for this one button only.
    const QSignalBlocker blocker(button);
    button->setChecked(control.checked);
    button->setEnabled(control.enabled);
  };
  show(ckbTitlePrint, state_.titles());
  show(ckbNumberPrint, state_.numbers());
  show(ckbHonbunPrint, state_.bodies());
  show(ckbisIndent, state_.indent());
  QRadioButton *modes[3] = {rbPlain, rbFormat, rbWZ};
  // The loop number serves as the TextExportMode value and as the index into modes and
  // mode_notes_, so all three must keep the same order.
  for (int m = 0; m < 3; ++m) {
    const ExportControl &control = state_.mode_button(static_cast<TextExportMode>(m));
    show(modes[m], control);
    mode_notes_[m]->setEnabled(control.enabled);
  }
  // Keeps setValue from calling SetWidth through valueChanged while the state is being shown.
  const QSignalBlocker blocker(seMojisu);
  seMojisu->setValue(state_.width());  // also rewrites a typed text left out of range
  seMojisu->setEnabled(state_.width_enabled());
  width_label_->setEnabled(state_.width_enabled());
}

// A cancel does not roll back: ticks made before it are already in state_ and are shown again by
// the next Run.
std::optional<TextExportChoice> TdlgExportToText::Run() {
  Sync();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // Takes the field's value at the moment of OK, so the returned width is the one the field holds.
  state_.SetWidth(seMojisu->value());
  return state_.Choice();
}

}  // namespace toburi
