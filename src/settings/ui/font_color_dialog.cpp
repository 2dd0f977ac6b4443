// The font dialog with a colour control, laid out as Qt's font dialog is, so users find
// family, style and size where they expect them.
#include "settings/ui/font_color_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/font_substitution.h"

namespace toburi::settings {
namespace {

// Runs a font dialog whose lists depend on each other from left to right: a new family refills the
// styles, a new style refills the sizes, and each step ends in a redrawn sample. The choice is not
// stored along the way but read from the widgets when asked for, by the sample as well as by the
// caller. The family name given by the caller is held apart from the installed family that shows
// it, so a font left alone returns under its own name.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 512;

const QString kSampleText = QStringLiteral("AaBbYyZz あぁアァ亜宇");

// A font set in pixels reports no point size, so it is converted with the widget's resolution: 16
// pixels at 96 dpi are 16 * 72 / 96 = 12 points. The result is at least 1.
int PointsOf(const QFont &font, const QWidget *widget) {
  if (font.pointSize() > 0) return font.pointSize();
  if (font.pointSizeF() > 0)
    return std::max(kMinPoints, static_cast<int>(std::lround(font.pointSizeF())));
  if (font.pixelSize() > 0) {
    qreal dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
    return std::max(kMinPoints, static_cast<int>(std::lround(font.pixelSize() * 72.0 / dpi)));
  }
  return 10;
}

QListWidgetItem *FindExact(QListWidget *list, const QString &text) {
  // MatchFixedString compares the whole text but ignores case; of several hits the first is taken.
  const QList<QListWidgetItem *> hits = list->findItems(text, Qt::MatchFixedString);
  return hits.isEmpty() ? nullptr : hits.first();
}

// The style entry nearest to the wanted weight and slant: same slant first, then the
// closest weight.
QString NearestStyle(const QString &family, const QStringList &styles, int weight, bool italic) {
  QString best;
  int best_cost = 1 << 30;
  for (const QString &s : styles) {
    int cost = std::abs(QFontDatabase::weight(family, s) - weight);
    // The penalty exceeds any difference in weight, so slant decides first. For a wanted bold
    // italic (700), an italic of 400 costs 300 and an upright bold costs 10000.
    if (QFontDatabase::italic(family, s) != italic) cost += 10000;
    // On equal cost the earlier style stays; an empty list gives an empty string.
    if (cost < best_cost) {
      best_cost = cost;
      best = s;
    }
  }
  return best;
}

QPixmap Swatch(const QColor &color, const QSize &size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  if (color.isValid()) {
    p.fillRect(pixmap.rect().adjusted(0, 0, -1, -1), color);
  } else {  // no colour: a crossed box
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
  }
  // The outline extends one pixel beyond the rectangle's width and height, so the rectangle is
  // shrunk to keep the right and bottom edges inside the pixmap.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

}  // namespace

QString InstalledFamilyFor(const QString &name) {
  // Case is ignored and the installed spelling returned, so the result can differ from name in
  // case alone.
  const QStringList families = QFontDatabase::families();
  for (const QString &f : families)
    if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
  const QString substitute = QString::fromStdString(SubstituteFontFamily(name.toStdString()));
  // An unchanged name means there is no substitute to look for, and the name itself was already
  // searched.
  if (substitute == name) return QString();
  for (const QString &f : families)
    if (f.compare(substitute, Qt::CaseInsensitive) == 0) return f;
  return QString();
}

std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initial, const QString &title) {
  QColor chosen = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::black), parent,
                                         title.isEmpty() ? QStringLiteral("色の設定") : title);
  // QColorDialog reports a cancel as an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<FontChoice> ChooseFont(QWidget *parent, const QFont &initial, const QColor &color,
                                     const QString &title) {
  FontColorDialog dialog(initial, color, title, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

FontColorDialog::FontColorDialog(const QFont &initial, const QColor &color, const QString &title,
                                 QWidget *parent)
    : QDialog(parent),
      given_family_(initial.family()),
      initial_weight_(initial.weight()),
      initial_italic_(initial.italic()),
      color_(color) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("フォント") : title);
  // The lambda adapts ChooseColor, whose third parameter has a default, to the two-argument picker
  // type.
  pick_color_ = [](QWidget *owner, const QColor &from) { return ChooseColor(owner, from); };
  // The order matters: the layout creates the widgets and connections, the family list must be
  // filled before SelectInitial searches it, and selecting there drives the style and size lists
  // through those connections.
  BuildLayout();
  FillFamilies();
  SelectInitial(initial);
  ShowColor();
  UpdateSample();
}

