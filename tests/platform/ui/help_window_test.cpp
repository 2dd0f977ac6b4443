// The help window: every help context opens its page at its place, every link between the
// pages leads somewhere, and help opened from a modal dialog can be used.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "../../support/shots.h"
#include "platform/help_topics.h"
#include "platform/program_location.h"
#include "platform/ui/help_window.h"
#include "platform/ui/prompter.h"

using namespace toburi;

namespace {

// The anchors a page holds, as the browser sees them.
QStringList Anchors(const QTextDocument *document) {
  // Qt keeps the anchor names of a page in the character formats of its text fragments, so both
  // the blocks and the fragments inside them are walked. One fragment can carry several names.
  QStringList names;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      names += it.fragment().charFormat().anchorNames();
  return names;
}

QString HelpFolder() {
  return QString::fromStdString(DataFolder()) + QStringLiteral("help/");
}

}  // namespace

// The window is fetched through HelpWindow::Instance() after ShowHelp() and not kept from one test
// to the next, because its parent changes with the modal dialog that is open.
class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void every_context_opens_its_page_at_its_place() {
    for (int context : HelpContexts()) {
      ShowHelp(context);
      HelpWindow *window = HelpWindow::Instance();
      QVERIFY(window && window->isVisible());
      // For "help/file.html#saveas" the part before # is cut to its last piece, file.html, and
      // compared with the file name of the URL; saveas is compared with its fragment. A page
      // without # gives an empty string for both fragments.
      QString page = QString::fromStdString(HelpPageFor(context));
      QUrl source = window->browser()->source();
      QCOMPARE(source.fileName(), page.section(QLatin1Char('#'), 0, 0).section('/', -1));
      QCOMPARE(source.fragment(), page.section(QLatin1Char('#'), 1));
      const QTextDocument *document = window->browser()->document();
      // A title shows that the page was really loaded, since an empty document has none.
      QVERIFY2(!document->metaInformation(QTextDocument::DocumentTitle).isEmpty(),
               qPrintable(page));
      // The URL keeps its fragment even when the page has no such anchor, so the anchor is looked
      // up in the document itself.
      if (!source.fragment().isEmpty())
        QVERIFY2(Anchors(document).contains(source.fragment()), qPrintable(page));
    }
    QVERIFY(HelpWindow::Instance()->windowTitle().contains(QStringLiteral("ヘルプ")));
  }

  void links_between_pages_lead_to_a_page_and_place() {
    QDir folder(HelpFolder());
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Also guards against a wrong or empty folder, where the loop below would check nothing and
    // still pass.
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    // Matches links in double quotes only, so the pages have to write theirs that way to be
    // checked.
    QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QTextBrowser browser;
    for (const QString &page : pages) {
      QFile file(folder.filePath(page));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QString html = QString::fromUtf8(file.readAll());
      for (auto m = href.globalMatch(html); m.hasNext();) {
        QString target = m.next().captured(1);
        // Web addresses and style sheets are not help pages.
        if (target.startsWith(QLatin1String("http")) || target.endsWith(QLatin1String(".css")))
          continue;
        QString name = target.section(QLatin1Char('#'), 0, 0);
        QString anchor = target.section(QLatin1Char('#'), 1);
        // A link such as "#open" points into its own page, so the name falls back to the page
        // being read.
        if (name.isEmpty()) name = page;
        QVERIFY2(pages.contains(name), qPrintable(page + " -> " + target));
        if (anchor.isEmpty()) continue;
        // Loads the target page, whose anchors are then read from the browser's document.
        browser.setSource(QUrl::fromLocalFile(folder.filePath(name)));
        QVERIFY2(Anchors(browser.document()).contains(anchor), qPrintable(page + " -> " + target));
      }
    }
  }

  void help_from_a_modal_dialog_opens_over_it() {
    QDialog dialog;
    // An address that is neither null nor the dialog's, so the comparison after exec() fails if
    // the timer's function never ran.
    QWidget *parent_seen = reinterpret_cast<QWidget *>(1);
    // Set up before exec(), which blocks: the timer fires inside the dialog's event loop, when the
    // dialog is already modal. reject() then ends that loop.
    QTimer::singleShot(0, &dialog, [&] {
      ShowHelp(kHelpOptions);
      parent_seen = HelpWindow::Instance()->parentWidget();
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(parent_seen, &dialog);
    // Without a modal dialog it is a window of its own again.
    ShowHelp(kHelpContents);
    QVERIFY(HelpWindow::Instance());
    // The dialog is still alive here, so a null parent shows that ShowHelp() took the window out
    // of it.
    QCOMPARE(HelpWindow::Instance()->parentWidget(), nullptr);
  }

  // File dialogs that name a help context carry a help button that opens its page.
  void file_dialog_help_button_opens_its_page() {
    QtPrompter prompter;
    Prompter::FileRequest request;
    request.title = QStringLiteral("開く");
    request.help_context = kHelpOpenDocument;
    QString clicked_source;
    // OpenFileName() blocks until its dialog closes, so the user's part runs from a timer in the
    // dialog's event loop and has to end with reject().
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QPushButton *help = nullptr;
      // The button is found by its exact caption, half-width kana and shortcut included, so a
      // change of the caption has to be made here too.
      for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("ﾍﾙﾌﾟ(&H)")) help = b;
      QVERIFY(help);
      help->click();
      QVERIFY(dialog->isVisible());  // help leaves the dialog open
      clicked_source = HelpWindow::Instance()->browser()->source().toString();
      dialog->reject();
    });
    // A rejected dialog gives no file name.
    QVERIFY(!prompter.OpenFileName(nullptr, request));
    QVERIFY2(clicked_source.endsWith(QStringLiteral("/help/file.html#open")),
             qPrintable(clicked_source));
  }

  // A look at the window as a user sees it: TOBURI_SHOTS=folder writes one picture per
  // context.
  void screenshots() {
    // Ordinary runs write no pictures.
    if (test::ShotFolder().isEmpty()) QSKIP("set TOBURI_SHOTS to write the pictures");
    for (int context : HelpContexts()) {
      ShowHelp(context);
      test::Shot(HelpWindow::Instance(), QStringLiteral("help-%1").arg(context));
    }
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
