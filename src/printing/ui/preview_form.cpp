// The print preview window.
#include "printing/ui/preview_form.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <new>

#include "platform/path_rules.h"
#include "platform/ui/prompter.h"
#include "platform/ui/spin_field.h"
#include "printing/preview_view.h"
#include "printing/render_pages.h"
#include "printing/ui/preview_host.h"
#include "printing/ui/preview_progress.h"
#include "printing/ui/preview_sheet_view.h"
#include "printing/ui/text_measurer.h"

namespace toburi {
namespace {

constexpr int kOptionsPanelWidth = 185;

void DefaultPrinterSetup(QWidget *parent, QPrinter &printer) {
  // The dialog writes the choices into printer itself when accepted, so the result of exec() is
  // not needed.
  MakePrinterSetupDialog(printer, parent)->exec();
}

QPushButton *Button(const QString &caption, const QString &name) {
  auto *b = new QPushButton(caption);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a field
  // could then press one, such as "印刷".
  b->setAutoDefault(false);
  b->setMinimumWidth(40);
  return b;
}

}  // namespace

std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter &printer, QWidget *parent) {
  auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
  dialog->setWindowTitle(QStringLiteral("プリンタの設定"));
  // The whole document is always printed.
  dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // QPrintDialog has no accessor for its buttons, so the box is searched for among its children. A
  // dialog without one keeps its own caption.
  if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
    if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return dialog;
}

// The controls are unavailable while a render runs, all but "閉じる" and "ヘルプ"; each keeps
// its own availability for afterwards.
class TPreviewForm::RenderScope {
 public:
  explicit RenderScope(TPreviewForm &form) : form_(form) {
    // While this is set, PreviewDocument and PrintDocument return at once, Esc asks for a stop,
    // and reject() puts the closing off until the render is over.
    form_.rendering_ = true;
    for (QWidget *w : Controls()) {
      saved_.push_back(w->isEnabled());
      w->setEnabled(false);
    }
  }
  // As a destructor this runs however the block is left. It puts back the states from before the
  // render, so whatever sets a button anew, as ShowPreviewPage does with the page arrows, must
  // come after the scope has ended or it would be overwritten.
  ~RenderScope() {
    const std::vector<QWidget *> controls = Controls();
    // States are matched to widgets by position, so Controls() must give the same widgets in the
    // same order both times.
    for (std::size_t i = 0; i < controls.size(); ++i)
      controls[i]->setEnabled(saved_[i]);
    form_.rendering_ = false;
  }
  RenderScope(const RenderScope &) = delete;
  RenderScope &operator=(const RenderScope &) = delete;

 private:
  // The options panel stands for everything in it: disabling a parent disables its children, and
  // each child's own state, such as that of the indent width, returns with the parent.
  std::vector<QWidget *> Controls() const {
    return {form_.sbPrint_,   form_.sbPreview_,  form_.sbSetup_,    form_.sbZoomIn_,
            form_.sbZoomOut_, form_.sbPrevPage_, form_.sbNextPage_, form_.options_panel_};
  }

  TPreviewForm &form_;
  std::vector<bool> saved_;
};

