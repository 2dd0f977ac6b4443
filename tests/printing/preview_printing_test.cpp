// What the preview window hands the printer: the pages its preview shows, a PDF file read back
// as a PDF reader would, and CUPS jobs against a print server of the test's own and the
// system's.
#include <QDir>
#include <QFontDatabase>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <fstream>
#include <memory>

#include "document/document_file.h"
#include "preview_fixture.h"
#include "printing/printer_trouble.h"
#include "printing/ui/cups_server.h"
#include "printing/ui/page_pictures.h"

using namespace toburi;
using namespace toburi::test;

Q_DECLARE_METATYPE(toburi::PrinterStatus)

namespace {

// A print server that answers as told and keeps what it was handed.
class FakeCupsServer : public CupsServer {
 public:
  SubmitResult PrintFile(const std::string &destination, const std::string &file,
                         const std::string &title, const Options &given) override {
    destinations.push_back(destination);
    std::ifstream in(file, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    titles.push_back(title);
    options.push_back(given);
    return result;
  }
  PrinterStatus Status(const std::string &) override {
    PrinterStatus next = statuses.front();
    if (statuses.size() > 1) statuses.erase(statuses.begin());
    return next;
  }

  std::vector<PrinterStatus> statuses;  // one per question, the last one kept
  SubmitResult result;
  std::vector<std::string> destinations, files, titles;
  std::vector<Options> options;
};

// The texts of each page, in drawing order.
using PageTexts = std::vector<QStringList>;

// The canvas of a job, passed through, keeping the texts drawn on each page.
class RecordingCanvas : public PrintCanvas {
 public:
  RecordingCanvas(PrintCanvas &real, PageTexts &pages) : real_(real), pages_(pages) {
    pages_.assign(1, {});
  }
  void SelectFont(const PrintFont &font, int pixel_height) override {
    real_.SelectFont(font, pixel_height);
  }
  std::size_t FitBytes(std::string_view text, int width) override {
    return real_.FitBytes(text, width);
  }
  int TextWidth(std::string_view text) override { return real_.TextWidth(text); }
  void DrawText(int x, int y, std::string_view text) override {
    pages_.back() << QString::fromStdString(cp932::DecodeToUtf8(text));
    real_.DrawText(x, y, text);
  }
  void FillRect(const PageRect &rect, Color color) override { real_.FillRect(rect, color); }
  void FrameRect(const PageRect &rect, Color color) override { real_.FrameRect(rect, color); }
  void DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen, Color fill) override {
    real_.DrawDottedPolygon(corners, pen, fill);
  }
  void NewPage() override {
    pages_.emplace_back();
    real_.NewPage();
  }
  void Flush() override { real_.Flush(); }

 private:
  PrintCanvas &real_;
  PageTexts &pages_;
};

// The real print job for the printer, its pages' texts kept.
class RecordingJob : public PrintJob {
 public:
  RecordingJob(std::unique_ptr<PrintJob> real, PageTexts &pages)
      : real_(std::move(real)), pages_(pages) {}
  bool Begin(QString &failure) override {
    if (!real_->Begin(failure)) return false;
    canvas_ = std::make_unique<RecordingCanvas>(real_->canvas(), pages_);
    return true;
  }
  PrintCanvas &canvas() override { return *canvas_; }
  PrinterMetrics metrics() const override { return real_->metrics(); }
  bool Finish(QString &failure) override { return real_->Finish(failure); }
  void Abandon() override { real_->Abandon(); }

 private:
  std::unique_ptr<PrintJob> real_;
  PageTexts &pages_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

}  // namespace

class PreviewPrintingTest : public QObject, public PreviewFixture {
  Q_OBJECT

