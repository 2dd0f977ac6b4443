// The print font boxes and the font dialog for them.
#include "printing/ui/font_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "printing/print_context.h"
#include "printing/ui/painter_canvas.h"
#include "printing/ui/text_measurer.h"
#include "settings/ui/font_color_dialog.h"

namespace toburi {
namespace {

// One string; the box breaks it where its width ends, as a memo would.
const QString kSampleText = QStringLiteral("ABCabcあいうアイウ愛鵜");

// Each channel is widened to Color before its shift, so red lands in the low byte and blue in the
// third. Alpha is dropped.
Color FromQColor(const QColor &color) {
  return static_cast<Color>(color.red()) | static_cast<Color>(color.green()) << 8 |
         static_cast<Color>(color.blue()) << 16;
}

}  // namespace

// Returns nothing when the dialog gives no choice, so the caller can keep its font. The dialog
// works in points, hence the conversions both ways.
std::optional<PrintFont> ChoosePrintFont(QWidget *parent, const PrintFont &font) {
  QFont initial(QString::fromStdString(font.face));
  initial.setPointSize(font.PointSize());
  initial.setBold(font.bold);
  initial.setItalic(font.italic);
  initial.setUnderline(font.underline);
  initial.setStrikeOut(font.strike_out);
  std::optional<settings::FontChoice> choice =
      settings::ChooseFont(parent, initial, ToQColor(font.color), QStringLiteral("フォント"));
  if (!choice) return std::nullopt;
  // Starting from a copy keeps the charset, which the dialog's result does not set.
  PrintFont chosen = font;
  chosen.face = choice->font.family().toStdString();
  // Kept as pixels at the fonts' screen resolution, which give back the same whole points.
  chosen.pixels_per_inch = kFontPixelsPerInch;
  // For 10 points this stores 13 pixels, and PointSize turns those back from 9.75 into 10.
  chosen.pixel_height = RoundEven(choice->font.pointSize() * kFontPixelsPerInch / 72.0);
  chosen.bold = choice->font.bold();
  chosen.italic = choice->font.italic();
  chosen.underline = choice->font.underline();
  chosen.strike_out = choice->font.strikeOut();
  chosen.color = choice->color.isValid() ? FromQColor(choice->color) : kBlack;
  return chosen;
}

FontBox::FontBox(const QString &caption, const QString &sample_name, const PrintFont &font,
                 QWidget *parent)
    : QWidget(parent), font_(font) {
  auto *caption_label = new QLabel(caption);
  set_button_ = new QPushButton(QStringLiteral("設定"));
  set_button_->setObjectName(sample_name + QStringLiteral("Button"));
  // Inside a dialog, Qt would otherwise let Enter press this button.
  set_button_->setAutoDefault(false);
  set_button_->setMaximumWidth(48);
  sample_ = new QLabel(kSampleText);
  sample_->setObjectName(sample_name);
  sample_->setWordWrap(true);
  sample_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  sample_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label leaves its background unpainted by default; the white that ShowSample puts in the
  // palette needs this to appear.
  sample_->setAutoFillBackground(true);
  sample_->setMargin(2);
  // As wide as the box, whatever the font: the text wraps instead.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Lets the layout ask how tall the wrapped text is at the current width. It must be set before
  // the policy is handed over, as the label keeps a copy.
  policy.setHeightForWidth(true);
  sample_->setSizePolicy(policy);
  sample_->setMinimumWidth(1);

  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(caption_label, 1);
  top->addWidget(set_button_);
  // Installing the layout on this widget makes the box the parent of the label, button and sample
  // added through it, so Qt deletes them with the box.
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addLayout(top);
  column->addWidget(sample_);
  connect(set_button_, &QPushButton::clicked, this, &FontBox::ChooseRequested);
  ShowSample();
}

void FontBox::SetFont(const PrintFont &font) {
  font_ = font;
  ShowSample();
}

// Needs sample_ to exist, so the constructor calls it last. The font is sized for this widget's
// logical resolution, so the sample follows the screen and not the printer.
void FontBox::ShowSample() {
  sample_->setFont(ToQFont(font_, font_.PixelHeightAt(logicalDpiY())));
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, ToQColor(font_.color));
  sample_->setPalette(palette);
}

}  // namespace toburi