// The font dialog, the printer setup and the making of a job are called through function members,
// which start with the program's own. The controls are built first, because the last lines of the
// constructor read them.
TPreviewForm::TPreviewForm(PreviewHost &host, QWidget *parent)
    : QDialog(parent),
      host_(host),
      choose_font_(ChoosePrintFont),
      setup_printer_(DefaultPrinterSetup),
      make_job_(MakePrintJob) {
  setObjectName(QStringLiteral("PreviewForm"));
  setWindowTitle(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ｳｲﾝﾄﾞｳ"));
  setSizeGripEnabled(true);

  auto *top_bar = new QHBoxLayout;
  BuildTopBar(top_bar);

  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("ScrollBox1"));
  sheet_view_ = new PreviewSheetView;
  scroll_->setWidget(sheet_view_);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);

  auto *middle = new QHBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(BuildOptionsPanel());
  middle->addWidget(scroll_, 1);

  stbarPreview_ = new QStatusBar;
  stbarPreview_->setObjectName(QStringLiteral("stbarPreview"));
  stbarPreview_->setSizeGripEnabled(false);
  status_text_ = new QLabel;
  status_text_->setFixedWidth(150);
  status_text_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto *second_panel = new QLabel;
  second_panel->setFixedWidth(50);
  second_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  stbarPreview_->addWidget(status_text_);
  stbarPreview_->addWidget(second_panel);
  progress_ = std::make_unique<PreviewProgress>(stbarPreview_);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->setSpacing(4);
  column->addLayout(top_bar);
  column->addLayout(middle, 1);
  column->addWidget(stbarPreview_);

  auto *help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help_key, &QShortcut::activated, this, [this] { host_.ShowHelp(kHelpPrint); });

  // PrintDocument uses the captured options, so they need a value even when "印刷" comes before the
  // first "表示".
  print_options_ = OptionsInControls();
  ShowZoom();
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::BuildTopBar(QHBoxLayout *bar) {
  sbPrint_ = Button(QStringLiteral("印刷"), QStringLiteral("sbPrint"));
  sbPreview_ = Button(QStringLiteral("表示"), QStringLiteral("sbPreview"));
  sbSetup_ = Button(QStringLiteral("設定"), QStringLiteral("sbPrinterSetup"));
  sbZoomIn_ = Button(QStringLiteral("拡大"), QStringLiteral("sbZoomIn"));
  sbZoomOut_ = Button(QStringLiteral("縮小"), QStringLiteral("sbZoomOut"));
  lblZoom_ = new QLabel;
  lblZoom_->setObjectName(QStringLiteral("lblZoom"));
  lblZoom_->setMinimumWidth(40);
  lblZoom_->setAlignment(Qt::AlignCenter);
  auto arrow = [](Qt::ArrowType type, const QString &name, const QString &tip) {
    auto *b = new QToolButton;
    b->setArrowType(type);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::StrongFocus);
    // The arrows stay off until ShowPreviewPage has a page to show and knows its neighbours.
    b->setEnabled(false);
    return b;
  };
  sbPrevPage_ = arrow(Qt::LeftArrow, QStringLiteral("sbPrevPage"), QStringLiteral("前のページ"));
  sbNextPage_ = arrow(Qt::RightArrow, QStringLiteral("sbNextPage"), QStringLiteral("次のページ"));
  lblPage_ = new QLabel(QStringLiteral("1/1"));
  lblPage_->setObjectName(QStringLiteral("lblPage"));
  lblPage_->setMinimumWidth(40);
  lblPage_->setAlignment(Qt::AlignCenter);
  sbClose_ = Button(QStringLiteral("閉じる"), QStringLiteral("sbClose"));
  sbHelp_ = Button(QStringLiteral("ヘルプ"), QStringLiteral("sbHelp"));
  sbZoomIn_->setToolTip(QStringLiteral("拡大"));
  sbZoomOut_->setToolTip(QStringLiteral("縮小"));

  bar->setSpacing(2);
  for (QWidget *w :
       std::initializer_list<QWidget *>{sbPrint_, sbPreview_, sbSetup_, sbZoomIn_, sbZoomOut_,
                                        lblZoom_, sbPrevPage_, sbNextPage_, lblPage_})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(sbClose_);
  bar->addWidget(sbHelp_);

  connect(sbPrint_, &QPushButton::clicked, this, &TPreviewForm::PrintDocument);
  connect(sbPreview_, &QPushButton::clicked, this, &TPreviewForm::PreviewDocument);
  connect(sbSetup_, &QPushButton::clicked, this, &TPreviewForm::SetUpPrinter);
  connect(sbZoomIn_, &QPushButton::clicked, this, &TPreviewForm::ZoomIn);
  connect(sbZoomOut_, &QPushButton::clicked, this, &TPreviewForm::ZoomOut);
  // No range check is needed here, since ShowPreviewPage ignores a page that does not exist.
  connect(sbPrevPage_, &QToolButton::clicked, this, [this] { ShowPreviewPage(current_page_ - 1); });
  connect(sbNextPage_, &QToolButton::clicked, this, [this] { ShowPreviewPage(current_page_ + 1); });
  // Closing goes through reject(), as Esc does outside a render, so a running render is stopped
  // before the window goes.
  connect(sbClose_, &QPushButton::clicked, this, &TPreviewForm::reject);
  connect(sbHelp_, &QPushButton::clicked, this, [this] { host_.ShowHelp(kHelpPrint); });
}

