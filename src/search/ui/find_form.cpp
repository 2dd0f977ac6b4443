// The find window.
#include "search/ui/find_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "document/document.h"
#include "editor/ui/body_editor.h"
#include "editor/ui/ime_mode.h"
#include "platform/help_topics.h"
#include "platform/ui/help_key.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"
#include "search/ui/find_result_model.h"
#include "search/ui/history_combo_box.h"
#include "search/ui/search_text.h"
#include "search/ui/search_window_frame.h"

namespace toburi {

namespace find_message {
const char16_t kNoSearchText[] = u"検索文字列を入力して下さい";
const char16_t kNoNext[] = u"次はありません";
const char16_t kNoPrevious[] = u"前はありません";
const char16_t kItemGone[] = u"この検索結果の項目は削除されています";
}  // namespace find_message

namespace {

// One width for each column of the model; BuildControls reads exactly four. The last column
// stretches, so its entry does not decide its final width.
constexpr int kColumnWidths[] = {44, 144, 45, 200};

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. The type is tested
// first because only key events may be cast to QKeyEvent.
bool IsEnter(QEvent *event) {
  if (event->type() != QEvent::KeyPress) return false;
  int key = static_cast<QKeyEvent *>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton *Button(const char16_t *caption, const char *name, QWidget *parent) {
  auto *button = new QPushButton(QString::fromUtf16(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(true);  // Enter on a focused button presses it
  return button;
}

}  // namespace

// host_ and session_ must be set before BuildControls runs, which binds the search field and the
// grid's model to the session.
TFindForm::TFindForm(FindHost &host, SearchSession &session, QWidget *main_window)
    : QWidget(main_window, Qt::Tool), host_(host), session_(session) {
  setObjectName(QStringLiteral("FindForm"));
  setWindowTitle(QStringLiteral("検索"));
  BuildControls();
  resize(592, 298);
  setMinimumSize(540, 240);

  // F3 and Shift+F3 are the main window's: its keys hold in this tool window too, and a key of
  // the window's own beside them would leave the key to neither.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::hide);
}

TFindForm::~TFindForm() = default;

void TFindForm::BuildControls() {
  auto *label = new QLabel(QStringLiteral("検索文字列"), this);
  cbFindString = new HistoryComboBox(session_.find_history, this);
  cbFindString->setObjectName(QStringLiteral("cbFindString"));
  label->setBuddy(cbFindString);
  // The input method opens when the field gets the focus.
  ApplyImeMode(cbFindString, ImeMode::Hira);
  // Lets eventFilter take the Enter key before the field handles it.
  cbFindString->installEventFilter(this);

  ckbCheckUpperOrLower = new QCheckBox(QStringLiteral("大文字小文字を区別する"), this);
  ckbCheckUpperOrLower->setObjectName(QStringLiteral("ckbCheckUpperOrLower"));

  model_ = new FindResultModel(session_.results, this);
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(model_);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setWordWrap(false);
  // Tab moves on to the next control instead of walking through the cells.
  StringGrid1->setTabKeyNavigation(false);
  StringGrid1->verticalHeader()->hide();
  // Fixed rows of one height: a view of millions of rows then never measures them.
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // At least 16 pixels a row: a font 12 high gives 16, one 18 high gives 20.
  StringGrid1->verticalHeader()->setDefaultSectionSize(
      std::max(16, StringGrid1->fontMetrics().height() + 2));
  QHeaderView *columns = StringGrid1->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(true);  // the detail column takes the rest of the width
  columns->setHighlightSections(false);
  for (int c = 0; c < 4; ++c)
    columns->resizeSection(c, kColumnWidths[c]);
  StringGrid1->installEventFilter(this);
  connect(StringGrid1, &QTableView::doubleClicked, this, [this] { JumpToResult(); });
  // Connected after setModel, which gives the view a new selection model. The handler follows
  // moves made in the grid itself; an invalid index, as clearing the selection gives, leaves
  // current_row_ alone.
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            if (current.isValid() && current.row() != current_row_) {
              current_row_ = current.row();
              host_.RefreshWindowState();
            }
          });
  // The view connected to this signal in setModel, so it has already reset itself when
  // FillResultGrid selects a row again.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { FillResultGrid(); });

  btnFind = Button(u"検索", "btnFind", this);
  btnFindPrev = Button(u"前を検索", "btnFindPrev", this);
  btnFindNext = Button(u"次を検索", "btnFindNext", this);
  btnClose = Button(u"閉じる", "btnClose", this);
  btnHelp = Button(u"ﾍﾙﾌﾟ(&H)", "btnHelp", this);
  connect(btnFind, &QPushButton::clicked, this, &TFindForm::Find);
  connect(btnFindPrev, &QPushButton::clicked, this, &TFindForm::FindPrevious);
  connect(btnFindNext, &QPushButton::clicked, this, &TFindForm::FindNext);
  connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
  connect(btnHelp, &QPushButton::clicked, this, [this] { host_.ShowHelp(kHelpFind); });
  GiveHelpKey(this, btnHelp);

  StatusBar1 = AddStatusBar(this, &status_panel_);

  auto *field_row = new QHBoxLayout;
  field_row->addWidget(label);
  field_row->addWidget(cbFindString, 1);
  auto *left = new QVBoxLayout;
  left->addLayout(field_row);
  left->addWidget(ckbCheckUpperOrLower);
  left->addWidget(StringGrid1, 1);
  LayOutSearchWindow(this, left, {btnFind, btnFindPrev, btnFindNext, btnClose, btnHelp},
                     StatusBar1);
}

void TFindForm::ShowWindow() {
  BringToFront(this);
}

// Find next and previous also run while this window is hidden, and a message should then belong to
// the main window.
QWidget *TFindForm::MessageParent() {
  return isVisible() ? this : parentWidget();
}

void TFindForm::SetStatus(const QString &text) {
  status_panel_->setText(text);
}

void TFindForm::SetCurrentRow(int row) {
  // Set before the grid moves, so that the currentRowChanged handler sees no difference and does
  // not refresh the main window; callers refresh it themselves where needed.
  current_row_ = row;
  if (row < 0) {
    StringGrid1->selectionModel()->clear();
    return;
  }
  QModelIndex index = model_->index(row, 0);
  StringGrid1->setCurrentIndex(index);
  StringGrid1->scrollTo(index);
}

// With 3 results this is true on rows 0 and 1 and false on row 2. The size is cast so that it
// compares as a signed number with a row that may be -1.
bool TFindForm::CanFindNext() const {
  return !session_.results.empty() && current_row_ < static_cast<int>(session_.results.size()) - 1;
}

bool TFindForm::CanFindPrevious() const {
  return !session_.results.empty() && current_row_ > 0;
}

void TFindForm::Find() {
  if (cbFindString->IsEmpty()) {
    host_.HostPrompter().Inform(this, QString::fromUtf16(find_message::kNoSearchText));
    cbFindString->setFocus();
    return;
  }
  // The search runs on this thread and keeps the event loop from painting, so the status bar is
  // repainted at once; otherwise this text would not be seen.
  SetStatus(QStringLiteral("検索中..."));
  StatusBar1->repaint();
  int n;
  {
    // The block ends the wait cursor before JumpToResult, which may open a message.
    const WaitCursor wait;
    // The bytes are a temporary that lives until the call returns, long enough for the view
    // SearchItems takes.
    n = SearchItems(cbFindString->Bytes());
  }
  // Every search starts at its first hit.
  SetCurrentRow(n > 0 ? 0 : -1);
  SetStatus(n > 0 ? QStringLiteral("検索結果 : %1 件").arg(n)
                  : QStringLiteral("見つかりませんでした"));
  // With the focus in the grid, the arrow keys move through the hits and Enter jumps to one.
  StringGrid1->setFocus();
  JumpToResult();
  host_.RefreshWindowState();
}

// The scan reads the items' bodies, not the editor, so the editor's text has to be stored before
// the search. Storing sets the modified flag, hence the value saved first and put back last.
int TFindForm::SearchItems(std::string_view text) {
  Document &doc = host_.HostDocument();
  bool modified = doc.modified;
  session_.results.Clear();
  host_.StoreEditorIntoItem();
  int n = session_.results.Search(doc, text, ckbCheckUpperOrLower->isChecked());
  doc.modified = modified;
  return n;
}

// Clamps the row to the results: row 7 with 5 rows becomes 4, and -1 with 5 rows becomes 0. With
// no rows it is -1, which clears the selection.
void TFindForm::FillResultGrid() {
  const int rows = model_->rowCount();
  int row = std::min(current_row_, rows - 1);
  if (row < 0 && rows > 0) row = 0;
  SetCurrentRow(row);
}

// Does nothing without a current row, so Find can call it even when there were no hits. The
// modified flag is saved up front because both storing the editor and selecting an item may set
// it; each way out after that puts it back.
void TFindForm::JumpToResult() {
  Document &doc = host_.HostDocument();
  bool modified = doc.modified;
  if (session_.results.empty() || current_row_ < 0) return;
  BodyEditor &editor = host_.HostBodyEditor();
  if (editor.Modified()) host_.StoreEditorIntoItem();
  const auto row = static_cast<std::size_t>(current_row_);
  Item *item = session_.results.ItemOf(row);
  if (!item) {
    doc.modified = modified;
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(find_message::kItemGone));
    return;
  }
  host_.SelectItem(item);
  // The body may have changed since the search: a hit now past its end selects nothing, and
  // the editor keeps both ends of a selection on character starts.
  const BytePos position = static_cast<BytePos>(session_.results.Record(row).position);
  // Read after SelectItem, when the editor holds the hit's item. If that body has shrunk to 50
  // bytes and the hit was at 80, the caret goes to 50.
  const BytePos size = editor.Store().Size();
  if (position >= size) {
    editor.SetSelStart(size);
  } else {
    editor.SetSelStart(position);
    editor.SetSelLength(cbFindString->Bytes().size());
  }
  editor.ScrollCaretIntoView();
  doc.modified = modified;
}

void TFindForm::FindNext() {
  // Also covers no results: the size 0 gives -1 as the last row, and the current row -1 is not
  // below it. An unsigned size would wrap here instead.
  if (current_row_ >= static_cast<int>(session_.results.size()) - 1) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(find_message::kNoNext));
    return;
  }
  // The row moves before the refresh, because CanFindNext and CanFindPrevious answer from it.
  SetCurrentRow(current_row_ + 1);
  host_.RefreshWindowState();
  JumpToResult();
}

