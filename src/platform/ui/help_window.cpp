// The help window: a text browser over the help pages with contents, back and forward.
#include "platform/ui/help_window.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/font_substitution.h"
#include "platform/help_topics.h"
#include "platform/program_location.h"
#include "platform/ui/pictures.h"

namespace toburi {
namespace {

// Holds the one help window shared by Instance and ShowHelp. The window may be a child of a modal
// dialog and be destroyed with it; the QPointer then turns null and the next ShowHelp makes a new
// window.
QPointer<HelpWindow> &TheWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

QUrl HelpUrl(int context) {
  std::string data = DataFolder();
  if (data.empty()) return {};
  QString page = QString::fromStdString(HelpPageFor(context));
  QString anchor;
  // The fragment is split off before the file test, which would otherwise look for a file with "#"
  // in its name: "a.html#b" becomes the page "a.html" and the anchor "b".
  if (int hash = page.indexOf(QLatin1Char('#')); hash >= 0) {
    anchor = page.mid(hash + 1);
    page.truncate(hash);
  }
  QString path = QString::fromStdString(data) + page;
  if (!QFileInfo(path).isFile()) return {};
  QUrl url = QUrl::fromLocalFile(path);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  return url;
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("とぶり ヘルプ"));
  setWindowIcon(ProgramIcon());
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction *contents = bar->addAction(QStringLiteral("目次"));
  back_ = bar->addAction(QStringLiteral("戻る"));
  forward_ = bar->addAction(QStringLiteral("進む"));
  back_->setShortcut(QKeySequence::Back);
  forward_->setShortcut(QKeySequence::Forward);
  back_->setEnabled(false);
  forward_->setEnabled(false);

  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  QFont font = browser_->font();
  font.setFamily(QString::fromStdString(SubstituteFontFamily("ＭＳ Ｐゴシック")));
  browser_->setFont(font);
  connect(contents, &QAction::triggered, this, [this] { ShowContext(kHelpContents); });
  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
  // The browser's own history signals drive the two actions, which start disabled because no page
  // has been visited yet.
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(browser_);
  resize(760, 600);
}

void HelpWindow::ShowContext(int context) {
  QUrl url = HelpUrl(context);
  if (url.isEmpty()) {
    // The expected place is worked out with DataFolderFor, since DataFolder gives an empty string
    // when the folder is missing and the message could not name it. The path is escaped because it
    // goes into HTML.
    browser_->setHtml(
        QStringLiteral("<h2>ヘルプが見つかりません</h2><p>ヘルプのページは %1 に"
                       "置かれているはずですが、見つかりませんでした。"
                       "とぶりを入れ直してください。</p>")
            .arg(QString::fromStdString(DataFolderFor(ProgramPath()) + "help/").toHtmlEscaped()));
    return;
  }
  browser_->setSource(url);
}

void HelpWindow::keyPressEvent(QKeyEvent *event) {
  // A plain QWidget does not close on Escape as a QDialog does. Escape with a modifier goes to the
  // base class like other keys.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

HelpWindow *HelpWindow::Instance() {
  return TheWindow().data();
}

void ShowHelp(int context) {
  // A reference to the shared pointer, so the window made below is the one that Instance and later
  // calls find.
  QPointer<HelpWindow> &window = TheWindow();
  // A modal dialog blocks every window but its own children: open over it so the help can be
  // used while the dialog waits.
  QWidget *modal = QApplication::activeModalWidget();
  // The help window must not become its own parent.
  if (modal == window) modal = nullptr;
  if (!window) window = new HelpWindow(modal);
  // Runs when the help was last opened over another dialog or over none, and also moves it back to
  // no parent once no dialog is modal. setParent hides the window and can lose its place, so
  // geometry and visibility are read before it and restored after it.
  if (window->parentWidget() != modal) {
    QRect geometry = window->geometry();
    bool shown = window->isVisible();
    window->setParent(modal, Qt::Window);
    window->setGeometry(geometry);
    if (shown) window->show();
  }
  window->ShowContext(context);
  window->show();
  // The window may already be open behind others, where show alone would change nothing.
  window->raise();
  window->activateWindow();
}

}  // namespace toburi