QWidget *TPreviewForm::BuildOptionsPanel() {
  auto *panel = new QGroupBox(QStringLiteral("印刷オプション"));
  panel->setObjectName(QStringLiteral("pnlOptions"));
  panel->setFixedWidth(kOptionsPanelWidth);
  options_panel_ = panel;

  auto check = [](const QString &caption, const QString &name, bool on) {
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    c->setChecked(on);
    return c;
  };
  ckbNeedMainTitle_ =
      check(QStringLiteral("メインタイトルを出力"), QStringLiteral("ckbNeedMainTitle"), true);
  ckbNeedTitle_ = check(QStringLiteral("項目タイトルを出力"), QStringLiteral("ckbNeedTitle"), true);
  ckbNeedNumber_ = check(QStringLiteral("項目番号を出力"), QStringLiteral("ckbNeedNumber"), true);
  ckbNeedHonbun_ = check(QStringLiteral("本文を出力"), QStringLiteral("ckbNeedHonbun"), true);
  ckbNeedpageNo_ = check(QStringLiteral("ページ番号を出力"), QStringLiteral("ckbNeedpageNo"), true);
  ckbisKaiPage_ =
      check(QStringLiteral("第一階層で改ページ"), QStringLiteral("ckbisKaiPage"), false);
  ckbisIndent_ = check(QStringLiteral("インデント"), QStringLiteral("ckbisIndent"), false);

  // The numbers and fonts start from the defaults of PrintOptions, while the check boxes above
  // have their first states written out.
  const PrintOptions initial;
  auto spin = [](SpinRange range, int step, int value, const QString &name) {
    auto *s = new SpinField(range.min, range.max, step);
    s->setValue(value);
    s->setObjectName(name);
    s->setFixedWidth(56);
    return s;
  };
  seIndentWidth_ =
      spin(kIndentWidthRange, 1, initial.indent_width, QStringLiteral("seIndentWidth"));
  // This matches the unticked "インデント" box. The toggled signal comes only on a change, so the first
  // state must be set by hand.
  seIndentWidth_->setEnabled(false);
  seTopMargin_ = spin(kMarginRange, 1, initial.top_margin, QStringLiteral("seTopMargin"));
  seLeftMargin_ = spin(kMarginRange, 1, initial.left_margin, QStringLiteral("seLeftMargin"));
  seGyokan_ = spin(kGyokanRange, 5, initial.gyokan, QStringLiteral("seGyokan"));
  connect(ckbisIndent_, &QCheckBox::toggled, seIndentWidth_, &QWidget::setEnabled);

  auto *grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  auto label = [](const QString &text, QWidget *buddy) {
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label(QStringLiteral("幅(mm)"), seIndentWidth_), 0, 1, Qt::AlignRight);
  grid->addWidget(seIndentWidth_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("余白(mm)")), 1, 0, 1, 3);
  grid->addWidget(label(QStringLiteral("上下"), seTopMargin_), 2, 1, Qt::AlignRight);
  grid->addWidget(seTopMargin_, 2, 2);
  grid->addWidget(label(QStringLiteral("左右"), seLeftMargin_), 3, 1, Qt::AlignRight);
  grid->addWidget(seLeftMargin_, 3, 2);
  grid->addWidget(label(QStringLiteral("行間(%)"), seGyokan_), 4, 0, 1, 2, Qt::AlignLeft);
  grid->addWidget(seGyokan_, 4, 2);
  grid->setColumnMinimumWidth(0, 12);
  grid->setColumnStretch(1, 1);

  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(6, 4, 6, 6);
  column->setSpacing(2);
  for (QWidget *c : std::initializer_list<QWidget *>{ckbNeedMainTitle_, ckbNeedTitle_,
                                                     ckbNeedNumber_, ckbNeedHonbun_, ckbNeedpageNo_,
                                                     ckbisKaiPage_, ckbisIndent_})
    column->addWidget(c);
  column->addLayout(grid);
  column->addSpacing(4);
  column->addWidget(BuildFontsPanel(), 1);
  return panel;
}

