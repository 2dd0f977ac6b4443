// The print preview window offscreen, driven by clicks and keys, with a fake main window, a
// fake font dialog and printer setup, and print jobs that are either a fake recording what was
// drawn or the real PDF file job read back with pdftotext.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../support/scripted_prompter.h"
#include "../support/shots.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/forest_dump.h"
#include "fake_canvas.h"
#include "platform/cp932_codec.h"
#include "platform/ui/spin_field.h"
#include "printing/preview_view.h"
#include "printing/ui/font_box.h"
#include "printing/ui/preview_form.h"
#include "printing/ui/preview_host.h"
#include "printing/ui/preview_sheet_view.h"
#include "printing/ui/print_job.h"

using namespace toburi;

namespace {

std::string Sj(const QString &text) {
  return cp932::EncodeFromUtf8(text.toStdString());
}

class FakeHost : public PreviewHost {
 public:
  const Document &PrintedDocument() const override { return doc; }
  void StoreEditorIntoItem() override { ++stores; }
  int TabWidth() const override { return 8; }
  Prompter &prompter() override { return prompter_; }
  void ShowHelp(int context) override { helps.push_back(context); }

  Document doc;
  int stores = 0;
  std::vector<int> helps;
  test::ScriptedPrompter prompter_;
};

// What a fake job was given and what became of it.
struct JobLog {
  test::Drawing drawing;
  int jobs = 0;
  bool finished = false;
  bool abandoned = false;
  QString title;
  QString finish_failure;  // set: Finish fails with it
};

class FakeJob : public PrintJob {
 public:
  explicit FakeJob(JobLog &log) : log_(log), canvas_(log.drawing) {}
  bool Begin(QString &) override { return true; }
  PrintCanvas &canvas() override { return canvas_; }
  PrinterMetrics metrics() const override { return test::kA4At600; }
  bool Finish(QString &failure) override {
    failure = log_.finish_failure;
    log_.finished = failure.isEmpty();
    return log_.finished;
  }
  void Abandon() override { log_.abandoned = true; }

