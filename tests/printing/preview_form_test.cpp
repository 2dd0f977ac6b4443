// The print preview window offscreen, driven by clicks and keys, with a fake main window, a
// fake font dialog and printer setup, and a fake print job recording what was drawn.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "../support/shots.h"
#include "platform/ui/spin_field.h"
#include "preview_fixture.h"
#include "printing/preview_view.h"
#include "printing/ui/font_box.h"
#include "printing/ui/preview_sheet_view.h"

using namespace toburi;
using namespace toburi::test;

class PreviewFormTest : public QObject, public PreviewFixture {
  Q_OBJECT

 private slots:
  void init() { SetUp(); }
  void cleanup() { TearDown(); }

  void captionsAndInitialState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ｳｲﾝﾄﾞｳ"));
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
    // Declared after the printer so that it is destroyed before it; the dialog works on the
    // printer it was given.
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
    // Two clicks lead from page 1 over page 2 to page 3, the last one, where the next arrow has to
    // go grey.
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QCOMPARE(Find<QLabel>("lblPage")->text(), QStringLiteral("3/3"));
    QCOMPARE(form_->CurrentPreviewPage(), 3);
    QVERIFY(!Find<QToolButton>("sbNextPage")->isEnabled());
    QVERIFY(Find<QToolButton>("sbPrevPage")->isEnabled());
    // The label and the picture are separate widgets, so the picture's own page number is checked
    // too. It is looked up as a plain QWidget and cast, so imgPage has to remain a PageImage.
    QCOMPARE(static_cast<PageImage *>(Find<QWidget>("imgPage"))->page(), 3);
    form_->ShowPreviewPage(4);  // out of range: nothing changes
    QCOMPARE(form_->CurrentPreviewPage(), 3);