QWidget *TPreviewForm::BuildFontsPanel() {
  auto *group = new QGroupBox(QStringLiteral("フォント"));
  group->setObjectName(QStringLiteral("pnlFonts"));
  auto *scroll = new QScrollArea;
  fonts_scroll_ = scroll;
  scroll->setObjectName(QStringLiteral("ScrollBoxFonts"));
  // The contents take the viewport's width. GrowForFonts counts on this when it asks for their
  // height at that width.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *boxes = new QWidget;
  auto *column = new QVBoxLayout(boxes);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const PrintOptions initial;
  moMain_ = new FontBox(QStringLiteral("メインタイトル"), QStringLiteral("moMain"),
                        initial.main_title_font);
  moTitle1_ = new FontBox(QStringLiteral("項目タイトル１"), QStringLiteral("moTitle1"),
                          initial.title1_font);
  moTitle2_ = new FontBox(QStringLiteral("項目タイトル２"), QStringLiteral("moTitle2"),
                          initial.title2_font);
  moDetail_ = new FontBox(QStringLiteral("本文"), QStringLiteral("moDetail"), initial.detail_font);
  // The four boxes share one handler; each connection captures its own box, so ChooseFont knows
  // which font to change.
  for (FontBox *box : {moMain_, moTitle1_, moTitle2_, moDetail_}) {
    column->addWidget(box);
    connect(box, &FontBox::ChooseRequested, this, [this, box] { ChooseFont(box); });
  }
  column->addStretch(1);
  scroll->setWidget(boxes);
  auto *layout = new QVBoxLayout(group);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(scroll);
  return group;
}

void TPreviewForm::ShowModal() {
  // This comes before exec(), which returns only when the window closes: the renders in between
  // read the host's document, not the editor.
  host_.StoreEditorIntoItem();
  exec();
}

PrintOptions TPreviewForm::OptionsInControls() const {
  PrintOptions o;
  o.need_main_title = ckbNeedMainTitle_->isChecked();
  o.need_title = ckbNeedTitle_->isChecked();
  o.need_number = ckbNeedNumber_->isChecked();
  o.need_honbun = ckbNeedHonbun_->isChecked();
  o.need_page_no = ckbNeedpageNo_->isChecked();
  o.is_kai_page = ckbisKaiPage_->isChecked();
  o.is_indent = ckbisIndent_->isChecked();
  // What the field shows, read as it will be on leaving it: a text being typed counts too.
  auto value = [](const SpinField *s) {
    return SpinField::ValueOfText(s->cleanText(), s->minimum(), s->maximum());
  };
  o.indent_width = value(seIndentWidth_);
  o.top_margin = value(seTopMargin_);
  o.left_margin = value(seLeftMargin_);
  o.gyokan = value(seGyokan_);
  // The fonts have no control of their own to read; the font boxes hold them.
  return WithCurrentFonts(o);
}

// PrintDocument calls this on the captured options. A box ticked since the last capture therefore
// does not count for printing, but a font changed since then does.
PrintOptions TPreviewForm::WithCurrentFonts(PrintOptions options) const {
  options.main_title_font = moMain_->font();
  options.title1_font = moTitle1_->font();
  options.title2_font = moTitle2_->font();
  options.detail_font = moDetail_->font();
  return options;
}

TPreviewForm::RenderInputs TPreviewForm::CurrentInputs(const PrintOptions &options) const {
  // These are the values a preview depends on besides the document itself: options, printer
  // metrics, screen resolution and tab width. RenderIfChanged compares them with those of the last
  // render. An edit to the document does not show in them, which is why showEvent forgets the last
  // render.
  return {options, LayoutMetricsOf(printer_), logicalDpiY(), host_.TabWidth()};
}

void TPreviewForm::CaptureOptions() {
  print_options_ = OptionsInControls();
}