void FontColorDialog::BuildLayout() {
  auto *grid = new QGridLayout;
  // The edit and list are taken as references to pointers, so each call fills in the dialog's own
  // members.
  auto column = [&](int col, const QString &caption, QLineEdit *&edit, QListWidget *&list) {
    edit = new QLineEdit(this);
    list = new QListWidget(this);
    auto *label = new QLabel(caption, this);
    label->setBuddy(edit);
    grid->addWidget(label, 0, col);
    grid->addWidget(edit, 1, col);
    grid->addWidget(list, 2, col);
  };
  column(0, QStringLiteral("フォント名(&F):"), family_edit_, family_list_);
  column(1, QStringLiteral("スタイル(&Y):"), style_edit_, style_list_);
  column(2, QStringLiteral("サイズ(&S):"), size_edit_, size_list_);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  style_edit_->setReadOnly(true);
  style_edit_->setFocusPolicy(Qt::NoFocus);
  // The validator still lets the field be empty or incomplete while typing, which is why
  // CurrentSize has a result for text that is no number.
  size_edit_->setValidator(new QIntValidator(kMinPoints, kMaxPoints, size_edit_));
  family_list_->setMinimumWidth(200);
  size_list_->setMinimumWidth(60);

  stand_in_note_ = new QLabel(this);
  stand_in_note_->setWordWrap(true);
  stand_in_note_->hide();
  grid->addWidget(stand_in_note_, 3, 0, 1, 3);

  auto *effects = new QGroupBox(QStringLiteral("効果"), this);
  auto *effects_layout = new QVBoxLayout(effects);
  strike_out_ = new QCheckBox(QStringLiteral("取り消し線(&K)"), effects);
  underline_ = new QCheckBox(QStringLiteral("下線(&U)"), effects);
  auto *color_row = new QHBoxLayout;
  auto *color_label = new QLabel(QStringLiteral("色(&C):"), effects);
  color_button_ = new QPushButton(effects);
  color_button_->setIconSize(QSize(48, 14));
  color_button_->setText(QStringLiteral("..."));
  color_label->setBuddy(color_button_);
  color_row->addWidget(color_label);
  color_row->addWidget(color_button_);
  color_row->addStretch();
  effects_layout->addWidget(strike_out_);
  effects_layout->addWidget(underline_);
  effects_layout->addLayout(color_row);
  effects_layout->addStretch();

  auto *sample_box = new QGroupBox(QStringLiteral("サンプル"), this);
  auto *sample_layout = new QVBoxLayout(sample_box);
  sample_ = new QLabel(kSampleText, sample_box);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setFrameShape(QFrame::StyledPanel);
  sample_->setFrameShadow(QFrame::Sunken);
  sample_->setFixedHeight(90);
  sample_->setMinimumWidth(260);
  sample_->setAutoFillBackground(true);
  sample_layout->addWidget(sample_);

  auto *lower = new QHBoxLayout;
  lower->addWidget(effects, 1);
  lower->addWidget(sample_box, 2);

  auto *buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *main = new QVBoxLayout(this);
  main->addLayout(grid, 1);
  main->addLayout(lower);
  main->addWidget(buttons);

  // currentItemChanged fires for selections made by code as well as by the user; SelectInitial and
  // FamilyChanged rely on this to carry a change on to the next list.
  connect(family_list_, &QListWidget::currentItemChanged, this, [this] { FamilyChanged(); });
  connect(style_list_, &QListWidget::currentItemChanged, this, [this] { StyleChanged(); });
  connect(size_list_, &QListWidget::currentItemChanged, this, [this] { SizeListChanged(); });
  // textEdited fires for typing only, not for setText, so text written from a list does not come
  // back as an edit.
  connect(size_edit_, &QLineEdit::textEdited, this, [this] { SizeEdited(); });
  connect(family_edit_, &QLineEdit::textEdited, this, [this](const QString &typed) {
    // Typing jumps to the first family that starts with the text, as in Qt's own dialog.
    for (int i = 0; i < family_list_->count(); ++i) {
      // When no family starts with the text, the list keeps its selection, and that selection is
      // what Choice uses.
      if (family_list_->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
        typing_ = true;  // the edit keeps what was typed
        family_list_->setCurrentRow(i);
        typing_ = false;
        return;
      }
    }
  });
  connect(strike_out_, &QCheckBox::toggled, this, [this] { UpdateSample(); });
  connect(underline_, &QCheckBox::toggled, this, [this] { UpdateSample(); });
  connect(color_button_, &QPushButton::clicked, this, [this] { PickColor(); });
}

