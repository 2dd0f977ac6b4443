// Every question, refusal, error box and file dialog the program shows goes through one
// Prompter, so the windows can be driven by a scripted one in tests. Texts are the program's
// own Japanese captions; the real prompter shows them with Qt's standard boxes and dialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace toburi {

class Prompter {
 public:
  enum class Buttons { kOkCancel, kYesNo, kYesNoCancel };
  enum class Answer { kOk, kCancel, kYes, kNo };

  // A choice the file dialog offers below the file name ("文字コード:" Shift_JIS / UTF-8).
  struct FileChoice {
    QString label;
    QStringList options;
    int *selected = nullptr;  // the option shown; on accept, the one chosen (not owned)
  };

  struct FileRequest {
    QString title;        // empty: the dialog's own title
    QStringList filters;  // Qt filter strings, first one selected: "テキストファイル (*.txt)"
    QString default_suffix;  // appended when the typed name has none ("txt"), without the dot
    QString directory;       // where the dialog starts
    QString proposed_name;   // file name (or path) shown in the name field
    bool confirm_overwrite = true;    // save dialogs: ask before replacing a file
    bool accept_any_name = false;     // open dialogs: a name that does not exist is accepted too
    int help_context = 0;             // 0: no help button
    std::vector<FileChoice> choices;  // shown in one row, in order
  };

  virtual ~Prompter() = default;

  // A plain message box with an OK button (refusals, notices).
  virtual void Inform(QWidget *parent, const QString &text) = 0;
  // An error box with an OK button.
  virtual void Error(QWidget *parent, const QString &text) = 0;
  // A confirmation box with a fixed button set; closing the box counts as its last button.
  virtual Answer Ask(QWidget *parent, const QString &text, Buttons buttons) = 0;
  // A question whose buttons carry captions of their own, shown in the order given.
  struct Choice {
    QStringList buttons;
    int preferred = 0;  // the default button, which Enter presses
    int escape = 0;     // what closing the box (or Esc) counts as
  };
  // Returns the index of the button chosen. A prompter that cannot show such a box answers
  // escape.
  virtual int Choose(QWidget *parent, const QString &text, const Choice &choice) {
    (void)parent, (void)text;
    return choice.escape;
  }
  // The chosen path, or nothing when cancelled.
  virtual std::optional<QString> SaveFileName(QWidget *parent, const FileRequest &request) = 0;
  virtual std::optional<QString> OpenFileName(QWidget *parent, const FileRequest &request) = 0;
};

// The prompter of the running program: QMessageBox and QFileDialog, captioned with the
// program's name.
class QtPrompter : public Prompter {
 public:
  void Inform(QWidget *parent, const QString &text) override;
  void Error(QWidget *parent, const QString &text) override;
  Answer Ask(QWidget *parent, const QString &text, Buttons buttons) override;
  int Choose(QWidget *parent, const QString &text, const Choice &choice) override;
  std::optional<QString> SaveFileName(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> OpenFileName(QWidget *parent, const FileRequest &request) override;

 private:
  std::optional<QString> RunFileDialog(QWidget *parent, const FileRequest &request, bool save);
};

// The caption of the program's message boxes.
QString MessageCaption();

}  // namespace toburi
