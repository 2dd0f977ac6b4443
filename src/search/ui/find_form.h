// TFindForm, the find window: searches the bodies of all items, lists every hit in a grid and
// jumps to them. Created once at start-up, a tool window above the main window, hidden rather
// than closed; find next and previous also run while it is hidden.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "search/search_session.h"
#include "search/ui/find_host.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;

namespace toburi {

class FindResultModel;
class HistoryComboBox;

class TFindForm : public QWidget {
  Q_OBJECT

 public:
  // host and session are not owned and outlive the window; main_window is the parent.
  TFindForm(FindHost &host, SearchSession &session, QWidget *main_window = nullptr);
  ~TFindForm() override;

  // "検索(&F)..." and the toolbar's "検索": shows the window, not modal, in front.
  void ShowWindow();
  // "次を検索(&N)" F3 and "前を検索(&P)" Shift+F3: the next or previous row and its jump, or
  // "次はありません" / "前はありません".
  void FindNext();
  void FindPrevious();
  // Availability for RefreshWindowState: results exist and the current row is before the last
  // row (next) or after the first (previous).
  bool CanFindNext() const;
  bool CanFindPrevious() const;

  // The "検索" button.
  void Find();
  // Fills FindResults with the hits of text; ModifiedFlag ends as it was.
  int SearchItems(std::string_view text);
  // Shows FindResults in the grid, keeping the current row where it can.
  void FillResultGrid();
  // Selects the current row's item and its hit in the body editor.
  void JumpToResult();
  void AddToFindHistory();

  // The grid's current row, counted from 0; -1 with no results.
  int CurrentRow() const { return current_row_; }

 protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void BuildControls();
  void SetCurrentRow(int row);
  void SetStatus(const QString &text);
  QWidget *MessageParent();

  FindHost &host_;
  SearchSession &session_;
  FindResultModel *model_;  // owned by the window (Qt parent)
  int current_row_ = -1;
  bool placed_ = false;  // centred on the screen at its first showing

  HistoryComboBox *cbFindString;
  QCheckBox *ckbCheckUpperOrLower;
  QTableView *StringGrid1;
  QPushButton *btnFind, *btnFindPrev, *btnFindNext, *btnClose, *btnHelp;
  QStatusBar *StatusBar1;
  QLabel *status_panel_;
};

// Messages of the find windows.
namespace find_message {
extern const char16_t kNoSearchText[];  // 検索文字列を入力して下さい
extern const char16_t kNoNext[];        // 次はありません
extern const char16_t kNoPrevious[];    // 前はありません
extern const char16_t kItemGone[];      // the hit's item was deleted
}  // namespace find_message

}  // namespace toburi
