// TReplaceForm, the replace window: a search text and a replacement, each with a history;
// replace the hit selected in the body editor and find the next, replace all in the selected
// item's body (through the editor, one undo step), or in every body the find searches (after
// one question). Not modal; hidden rather than closed.
#pragma once

#include <QDialog>
#include <string>

#include "search/search_session.h"
#include "search/ui/find_host.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace toburi {

class HistoryComboBox;
class TextReplacer;

class TReplaceForm : public QDialog {
  Q_OBJECT

 public:
  // host and session are not owned and outlive the window; main_window is the parent.
  TReplaceForm(FindHost &host, SearchSession &session, QWidget *main_window = nullptr);
  ~TReplaceForm() override;

  // "置換(&R)..." Ctrl+R and the toolbar's "置換".
  void ShowWindow();
  // Availability of "置換して次に(&A)" F4: the window has a search text.
  bool CanReplaceNext() const;

  // "次を検索": selects the next hit after the editor's selection, going on into the items
  // that follow; "次はありません" past the last.
  void FindNextHit();
  // "置換して次に" (F4): replaces the selection when it is a hit, then finds the next.
  void ReplaceNext();
  // "すべて置換": every hit in the selected item's body, as one edit of the body editor.
  void ReplaceAllInBody();
  // "全項目で置換": every hit in every body the find searches, after one question.
  void ReplaceEverywhere();

 protected:
  void hideEvent(QHideEvent *event) override;

 private:
  void BuildControls();
  // The search text, or nothing (after the refusal) when it is empty.
  bool SearchText(std::string &text);
  TextReplacer MakeReplacer(const std::string &find);
  bool SelectionEditable() const;
  bool SelectNextIn(const std::string &find, TextReplacer &replacer, BytePos from);
  void SetStatus(const QString &text);
  QWidget *MessageParent();

  FindHost &host_;
  SearchSession &session_;

  HistoryComboBox *cbFindString;
  HistoryComboBox *cbReplaceString;
  QCheckBox *ckbCheckUpperOrLower;
  QPushButton *btnFindNext, *btnReplaceNext, *btnReplaceAll, *btnReplaceEverywhere, *btnClose,
      *btnHelp;
  QStatusBar *StatusBar1;
  QLabel *status_panel_;
};

namespace replace_message {
extern const char16_t kNotEditable[];  // the selected item's body cannot be edited
extern const char16_t kTooLong[];      // a body would grow beyond what a file holds
extern const char16_t kNoMemory[];
// "N 項目の M 箇所を置換します。よろしいですか？"
QString Question(std::size_t items, std::size_t hits);
// "M 箇所を置換しました"
QString Done(std::size_t hits);
}  // namespace replace_message

}  // namespace toburi