void TPreviewForm::PreviewDocument() {
  // A call that comes while a render runs is dropped, not queued.
  if (rendering_) return;
  CaptureOptions();
  ++render_count_;
  // The inputs are taken once, before the layout, so that rendered_ later tells what these pages
  // were drawn from even if a setting changes meanwhile.
  const RenderInputs inputs = CurrentInputs(print_options_);
  bool stopped = false, out_of_memory = false;
  sheet_view_->image()->SetPage(nullptr, 0);  // the pictures are about to go
  {
    RenderScope scope(*this);
    SetStatus(QString());
    // At the printer's resolution, as printing lays the pages out, so that the breaks are the
    // printer's; the pages are drawn scaled onto the sheet.
    const PrintDevice device{inputs.printer, nullptr, &pages_, progress_.get(), inputs.screen_ppi};
    // Running out of memory ends the render, not the program. The message waits until the scope
    // has closed and the controls are back.
    try {
      RenderPages(PrintTarget::kPreview, inputs.printer.dpi_y,
                  {host_.PrintedDocument().forest(), print_options_, inputs.tab_width}, device);
    } catch (const std::bad_alloc &) {
      out_of_memory = true;
    }
    stopped = progress_->StopRequested();
  }
  // The inputs are noted even when the render was stopped or ran out of memory. Otherwise the next
  // activation, for instance after the error box closes, would start the same render again.
  rendered_ = inputs;
  // This comes after the scope, whose end would undo the arrows' new states. With no page stored
  // the call changes nothing.
  ShowPreviewPage(1);
  if (stopped) SetStatus(QStringLiteral("表示を中止しました"));
  if (out_of_memory)
    host_.prompter().Error(this, QStringLiteral("メモリが足りないため、表示を中止しました"));
  // A close asked for during the render was only noted by reject() and is carried out now. The
  // flag is cleared first, so that the next showing does not close after its first render.
  if (close_after_render_) {
    close_after_render_ = false;
    QDialog::reject();
  }
}

void TPreviewForm::PrintDocument() {
  if (rendering_) return;
  std::string pdf_path;
  // A printer set to write PDF without a file name needs one first. Cancelling the question leaves
  // before a job is made; in the other cases pdf_path stays empty.
  if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
    std::optional<std::string> path = PdfOutputPath();
    if (!path) return;
    pdf_path = *path;
  }
  const Document &document = host_.PrintedDocument();
  // The choices captured by the last "表示"; the fonts as they are now.
  const PrintOptions options = WithCurrentFonts(print_options_);
  const QString title = JobTitle();
  printer_.setDocName(title);
  std::unique_ptr<PrintJob> job = make_job_(printer_, {title, pdf_path, document.file_name});
  QString failure, notice;
  bool stopped = false, out_of_memory = false;
  // When Begin returns false nothing is rendered, and the failure text is shown at the end like
  // any other.
  if (job->Begin(failure)) {
    {
      RenderScope scope(*this);
      SetStatus(QString());
      // The sheet and resolution come from the job once it has begun, so the layout fits what the
      // canvas draws on.
      const PrinterMetrics metrics = job->metrics();
      const PrintDevice device{metrics, &job->canvas(), nullptr, progress_.get()};
      try {
        // The pages go straight to the job's canvas and no page store is given, so the preview's
        // pictures stay as they are.
        RenderPages(PrintTarget::kPrinter, metrics.dpi_y,
                    {document.forest(), options, host_.TabWidth()}, device);
      } catch (const std::bad_alloc &) {
        out_of_memory = true;
      }
      stopped = progress_->StopRequested();
    }
    // An incomplete run goes to Abandon and not to Finish. A stop by the user shows only in the
    // status bar, while a lack of memory also brings an error box.
    if (stopped || out_of_memory) {
      job->Abandon();
      SetStatus(QStringLiteral("印刷を中止しました"));
      if (out_of_memory) failure = QStringLiteral("メモリが足りないため、印刷を中止しました");
    } else if (job->Finish(failure)) {
      notice = job->Notice();
      // A paused printer holds the job: it is not printed yet.
      SetStatus(notice.isEmpty() ? QStringLiteral("印刷しました") : QStringLiteral("印刷待ちです"));
    }
  }
  // One place reports the failures of Begin, of the render and of Finish, after the scope has
  // ended, so the window is usable again behind the box.
  if (!failure.isEmpty()) host_.prompter().Error(this, failure);
  if (!notice.isEmpty()) host_.prompter().Inform(this, notice);
  // The focus leaves "印刷", so a Space pressed next closes the window and does not print again.
  sbClose_->setFocus();
  if (close_after_render_) {
    close_after_render_ = false;
    QDialog::reject();
  }
}

