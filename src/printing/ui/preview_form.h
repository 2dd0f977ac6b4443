// The print preview window: the print options in its controls, the document rendered into
// page pictures shown one at a time on a sheet at a zoom, and printing the same layout to a
// CUPS printer or a PDF file. Created once and reused, so options and fonts stay as set.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/help_topics.h"
#include "printing/print_options.h"
#include "printing/ui/font_box.h"
#include "printing/ui/page_pictures.h"
#include "printing/ui/print_job.h"

class QCheckBox;
class QPrintDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace toburi {

class PreviewHost;
class PreviewProgress;
class PreviewSheetView;
class SpinField;

// The printer setup dialog of "設定": Qt's print dialog, which only chooses the printer, the
// paper and the output file here, so its accept button reads "OK", not "印刷".
std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter &printer, QWidget *parent);

class TPreviewForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPreviewForm(PreviewHost &host, QWidget *parent = nullptr);
  ~TPreviewForm() override;

  // The main window's print command: stores the editor's pending text and shows the window
  // modally; returns when it is closed.
  void ShowModal();

  void CaptureOptions();
  void PreviewDocument();
  void PrintDocument();
  void SizePreviewSheet();
  void SetZoom(int zoom);
  void ShowPreviewPage(int n);

  const PrintOptions &print_options() const { return print_options_; }
  int ZoomPercent() const { return zoom_percent_; }
  int CurrentPreviewPage() const { return current_page_; }
  const PagePictures &PreviewPages() const { return pages_; }
  // The printer the jobs go to, as the printer setup left it.
  QPrinter &printer() { return printer_; }
  bool Rendering() const { return rendering_; }
  // How many previews were rendered so far.
  int RenderCount() const { return render_count_; }

  // The dialogs and the print job, replaceable for tests.
  using PrinterSetup = std::function<void(QWidget *parent, QPrinter &)>;
  using JobMaker = std::function<std::unique_ptr<PrintJob>(QPrinter &, const JobRequest &)>;
  void SetFontChooser(FontChooser chooser) { choose_font_ = std::move(chooser); }
  void SetPrinterSetup(PrinterSetup setup) { setup_printer_ = std::move(setup); }
  void SetJobMaker(JobMaker maker) { make_job_ = std::move(maker); }

  // Sized and placed at its first showing, before it is on the screen.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void reject() override;

 private:
  // Everything a render's pages depend on.
  struct RenderInputs {
    PrintOptions options;
    PrinterMetrics printer;  // as a print job lays its pages out: the pages are laid out so
    int screen_ppi = 0;      // the sheet's guide frames keep their size on the screen
    int tab_width = 0;
    friend bool operator==(const RenderInputs &, const RenderInputs &) = default;
  };
  class RenderScope;

  void BuildTopBar(QHBoxLayout *bar);
  QWidget *BuildOptionsPanel();
  QWidget *BuildFontsPanel();
  PrintOptions OptionsInControls() const;
  PrintOptions WithCurrentFonts(PrintOptions options) const;
  RenderInputs CurrentInputs(const PrintOptions &options) const;
  void RenderIfChanged();
  void ZoomIn();
  void ZoomOut();
  void ShowZoom();
  void ChooseFont(FontBox *box);
  void SetUpPrinter();
  std::optional<std::string> PdfOutputPath();
  QString JobTitle() const;
  void SetStatus(const QString &text);
  void GrowForFonts();

  PreviewHost &host_;
  QPrinter printer_{QPrinter::HighResolution};
  PrintOptions print_options_;
  PagePictures pages_;
  int current_page_ = 1;
  int zoom_percent_ = 25;
  std::optional<RenderInputs> rendered_;  // what the pages shown were drawn from
  bool rendering_ = false;
  int render_count_ = 0;
  bool close_after_render_ = false;
  bool placed_ = false;          // sized and centred at its first showing
  bool grow_for_fonts_ = false;  // and then made taller for the font samples
  QString proposed_pdf_;         // the PDF file name proposed next, kept for the run

  FontChooser choose_font_;
  PrinterSetup setup_printer_;
  JobMaker make_job_;

  QPushButton *sbPrint_, *sbPreview_, *sbSetup_, *sbZoomIn_, *sbZoomOut_, *sbClose_, *sbHelp_;
  QToolButton *sbPrevPage_, *sbNextPage_;
  QLabel *lblZoom_, *lblPage_;
  QCheckBox *ckbNeedMainTitle_, *ckbNeedTitle_, *ckbNeedNumber_, *ckbNeedHonbun_, *ckbNeedpageNo_,
      *ckbisKaiPage_, *ckbisIndent_;
  SpinField *seIndentWidth_, *seTopMargin_, *seLeftMargin_, *seGyokan_;
  FontBox *moMain_, *moTitle1_, *moTitle2_, *moDetail_;
  QWidget *options_panel_;
  QScrollArea *scroll_;
  QScrollArea *fonts_scroll_ = nullptr;  // the font boxes
  PreviewSheetView *sheet_view_;
  QStatusBar *stbarPreview_;
  QLabel *status_text_;
  std::unique_ptr<PreviewProgress> progress_;
};

}  // namespace toburi