    // A one-page document: "1/1", both arrows unavailable.
    form_->hide();
    // Changed while the window is hidden: showing it again has to render the new text and also
    // bring the label and arrows back from page 3 of 3.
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
    // Stepping to page 2 makes the form write the label anew, with the full page count in it.
    QTest::mouseClick(Find<QToolButton>("sbNextPage"), Qt::LeftButton);
    QLabel *page = Find<QLabel>("lblPage");
    QVERIFY(page->text().startsWith(QStringLiteral("2/")));
    // Guards the test itself: with at least 1000 pages the label holds six characters or more, as
    // in "2/1000". A short count would fit anyway and prove nothing.
    QVERIFY(form_->PreviewPages().Count() >= 1000);
    QVERIFY2(page->contentsRect().width() >= page->fontMetrics().horizontalAdvance(page->text()),
             qPrintable(QStringLiteral("%1 pixels for \"%2\"")
                            .arg(page->contentsRect().width())
                            .arg(page->text())));
  }

  void zoomStepsAndReopeningAt25() {
    ShowAndRender();
    const std::vector<int> steps{50, 75, 100, 150, 200};
    // Starting from 25 %, each click has to move exactly one entry on, and after five clicks 200 %
    // is reached, where zooming in ends.
    for (int zoom : steps) {
      QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
      QCOMPARE(form_->ZoomPercent(), zoom);
      QCOMPARE(Find<QLabel>("lblZoom")->text(), QStringLiteral("x%1%").arg(zoom));
      // The expected size comes from the layout's own function, so this checks that the form
      // resizes the sheet at each step with its printer's metrics and the window's resolution, not
      // the arithmetic behind it.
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

  // "設定" sets the printer up; the next render lays the pages out for its paper and at its
  // resolution, while the sheet keeps its size until the zoom changes.
  void anotherPaperFromThePrinterSetup() {
    AddBody(host_->doc.MainTitleItem(), 100);
    ShowAndRender();
    QCOMPARE(form_->PreviewPages().Count(), 2);
    QCOMPARE(form_->PreviewPages().Bounds(1), QRect(0, 0, 9917, 14033));  // A4 at 1200 dpi
    const QSize a4_sheet = Find<QWidget>("pnlSheet")->size();
    int setups = 0;
    form_->SetPrinterSetup([&](QWidget *, QPrinter &printer) {
      ++setups;
      printer.setPageSize(QPageSize(QPageSize::A5));
      printer.setResolution(300);
    });
    QTest::mouseClick(Find<QPushButton>("sbPrinterSetup"), Qt::LeftButton);
    QCOMPARE(setups, 1);
    Activate();                                  // as when the dialog closes
    QVERIFY(form_->PreviewPages().Count() > 2);  // fewer lines to an A5 page
    QCOMPARE(form_->PreviewPages().Bounds(1), QRect(0, 0, 1750, 2479));  // A5 at 300 dpi
    QCOMPARE(Find<QWidget>("pnlSheet")->size(), a4_sheet);
    QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("sbZoomOut"), Qt::LeftButton);
    QVERIFY(Find<QWidget>("pnlSheet")->width() < a4_sheet.width());
  }

  void printingUsesTheOptionsOfTheLastPreview() {
    AddItem("A", {"a1"});
    ShowAndRender();
    // Changed after the preview was rendered and not yet taken over, so the print below still
    // shows the titles.
    Click(Find<QCheckBox>("ckbNeedTitle"));  // titles off
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    QCOMPARE(log_.jobs, 1);
    QVERIFY(log_.finished);
    QCOMPARE(log_.title, QStringLiteral("印刷の試験"));  // the job is named by the main title
    // Main title, numbered item title, body and page number, in drawing order. The list is
    // compared whole, so an extra text or a different order fails as well.
    QCOMPARE(PrintedWords(), (QStringList{"【印刷の試験】", "1. A", "a1", "- 1 -"}));
    QVERIFY(Find<QPushButton>("sbClose")->hasFocus());

    // "表示" picks the change up for the preview and the print.
    QTest::mouseClick(Find<QPushButton>("sbPreview"), Qt::LeftButton);
    QVERIFY(!form_->print_options().need_title);
    // Clears the texts of the first print; the drawing is added to, so the second list would
    // otherwise begin with the first one's words.
    log_ = JobLog();
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    // Turning the item titles off also takes away the main title and the item's number, leaving
    // the body line and the page number.
    QCOMPARE(PrintedWords(), (QStringList{"a1", "- 1 -"}));
  }

  void aNewFontAppliesAtOnceToPrinting() {
    AddItem("A", {"a1"});
    // Starts from the default so that only the face, the height and the italic flag differ from
    // what the box holds at first.
    PrintFont wanted = PrintOptions().detail_font;
    wanted.face = "ＭＳ 明朝";
    wanted.pixel_height = 20;  // 15 points
    wanted.italic = true;
    PrintFont offered;
    // The chooser returns an optional: a font means that the dialog was accepted, an empty one
    // that it was cancelled.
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
    // The box already has the new font, but the options of the last preview do not; they change
    // with "表示" further down.
    QCOMPARE(form_->print_options().detail_font, PrintOptions().detail_font);

    // "印刷" uses it without "表示": 15 points at 600 dpi are 125 pixels.
    QTest::mouseClick(Find<QPushButton>("sbPrint"), Qt::LeftButton);
    // Points into the log's vector, so it must be used before another print adds texts or the log
    // is reset.
    const test::DrawnText *body = nullptr;
    for (const test::DrawnText &t : log_.drawing.texts)
      if (t.text == "a1") body = &t;
    QVERIFY(body);
    QCOMPARE(body->face, std::string("ＭＳ 明朝"));
    // The box's 20 pixels are at 96 dpi and the fake job's metrics say 600 dpi: 20 * 600 / 96 =
    // 125.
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
    // Selects the whole text first, so that the 5 replaces the initial 25 instead of being added
    // to it.
    QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(top, "5");
    QTest::keyClick(top, Qt::Key_Tab);  // leaving the field
    QCOMPARE(top->text(), QStringLiteral("10"));
    left->setFocus();
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(left, Qt::Key_Delete);  // emptied and left as it is
    QCOMPARE(left->text(), QString());
    // Called directly instead of clicking "表示", so nothing but the preview itself deals with the
    // field that was left empty.
    form_->PreviewDocument();
    QCOMPARE(form_->print_options().top_margin, 10);
    // An empty field counts as the minimum of 10, not as the initial value of 20.
    QCOMPARE(form_->print_options().left_margin, 10);
  }

  void escStopsARenderKeepingThePagesDone() {
    // The window looks at its keys after the first item: an Esc waiting by then stops the
    // render there, with the main title's two pages done.
    host_->doc.MainTitleItem()->body().SetLines(std::vector<std::string>(100, "m"));
    // Twenty more items of 100 lines each leave plenty to render after the first one, so a stop
    // that came late or not at all would show in the page count.
    for (int i = 0; i < 20; ++i)
      AddItem("項目", std::vector<std::string>(100, "本文の行"));
    // Shown without ShowAndRender, which would wait for the whole render; the key has to be queued
    // before the event loop runs again.
    form_->show();
    QTimer::singleShot(0, form_.get(), [this] { QTest::keyClick(form_.get(), Qt::Key_Escape); });
    // Waits for both, since pages are already there while the render is still going on, and no
    // render is going on before it starts.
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
    // A stopped render is not taken for a finished one when asked for again: 2,100 lines at some
    // 70 a page need about 30 pages, well above the two kept before.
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
    // With a page break before first-level items, the main title keeps page 1 and item A moves to
    // page 2.
    QCOMPARE(form_->PreviewPages().Count(), 2);
  }

  void aFailedJobIsReportedAndTheWindowStaysUsable() {
    AddItem("A", {"a1"});
    ShowAndRender();
    // Taken as text before the print, so that any change a failed job made to the document would
    // show in the comparison.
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

  // The window opens as the main window does, over most of the screen and centred, tall
  // enough for the four font samples to show whole where the screen has the room; the zoom
  // starts at 25 %.
  void opensOverMostOfTheScreen() {
    ShowAndRender();
    const QRect area = form_->screen()->availableGeometry();
    QVERIFY(form_->width() >= area.width() / 10 * 8);
    QVERIFY(form_->height() >= area.height() / 10 * 8);
    QVERIFY(area.contains(form_->frameGeometry()));
    QVERIFY((form_->frameGeometry().center() - area.center()).manhattanLength() <= 8);
    QCOMPARE(Find<QLabel>("lblZoom")->text(), QStringLiteral("x25%"));
    auto *fonts = form_->findChild<QScrollArea *>(QStringLiteral("ScrollBoxFonts"));
    QWidget *shown = fonts->viewport();
    bool whole = true;
    for (const char *name : {"moMain", "moTitle1", "moTitle2", "moDetail"}) {
      QLabel *sample = Find<QLabel>(name);
      const QRect at(sample->mapTo(shown, QPoint(0, 0)), sample->size());
      whole = whole && shown->rect().contains(at);
      // Each box holds its sample's wrapped rows.
      QVERIFY(sample->height() >= sample->heightForWidth(sample->width()));
    }
    QVERIFY(whole || form_->frameGeometry().height() >= area.height() - 40);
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
    // One level below the first chapter, so the pictures also show a nested title and its
    // numbering. The forest owns the item; the pointer is just for filling it.
    Item *sub = host_->doc.forest().Append(first, std::make_unique<Item>(Sj("一日の白文")));
    sub->body().SetLines(
        std::vector<std::string>{Sj("目標 一日 白文 文書 人生 日本 月光 水木 火山 土地")});
    for (int i = 0; i < 6; ++i)
      AddItem("次の章", std::vector<std::string>(
                            12, "この書生というのは時々我々を捕えて煮て食うという話である。"));
    ShowAndRender();
    test::Shot(form_.get(), "preview-25");
    for (int zoom : {100, 200}) {
      // Clicks through the steps instead of setting the zoom: three clicks from 25 % to 100 %,
      // then two more to 200 %. The targets must be among the button's steps or within its top, or
      // the loop would not end.
      while (form_->ZoomPercent() < zoom)
        QTest::mouseClick(Find<QPushButton>("sbZoomIn"), Qt::LeftButton);
      form_->resize(900, 800);
      test::Shot(form_.get(), QStringLiteral("preview-%1").arg(zoom));
    }
  }

  void helpAndTheMainWindowsCommand() {
    QTest::mouseClick(Find<QPushButton>("sbHelp"), Qt::LeftButton);
    QCOMPARE(host_->helps, std::vector<int>{50});
    // Queued first because ShowModal does not return until the window closes; the click that
    // closes it has to come from inside its event loop.
    QTimer::singleShot(0, form_.get(), [this] {
      QTRY_VERIFY(form_->isVisible());
      QTest::mouseClick(Find<QPushButton>("sbClose"), Qt::LeftButton);
    });
    form_->ShowModal();
    // Opening the window this way has the host store the editor's text into its item once, so the
    // preview works on what was typed last.
    QCOMPARE(host_->stores, 1);
    QVERIFY(!form_->isVisible());
  }
};

// Supplies main() with a QApplication. The class with Q_OBJECT is defined in a source file, so its
// generated moc code has to be included after it.
QTEST_MAIN(PreviewFormTest)
#include "preview_form_test.moc"