// Gives the target for a PDF, or nothing when the question is cancelled or the name is empty. The
// first proposal is the document's own name with the new extension, so notes.txt proposes
// notes.pdf; later ones repeat the last choice.
std::optional<std::string> TPreviewForm::PdfOutputPath() {
  Prompter::FileRequest request;
  request.title = QStringLiteral("PDF ファイルに印刷");
  request.filters = QStringList{QStringLiteral("PDF ファイル (*.pdf)")};
  request.default_suffix = QStringLiteral("pdf");
  if (proposed_pdf_.isEmpty()) {
    const std::string name(path::FileName(host_.PrintedDocument().file_name));
    proposed_pdf_ = QString::fromStdString(path::ReplaceExtension(name, ".pdf"));
  }
  request.proposed_name = proposed_pdf_;
  std::optional<QString> chosen = host_.prompter().SaveFileName(this, request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  // The choice is remembered only here, so cancelling keeps the earlier proposal.
  proposed_pdf_ = *chosen;
  return chosen->toStdString();
}

QString TPreviewForm::JobTitle() const {
  // The job takes the title of the document's main title item, which must exist: the pointer is
  // not checked.
  return ToQString(host_.PrintedDocument().MainTitleItem()->title());
}

void TPreviewForm::SizePreviewSheet() {
  // The qualifier is needed: the member of the same name hides the free function that works out
  // the size.
  sheet_view_->SetSheet(
      toburi::SizePreviewSheet(MetricsOf(printer_), logicalDpiY(), zoom_percent_));
  update();
}

void TPreviewForm::SetZoom(int zoom) {
  // A value that is unchanged or out of range is ignored. A new one only resizes the sheet; the
  // recorded pages are not laid out again, since they are scaled when drawn.
  if (zoom == zoom_percent_ || zoom < kMinZoom || zoom > kMaxZoom) return;
  zoom_percent_ = zoom;
  SizePreviewSheet();
}

void TPreviewForm::ZoomIn() {
  SetZoom(ZoomedIn(zoom_percent_));
  ShowZoom();
}

void TPreviewForm::ZoomOut() {
  SetZoom(ZoomedOut(zoom_percent_));
  ShowZoom();
}

void TPreviewForm::ShowZoom() {
  // At either limit the button leading beyond it is switched off, so at kMaxZoom only "縮小" is
  // left.
  sbZoomIn_->setEnabled(zoom_percent_ < kMaxZoom);
  sbZoomOut_->setEnabled(zoom_percent_ > kMinZoom);
  lblZoom_->setText(QString::fromStdString(ZoomLabel(zoom_percent_)));
}

void TPreviewForm::ShowPreviewPage(int n) {
  const int count = pages_.Count();
  // This also covers an empty store: with a count of 0 no n passes, and the label, arrows and
  // current page stay as they were.
  if (n < 1 || n > count) return;
  lblPage_->setText(QString::fromStdString(PageLabel(n, count)));
  // Room for the widest label of this document, so that "n/N" is never cut off; the window
  // widens when it must.
  const QString widest = QString::fromStdString(PageLabel(count, count));
  // The label gets 8 pixels beyond its widest text and never less than 40 in all: a text of 50
  // pixels gives 58, one of 20 gives 40.
  lblPage_->setMinimumWidth(std::max(40, lblPage_->fontMetrics().horizontalAdvance(widest) + 8));
  // The image is given the address of the page store, so it must be told to let go before the
  // store is cleared, as PreviewDocument and hideEvent do.
  sheet_view_->image()->SetPage(&pages_, n);
  sbPrevPage_->setEnabled(n != 1);
  sbNextPage_->setEnabled(n != count);
  current_page_ = n;
}

void TPreviewForm::ChooseFont(FontBox *box) {
  // Cancelling leaves the box as it was. Nothing is rendered here: when the dialog closes, the
  // window becomes active again and RenderIfChanged notices the new font. A change of printer
  // settings in SetUpPrinter reaches the preview in the same way.
  if (std::optional<PrintFont> font = choose_font_(this, box->font())) box->SetFont(*font);
}

void TPreviewForm::SetUpPrinter() {
  setup_printer_(this, printer_);
}

void TPreviewForm::SetStatus(const QString &text) {
  status_text_->setText(text);
}

void TPreviewForm::RenderIfChanged() {
  // The call comes from a timer, so the window may have been hidden or a render begun since it was
  // set.
  if (!isVisible() || rendering_) return;
  // The controls are read as they stand, not as last captured, so an option changed since then
  // leads to a render, which captures it. When showing and activation both set a timer, the second
  // call finds equal inputs and stops here.
  if (rendered_ && *rendered_ == CurrentInputs(OptionsInControls())) return;
  PreviewDocument();
}

bool TPreviewForm::event(QEvent *event) {
  // Becoming the active window renders, unless the pages shown already show what a render
  // would draw now; the render waits until the activation is over.
  if (event->type() == QEvent::WindowActivate)
    QTimer::singleShot(0, this, &TPreviewForm::RenderIfChanged);
  return QDialog::event(event);
}

void TPreviewForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored. The
  // pages, the zoom and the last render are then kept.
  if (event->spontaneous()) return;
  if (grow_for_fonts_) GrowForFonts();
  // Every opening starts without pages and without a last render, so the document is rendered anew
  // even when the options and the printer are the same as before.
  pages_.Clear();
  rendered_.reset();
  SetZoom(kMinZoom);
  // SetZoom returns early when the zoom is already at its minimum, so the sheet is sized by a call
  // of its own; the printer's paper may have changed since the last time.
  SizePreviewSheet();
  ShowZoom();
  SetStatus(QString());
  // The timer lets the showing finish first, so the window is not kept waiting for the whole
  // render.
  QTimer::singleShot(0, this, &TPreviewForm::RenderIfChanged);
}