 private:
  JobLog &log_;
  test::FakeCanvas canvas_;
};

std::string ReadAll(const QString &path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program (no shell); its standard output, through the file out.
std::string RunToFile(const QStringList &command, const QString &out) {
  QProcess p;
  p.setStandardOutputFile(out);
  p.start(command[0], command.mid(1));
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  const std::string text = ReadAll(out);
  QFile::remove(out);
  return text;
}

}  // namespace

class PreviewFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    host_ = std::make_unique<FakeHost>();
    host_->doc.forest().SetTitle(host_->doc.MainTitleItem(), Sj("印刷の試験"));
    form_ = std::make_unique<TPreviewForm>(*host_);
    form_->SetJobMaker([this](QPrinter &, const JobRequest &request) {
      ++log_.jobs;
      log_.title = request.title;
      return std::make_unique<FakeJob>(log_);
    });
    log_ = JobLog();
    // A printer that prints to a file, so that "印刷" asks for nothing.
    form_->printer().setOutputFileName(dir_.filePath("out.pdf"));
  }
  void cleanup() {
    form_.reset();
    host_.reset();
  }

  void captionsAndInitialState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ｳｲﾝﾄﾞｳ"));
    QCOMPARE(form_->size(), QSize(533, 516));
    const std::vector<std::pair<const char *, const char *>> buttons{
        {"sbPrint", "印刷"},   {"sbPreview", "表示"}, {"sbPrinterSetup", "設定"},
        {"sbClose", "閉じる"}, {"sbHelp", "ヘルプ"},  {"moMainButton", "設定"}};
    for (const auto &[name, caption] : buttons)
      QCOMPARE(Find<QPushButton>(name)->text(), QString::fromUtf8(caption));
    const std::vector<std::tuple<const char *, const char *, bool>> checks{
        {"ckbNeedMainTitle", "メインタイトルを出力", true},
        {"ckbNeedTitle", "項目タイトルを出力", true},
        {"ckbNeedNumber", "項目番号を出力", true},
        {"ckbNeedHonbun", "本文を出力", true},
        {"ckbNeedpageNo", "ページ番号を出力", true},
        {"ckbisKaiPage", "第一階層で改ページ", false},
        {"ckbisIndent", "インデント", false}};
    for (const auto &[name, caption, on] : checks) {
      QCOMPARE(Find<QCheckBox>(name)->text(), QString::fromUtf8(caption));
      QCOMPARE(Find<QCheckBox>(name)->isChecked(), on);
    }
    const std::vector<std::tuple<const char *, int, int, int, int>> spins{
        {"seIndentWidth", 1, 20, 1, 5},
        {"seTopMargin", 10, 50, 1, 25},
        {"seLeftMargin", 10, 50, 1, 20},
        {"seGyokan", 80, 200, 5, 100}};
    for (const auto &[name, min, max, step, value] : spins) {
      auto *s = Find<SpinField>(name);
      QCOMPARE(std::make_tuple(s->minimum(), s->maximum(), s->singleStep(), s->value()),
               std::make_tuple(min, max, step, value));
    }
    QCOMPARE(Find<QLabel>("lblZoom")->text(), QStringLiteral("x25%"));
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("1/1"));
    QVERIFY(!Find<QPushButton>("sbZoomOut")->isEnabled());
    QVERIFY(Find<QPushButton>("sbZoomIn")->isEnabled());

    // The width field follows "インデント".
    QVERIFY(!Find<SpinField>("seIndentWidth")->isEnabled());
    ShowAndRender();
    Click(Find<QCheckBox>("ckbisIndent"));
    QVERIFY(Find<SpinField>("seIndentWidth")->isEnabled());
    Click(Find<QCheckBox>("ckbisIndent"));
    QVERIFY(!Find<SpinField>("seIndentWidth")->isEnabled());

    // The samples are in the substituted Japanese fonts, at the sample boxes' sizes.
    QLabel *sample = Find<QLabel>("moMain");
    QCOMPARE(sample->text(), QStringLiteral("ABCabcあいうアイウ愛鵜"));
    QCOMPARE(sample->font().pixelSize(), 24);
    QVERIFY(sample->font().bold());
    QCOMPARE(QFontInfo(sample->font()).family(), QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(QFontInfo(Find<QLabel>("moDetail")->font()).family(),
             QStringLiteral("Noto Serif CJK JP"));
  }

  // "設定" only sets the printer up: the dialog's title says so, and its button is "OK".
  void printerSetupDialogSaysWhatItDoes() {
    QPrinter printer;
    std::unique_ptr<QPrintDialog> setup = MakePrinterSetupDialog(printer, nullptr);
    QCOMPARE(setup->windowTitle(), QStringLiteral("プリンタの設定"));
    QDialogButtonBox *buttons = setup->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QVERIFY(!setup->testOption(QAbstractPrintDialog::PrintPageRange));
  }

  void showingRendersAndPagesStepThrough() {
    // Three pages: 150 body lines fill a page at 70 or so.
    AddBody(host_->doc.MainTitleItem(), 150);
    ShowAndRender();
    QCOMPARE(form_->PreviewPages().Count(), 3);
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("1/3"));
    QVERIFY(!Find<QToolButton>("sbPrevPage")->isEnabled());
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("3/3"));
    QCOMPARE(form_->CurrentPreviewPage(), 3);
    QVERIFY(!Find<QToolButton>("sbNextPage")->isEnabled());
    QVERIFY(Find<QToolButton>("sbPrevPage")->isEnabled());
    QCOMPARE(static_cast<PageImage *>(Find<QWidget>("imgPage"))->page(), 3);
    form_->ShowPreviewPage(4);  // out of range: nothing changes
    QCOMPARE(form_->CurrentPreviewPage(), 3);

    // A one-page document: "1/1", both arrows unavailable.
    form_->hide();
    host_->doc.MainTitleItem()->body().SetLines(std::vector<std::string>{"one"});
    ShowAndRender();
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("1/1"));
    QVERIFY(!Find<QToolButton>("sbPrevPage")->isEnabled());
    QVERIFY(!Find<QToolButton>("sbNextPage")->isEnabled());
  }

  void pageLabelOfALongDocumentIsNotCutOff() {
    // Some 1,400 pages: "1/1400" is wider than the label's place in a 533-pixel window.
    AddBody(host_->doc.MainTitleItem(), 100000);
    ShowAndRender();
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QLabel *page = Find<QLabel>("lblPage");
    QVERIFY(page->text().startsWith(QStringLiteral("2/")));
    QVERIFY(form_->PreviewPages().Count() >= 1000);
    QVERIFY2(page->contentsRect().width() >= page->fontMetrics().horizontalAdvance(page->text()),
             qPrintable(QStringLiteral("%1 pixels for \"%2\"")
                            .arg(page->contentsRect().width())
                            .arg(page->text())));
  }

  void zoomStepsAndReopeningAt25() {
    ShowAndRender();
    const std::vector<int> steps{50, 75, 100, 150, 200};
    for (int zoom : steps) {
      QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
      QCOMPARE(form_->ZoomPercent(), zoom);
      QCOMPARE(Find<QLabel>("lblZoom")->text(), QStringLiteral("x%1%").arg(zoom));
      const PreviewSheet expected =
          SizePreviewSheet(MetricsOf(form_->printer()), form_->logicalDpiY(), zoom);
      QCOMPARE(form_->findChild<QWidget *>("pnlSheet")->size(),
               QSize(expected.width, expected.height));
      QVERIFY(Find<QPushButton>("sbZoomOut")->isEnabled());
    }
    QVERIFY(!Find<QPushButton>("sbZoomIn")->isEnabled());
    QTest::mouseClick(Find<QPushButton>("sbZoomOut"), Qt::LeftButton);
    QCOMPARE(form_->ZoomPercent(), 150);

    // Closed at 150 %, opened again at 25 %.
    QTest::mouseClick(Find<QPushButton>("sbClose"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->PreviewPages().Count(), 0);  // the pictures go with the window
    ShowAndRender();
    QCOMPARE(form_->ZoomPercent(), 25);
    QCOMPARE(Find<QLabel>("lblZoom")->text(), QStringLiteral("x25%"));
    QVERIFY(!Find<QPushButton>("sbZoomOut")->isEnabled());
    QVERIFY(Find<QPushButton>("sbZoomIn")->isEnabled());
  }

  // "設定" sets the printer up; the next render uses its paper, while the sheet keeps its size
  // until the zoom changes.
  void anotherPaperFromThePrinterSetup() {
    AddBody(host_->doc.MainTitleItem(), 100);
    ShowAndRender();
    QCOMPARE(form_->PreviewPages().Count(), 2);
    const QSize a4_sheet = Find<QWidget>("pnlSheet")->size();
    int setups = 0;
    form_->SetPrinterSetup([&](QWidget *, QPrinter &printer) {
      ++setups;
      printer.setPageSize(QPageSize(QPageSize::A5));
    });
    QTest::mouseClick(Find<QPushButton>("sbPrinterSetup"), Qt::LeftButton);
    QCOMPARE(setups, 1);
    Activate();                                  // as when the dialog closes
    QVERIFY(form_->PreviewPages().Count() > 2);  // fewer lines to an A5 page
    QCOMPARE(Find<QWidget>("pnlSheet")->size(), a4_sheet);
    QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("sbZoomOut"), Qt::LeftButton);
    QVERIFY(Find<QWidget>("pnlSheet")->width() < a4_sheet.width());
  }

  void printingUsesTheOptionsOfTheLastPreview() {
    AddItem("A", {"a1"});
    ShowAndRender();
    Click(Find<QCheckBox>("ckbNeedTitle"));  // titles off
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(log_.jobs, 1);
    QVERIFY(log_.finished);
    QCOMPARE(log_.title, QStringLiteral("印刷の試験"));  // the job is named by the main title
    QCOMPARE(PrintedWords(), (QStringList{"【印刷の試験】", "1. A", "a1", "- 1 -"}));
    QVERIFY(Find<QPushButton>("sbClose")->hasFocus());

    // "表示" picks the change up for the preview and the print.
    QTest::mouseClick(Find<QPushButton>("sbPreview"), Qt::LeftButton);
    QVERIFY(!form_->print_options().need_title);
    log_ = JobLog();
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(PrintedWords(), (QStringList{"a1", "- 1 -"}));
  }

  void aNewFontAppliesAtOnceToPrinting() {
    AddItem("A", {"a1"});
    PrintFont wanted = PrintOptions().detail_font;
    wanted.face = "ＭＳ 明朝";
    wanted.pixel_height = 20;  // 15 points
    wanted.italic = true;
    PrintFont offered;
    form_->SetFontChooser([&](QWidget *, const PrintFont &current) -> std::optional<PrintFont> {
      offered = current;
      return wanted;
    });
    ShowAndRender();
    QTest::mouseClick(Find<QPushButton>("moDetailButton"), Qt::LeftButton);
    QCOMPARE(offered, PrintOptions().detail_font);  // the dialog opens with the box's font
    // The sample box changes at once.
    QLabel *sample = Find<QLabel>("moDetail");
    QCOMPARE(sample->font().pixelSize(), 20);
    QVERIFY(sample->font().italic());
    QCOMPARE(qobject_cast<FontBox *>(sample->parentWidget())->font(), wanted);
    QCOMPARE(form_->print_options().detail_font, PrintOptions().detail_font);

    // "印刷" uses it without "表示": 15 points at 600 dpi are 125 pixels.
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    const test::DrawnText *body = nullptr;
    for (const test::DrawnText &t : log_.drawing.texts)
      if (t.text == "a1") body = &t;
    QVERIFY(body);
    QCOMPARE(body->face, std::string("ＭＳ 明朝"));
    QCOMPARE(body->height, 125);
    // The preview takes it with "表示"; a cancelled dialog changes nothing.
    QTest::mouseClick(Find<QPushButton>("sbPreview"), Qt::LeftButton);
    QCOMPARE(form_->print_options().detail_font, wanted);
    form_->SetFontChooser([](QWidget *, const PrintFont &) { return std::optional<PrintFont>(); });
    QTest::mouseClick(Find<QPushButton>("moDetailButton"), Qt::LeftButton);
    QCOMPARE(qobject_cast<FontBox *>(sample->parentWidget())->font(), wanted);
  }

  void marginsComeBackIntoRange() {
    ShowAndRender();
    auto *top = Find<SpinField>("seTopMargin");
    auto *left = Find<SpinField>("seLeftMargin");
    top->setFocus();
    QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(top, "5");
    QTest::keyClick(top, Qt::Key_Tab);  // leaving the field
    QCOMPARE(top->text(), QStringLiteral("10"));
    left->setFocus();
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(left, Qt::Key_Delete);  // emptied and left as it is
    QCOMPARE(left->text(), QString());
    form_->PreviewDocument();
    QCOMPARE(form_->print_options().top_margin, 10);
    QCOMPARE(form_->print_options().left_margin, 10);
  }

  void escStopsARenderKeepingThePagesDone() {
    // The window looks at its keys after the first item: an Esc waiting by then stops the
    // render there, with the main title's two pages done.
    host_->doc.MainTitleItem()->body().SetLines(std::vector<std::string>(100, "m"));
    for (int i = 0; i < 20; ++i)
      AddItem("項目", std::vector<std::string>(100, "本文の行"));
    form_->show();
    QTimer::singleShot(0, form_.get(), [this] { QTest::keyClick(form_.get(), Qt::Key_Escape); });
    QTRY_VERIFY(form_->PreviewPages().Count() > 0 && !form_->Rendering());
    const int pages = form_->PreviewPages().Count();
    QCOMPARE(pages, 2);
    QVERIFY(form_->isVisible());  // Esc during the render does not close the window
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("1/%1").arg(pages));
    QCOMPARE(StatusText(), QStringLiteral("表示を中止しました"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(Find<QPushButton>("sbPreview")->isEnabled());
    QVERIFY(!Find<QProgressBar>("ProgressBar1")->isVisible());
    QVERIFY(Find<QToolButton>("sbNextPage")->isEnabled());

    // Activating the window again keeps the pages: nothing they depend on changed.
    const int renders = form_->RenderCount();
    Activate();
    QCOMPARE(form_->RenderCount(), renders);
    QCOMPARE(form_->PreviewPages().Count(), pages);

    // Printing stopped the same way sends nothing.
    QTimer::singleShot(0, form_.get(), [this] { QTest::keyClick(form_.get(), Qt::Key_Escape); });
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QVERIFY(log_.abandoned);
    QVERIFY(!log_.finished);
    QCOMPARE(StatusText(), QStringLiteral("印刷を中止しました"));
    QTest::mouseClick(Find<QPushButton>("sbPreview"), Qt::LeftButton);  // all of it again
    QVERIFY(form_->PreviewPages().Count() > 20);
    QCOMPARE(StatusText(), QString());
  }

  void reactivationRendersOnlyWhatChanged() {
    AddItem("A", {"a1"});
    ShowAndRender();
    const int renders = form_->RenderCount();
    Activate();
    QCOMPARE(form_->RenderCount(), renders);
    Click(Find<QCheckBox>("ckbisKaiPage"));
    Activate();
    QVERIFY(form_->print_options().is_kai_page);
    QCOMPARE(form_->RenderCount(), renders + 1);
    QCOMPARE(form_->PreviewPages().Count(), 2);
  }

  void aFailedJobIsReportedAndTheWindowStaysUsable() {
    AddItem("A", {"a1"});
    ShowAndRender();
    const std::string before = DumpOf(host_->doc);
    log_.finish_failure =
        QStringLiteral("プリンタ「test」で印刷できませんでした: 接続が切れました");
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(host_->prompter_.texts(), QStringList{log_.finish_failure});
    QCOMPARE(DumpOf(host_->doc), before);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(Find<QPushButton>("sbPrint")->isEnabled());
    QTest::mouseClick(Find<QPushButton>("sbPreview"), Qt::LeftButton);
    QCOMPARE(form_->PreviewPages().Count(), 1);
  }

  // The real job: a PDF file through Qt's printer, read back as a PDF reader would.
  void printingToAPdfFile() {
    form_->SetJobMaker(MakePrintJob);
    host_->doc.MainTitleItem()->body().SetLines(
        std::vector<std::string>{Sj("目標 一日 白文 文書 人生 日本 月光 水木 火山 土地")});
    std::vector<std::string> lines(100, "吾輩は猫である。");
    AddItem("第一章", lines);
    AddItem("第二章", {"名前はまだ無い。"});
    ShowAndRender();
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(host_->prompter_.texts(), QStringList());
    const QString pdf = dir_.filePath("out.pdf");
    const std::string info = RunToFile({"pdfinfo", pdf}, dir_.filePath("info.txt"));
    QVERIFY(info.find("Title:           印刷の試験\n") != std::string::npos);
    QVERIFY(info.find("Pages:           " + std::to_string(form_->PreviewPages().Count()) + "\n") !=
            std::string::npos);
    QCOMPARE(form_->PreviewPages().Count(), 2);
    std::string text = RunToFile({"pdftotext", "-raw", pdf, "-"}, dir_.filePath("text.txt"));
    std::erase(text, '\n');
    std::string expected =
        "【印刷の試験】目標 一日 白文 文書 人生 日本 月光 水木 火山 土地1. 第一章";
    for (int i = 0; i < 100; ++i) {
      if (i == 63) expected += "- 1 -\f";  // what fills page 1 at 1200 dpi, Qt's margins
      expected += "吾輩は猫である。";
    }
    expected += "2. 第二章名前はまだ無い。- 2 -\f";
    QCOMPARE(QString::fromStdString(text), QString::fromStdString(expected));

    // The document itself is refused; a missing folder is reported; the earlier PDF stays.
    host_->doc.file_name = dir_.filePath("doc.tbr").toStdString();
    QVERIFY(WriteDocument(host_->doc).ok());
    const std::string document = ReadAll(dir_.filePath("doc.tbr"));
    const std::string earlier = ReadAll(pdf);
    for (const QString &output : {dir_.filePath("doc.tbr"), dir_.filePath("none/out.pdf")}) {
      form_->printer().setOutputFileName(output);
      QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    }
    QCOMPARE(host_->prompter_.texts(),
             (QStringList{QStringLiteral("出力先が文書ファイルと同じです"),
                          QStringLiteral("ファイル %1 を作成できません: ファイルが見つかりません")
                              .arg(dir_.filePath("none/out.pdf"))}));
    for (const auto &shown : host_->prompter_.shown())
      QCOMPARE(shown.kind, test::ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(ReadAll(dir_.filePath("doc.tbr")), document);
    QCOMPARE(ReadAll(pdf), earlier);
    // Only the document and the PDF: no temporary file stays.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  // A body font without kanji: Qt draws them in a fallback font, and the text layer still
  // holds them.
  void kanjiFromAFallbackFont() {
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif"))) QSKIP("no DejaVu Serif");
    form_->SetJobMaker(MakePrintJob);
    PrintFont latin = PrintOptions().detail_font;
    latin.face = "DejaVu Serif";
    form_->SetFontChooser([&](QWidget *, const PrintFont &) { return std::optional(latin); });
    host_->doc.MainTitleItem()->body().SetLines(
        std::vector<std::string>{Sj("Text 目標 一日 白文 文書 人生 日本 月光 水木 火山 土地")});
    ShowAndRender();
    QTest::mouseClick(Find<QPushButton>("moDetailButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(host_->prompter_.texts(), QStringList());
    std::string text =
        RunToFile({"pdftotext", "-raw", dir_.filePath("out.pdf"), "-"}, dir_.filePath("t.txt"));
    std::erase(text, '\n');
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral(
                 "【印刷の試験】Text 目標 一日 白文 文書 人生 日本 月光 水木 火山 土地- 1 -\f"));
  }

  void withoutAFileTheWindowAsksForOne() {
    TPreviewForm form(*host_);  // a printer that prints to a PDF file not yet named
    form.show();
    QTRY_VERIFY(form.PreviewPages().Count() > 0 && !form.Rendering());
    QCOMPARE(form.printer().outputFormat(), QPrinter::PdfFormat);
    host_->prompter_.QueueFile(std::nullopt);
    auto *print = form.findChild<QPushButton *>("sbPrint");
    QTest::mouseClick(print, Qt::LeftButton);  // cancelled: nothing written
    QCOMPARE(host_->prompter_.shown().size(), std::size_t{1});
    QCOMPARE(host_->prompter_.shown()[0].request.title, QStringLiteral("PDF ファイルに印刷"));
    QCOMPARE(host_->prompter_.shown()[0].request.proposed_name, QStringLiteral("NonTitled.pdf"));
    host_->prompter_.QueueFile(dir_.filePath("asked.pdf"));
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(ReadAll(dir_.filePath("asked.pdf")).starts_with("%PDF"));
    QCOMPARE(host_->prompter_.shown()[1].request.proposed_name, QStringLiteral("NonTitled.pdf"));
  }

  // A CUPS printer that is not there: the job reports the failure, nothing is left behind.
  void aCupsPrinterThatIsGone() {
    QPrinter printer(QPrinter::HighResolution);
    CupsJob job(printer, QStringLiteral("toburi-test-missing"), {QStringLiteral("試験"), {}, {}});
    QString failure;
    QVERIFY(job.Begin(failure));
    test::Drawing unused;
    job.canvas().SelectFont(PrintOptions().detail_font, 83);
    job.canvas().DrawText(100, 100, Sj("目標"));
    QVERIFY(!job.Finish(failure));
    QVERIFY2(failure.startsWith(
                 QStringLiteral("プリンタ「toburi-test-missing」で印刷できませんでした: ")),
             qPrintable(failure));
    QVERIFY(failure.size() > 40);  // CUPS names the reason
    QVERIFY(QDir::temp().entryList({"toburi-print-*"}, QDir::Files).isEmpty());
  }

  // Pictures of the window to look at: TOBURI_SHOTS=folder.
  void windowPictures() {
    if (test::ShotFolder().isEmpty()) QSKIP("TOBURI_SHOTS not set");
    host_->doc.MainTitleItem()->body().SetLines(std::vector<std::string>{
        Sj("吾輩は猫である。名前はまだ無い。"), Sj("どこで生れたかとんと見当がつかぬ。")});
    Item *first =
        AddItem("第一章　猫の目標",
                {"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
                 "吾輩はここで始めて人間というものを見た。", "",
                 "しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。"});
    Item *sub = host_->doc.forest().Append(first, std::make_unique<Item>(Sj("一日の白文")));
    sub->body().SetLines(
        std::vector<std::string>{Sj("目標 一日 白文 文書 人生 日本 月光 水木 火山 土地")});
    for (int i = 0; i < 6; ++i)
      AddItem("次の章", std::vector<std::string>(
                            12, "この書生というのは時々我々を捕えて煮て食うという話である。"));
    ShowAndRender();
    test::Shot(form_.get(), "preview-25");
    for (int zoom : {100, 200}) {
      while (form_->ZoomPercent() < zoom)
        QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
      form_->resize(900, 800);
      test::Shot(form_.get(), QStringLiteral("preview-%1").arg(zoom));
    }
  }

  void helpAndTheMainWindowsCommand() {
    QTest::mouseClick(Find<QPushButton>("sbHelp"), Qt::LeftButton);
    QCOMPARE(host_->helps, std::vector<int>{50});
    QTimer::singleShot(0, form_.get(), [this] {
      QTRY_VERIFY(form_->isVisible());
      QTest::mouseClick(Find<QPushButton>("sbClose"), Qt::LeftButton);
    });
    form_->ShowModal();
    QCOMPARE(host_->stores, 1);
    QVERIFY(!form_->isVisible());
  }

 private:
  template <class W>
  W *Find(const char *name) const {
    W *w = form_->findChild<W *>(QString::fromUtf8(name));
    if (!w) qFatal("no widget %s", name);
    return w;
  }
  // On the box itself: a check box takes clicks on its box and caption only.
  static void Click(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  void ShowAndRender() {
    form_->show();
    QTRY_VERIFY(form_->PreviewPages().Count() > 0 && !form_->Rendering());
  }
  void Activate() {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form_.get(), &activate);
    QTest::qWait(0);
    QTRY_VERIFY(!form_->Rendering());
  }
  QString StatusText() const {
    return form_->findChild<QStatusBar *>()->findChild<QLabel *>()->text();
  }
  Item *AddItem(const char *title, const std::vector<std::string> &body) {
    Item *item = host_->doc.forest().Append(host_->doc.MainTitleItem(),
                                            std::make_unique<Item>(Sj(QString::fromUtf8(title))));
    std::vector<std::string> lines;
    for (const std::string &line : body)
      lines.push_back(Sj(QString::fromStdString(line)));
    item->body().SetLines(lines);
    return item;
  }
  void AddBody(Item *item, int lines) {
    std::vector<std::string> body;
    for (int i = 0; i < lines; ++i)
      body.push_back("L" + std::to_string(i));
    item->body().SetLines(body);
  }
  QStringList PrintedWords() const {
    QStringList out;
    for (const test::DrawnText &t : log_.drawing.texts)
      out << QString::fromStdString(t.text);
    return out;
  }
  static std::string DumpOf(const Document &doc) { return DumpForest(doc.forest()); }

  QTemporaryDir dir_;
  std::unique_ptr<FakeHost> host_;
  std::unique_ptr<TPreviewForm> form_;
  JobLog log_;
};

QTEST_MAIN(PreviewFormTest)
#include "preview_form_test.moc"
