// The program's help: its HTML pages shown in a window of its own, so help works with no
// browser and no network. Every help button and help command calls ShowHelp.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QAction;

namespace toburi {

// Shows the help window at the page of a help context number (help_topics.h): 1 is the
// contents. The one window is made on first use; while a modal dialog runs, it opens over
// that dialog so it can be read and scrolled.
void ShowHelp(int context);

// The address of a context's page in the installed or built help, empty when the program's
// data folder has no help.
QUrl HelpUrl(int context);

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget *parent = nullptr);

  // Shows the page of a help context.
  void ShowContext(int context);
  QTextBrowser *browser() const { return browser_; }

  // The window ShowHelp uses, or null before the first ShowHelp.
  static HelpWindow *Instance();

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  QTextBrowser *browser_ = nullptr;  // owned by this window
  QAction *back_ = nullptr;
  QAction *forward_ = nullptr;
};

}  // namespace toburi