void TPreviewForm::setVisible(bool visible) {
  // At its first showing, before it is on the screen: as the main window opens at first,
  // eight tenths of the screen each way, centred.
  if (visible && !placed_) {
    // The window is placed once; later showings keep the size and place it was left with.
    placed_ = true;
    if (const QScreen *screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      // The division comes first and drops the remainder: a width of 1366 gives 136 * 8 = 1088.
      resize(area.width() / 10 * 8, area.height() / 10 * 8);
      // The centre of the window's own rectangle is half its size, so subtracting it turns the
      // screen's centre into the top left corner.
      move(area.center() - rect().center());
      grow_for_fonts_ = true;
    }
  }
  QDialog::setVisible(visible);
}

void TPreviewForm::GrowForFonts() {
  // Laid out at its first size (the show lays the boxes out before the window maps): taller,
  // where the screen has the room, until the fonts box holds its samples whole.
  grow_for_fonts_ = false;
  const QScreen *screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QWidget *view = fonts_scroll_->viewport();
  // The height the font boxes lack: contents needing 380 pixels in a view of 300 give 80. Zero or
  // less means they already fit.
  const int wanting = fonts_scroll_->widget()->heightForWidth(view->width()) - view->height();
  // The title bar the window manager adds is not known before the window shows: allow for one.
  constexpr int kFrameAllowance = 32;
  // With 800 pixels available, a window of 640 that lacks 200 gets min(840, 768) = 768. The boxes
  // then still scroll for the rest.
  const int height = std::min(this->height() + wanting, area.height() - kFrameAllowance);
  // The second test keeps the window from shrinking when it already stands at or above the limit.
  if (wanting <= 0 || height <= this->height()) return;
  resize(width(), height);
  // The window has grown downwards only, so it is centred again.
  move(area.center() - rect().center());
}

void TPreviewForm::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  // A window hidden by the window system, as when minimised, keeps its pages for its return.
  if (event->spontaneous()) return;
  // The image lets go of the pages before they are freed; the other order would leave it pointing
  // at pages that no longer exist.
  sheet_view_->image()->SetPage(nullptr, 0);
  pages_.Clear();
  // With no last render noted, nothing can take the emptied store for an up-to-date preview.
  rendered_.reset();
  current_page_ = 1;
}

void TPreviewForm::keyPressEvent(QKeyEvent *event) {
  // Esc during a render stops it; the pages done stay shown.
  if (rendering_ && event->key() == Qt::Key_Escape) {
    // This only asks: the function that started the render goes on once RenderPages returns, and
    // in a print it then abandons the job. Passed on to QDialog, Esc would reach reject(), which
    // stops the render too but also closes the window afterwards.
    progress_->RequestStop();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TPreviewForm::reject() {
  // Closing at once would hide the window in the middle of a render, and hideEvent would clear the
  // pages being drawn. The wish is noted instead, and PreviewDocument or PrintDocument closes the
  // window when it is done.
  if (rendering_) {
    progress_->RequestStop();
    close_after_render_ = true;
    return;
  }
  QDialog::reject();
}

}  // namespace toburi