void FontColorDialog::FillFamilies() {
  QStringList families;
  for (const QString &f : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(f)) families << f;
  families.sort(Qt::CaseInsensitive);
  family_list_->addItems(families);
}

void FontColorDialog::SelectInitial(const QFont &initial) {
  // Holds UpdateSample back while the selections below set off their handlers; the sample is drawn
  // once at the end.
  filling_ = true;
  given_shown_as_ = InstalledFamilyFor(given_family_);
  if (!given_shown_as_.isEmpty() && given_shown_as_ != given_family_) {
    stand_in_note_->setText(
        QStringLiteral("「%1」は「%2」で表示されます。").arg(given_family_, given_shown_as_));
    stand_in_note_->show();
  }
  strike_out_->setChecked(initial.strikeOut());
  underline_->setChecked(initial.underline());
  // Set before the family is selected, because that selection ends in SizeEdited, which looks this
  // text up in the new size list.
  size_edit_->setText(QString::number(PointsOf(initial, this)));
  QFont as_installed = initial;
  wanted_style_.clear();
  if (QListWidgetItem *item = FindExact(family_list_, given_shown_as_)) {
    const QStringList styles = QFontDatabase::styles(item->text());
    // Must be known before setCurrentItem, which runs FamilyChanged at once; the style list is
    // still empty then, so this is the style it looks for.
    wanted_style_ = NearestStyle(item->text(), styles, initial.weight(), initial.italic());
    family_list_->setCurrentItem(item);
    family_list_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
  } else {
    // Not installed and no stand-in: nothing is selected, the name stays in the edit.
    family_edit_->setText(given_family_);
  }
  filling_ = false;
  UpdateSample();
}

void FontColorDialog::FamilyChanged() {
  const QString family = CurrentFamily();
  if (family.isEmpty()) return;
  if (!typing_) family_edit_->setText(family);
  // The style selected so far is carried over to the new family by name; wanted_style_ serves only
  // while no style is selected.
  const QString keep =
      style_list_->currentItem() ? style_list_->currentItem()->text() : wanted_style_;
  QStringList styles = QFontDatabase::styles(family);
  {
    // Keeps StyleChanged from running on a half-built list; it runs once below, when the style is
    // settled.
    QSignalBlocker quiet(style_list_);
    style_list_->clear();
    style_list_->addItems(styles);
  }
  QListWidgetItem *style = FindExact(style_list_, keep);
  if (!style && style_list_->count() > 0) {
    int weight = QFont::Normal;
    bool italic = false;
    if (!keep.isEmpty() && !styles.isEmpty()) {
      weight = QFontDatabase::weight(family, keep);
      italic = QFontDatabase::italic(family, keep);
    }
    style = FindExact(style_list_, NearestStyle(family, styles, weight, italic));
  }
  // Selecting a style fires StyleChanged. With none to select nothing would fire, so it is called
  // directly to bring the style field and the sizes up to date.
  if (style)
    style_list_->setCurrentItem(style);
  else
    StyleChanged();
}

void FontColorDialog::StyleChanged() {
  const QString family = CurrentFamily();
  QListWidgetItem *style = style_list_->currentItem();
  style_edit_->setText(style ? style->text() : QString());
  QList<int> sizes = style ? QFontDatabase::pointSizes(family, style->text()) : QList<int>();
  // With no style selected, or no sizes known for it, the standard sizes are offered.
  if (sizes.isEmpty()) sizes = QFontDatabase::standardSizes();
  {
    QSignalBlocker quiet(size_list_);
    size_list_->clear();
    for (int s : sizes)
      size_list_->addItem(QString::number(s));
  }
  SizeEdited();  // re-select the typed size in the new list
}

