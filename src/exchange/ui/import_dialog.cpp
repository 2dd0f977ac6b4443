// The import dialog on Qt widgets.
#include "exchange/ui/import_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help_topics.h"
#include "platform/ui/help_key.h"
#include "platform/ui/help_window.h"

namespace toburi {

// Asks where imported items go, with the radio buttons themselves as the only store of the choice.
// Run sets what is available, places the focus and blocks in exec; Choice then reads the buttons.
// Nothing resets them between runs, so the tick left by one run is there at the next, after a
// cancel too.
TdlgImport::TdlgImport(QWidget *parent, ShowHelpFunction show_help)
    : QDialog(parent), show_help_(show_help ? std::move(show_help) : ShowHelpFunction(ShowHelp)) {
  setWindowTitle(QStringLiteral("インポート"));
  auto *lines = new QFrame(this);
  lines->setFrameShape(QFrame::StyledPanel);
  // The three buttons share the parent frame, which makes them exclude one another: ticking one
  // unticks the others.
  RadioButton1 = new QRadioButton(QStringLiteral("新規文書としてインポート"), lines);
  RadioButton2 = new QRadioButton(QStringLiteral("選択している項目の下にインポート"), lines);
  RadioButton3 = new QRadioButton(QStringLiteral("選択している項目の後ろにインポート"), lines);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton1->setChecked(true);
  auto *choices = new QVBoxLayout(lines);
  choices->addWidget(RadioButton1);
  choices->addWidget(RadioButton2);
  choices->addWidget(RadioButton3);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // show_help_ is read at the click, so a function set later through SetShowHelp is used. The test
  // is needed because SetShowHelp may store an empty function, and calling that would throw.
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (show_help_) show_help_(kHelpContents);
  });
  GiveHelpKey(this, HelpBtn);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lines);
  layout->addLayout(buttons);
  // Ties the dialog to the layout's size hint; the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// New document is the answer when neither other line is ticked, which matches the tick set in the
// constructor.
ImportTarget TdlgImport::Choice() const {
  if (RadioButton2->isChecked()) return ImportTarget::kUnderItem;
  if (RadioButton3->isChecked()) return ImportTarget::kAfterItem;
  return ImportTarget::kNewDocument;
}

std::optional<ImportTarget> TdlgImport::Run(bool after_available) {
  RadioButton3->setEnabled(after_available);
  // The choice has the focus, so the arrow keys move it and Enter still presses OK.
  QRadioButton *choice = RadioButton1;
  // At most one button is ticked, so the loop replaces the starting RadioButton1 at most once. The
  // enabled test is there because a disabled widget cannot take the focus.
  for (QRadioButton *b : {RadioButton2, RadioButton3})
    if (b->isChecked() && b->isEnabled()) choice = b;
  choice->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Choice();
}

}  // namespace toburi