 private slots:
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  // The preview shows what the paper shows: its pages hold the lines the printer's pages
  // hold, for documents whose pages end near a line or an item, at two resolutions. The
  // bodies' lines wrap at every length, so that a width measured a little differently moves
  // a break.
  void previewPagesAreThePrintersPages_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("chapters");
    QTest::addColumn<int>("lines");  // in each chapter's body
    QTest::addColumn<bool>("kai_page");
    for (int resolution : {300, 1200}) {
      const auto row = [&](const char *name) {
        return &QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(name).arg(resolution)));
      };
      *row("24_chapters") << resolution << 24 << 9 << false;
      *row("4_chapters") << resolution << 4 << 23 << false;
      *row("7_chapters_pages_broken") << resolution << 7 << 31 << true;
      *row("one_long_body") << resolution << 1 << 260 << false;
    }
  }
  void previewPagesAreThePrintersPages() {
    QFETCH(int, resolution);
    QFETCH(int, chapters);
    QFETCH(int, lines);
    QFETCH(bool, kai_page);
    const QString text = QStringLiteral("吾輩は猫である。名前はまだ無い。Wo-hai, 1905 年");
    for (int c = 0; c < chapters; ++c) {
      std::vector<std::string> body;
      for (int i = 0; i < lines; ++i) {
        const int length = (c * 13 + i * 7) % 90;  // up to some three lines of print
        QString line;
        while (line.size() < length)
          line += text;
        body.push_back(line.left(length).toStdString());
      }
      AddItem(qPrintable(QStringLiteral("第%1章　猫の目標").arg(c + 1)), body);
    }
    form_->printer().setResolution(resolution);
    if (kai_page) Click(Find<QCheckBox>("ckbisKaiPage"));
    PageTexts printed;
    form_->SetJobMaker([&](QPrinter &printer, const JobRequest &request) {
      return std::make_unique<RecordingJob>(MakePrintJob(printer, request), printed);
    });
    ShowAndRender();
    if (kai_page) form_->PreviewDocument();  // the box clicked before showing
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(host_->prompter_.texts(), QStringList());

    const PagePictures &preview = form_->PreviewPages();
    QCOMPARE(preview.Bounds(1).width(), LayoutMetricsOf(form_->printer()).width);
    QCOMPARE(preview.Count(), static_cast<int>(printed.size()));
    const std::string info =
        RunToFile({"pdfinfo", dir_.filePath("out.pdf")}, dir_.filePath("info.txt"));
    QVERIFY(info.find("Pages:           " + std::to_string(printed.size()) + "\n") !=
            std::string::npos);
    for (int n = 1; n <= preview.Count(); ++n) {
      QStringList shown;
      for (const std::string &t : preview.Texts(n))
        shown << QString::fromStdString(cp932::DecodeToUtf8(t));
      const QStringList &paper = printed[static_cast<std::size_t>(n - 1)];
      QVERIFY(!shown.isEmpty() && !paper.isEmpty());
      // The first and the last line (before the page number) of every page, then all of it.
      QCOMPARE(shown.first(), paper.first());
      QCOMPARE(shown.at(shown.size() - 2), paper.at(paper.size() - 2));
      QCOMPARE(shown, paper);
    }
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
    TPreviewForm form(*host_);
    // A printer that prints to a PDF file not yet named: the one without CUPS printers.
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.show();
    QTRY_VERIFY(form.PreviewPages().Count() > 0 && !form.Rendering());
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

  // Printer troubles through the print job, against a print server of the test's own: each is
  // said in Japanese naming the printer; a paused printer takes the job, and the user is told.
  void cupsTroublesAreSaid_data() {
    QTest::addColumn<PrinterStatus>("before");  // looked up as the job starts
    QTest::addColumn<int>("submitted");         // the job id (0: refused, with status 0x500)
    QTest::addColumn<PrinterStatus>("after");   // looked up once the job was handed over
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("status");
    using Reach = PrinterStatus::Reach;
    const PrinterStatus ready{Reach::kFound, true, false, {}};
    const PrinterStatus down{Reach::kServerUnreachable, true, false, {}};
    const PrinterStatus gone{Reach::kNoSuchPrinter, true, false, {}};
    const PrinterStatus rejecting{Reach::kFound, false, false, "Rejecting Jobs"};
    const PrinterStatus paused{Reach::kFound, true, true, "Paused"};
    const QString cannot = QStringLiteral("プリンタ「PDF」で印刷できませんでした: ");
    QTest::newRow("printed") << ready << 5 << ready << QString() << QString()
                             << QStringLiteral("印刷しました");
    QTest::newRow("paused") << paused << 5 << paused << QString()
                            << QStringLiteral(
                                   "プリンタ「PDF」は一時停止中です。再開すると印刷されます。")
                            << QStringLiteral("印刷待ちです");
    QTest::newRow("server_down") << down << 0 << down
                                 << cannot + QStringLiteral("印刷サーバー (CUPS) に接続できません")
                                 << QString() << QString();
    QTest::newRow("removed") << gone << 0 << gone
                             << cannot + QStringLiteral("このプリンタはもうありません") << QString()
                             << QString();
    QTest::newRow("rejecting") << rejecting << 0 << rejecting
                               << cannot +
                                      QStringLiteral(
                                          "プリンタがジョブを受け付けていません (Rejecting Jobs)")
                               << QString() << QString();
    QTest::newRow("removed_while_drawing")
        << ready << 0 << gone << cannot + QStringLiteral("このプリンタはもうありません")
        << QString() << QString();
    QTest::newRow("server_stopped_while_drawing")
        << ready << 0 << down << cannot + QStringLiteral("印刷サーバー (CUPS) に接続できません")
        << QString() << QString();
  }
  void cupsTroublesAreSaid() {
    QFETCH(PrinterStatus, before);
    QFETCH(int, submitted);
    QFETCH(PrinterStatus, after);
    QFETCH(QString, error);
    QFETCH(QString, notice);
    QFETCH(QString, status);
    FakeCupsServer server;
    server.statuses = {before, after};
    server.result = {submitted, submitted ? 0 : 0x500, "No such file or directory"};
    form_->SetJobMaker([&](QPrinter &printer, const JobRequest &request) {
      return std::make_unique<CupsJob>(printer, QStringLiteral("PDF"), request, server);
    });
    form_->printer().setCopyCount(2);
    AddItem("A", {"a1"});
    ShowAndRender();
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);

    const bool refused_at_start = !PrinterTrouble("PDF", before).empty();
    QCOMPARE(server.files.size(), refused_at_start ? std::size_t{0} : std::size_t{1});
    if (!refused_at_start) {  // a complete PDF, the job named and its copies passed on
      QCOMPARE(server.destinations[0], std::string("PDF"));
      QVERIFY(server.files[0].starts_with("%PDF-"));
      QCOMPARE(server.titles[0], std::string("印刷の試験"));
      QVERIFY(std::find(server.options[0].begin(), server.options[0].end(),
                        std::make_pair(std::string("copies"), std::string("2"))) !=
              server.options[0].end());
    }
    QStringList errors, notices;
    for (const auto &shown : host_->prompter_.shown())
      (shown.kind == test::ScriptedPrompter::Shown::Kind::kError ? errors : notices) << shown.text;
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(StatusText(), status);
    QVERIFY(QDir::temp().entryList({"toburi-print-*"}, QDir::Files).isEmpty());
    QVERIFY(Find<QPushButton>("sbPrint")->isEnabled());
  }

  // The system's print server, running or not (CI has none): a printer that is not there
  // fails the job, named, and nothing is left behind.
  void aCupsPrinterThatIsNotThere() {
    QPrinter printer(QPrinter::HighResolution);
    CupsJob job(printer, QStringLiteral("toburi-test-missing"), {QStringLiteral("試験"), {}, {}});
    QString failure;
    if (job.Begin(failure)) {
      job.canvas().SelectFont(PrintOptions().detail_font, 83);
      job.canvas().DrawText(100, 100, Sj("目標"));
      QVERIFY(!job.Finish(failure));
    }
    QVERIFY2(failure.startsWith(
                 QStringLiteral("プリンタ「toburi-test-missing」で印刷できませんでした: ")),
             qPrintable(failure));
    QVERIFY(QDir::temp().entryList({"toburi-print-*"}, QDir::Files).isEmpty());
  }
};

QTEST_MAIN(PreviewPrintingTest)
#include "preview_printing_test.moc"