void TFindForm::FindPrevious() {
  // True on the first row and also for -1, when there is no current row.
  if (current_row_ <= 0) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(find_message::kNoPrevious));
    return;
  }
  SetCurrentRow(current_row_ - 1);
  host_.RefreshWindowState();
  JumpToResult();
}

void TFindForm::AddToFindHistory() {
  cbFindString->AddTextToHistory();
}

void TFindForm::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Centred only once, so a later showing keeps the place the user gave the window.
  if (!placed_) {
    placed_ = true;
    // Subtracting the window's own centre gives its top left corner: 592 by 298 around (959, 539)
    // goes to (664, 391).
    if (QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  // Brings the grid in line with current_row_. The status text is cleared only without results, so
  // the count of the last search stays.
  FillResultGrid();
  if (session_.results.empty()) SetStatus({});
  cbFindString->setFocus();
}

// Refreshed after the base handler, since the main window's state may depend on whether this
// window is showing.
void TFindForm::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  host_.RefreshWindowState();
}

bool TFindForm::eventFilter(QObject *watched, QEvent *event) {
  if (IsEnter(event)) {
    // Enter in the field does not search yet: it moves the focus to the find button, and a second
    // Enter presses that. The tab reason matters, as the field skips its history for popup and
    // window changes. Returning true keeps the key from the field.
    if (watched == cbFindString) {
      btnFind->setFocus(Qt::TabFocusReason);  // leaving the field puts its text in the history
      return true;
    }
    if (watched == StringGrid1) {
      JumpToResult();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace toburi