void FontColorDialog::SizeListChanged() {
  // Without a current item the size field keeps its text.
  if (QListWidgetItem *item = size_list_->currentItem()) size_edit_->setText(item->text());
  UpdateSample();
}

void FontColorDialog::SizeEdited() {
  // Without the blocker, selecting the entry would call SizeListChanged, which writes into the
  // field the user is typing in.
  QSignalBlocker quiet(size_list_);
  // A size missing from the list, such as 13 among the standard sizes, gives null. That clears the
  // selection, yet the size still counts because CurrentSize reads the field.
  QListWidgetItem *item = FindExact(size_list_, size_edit_->text());
  size_list_->setCurrentItem(item);
  if (item) size_list_->scrollToItem(item);
  UpdateSample();
}

void FontColorDialog::PickColor() {
  // An empty picker set through SetColorPicker turns the button into a no-op; a cancelled one
  // leaves the colour as it was.
  if (!pick_color_) return;
  if (std::optional<QColor> chosen = pick_color_(this, color_)) {
    color_ = *chosen;
    ShowColor();
    UpdateSample();
  }
}

void FontColorDialog::ShowColor() {
  color_button_->setIcon(Swatch(color_, color_button_->iconSize()));
}

QString FontColorDialog::CurrentFamily() const {
  QListWidgetItem *item = family_list_->currentItem();
  return item ? item->text() : QString();
}

int FontColorDialog::CurrentSize() const {
  bool ok = false;
  int size = size_edit_->text().toInt(&ok);
  // Numbers are forced into range, so 0 becomes 1 and 600 becomes 512. A result of 0 therefore
  // means only that the text is no number.
  return ok ? std::clamp(size, kMinPoints, kMaxPoints) : 0;
}

FontChoice FontColorDialog::Choice() const {
  FontChoice choice;
  const QString family = CurrentFamily();
  // With no selection, or with the entry that stood for the caller's name, the caller's name is
  // returned. Picking another family and then coming back restores it too.
  const bool kept = family.isEmpty() || family == given_shown_as_;
  choice.font = QFont(kept ? given_family_ : family);
  // The initial weight and slant hold when no style is selected; otherwise the selected style
  // replaces them below.
  choice.font.setWeight(initial_weight_);
  choice.font.setItalic(initial_italic_);
  if (QListWidgetItem *style = style_list_->currentItem(); style && !family.isEmpty()) {
    // The database is asked about the listed family, not the name put into the font, since that
    // name may not be installed.
    choice.font.setWeight(static_cast<QFont::Weight>(QFontDatabase::weight(family, style->text())));
    choice.font.setItalic(QFontDatabase::italic(family, style->text()));
  }
  int size = CurrentSize();
  choice.font.setPointSize(size > 0 ? size : 10);
  choice.font.setUnderline(underline_->isChecked());
  choice.font.setStrikeOut(strike_out_->isChecked());
  choice.color = color_;
  return choice;
}

void FontColorDialog::UpdateSample() {
  // Handlers also get here while SelectInitial is still setting the widgets, when Choice would
  // read a mixture of old and new values.
  if (filling_ || !sample_) return;
  FontChoice choice = Choice();
  // Only this copy gets the substituted family, so the name in the choice stays as it is.
  QFont shown = choice.font;
  // Draw with the family the name stands for, as the program's windows do.
  shown.setFamily(QString::fromStdString(SubstituteFontFamily(shown.family().toStdString())));
  sample_->setFont(shown);
  QPalette palette = sample_->palette();
  // An invalid colour is drawn in the palette's text colour. The label fills itself with the
  // Window role, which is why Base is copied into that role next.
  palette.setColor(QPalette::WindowText, color_.isValid() ? color_ : palette.color(QPalette::Text));
  palette.setColor(QPalette::Window, palette.color(QPalette::Base));
  sample_->setPalette(palette);
}

}  // namespace toburi::settings
